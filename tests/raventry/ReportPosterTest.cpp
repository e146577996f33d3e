#include "raventry/ReportPoster.h"

#include "tests/raventry/ReportSinkPeer.h"
#include "tests/support/EventLoopWait.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using larkspan::test::WaitFor;
using raventry::ReportPoster;
using raventry::test::ReportSinkPeer;

constexpr qint64 MiB = 1024 * 1024;

// The process's peak resident size so far, in KiB.
qint64 PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch peak =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return peak.hasMatch() ? peak.captured(1).toLongLong() : -1;
}

// Starts a new high-water mark at the present resident size, so that the peak measured next is this test's
// own and not one an earlier test left behind.
bool ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && refs.write("5") == 1;
}

// A reply body far longer than anything the reporter reads: the post still completes with the reply's status,
// the body is dropped after its first bytes, the connection is closed, and the reporter does not grow with it.
TEST(ReportPosterTest, AHugeReplyIsCutOffAfterItsFirstBytes)
{
    constexpr qint64 ReplyBytes = 256 * MiB;
    ReportSinkPeer sink({QStringLiteral("--reply-bytes"), QString::number(ReplyBytes)});
    ASSERT_GT(sink.Port(), 0);
    ASSERT_TRUE(ResetPeakResident());
    const qint64 peakBefore = PeakResidentKiB();
    ASSERT_GT(peakBefore, 0);

    ReportPoster poster;
    int state = 0;
    int status = 0;
    QObject::connect(&poster, &ReportPoster::Finished, [&](int s, int httpStatus) {
        state = s;
        status = httpStatus;
    });
    ASSERT_TRUE(poster.Post(QUrl(sink.Url()), "Freq=0&Raventry=&ErrorLog="));
    ASSERT_TRUE(WaitFor([&] { return state != 0; }, 60000));
    EXPECT_EQ(state, ReportPoster::Completed);
    EXPECT_EQ(status, 200);

    ASSERT_TRUE(WaitFor([&] { return sink.Output().contains("SENT "); }, 30000)) << "the connection was closed";
    const QByteArray output = sink.Output();
    const qsizetype at = output.indexOf("SENT ") + 5;
    const qint64 sent = output.mid(at, output.indexOf('\n', at) - at).toLongLong();
    // What left the sink before the close is what the reporter read and what the sockets' buffers took in the
    // meantime (loopback buffers grow to tens of MiB), far from the whole reply.
    EXPECT_LT(sent, ReplyBytes / 4);
    EXPECT_LT(PeakResidentKiB() - peakBefore, 32 * 1024);
}

// A chunked reply broken off by the server's close (the fuzzer's input) leaves the network layer waiting for
// the rest: the post still ends once when its timeout runs out, as Completed since its status line came.
TEST(ReportPosterTest, AChunkedReplyBrokenOffByTheCloseEndsOnceAtTheTimeout)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiHTTP/1.1\n");
            socket->disconnectFromHost();
        });
    });
    ReportPoster poster;
    poster.SetTimeout(300);
    int ends = 0;
    int state = 0;
    int status = 0;
    QObject::connect(&poster, &ReportPoster::Finished, [&](int s, int httpStatus) {
        ++ends;
        state = s;
        status = httpStatus;
    });
    ASSERT_TRUE(poster.Post(QUrl(QStringLiteral("http://127.0.0.1:%1/report").arg(server.serverPort())), "Freq=0"));
    ASSERT_TRUE(WaitFor([&] { return ends > 0; }, 10000));
    larkspan::test::Spin(200);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state, ReportPoster::Completed);
    EXPECT_EQ(status, 200);
}

} // namespace
