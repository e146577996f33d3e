// SocketFlush: what was sent leaves for the peer before the call returns, with no event loop running.
#include "TcpFakes.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <sys/ioctl.h>

namespace brindle::tcptest {
namespace {

struct FlushFixture : TcpFixture {
    QTcpServer server;
    QTcpSocket* peer = nullptr;

    FlushFixture()
    {
        server.listen(QHostAddress::LocalHost);
        control.SetRemoteHost(QStringLiteral("127.0.0.1"));
        control.SetRemotePort(server.serverPort());
    }

    // Bytes that have reached the peer's side of the connection and wait there unread.
    int Arrived() const
    {
        int waiting = -1;
        return ::ioctl(int(peer->socketDescriptor()), FIONREAD, &waiting) == 0 ? waiting : -1;
    }
};

TEST_F(FlushFixture, SentFramesLeaveBeforeFlushReturnsAndNoEventIsRaisedMeanwhile)
{
    EXPECT_TRUE(control.SocketFlush(100)) << "nothing to send while closed";
    control.SocketOpen();
    ASSERT_TRUE(WaitFor([&] { return recorder.events.contains("SocketConnected") && server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    recorder.events.clear();

    const QByteArray body = Body(0x20403, QByteArray(3000, 'f'));
    control.SendData(std::make_shared<TcpFakeMessage>(body));
    control.SendData(std::make_shared<TcpFakeMessage>(body));
    ASSERT_EQ(Arrived(), 0) << "a send only queues the frame";
    EXPECT_TRUE(control.SocketFlush(3000));
    EXPECT_EQ(Arrived(), 2 * (4 + body.size()));
    EXPECT_TRUE(recorder.events.isEmpty()) << recorder.events.join(u',').toStdString();
    control.SocketClose();
}

} // namespace
} // namespace brindle::tcptest
