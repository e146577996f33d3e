#include "PeerRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace larkspan {

PeerRun::PeerRun()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Message boxes are answered at once and their text logged to standard error.
    environment.insert(QStringLiteral("LARKSPAN_AUTO_ANSWER"), QStringLiteral("ok"));
    // No run reaches a sound device, so that every machine runs the sounds as one without audio does.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    server_.setProcessEnvironment(environment);
    // The server's log follows its first line, so one channel holds both in order.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    host_.setProcessEnvironment(environment);
}

PeerRun::~PeerRun()
{
    const pid_t client = ClientPid();
    KillHost();
    // Without its host the client ends by itself; one that does not is ended here so no run leaks a process.
    if (client && !WaitForProcessEnd(client, 10000))
        ::kill(client, SIGKILL);
    KillServer();
}

uint16_t PeerRun::Start(const RunOptions& options)
{
    const uint16_t port = StartServer(options.server);
    if (port == 0)
        return 0;
    WriteSettings(port, options.settings);
    StartHost(options.host);
    return port;
}

uint16_t PeerRun::StartServer(const QStringList& extra)
{
    server_.start(QStringLiteral(INFOSERVER_PATH),
                  QStringList{"--port", "0", "--key", QLatin1String(Key)} + extra);
    if (!server_.waitForStarted(5000))
        return 0;
    QElapsedTimer clock;
    clock.start();
    while (!server_.canReadLine() && clock.elapsed() < 5000)
        server_.waitForReadyRead(100);
    const QString line = QString::fromUtf8(server_.readLine()).trimmed();
    if (!line.startsWith(u"LISTENING "))
        return 0;
    return uint16_t(line.mid(10).toUInt());
}

void PeerRun::WriteSettings(uint16_t port, const QStringList& more)
{
    config_.Write(port, QLatin1String(Key), more);
}

void PeerRun::StartHost(const QStringList& extra)
{
    host_.start(QStringLiteral(SAMPLEHOST_PATH),
                QStringList{"--client", QStringLiteral(LARKSPAN_PATH), "--config", config_.Path(), "--cust",
                            "0012345", "--auth", "PASS-0001"}
                    + extra);
    host_.waitForStarted(5000);
}

void PeerRun::LimitFileSize(rlim_t bytes)
{
    host_.setChildProcessModifier([bytes] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

void PeerRun::ShowOnDisplay(const QString& display)
{
    QProcessEnvironment environment = host_.processEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "LARKSPAN_AUTO_ANSWER", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), display);
    host_.setProcessEnvironment(environment);
}

void PeerRun::Read()
{
    out_ += QString::fromUtf8(host_.readAllStandardOutput());
    err_ += QString::fromUtf8(host_.readAllStandardError());
}

template <typename Done>
bool PeerRun::Pump(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Read();
        if (done())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        if (host_.state() == QProcess::NotRunning)
            QThread::msleep(20);
        else
            host_.waitForReadyRead(50);
    }
}

bool PeerRun::WaitForOutput(const QString& text, int timeoutMs)
{
    return Pump([&] { return out_.contains(text); }, timeoutMs);
}

bool PeerRun::WaitForError(const QString& text, int timeoutMs)
{
    return Pump([&] { return err_.contains(text); }, timeoutMs);
}

int PeerRun::WaitForHostExit(int timeoutMs)
{
    if (!Pump([&] { return host_.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    Read();
    return host_.exitStatus() == QProcess::NormalExit ? host_.exitCode() : -2;
}

pid_t PeerRun::ClientPid() const
{
    const qint64 host = host_.processId();
    if (host <= 0)
        return 0;
    // /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold blanks, so read after the last ')'.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == host && QFile::symLinkTarget(
                QStringLiteral("/proc/%1/exe").arg(entry)).endsWith(QStringLiteral("/Larkspan_")))
            return pid;
    }
    return 0;
}

bool PeerRun::WaitForProcessEnd(pid_t pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= timeoutMs) {
        // A child of a dead host is reaped by init; until then it shows as a zombie, which has ended too.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        if (text.mid(text.lastIndexOf(')') + 2, 1) == "Z")
            return true;
        QThread::msleep(50);
    }
    return false;
}

void PeerRun::KillHost()
{
    if (host_.state() == QProcess::NotRunning)
        return;
    host_.kill();
    host_.waitForFinished(5000);
    Read();
}

void PeerRun::TerminateHost()
{
    if (host_.state() == QProcess::NotRunning)
        return;
    host_.terminate();
    host_.waitForFinished(5000);
    Read();
}

void PeerRun::KillServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished(3000);
}

const QString& PeerRun::ServerLog()
{
    // The log is read only when asked for; take what has come until the server has been quiet a moment, for a
    // second at most: a server logging more often than that would otherwise keep the reader here for good.
    const QDeadlineTimer deadline(1000);
    while (server_.bytesAvailable() > 0 || (!deadline.hasExpired() && server_.waitForReadyRead(200)))
        serverLog_ += QString::fromUtf8(server_.readAll());
    return serverLog_;
}

} // namespace larkspan
