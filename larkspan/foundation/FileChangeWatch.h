#pragma once

#include <functional>

namespace larkspan {

// Tells which files were written to since they were read, by an inotify watch on each file's inode. A
// file's time stamps go in steps (two seconds on FAT, a clock tick elsewhere), so a write within one step
// that keeps the size shows in none of them; a watch reports every write, a truncation included. Writes
// through a shared memory mapping are not reported. Where no watch can be set (no inotify, the user's
// watch limit reached) Watch gives -1, and the caller has to look at the contents instead.
class FileChangeWatch {
public:
    // Watches the file open as fd, from now on; the watch's number, or -1. Every name of one file shares
    // one watch.
    static int Watch(int fd);
    static void Unwatch(int watch);
    // Hands each watch that saw a write, or ended (the file deleted), to changed, once for all that came
    // since the last call; -1 when reports were lost and any watched file may have changed.
    static void Collect(const std::function<void(int)>& changed);
};

} // namespace larkspan
