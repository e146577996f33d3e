#pragma once

#include "tests/support/EventLoopWait.h"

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
        return larkspan::test::WaitFor([this] { return output_.contains("\nBODY "); }, timeoutMs);
    }
    // The posted body as the sink printed it.
    QByteArray Body() const
    {
        const qsizetype at = output_.indexOf("\nBODY ");
        if (at < 0)
            return {};
        const qsizetype end = output_.indexOf('\n', at + 6);
        return output_.mid(at + 6, end - at - 6);
    }

private:
    QProcess process_;
    QByteArray output_;
    int port_ = 0;
};

} // namespace raventry::test
