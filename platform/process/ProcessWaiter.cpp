/*
 * Waits for a process to end through a pidfd polled with the caller's timeout, and falls back to a
 * 10 ms loop of waitpid and /proc checks when pidfd_open fails for any reason but a missing
 * process. On both paths a child of ours is reaped with WNOHANG once it has ended, and its raw
 * wait status becomes an exit code or 128 plus the signal; a process that is not our child ends
 * with no status.
 */
#include "platform/process/ProcessWaiter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

int OpenPidfd(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// Turns a waitpid status into one number: exit(3) gives 3, death by SIGKILL (9) gives 137; any
// other status is returned raw.
int StatusOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return status;
}

} // namespace

ProcessWaiter::Result ProcessWaiter::Wait(pid_t pid, int32_t timeoutMs)
{
    Result result;
    if (pid <= 0) {
        result.Ended = true;
        return result;
    }
    const int pidfd = OpenPidfd(pid);
    if (pidfd < 0) {
        // ESRCH means no process has this number, which counts as ended; other failures, such as a
        // kernel without the call, go to the polling path.
        if (errno == ESRCH) {
            result.Ended = true;
            return result;
        }
        return WaitWithoutPidfd(pid, timeoutMs);
    }
    pollfd entry{pidfd, POLLIN, 0};
    int ready = 0;
    // A signal interrupting poll restarts it with the full timeout again.
    do {
        ready = ::poll(&entry, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    ::close(pidfd);
    result.Ended = ready > 0;
    if (result.Ended) {
        bool isChild = false;
        result.ExitStatus = ReapIfChild(pid, isChild);
    }
    return result;
}

// For kernels without pidfd_open: our own child through waitpid, another process through its /proc entry,
// checked every 10 ms.
ProcessWaiter::Result ProcessWaiter::WaitWithoutPidfd(pid_t pid, int32_t timeoutMs)
{
    Result result;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool isChild = false;
        result.ExitStatus = ReapIfChild(pid, isChild);
        if (result.ExitStatus || (!isChild && IsGone(pid))) {
            result.Ended = true;
            return result;
        }
        if (timeoutMs >= 0 && clock.elapsed() >= timeoutMs)
            return result;
        QThread::msleep(10);
    }
}

std::optional<int> ProcessWaiter::ReapIfChild(pid_t pid, bool& isChild)
{
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = ::waitpid(pid, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    // 0 means our child still runs and the pid means it was reaped; a failure, such as ECHILD for
    // another parent's process, marks it as not ours.
    isChild = reaped >= 0;
    if (reaped == pid)
        return StatusOf(status);
    return std::nullopt;
}

// kill(pid, 0) still succeeds for a zombie, so an ended process that its parent has not reaped yet counts as
// gone by its state letter.
bool ProcessWaiter::IsGone(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

} // namespace platform
