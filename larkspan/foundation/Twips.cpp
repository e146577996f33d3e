/*
 * Converts twips to pixels and back for window positions and outer sizes. A width or height set
 * before the window manager has framed the window is stored in pixels as a dynamic property. One
 * shared FrameWatcher filters that window's Show, Move and Resize events and, once the frame shows
 * up, shrinks the client to fit. Until then OuterSize reads back the stored value.
 */
#include "larkspan/foundation/Twips.h"

#include "platform/core/Rounding.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace larkspan {

namespace {

// Outer sizes asked for before the window manager framed the window, in pixels.
constexpr const char* PendingWidth = "_twips_pending_width";
constexpr const char* PendingHeight = "_twips_pending_height";
constexpr const char* Watched = "_twips_watched";

// The frame's share of the outer size; zero while the window is unframed.
QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}

bool IsFramed(const QWidget* window)
{
    return FrameExtra(window) != QSize(0, 0);
}

// A restored outer size must stay the outer size once the frame is known, or a window saved and loaded
// again grows by its frame every run. Until then the client takes the whole size; when the frame shows
// up the client is shrunk to fit.
class FrameWatcher : public QObject {
public:
    static FrameWatcher& Instance()
    {
        // A single watcher, never destroyed, serves every window.
        static FrameWatcher* watcher = new FrameWatcher();
        return *watcher;
    }

    void Watch(QWidget* window)
    {
        // The filter is installed once per window and stays installed; with nothing pending it
        // returns at once.
        if (window->property(Watched).toBool())
            return;
        window->setProperty(Watched, true);
        window->installEventFilter(this);
    }

    static void ApplyPending(QWidget* window)
    {
        if (!IsFramed(window))
            return;
        const QSize frame = FrameExtra(window);
        QSize client = window->size();
        const QVariant width = window->property(PendingWidth);
        const QVariant height = window->property(PendingHeight);
        // With 800 pending pixels and a frame 10 wide, the client width becomes 790.
        if (width.isValid())
            client.setWidth(qMax(0, width.toInt() - frame.width()));
        if (height.isValid())
            client.setHeight(qMax(0, height.toInt() - frame.height()));
        // Cleared so later Resize events don't apply it again.
        window->setProperty(PendingWidth, QVariant());
        window->setProperty(PendingHeight, QVariant());
        if (client != window->size())
            window->resize(client);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->property(PendingWidth).isValid() && !window->property(PendingHeight).isValid())
            return false;
        // After the event: the frame is known once the window is mapped and placed.
        QPointer<QWidget> guarded = window;
        // Queued to run after the event. The QPointer skips a window deleted in the meantime.
        QMetaObject::invokeMethod(
            this, [guarded] { if (guarded) ApplyPending(guarded); }, Qt::QueuedConnection);
        // The window still gets the event.
        return false;
    }
};

void SetOuterSize(QWidget* window, int pixels, bool width)
{
    const char* pending = width ? PendingWidth : PendingHeight;
    const QSize frame = FrameExtra(window);
    // Once framed, a stale pending value of this dimension is dropped so that OuterSize reads the
    // real frame.
    if (IsFramed(window)) {
        window->setProperty(pending, QVariant());
    } else {
        window->setProperty(pending, pixels);
        FrameWatcher::Instance().Watch(window);
    }
    // 1200 twips gives 80 pixels: an unframed client takes 80, and a client with a frame 8 wide
    // takes 72.
    const int client = qMax(0, pixels - (width ? frame.width() : frame.height()));
    window->resize(width ? client : window->width(), width ? window->height() : client);
}

int OuterSize(const QWidget* window, bool width)
{
    // The pending value counts only while no frame is known.
    if (!IsFramed(window)) {
        const QVariant pending = window->property(width ? PendingWidth : PendingHeight);
        if (pending.isValid())
            return pending.toInt();
    }
    return width ? window->frameGeometry().width() : window->frameGeometry().height();
}

} // namespace

int32_t Twips::ToPixels(int32_t twips)
{
    // 100 twips is 6.67 pixels and rounds to 7.
    return platform::Rounding::ToInteger<int32_t>(static_cast<double>(twips) / PerPixel);
}

// x() and y() of a top-level window include its frame, so the outer-window rule holds.
int32_t Twips::Left(const QWidget* window) { return FromPixels(window->x()); }
int32_t Twips::Top(const QWidget* window) { return FromPixels(window->y()); }
int32_t Twips::Width(const QWidget* window) { return FromPixels(OuterSize(window, true)); }
int32_t Twips::Height(const QWidget* window) { return FromPixels(OuterSize(window, false)); }

void Twips::SetLeft(QWidget* window, int32_t twips)
{
    // Only one coordinate changes; the other keeps its current value.
    window->move(ToPixels(twips), window->y());
}

void Twips::SetTop(QWidget* window, int32_t twips)
{
    window->move(window->x(), ToPixels(twips));
}

void Twips::SetWidth(QWidget* window, int32_t twips)
{
    SetOuterSize(window, ToPixels(twips), true);
}

void Twips::SetHeight(QWidget* window, int32_t twips)
{
    SetOuterSize(window, ToPixels(twips), false);
}

} // namespace larkspan
