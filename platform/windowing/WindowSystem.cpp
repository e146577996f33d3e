#include "platform/windowing/WindowSystem.h"

#include "platform/windowing/NullWindowSystem.h"
#include "platform/windowing/X11WindowSystem.h"

#include <QGuiApplication>
#include <memory>

namespace platform {

namespace {
WindowSystem* replacementSystem = nullptr;
}

WindowSystem::~WindowSystem() = default;

QRect WindowSystem::FrameGeometry(NativeWindowId) const
{
    return {};
}

void WindowSystem::SetSkipTaskbar(QWidget*, bool) {}

void WindowSystem::SetColorKey(QWidget*, const QImage&, QRgb) {}

void WindowSystem::ClearColorKey(QWidget*) {}

WindowSystem& WindowSystem::Instance()
{
    if (replacementSystem)
        return *replacementSystem;
    // Chosen once: the platform plugin does not change while the application runs.
    static const std::unique_ptr<WindowSystem> own = []() -> std::unique_ptr<WindowSystem> {
        if (X11WindowSystem::IsAvailable())
            return std::make_unique<X11WindowSystem>();
        return std::make_unique<NullWindowSystem>();
    }();
    return *own;
}

void WindowSystem::SetInstance(WindowSystem* replacement)
{
    replacementSystem = replacement;
}

} // namespace platform
