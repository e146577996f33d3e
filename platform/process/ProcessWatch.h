#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

class QSocketNotifier;

namespace platform {

// Tells once, through Ended, that a process of the system (not a child of ours) has ended, without blocking
// the GUI thread. The watch holds a pidfd, which names the process itself rather than its number, so a
// number reused after the end cannot be mistaken for the watched process, and which reports the end while
// the process is still an unreaped zombie of its own parent. The start time read from /proc before the
// pidfd is opened guards the short window in which the number could already have been reused.
//
// A number of 0 or less, or one that names no process, counts as ended. Without pidfd support the watch
// polls the process every PollInterval instead: ended once it is gone, a zombie, or another process (a
// different start time) under the same number.
class ProcessWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int PollInterval = 200;

    explicit ProcessWatch(QObject* parent = nullptr);
    ~ProcessWatch() override;

    // Starts watching pid; Ended follows from the event loop, at once when there is nothing to watch.
    // A watch already running is dropped first.
    void Start(int64_t pid);
    void Stop();
    bool IsWatching() const;

    // The start time of the process in clock ticks since boot (field 22 of /proc/<pid>/stat), or -1 when
    // there is no such process; 'state' receives its state letter ('Z' for a zombie) when given.
    static int64_t StartTime(int64_t pid, char* state = nullptr);

signals:
    void Ended();

private:
    void Finish();
    void Poll();

    int64_t pid_ = 0;
    int64_t startTime_ = -1;
    int pidfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer poll_;
    bool watching_ = false;
};

} // namespace platform
