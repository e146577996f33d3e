#pragma once

#include "platform/process/ProcessWaiter.h"
#include "platform/windowing/TopLevelWindowFinder.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <sys/types.h>
#include <vector>

class QWidget;

namespace tidewell {

// What the list commands need of the system: waiting and the millisecond counter, starting and waiting for
// programs, other programs' windows and the message box. Tests put their own clock and sleeper in place, so
// that the commands' retries cost no real time.
class SystemServices {
public:
    virtual ~SystemServices();

    // Blocks the thread; the window is neither repainted nor served meanwhile.
    virtual void Sleep(int32_t milliseconds);
    // Milliseconds of a monotonic clock, as a 32-bit counter that wraps.
    virtual uint32_t TickCount();

    // Starts the command line, cut by WindowsCommandLine, directly (never through a shell); the process id,
    // or 0 when the program cannot be started. Our children that have ended meanwhile are reaped.
    virtual pid_t Start(const QString& commandLine);
    virtual platform::ProcessWaiter::Result Wait(pid_t pid, int32_t timeoutMs);

    virtual platform::TopLevelWindowFinder::Found FindWindow(const QString& windowClass, const QString& title);
    virtual void RequestClose(uint64_t window);

    // A modal box with the style number of the lists: buttons in bits 0-3, icon in bits 4-7, default button
    // in bits 8-11; other bits are ignored.
    virtual void ShowMessage(const QString& text, const QString& title, int32_t style, QWidget* owner);

private:
    void ReapEndedChildren();

    std::unique_ptr<platform::TopLevelWindowFinder> finder_;
    std::vector<pid_t> children_;
};

} // namespace tidewell
