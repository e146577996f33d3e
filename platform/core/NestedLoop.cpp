#include "platform/core/NestedLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <deque>

namespace platform {

namespace {

// While a nested loop runs, holds back a close the window system asks of a widget: the widget's own close
// handler unloads it, and code below the loop may still be using it. The close is asked again afterwards.
class CloseHolder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !event->spontaneous() || !watched->isWidgetType())
            return false;
        event->ignore();
        NestedLoop::Post([widget = QPointer<QObject>(watched)] {
            if (widget)
                QMetaObject::invokeMethod(widget, "close");
        });
        return true;
    }
};

struct State {
    int depth = 0;
    bool flushPosted = false;
    std::deque<std::function<void()>> pending;
    // A child of the application object, so it goes with it; only the address is kept here.
    CloseHolder* closeHolder = nullptr;
};

State& Loops()
{
    static State state;
    return state;
}

void RunWaiting()
{
    State& state = Loops();
    while (state.depth == 0 && !state.pending.empty()) {
        std::function<void()> action = std::move(state.pending.front());
        state.pending.pop_front();
        action();
    }
}

void Flush()
{
    Loops().flushPosted = false;
    RunWaiting();
}

// One queued flush at a time. A flush that arrives inside a nested loop does nothing; the loop's end posts
// the next one.
void PostFlush()
{
    State& state = Loops();
    QCoreApplication* app = QCoreApplication::instance();
    if (state.flushPosted || state.depth > 0 || state.pending.empty() || !app)
        return;
    state.flushPosted = true;
    QMetaObject::invokeMethod(app, &Flush, Qt::QueuedConnection);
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
    if (Loops().depth++ == 0)
        HoldCloses(true);
}

NestedLoop::Scope::~Scope()
{
    if (--Loops().depth == 0) {
        HoldCloses(false);
        PostFlush();
    }
}

int NestedLoop::Depth() noexcept
{
    return Loops().depth;
}

void NestedLoop::Post(std::function<void()> action)
{
    Loops().pending.push_back(std::move(action));
    PostFlush();
}

void NestedLoop::RunOrPost(std::function<void()> action)
{
    if (Loops().depth == 0 && Loops().pending.empty()) {
        action();
        return;
    }
    Post(std::move(action));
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
    Post([guarded = QPointer<QObject>(object)] {
        if (guarded)
            guarded->deleteLater();
    });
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
