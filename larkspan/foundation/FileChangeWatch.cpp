#include "larkspan/foundation/FileChangeWatch.h"

#include <cerrno>
#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>

namespace larkspan {

namespace {

// One inotify instance for the process, opened on first use; -1 when the system offers none.
int Instance()
{
    static const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd;
}

} // namespace

int FileChangeWatch::Watch(int fd)
{
    if (Instance() < 0)
        return -1;
    // The descriptor's entry in /proc names the very file that is open, whatever its path leads to now.
    char name[40];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return ::inotify_add_watch(Instance(), name, IN_MODIFY | IN_DELETE_SELF);
}

void FileChangeWatch::Unwatch(int watch)
{
    if (watch >= 0 && Instance() >= 0)
        ::inotify_rm_watch(Instance(), watch);
}

void FileChangeWatch::Collect(const std::function<void(int)>& changed)
{
    if (Instance() < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(Instance(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            changed((event->mask & IN_Q_OVERFLOW) != 0 ? -1 : event->wd);
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

} // namespace larkspan
