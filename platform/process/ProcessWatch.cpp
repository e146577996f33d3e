#include "platform/process/ProcessWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

int OpenPidfd(int64_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

ProcessWatch::ProcessWatch(QObject* parent)
    : QObject(parent)
{
    poll_.setInterval(PollInterval);
    connect(&poll_, &QTimer::timeout, this, &ProcessWatch::Poll);
}

ProcessWatch::~ProcessWatch()
{
    Stop();
}

int64_t ProcessWatch::StartTime(int64_t pid, char* state)
{
    if (pid <= 0)
        return -1;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may itself hold blanks and parentheses: the fields follow its last ")".
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is field 3 (the state), so field 22 (the start time) is fields[19].
    if (fields.size() < 20)
        return -1;
    if (state != nullptr)
        *state = fields[0].isEmpty() ? '?' : fields[0].at(0);
    bool ok = false;
    const int64_t ticks = fields[19].toLongLong(&ok);
    return ok ? ticks : -1;
}

void ProcessWatch::Start(int64_t pid)
{
    Stop();
    pid_ = pid;
    watching_ = true;
    startTime_ = StartTime(pid);
    if (startTime_ < 0) {
        Finish();
        return;
    }
    pidfd_ = OpenPidfd(pid);
    if (pidfd_ < 0) {
        if (errno == ESRCH)
            Finish();
        else
            poll_.start();
        return;
    }
    if (StartTime(pid) != startTime_) {
        Finish();
        return;
    }
    notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ProcessWatch::Finish);
}

void ProcessWatch::Stop()
{
    watching_ = false;
    poll_.stop();
    // Stop may run inside the notifier's own signal, so the notifier goes later.
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (pidfd_ >= 0) {
        ::close(pidfd_);
        pidfd_ = -1;
    }
}

bool ProcessWatch::IsWatching() const
{
    return watching_;
}

void ProcessWatch::Poll()
{
    char state = '?';
    if (StartTime(pid_, &state) != startTime_ || state == 'Z')
        Finish();
}

// Ended is always delivered from the event loop, so a caller of Start never sees it inside the call.
void ProcessWatch::Finish()
{
    Stop();
    QMetaObject::invokeMethod(this, &ProcessWatch::Ended, Qt::QueuedConnection);
}

} // namespace platform
