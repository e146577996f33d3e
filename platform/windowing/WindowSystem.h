#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

class QWidget;

namespace platform {

// Native window id of a top-level window of the display (an X11 window id), 0 for none.
using NativeWindowId = uint64_t;

// What the windows need of the window system: an owner (a window that stays above its owner and goes
// with it), always-on-top, translucency, and finding the host's frame by its title. One instance serves
// the process; it is chosen from the Qt platform, and tests may put a fake in its place.
class WindowSystem {
public:
    virtual ~WindowSystem();

    // The owner last given to the top-level widget, 0 for none.
    virtual NativeWindowId Owner(const QWidget* window) const = 0;
    // Makes owner the owner of the top-level widget (0 removes it); holds across hide and show.
    virtual void SetOwner(QWidget* window, NativeWindowId owner) = 0;
    virtual bool IsAbove(const QWidget* window) const = 0;
    virtual void SetAbove(QWidget* window, bool above) = 0;
    // 0.0 transparent to 1.0 opaque.
    virtual void SetOpacity(QWidget* window, double opacity) = 0;
    // Keeps the top-level widget out of the taskbar (or lets it back in); holds across hide and show. The
    // default does nothing.
    virtual void SetSkipTaskbar(QWidget* window, bool skip);
    // The first top-level window of the display whose title is exactly title, 0 when there is none. Windows
    // of this process are never found: a window of ours may carry the same title as the one looked for.
    virtual NativeWindowId FindTopLevelWindow(const QString& title) const = 0;
    // The outer rectangle (frame included) of a top-level window of the display, in desktop pixels; an
    // empty rectangle when it is unknown. The default knows none.
    virtual QRect FrameGeometry(NativeWindowId window) const;
    // Makes the pixels of picture that have the key colour (RGB) see-through and lets clicks pass through
    // them; surface is the widget that shows picture at its top left, the rest of its window stays. Given
    // again for each changed picture. The default does nothing.
    virtual void SetColorKey(QWidget* surface, const QImage& picture, QRgb key);
    // Ends the colour key of surface's window.
    virtual void ClearColorKey(QWidget* surface);

    // The process's window system: X11 under the xcb platform, the do-nothing one otherwise.
    static WindowSystem& Instance();
    // Puts another implementation in place (tests); nullptr goes back to the platform's own. Not owned.
    static void SetInstance(WindowSystem* replacement);
};

} // namespace platform
