#include "platform/core/NestedLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <deque>
#include <vector>

namespace platform {

namespace {

// While a nested loop runs, holds back a close the window system asks of a widget: the widget's own close
// handler unloads it, and code below the loop may still be using it. The close is asked again afterwards.
class CloseHolder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct Posted {
    std::function<void()> action;
    NestedLoop::Work work;
    // A deletion waits until no nested loop runs: the object may be a done loop's caller.
    bool frees = false;
};

struct State {
    int depth = 0;
    // The nested loops whose callers go on with what they hold: while one runs, nothing posted runs.
    int holding = 0;
    bool flushPosted = false;
    bool endWaiting = false;
    std::deque<Posted> pending;
    // The waits for another program's answer and the modal windows whose loops run now, innermost last.
    std::vector<QEventLoop*> waits;
    std::vector<const QObject*> modals;
    // A child of the application object, so it goes with it; only the address is kept here.
    CloseHolder* closeHolder = nullptr;
};

State& Loops()
{
    static State state;
    return state;
}

bool CloseHolder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || !event->spontaneous() || !watched->isWidgetType())
        return false;
    if (std::ranges::find(Loops().modals, watched) != Loops().modals.end())
        return false;
    event->ignore();
    NestedLoop::Post([widget = QPointer<QObject>(watched)] {
        if (widget)
            QMetaObject::invokeMethod(widget, "close");
    });
    return true;
}

bool Runnable(const Posted& posted)
{
    const State& state = Loops();
    return state.holding == 0 && (!posted.frees || state.depth == 0);
}

// The first posted action that may run now; deletions wait behind the rest while a done loop runs.
std::deque<Posted>::iterator NextRunnable()
{
    std::deque<Posted>& pending = Loops().pending;
    return std::ranges::find_if(pending, Runnable);
}

bool AnyRunnable()
{
    return NextRunnable() != Loops().pending.end();
}

void RunWaiting()
{
    State& state = Loops();
    for (auto next = NextRunnable(); next != state.pending.end(); next = NextRunnable()) {
        Posted posted = std::move(*next);
        state.pending.erase(next);
        // Once an end runs, its own waits (the unload's events to the host) wait for their answers.
        if (posted.work == NestedLoop::Work::End)
            state.endWaiting = false;
        posted.action();
    }
}

void Flush()
{
    Loops().flushPosted = false;
    RunWaiting();
}

// One queued flush at a time. A flush that arrives inside a holding nested loop does nothing; the loop's end
// posts the next one.
void PostFlush()
{
    State& state = Loops();
    QCoreApplication* app = QCoreApplication::instance();
    if (state.flushPosted || !AnyRunnable() || !app)
        return;
    state.flushPosted = true;
    QMetaObject::invokeMethod(app, &Flush, Qt::QueuedConnection);
}

void Queue(Posted posted)
{
    Loops().pending.push_back(std::move(posted));
    PostFlush();
}

void HoldCloses(bool hold)
{
    State& state = Loops();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!state.closeHolder) {
        state.closeHolder = new CloseHolder(app);
        QObject::connect(state.closeHolder, &QObject::destroyed, [] { Loops().closeHolder = nullptr; });
    }
    if (hold)
        app->installEventFilter(state.closeHolder);
    else
        app->removeEventFilter(state.closeHolder);
}

} // namespace

NestedLoop::Scope::Scope()
{
    Enter();
}

void NestedLoop::Scope::Enter()
{
    ++Loops().depth;
    if (holds_ && Loops().holding++ == 0)
        HoldCloses(true);
}

NestedLoop::Scope::Scope(QEventLoop& wait) : Scope()
{
    wait_ = &wait;
    Loops().waits.push_back(wait_);
}

NestedLoop::Scope::Scope(const QObject* modal, Caller caller) : holds_(caller == Caller::Busy)
{
    Enter();
    modal_ = modal;
    Loops().modals.push_back(modal_);
}

NestedLoop::Scope::~Scope()
{
    State& state = Loops();
    if (wait_)
        state.waits.erase(std::ranges::find(state.waits, wait_));
    if (modal_)
        state.modals.erase(std::ranges::find(state.modals, modal_));
    --state.depth;
    if (holds_ && --state.holding == 0)
        HoldCloses(false);
    PostFlush();
}

int NestedLoop::Depth() noexcept
{
    return Loops().depth;
}

void NestedLoop::Post(std::function<void()> action, Work work)
{
    Queue({std::move(action), work});
    if (work == Work::End) {
        Loops().endWaiting = true;
        EndRunningWaits();
    }
}

void NestedLoop::EndRunningWaits()
{
    for (QEventLoop* wait : Loops().waits)
        wait->quit();
}

void NestedLoop::RunOrPost(std::function<void()> action, Work work)
{
    if (Loops().holding == 0 && !AnyRunnable()) {
        action();
        return;
    }
    Post(std::move(action), work);
}

bool NestedLoop::EndWaiting() noexcept
{
    return Loops().endWaiting;
}

void NestedLoop::DeleteLater(QObject* object)
{
    if (!object)
        return;
    // Deferred deletion posted at this level is not carried out by a nested loop started later: Qt keeps it
    // for the loop that was running when it was asked for.
    if (Loops().depth == 0) {
        object->deleteLater();
        return;
    }
    Queue({[guarded = QPointer<QObject>(object)] {
               if (guarded)
                   guarded->deleteLater();
           },
           Work::Plain, true});
}

void NestedLoop::RunPending()
{
    RunWaiting();
}

int NestedLoop::PendingCount() noexcept
{
    return int(Loops().pending.size());
}

} // namespace platform
