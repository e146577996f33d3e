#pragma once

#include "platform/windowing/WindowSystem.h"

namespace platform {

// The window system of platforms without one (offscreen, minimal): every request does nothing, no window
// has an owner and none is found.
class NullWindowSystem : public WindowSystem {
public:
    NativeWindowId Owner(const QWidget* window) const override;
    void SetOwner(QWidget* window, NativeWindowId owner) override;
    bool IsAbove(const QWidget* window) const override;
    void SetAbove(QWidget* window, bool above) override;
    void SetOpacity(QWidget* window, double opacity) override;
    NativeWindowId FindTopLevelWindow(const QString& title) const override;
};

} // namespace platform
