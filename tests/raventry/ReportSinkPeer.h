#pragma once

#include "tests/support/EventLoopWait.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace raventry::test {

// tools/reportsink as a child process on a free loopback port; its printout gathers in Output().
class ReportSinkPeer {
public:
    explicit ReportSinkPeer(const QStringList& options = {})
    {
        process_.setProgram(QStringLiteral(REPORTSINK_PATH));
        process_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                         [this] { output_ += process_.readAllStandardOutput(); });
        process_.start();
        larkspan::test::WaitFor([this] { return output_.contains('\n'); });
        const QByteArray first = output_.left(output_.indexOf('\n'));
        if (first.startsWith("LISTENING "))
            port_ = first.mid(10).toInt();
    }

    ~ReportSinkPeer()
    {
        process_.kill();
        process_.waitForFinished();
    }

    int Port() const { return port_; }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/errorreport.asp").arg(port_); }
    const QByteArray& Output() const { return output_; }
    bool WaitForRequest(int timeoutMs = 10000)
    {
        return larkspan::test::WaitFor([this] { return !Bodies().isEmpty(); }, timeoutMs);
    }
    // The first posted body as the sink printed it.
    QByteArray Body() const { return Bodies().value(0); }
    // Every posted body whose line has come whole through the pipe, in the order of the posts.
    QList<QByteArray> Bodies() const
    {
        QList<QByteArray> bodies;
        for (qsizetype at = output_.indexOf("\nBODY "); at >= 0; at = output_.indexOf("\nBODY ", at + 1)) {
            const qsizetype end = output_.indexOf('\n', at + 6);
            if (end < 0)
                break;
            bodies += output_.mid(at + 6, end - at - 6);
        }
        return bodies;
    }

private:
    QProcess process_;
    QByteArray output_;
    int port_ = 0;
};

} // namespace raventry::test
