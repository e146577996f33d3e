#pragma once

#include "platform/windowing/WindowSystem.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

struct xcb_connection_t;

namespace platform {

// The window system on X11 (Qt's xcb platform). The owner is WM_TRANSIENT_FOR pointing at the owner's
// window id; always-on-top and opacity go through the window's own flags and opacity, which Qt's xcb
// plugin turns into _NET_WM_STATE_ABOVE and _NET_WM_WINDOW_OPACITY before and after mapping.
class X11WindowSystem : public QObject, public WindowSystem {
public:
    // True when the application runs on xcb with a connection to the display.
    static bool IsAvailable();

    NativeWindowId Owner(const QWidget* window) const override;
    void SetOwner(QWidget* window, NativeWindowId owner) override;
    bool IsAbove(const QWidget* window) const override;
    void SetAbove(QWidget* window, bool above) override;
    void SetOpacity(QWidget* window, double opacity) override;
    // _NET_WM_STATE_SKIP_TASKBAR: written into the window's state, and asked of the window manager once mapped.
    void SetSkipTaskbar(QWidget* window, bool skip) override;
    NativeWindowId FindTopLevelWindow(const QString& title) const override;
    // The window's place on the root window, widened by the frame its window manager announces in
    // _NET_FRAME_EXTENTS.
    QRect FrameGeometry(NativeWindowId window) const override;
    // A shape mask of the top-level window (XShape bounding shape, which also bounds the input).
    void SetColorKey(QWidget* surface, const QImage& picture, QRgb key) override;
    void ClearColorKey(QWidget* surface) override;

protected:
    // Qt rewrites WM_TRANSIENT_FOR and _NET_WM_STATE each time it maps a window: the owner and the taskbar
    // state are written again after every show.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static xcb_connection_t* Connection();
    uint32_t Atom(const char* name) const;
    void ApplyOwner(QWidget* window) const;
    void ApplySkipTaskbar(QWidget* window) const;
    void Watch(QWidget* window);
    // The title from the two property requests of one window: _NET_WM_NAME, else WM_NAME.
    QString WindowTitle(uint32_t utf8NameCookie, uint32_t nameCookie) const;

    mutable QHash<QByteArray, uint32_t> atoms_;
};

} // namespace platform
