#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace larkspan::test {

// An X server of the test's own (Xvfb) on a display number that the server chooses itself (-displayfd), so
// that tests running at once never share a display. It ends when it goes out of scope.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay() { Stop(); }

    // The server program; empty where Xvfb is not installed.
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    // Starts the server with one screen of `screen` ("width x height x depth"); false when it gave no display
    // number within ten seconds.
    bool Start(const QString& screen = QStringLiteral("1024x768x24"))
    {
        server_.start(Program(), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(5000))
            return false;
        QByteArray number;
        const QDeadlineTimer deadline(10000);
        while (!number.contains('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
            server_.waitForReadyRead(200);
            number += server_.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return false;
        name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }

    // ":N", or empty before a successful start.
    const QString& Name() const { return name_; }

    // Ends the server as a session's end or a restart does, closing every client's connection.
    void Stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

private:
    QProcess server_;
    QString name_;
};

} // namespace larkspan::test
