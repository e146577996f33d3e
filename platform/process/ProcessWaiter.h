#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace platform {

// Waits for a process to end, by its process id, without polling on a timer: a pidfd becomes readable when
// the process ends, also while nobody has reaped it yet. A child of this process is reaped once it has
// ended, so that no zombie stays behind, and its exit status is returned.
class ProcessWaiter {
public:
    struct Result {
        bool Ended = false;                 // the process ended (or there was nothing to wait for)
        std::optional<int> ExitStatus;      // our own child's status: its exit code, 128 + signal when killed
    };

    // Waits up to timeoutMs milliseconds, -1 without limit. A pid of 0 or below names no process and returns
    // at once, as does a process that does not exist.
    static Result Wait(pid_t pid, int32_t timeoutMs);

private:
    static Result WaitWithoutPidfd(pid_t pid, int32_t timeoutMs);
    static std::optional<int> ReapIfChild(pid_t pid, bool& isChild);
    static bool IsGone(pid_t pid);
};

} // namespace platform
