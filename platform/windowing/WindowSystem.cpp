#include "platform/windowing/WindowSystem.h"

#include "platform/windowing/NullWindowSystem.h"
#include "platform/windowing/X11WindowSystem.h"

#include <QGuiApplication>
#include <memory>

namespace platform {

namespace {

WindowSystem* replacementSystem = nullptr;

std::unique_ptr<WindowSystem>& OwnSystem()
{
    static std::unique_ptr<WindowSystem> own;
    return own;
}

void ReleaseOwnSystem()
{
    OwnSystem().reset();
}

} // namespace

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
    // Chosen once for the application object: the platform plugin does not change while it runs. The X11
    // system is a Qt object watching windows, so it goes with the application object, not after it.
    std::unique_ptr<WindowSystem>& own = OwnSystem();
    if (!own) {
        if (X11WindowSystem::IsAvailable())
            own = std::make_unique<X11WindowSystem>();
        else
            own = std::make_unique<NullWindowSystem>();
        qAddPostRoutine(&ReleaseOwnSystem);
    }
    return *own;
}

void WindowSystem::SetInstance(WindowSystem* replacement)
{
    replacementSystem = replacement;
}

} // namespace platform
