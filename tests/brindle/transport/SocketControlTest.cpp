// The socket under the connection control against a loopback peer that floods it.
#include "brindle/transport/SocketControl.h"
#include "tests/support/EventLoopWait.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using larkspan::test::Spin;
using larkspan::test::WaitFor;

// Many times the read limit, in a pattern that shows a lost, repeated or swapped piece.
QByteArray Flood()
{
    QByteArray bytes(16 * SocketControl::ReadBufferSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

struct FloodFixture : ::testing::Test {
    QTcpServer server;
    SocketControl control;
    QTcpSocket* peer = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        bool connected = false;
        QObject::connect(&control, &SocketControl::Connected, [&] { connected = true; });
        control.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(WaitFor([&] { return connected && server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
    }
};

TEST_F(FloodFixture, BytesNobodyReadsStopAtTheLimitAndTheRestWaitsWithThePeer)
{
    const QByteArray flood = Flood();
    peer->write(flood);
    ASSERT_TRUE(WaitFor([&] { return control.BytesAvailable() >= SocketControl::ReadBufferSize; }));
    // A handler that has fallen behind: the event loop runs on, nothing is read.
    Spin(300);
    EXPECT_LE(control.BytesAvailable(), SocketControl::ReadBufferSize);
    EXPECT_GT(peer->bytesToWrite(), 0) << "the flood should be held back by the kernel's window";
}

TEST_F(FloodFixture, AFloodReadAsItComesArrivesWholeAndInOrder)
{
    const QByteArray flood = Flood();
    QByteArray got;
    QObject::connect(&control, &SocketControl::DataArrival, [&](qint64) {
        // As the connection control reads: pieces no larger than its free room, until nothing is left.
        char piece[65536];
        while (control.BytesAvailable() > 0) {
            const qint64 count = control.GetData(piece, qMin<qint64>(control.BytesAvailable(), sizeof piece));
            if (count <= 0)
                break;
            got.append(piece, count);
        }
    });
    peer->write(flood);
    EXPECT_TRUE(WaitFor([&] { return got.size() >= flood.size(); }, 20000)) << got.size() << " bytes arrived";
    EXPECT_TRUE(got == flood);
}

} // namespace
} // namespace brindle
