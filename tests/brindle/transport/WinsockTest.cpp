/*
 * Tests for the Winsock class against real loopback peers from Qt: QTcpServer, QTcpSocket and
 * QUdpSocket. They cover asynchronous and synchronous connects, refusals, state and value checks,
 * UDP, bind, listen and accept, reading and peeking, text modes, the send queue, closing, peer
 * resets, deleting the object inside its own event, and descriptor 0. EventLog turns every signal
 * into a short text in arrival order, so whole sequences can be compared. Socket notifications are
 * only delivered while WaitFor or Spin runs the event loop. The WinsockLink fixture starts a
 * listening server in SetUp, and ConnectSocket pairs the socket with the accepted peer.
 */
#include "brindle/transport/Winsock.h"

#include "brindle/transport/WinsockConstants.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"
#include "tests/brindle/codec/CodecTestSupport.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/LoopbackPort.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QNetworkDatagram>
#include <QSysInfo>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

using brindle::Winsock;
using brindle::WinsockConstants::ErrorNumberFromCode;
using codectest::Caught;

namespace {

using larkspan::test::FreeLoopbackPort;
using larkspan::test::Spin;
using larkspan::test::WaitFor;

// Every event of a socket, in order, as short texts.
struct EventLog {
    QStringList events;
    // Gets one entry per Error event, holding its description, in the same order as the "Error(n)"
    // entries in events; clearing events does not clear it.
    QList<QString> errorTexts;

    explicit EventLog(Winsock& socket)
    {
        QObject::connect(&socket, &Winsock::Close, [this] { events << "Close"; });
        // qOverload<> picks the argument-free Connect signal, apart from the Connect method that
        // takes a host and port.
        QObject::connect(&socket, qOverload<>(&Winsock::Connect), [this] { events << "Connect"; });
        QObject::connect(&socket, &Winsock::ConnectionRequest,
                         [this](int32_t id) { events << QStringLiteral("ConnectionRequest(%1)").arg(id); });
        QObject::connect(&socket, &Winsock::DataArrival,
                         [this](int32_t n) { events << QStringLiteral("DataArrival(%1)").arg(n); });
        QObject::connect(&socket, &Winsock::Error, [this](int32_t number, const QString& text) {
            events << QStringLiteral("Error(%1)").arg(number);
            errorTexts << text;
        });
        QObject::connect(&socket, &Winsock::SendComplete, [this] { events << "SendComplete"; });
        QObject::connect(&socket, &Winsock::SendProgress, [this](int32_t sent, int32_t left) {
            events << QStringLiteral("SendProgress(%1,%2)").arg(sent).arg(left);
        });
    }
    bool Has(const QString& event) const { return events.contains(event); }
};

// The local port a descriptor is bound to, converted from network order.
quint16 BoundPort(int fd)
{
    sockaddr_in local {};
    socklen_t length = sizeof(local);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

QByteArray Bytes(const QVariant& v)
{
    return v.toByteArray();
}

// The error number these tests expect for a call made in the wrong state.
const int32_t kBadState = 40006;

// A Winsock connected to a QTcpSocket peer over loopback; the peer collects what it receives.
class WinsockLink : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port; tests read it back with serverPort.
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost)); }

    // Connects asynchronously by default, so the log starts with "Connect". The wait needs both
    // our side connected and the server holding the connection, and only then takes the peer and
    // collects everything it reads into received.
    void ConnectSocket(bool synchronous = false)
    {
        socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort(), synchronous);
        ASSERT_TRUE(WaitFor([&] { return socket.State() == brindle::sckConnected && server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [this] { received += peer->readAll(); });
    }

    QTcpServer server;
    Winsock socket;
    // Declared after socket because its constructor connects to the socket's signals.
    EventLog log {socket};
    QTcpSocket* peer = nullptr;
    QByteArray received;
};

} // namespace

TEST_F(WinsockLink, AsynchronousConnectEndsWithTheConnectEvent)
{
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    // The connect has only started when the call returns.
    EXPECT_EQ(socket.State(), brindle::sckConnecting);
    ASSERT_TRUE(WaitFor([&] { return log.Has("Connect"); }));
    EXPECT_EQ(socket.State(), brindle::sckConnected);
    // A successful asynchronous connect raises Connect and nothing else.
    EXPECT_EQ(log.events, QStringList {"Connect"});
    EXPECT_EQ(socket.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(socket.RemotePort(), server.serverPort());
}

TEST_F(WinsockLink, SynchronousConnectIsConnectedAtOnceWithoutAnEvent)
{
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort(), true);
    EXPECT_EQ(socket.State(), brindle::sckConnected);
    // The spin gives any queued notification time to arrive, so an empty log shows that a
    // synchronous connect raises no Connect event.
    Spin(50);
    EXPECT_TRUE(log.events.isEmpty()) << log.events.join(',').toStdString();
}

TEST(WinsockTest, ConnectWithoutArgumentsUsesTheRemoteProperties)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    Winsock socket;
    socket.SetRemoteHost(QStringLiteral("127.0.0.1"));
    socket.SetRemotePort(server.serverPort());
    // An empty host and port 0 fall back to the RemoteHost and RemotePort set just before.
    socket.Connect(QString(), 0, true);
    EXPECT_EQ(socket.State(), brindle::sckConnected);
    EXPECT_EQ(socket.RemoteHost(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
}

TEST(WinsockTest, RefusedConnectReportsTheRefusalAndCloses)
{
    // Nothing listens on this port here, so every connection to it is refused.
    const quint16 port = FreeLoopbackPort();
    {
        Winsock socket;
        EventLog log(socket);
        socket.Connect(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(WaitFor([&] { return !log.events.isEmpty(); }));
        // An asynchronous refusal arrives as exactly one Error(10061) event, and the socket ends
        // closed with handle -1.
        EXPECT_EQ(log.events, QStringList {"Error(10061)"});
        EXPECT_TRUE(log.errorTexts[0].startsWith(QStringLiteral("Winsock.WindowProc(FD_CONNECT):")));
        EXPECT_EQ(socket.State(), brindle::sckClosed);
        EXPECT_EQ(socket.SocketHandle(), -1);
    }
    {
        Winsock socket;
        // A synchronous refusal is thrown instead, with Winsock as the source, and leaves the same
        // closed state.
        const auto error = Caught([&] { socket.Connect(QStringLiteral("127.0.0.1"), port, true); });
        EXPECT_EQ(error.Number(), ErrorNumberFromCode(10061));
        EXPECT_EQ(error.Source(), QStringLiteral("Winsock"));
        EXPECT_EQ(socket.State(), brindle::sckClosed);
        EXPECT_EQ(socket.SocketHandle(), -1);
    }
}

TEST(WinsockTest, MembersRefuseTheWrongStateAndBadValues)
{
    Winsock closed;
    QVariant data = QByteArray();
    const std::pair<const char*, std::function<void()>> stateCases[] = {
        {"GetData", [&] { closed.GetData(data); }},
        {"PeekData", [&] { closed.PeekData(data); }},
        {"SendData", [&] { closed.SendData(QByteArray("x")); }},
        {"BytesReceived", [&] { closed.BytesReceived(); }},
        {"SendTimeout", [&] { closed.SetSendTimeout(100); }},
        {"ReceiveTimeout", [&] { closed.SetReceiveTimeout(100); }},
    };
    // Every call that needs a connection throws the wrong-state number with the same fixed
    // description on a closed socket.
    for (const auto& [name, call] : stateCases) {
        const auto error = Caught(call);
        EXPECT_EQ(error.Number(), kBadState) << name;
        EXPECT_EQ(error.Description(), QStringLiteral("プロトコルがサポートされていないか、接続状態が正しくありません。")) << name;
    }
    // The timeout getters still answer on a closed socket, with 0.
    EXPECT_EQ(closed.SendTimeout(), 0);
    EXPECT_EQ(closed.ReceiveTimeout(), 0);
    // Out-of-range values are refused in any state: protocol 2, text mode 2 and a port above 65535
    // each give their own number.
    EXPECT_EQ(Caught([&] { closed.SetProtocol(2); }).Number(), 380);
    EXPECT_EQ(Caught([&] { closed.SetTextMode(2); }).Number(), 380);
    EXPECT_EQ(Caught([&] { closed.SetLocalPort(70000); }).Number(), 6);

    Winsock listening;
    listening.Listen();
    // A listening socket refuses connect, bind and remote-port or protocol changes as wrong-state.
    EXPECT_EQ(Caught([&] { listening.Connect(QStringLiteral("127.0.0.1"), 1); }).Number(), kBadState);
    EXPECT_EQ(Caught([&] { listening.Bind(); }).Number(), kBadState);
    EXPECT_EQ(Caught([&] { listening.SetRemotePort(80); }).Number(), kBadState);
    EXPECT_EQ(Caught([&] { listening.SetProtocol(1); }).Number(), kBadState);
    // A negative send timeout is refused as a bad value, while a receive timeout can be set while
    // listening.
    EXPECT_EQ(Caught([&] { listening.SetSendTimeout(-1); }).Number(), 380);
    listening.SetReceiveTimeout(1500);
    EXPECT_EQ(listening.ReceiveTimeout(), 1500);
    EXPECT_EQ(listening.State(), brindle::sckListening);
}

TEST(WinsockTest, UdpAllowsTheRemoteAddressToChangeWhileOpen)
{
    Winsock socket;
    // Protocol 1 is UDP here.
    socket.SetProtocol(1);
    socket.Bind(0, QStringLiteral("127.0.0.1"));
    // A UDP bind leaves the socket open, not connected.
    EXPECT_EQ(socket.State(), brindle::sckOpen);
    socket.SetRemoteHost(QStringLiteral("127.0.0.1"));
    // Unlike the listening TCP case, changing the remote port while open is allowed and kept.
    socket.SetRemotePort(9);
    EXPECT_EQ(socket.RemotePort(), 9);
}

TEST(WinsockTest, UdpSendsToTheConnectedAddressAndReceivesReplies)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    Winsock socket;
    EventLog log(socket);
    socket.SetProtocol(1);
    // Even a UDP connect raises a Connect event before data can be sent.
    socket.Connect(QStringLiteral("127.0.0.1"), peer.localPort());
    ASSERT_TRUE(WaitFor([&] { return log.Has("Connect"); }));
    EXPECT_EQ(socket.State(), brindle::sckConnected);

    socket.SendData(QByteArray("datagram"), true);
    ASSERT_TRUE(WaitFor([&] { return peer.hasPendingDatagrams(); }));
    const QNetworkDatagram datagram = peer.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("datagram"));

    // The reply goes to the address the datagram came from, so it reaches our socket, and
    // DataArrival reports its 5 bytes.
    peer.writeDatagram("reply", datagram.senderAddress(), quint16(datagram.senderPort()));
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(5)"); }));
    EXPECT_EQ(socket.GetDataAsString(), QStringLiteral("reply"));
}

TEST(WinsockTest, LocalHostNameIsTheMachineName)
{
    Winsock socket;
    EXPECT_EQ(socket.LocalHostName(), QSysInfo::machineHostName());
}

TEST(WinsockTest, BindKeepsTheLocalPortPropertyAndAFailedBindStaysOpen)
{
    const quint16 port = FreeLoopbackPort();
    Winsock socket;
    socket.SetLocalPort(0);
    // The bind uses the given port, yet the LocalPort property stays at the 0 set before.
    socket.Bind(port);
    EXPECT_EQ(BoundPort(socket.SocketHandle()), port);
    EXPECT_EQ(socket.LocalPort(), 0);
    EXPECT_EQ(socket.State(), brindle::sckOpen);

    QTcpServer holder;
    // A listener on all addresses holds the port, so binding it again fails with 10048 and the
    // socket stays open.
    ASSERT_TRUE(holder.listen(QHostAddress::Any));
    Winsock second;
    const auto error = Caught([&] { second.Bind(holder.serverPort()); });
    EXPECT_EQ(error.Number(), ErrorNumberFromCode(10048));
    EXPECT_EQ(second.State(), brindle::sckOpen);
}

TEST(WinsockTest, ListenerHandsConnectionsToAcceptingSockets)
{
    Winsock listener;
    EventLog log(listener);
    listener.Listen();
    ASSERT_EQ(listener.State(), brindle::sckListening);
    const quint16 port = BoundPort(listener.SocketHandle());
    // The request event carries the listening socket's own handle as its id.
    const QString request = QStringLiteral("ConnectionRequest(%1)").arg(listener.SocketHandle());

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitFor([&] { return log.Has(request); }));

    // Another object takes the connection; the listener keeps listening and reports the next one.
    Winsock taker;
    EventLog takerLog(taker);
    // Accepting through another object's handle connects that object with a Connect event and
    // leaves the listener listening.
    taker.Accept(listener.SocketHandle());
    EXPECT_EQ(taker.State(), brindle::sckConnected);
    EXPECT_EQ(takerLog.events, QStringList {"Connect"});
    EXPECT_EQ(taker.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(listener.State(), brindle::sckListening);

    log.events.clear();
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitFor([&] { return log.Has(request); }));
    // The second connection is reported exactly once.
    EXPECT_EQ(log.events.count(request), 1);

    // The listener takes this one itself and stops listening.
    listener.Accept(listener.SocketHandle());
    // Accepting its own pending connection turns the listener into the connected socket, so it no
    // longer listens.
    EXPECT_EQ(listener.State(), brindle::sckConnected);
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, port);
    // With no listener left, the third connection attempt ends unconnected.
    EXPECT_TRUE(WaitFor([&] { return third.state() == QAbstractSocket::UnconnectedState; }));

    // Data flows over the accepted connection.
    second.write("ping");
    // The 4 bytes from the second client arrive on the former listener.
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(4)"); }));
    EXPECT_EQ(listener.GetDataAsString(), QStringLiteral("ping"));
}

TEST(WinsockTest, AcceptWithoutAPendingConnectionFailsAndCloses)
{
    Winsock listener;
    listener.Listen();
    Winsock taker;
    const auto error = Caught([&] { taker.Accept(listener.SocketHandle()); });
    // No pending connection gives 10035; the taker ends closed and the listener is unaffected.
    EXPECT_EQ(error.Number(), ErrorNumberFromCode(10035));
    EXPECT_EQ(taker.State(), brindle::sckClosed);
    EXPECT_EQ(listener.State(), brindle::sckListening);
}

TEST_F(WinsockLink, PartialReadsPeekAndRepeatedArrival)
{
    ConnectSocket();
    peer->write("hello world");
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(11)"); }));

    // Nothing more is reported until the data is taken.
    Spin(30);
    // DataArrival is raised once per batch of data: the spin shows no repeat while the 11 bytes
    // stay unread.
    EXPECT_EQ(log.events.count("DataArrival(11)"), 1);

    QVariant data = QByteArray();
    // A peek of 5 takes nothing, so the following GetData of 5 returns the same bytes.
    socket.PeekData(data, Winsock::DataTypeBytes, 5);
    EXPECT_EQ(Bytes(data), QByteArray("hello"));
    socket.GetData(data, Winsock::DataTypeBytes, 5);
    EXPECT_EQ(Bytes(data), QByteArray("hello"));
    // 11 received minus 5 taken leaves 6.
    EXPECT_EQ(socket.BytesReceived(), 6);

    // The rest is reported again after a partial read.
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(6)"); }));
    // A length above what is waiting returns only the 6 bytes there.
    socket.GetData(data, 0, 100);
    EXPECT_EQ(Bytes(data), QByteArray(" world"));

    // Nothing waiting: an empty destination, nothing else changes.
    socket.GetData(data);
    // Reading with nothing waiting leaves an empty destination and does not close the connection.
    EXPECT_TRUE(Bytes(data).isEmpty());
    EXPECT_EQ(socket.GetDataAsString(), QString());
    EXPECT_EQ(socket.State(), brindle::sckConnected);
}

TEST_F(WinsockLink, DataKindsAreByteArraysAndTextOnly)
{
    ConnectSocket();
    peer->write("abc");
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(3)"); }));

    // A number (the address kind of old) is refused as destination and as source.
    QVariant address = 1234;
    // An integer destination gives 5, sending an integer gives 13, and a negative length gives 5
    // again.
    EXPECT_EQ(Caught([&] { socket.GetData(address); }).Number(), 5);
    EXPECT_EQ(Caught([&] { socket.SendData(QVariant(1234)); }).Number(), 13);
    QVariant data = QByteArray();
    EXPECT_EQ(Caught([&] { socket.GetData(data, 0, -1); }).Number(), 5);

    // DataType chooses the kind over what the variant holds.
    QVariant text = QByteArray();
    // DataTypeText makes a QString even though the variant held bytes.
    socket.PeekData(text, Winsock::DataTypeText);
    EXPECT_EQ(text.typeId(), QMetaType::QString);
    EXPECT_EQ(text.toString(), QStringLiteral("abc"));
    EXPECT_EQ(socket.PeekDataAsString(2), QStringLiteral("ab"));
    // Both peeks leave all 3 bytes waiting.
    EXPECT_EQ(socket.BytesReceived(), 3);
}

TEST_F(WinsockLink, TextTravelsByTextMode)
{
    ConnectSocket();
    const QString text = QStringLiteral("日本語abc");
    // Text mode 0 sends CP932 and mode 1 UTF-16; the second send happens after the switch.
    socket.SendData(text, true);
    socket.SetTextMode(1);
    socket.SendData(text, true);
    const QByteArray cp932 = platform::Cp932Codec::Encode(text);
    // Three kanji at two bytes each plus three ASCII bytes give 9 bytes in CP932; six UTF-16 units
    // give 12.
    ASSERT_EQ(cp932.size(), 9);
    QByteArray utf16;
    // Builds the little-endian UTF-16 bytes: low byte first, then high byte.
    for (QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    ASSERT_TRUE(WaitFor([&] { return received.size() >= 9 + 12; }));
    EXPECT_EQ(received, cp932 + utf16);
    EXPECT_EQ(log.events.count("SendComplete"), 2);
    // SendProgress carries bytes sent and bytes left, so each send ends with its full length and
    // 0.
    EXPECT_TRUE(log.Has("SendProgress(9,0)"));
    EXPECT_TRUE(log.Has("SendProgress(12,0)"));

    peer->write(utf16);
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(12)"); }));
    // In mode 1 the 12 incoming bytes decode as UTF-16; after switching back to 0, the 9 CP932
    // bytes give the same text.
    EXPECT_EQ(socket.GetDataAsString(), text);
    socket.SetTextMode(0);
    peer->write(cp932);
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(9)"); }));
    EXPECT_EQ(socket.GetDataAsString(), text);
}

TEST_F(WinsockLink, EmptyBufferMakesOnePass)
{
    ConnectSocket();
    socket.SendData(QByteArray(), true);
    // An empty buffer still gives one progress of 0 sent, 0 left, followed by SendComplete.
    EXPECT_EQ(log.events, (QStringList {"Connect", "SendProgress(0,0)", "SendComplete"}));
}

TEST_F(WinsockLink, QueuedSendsGoOutInOrderEachCompletedOnce)
{
    ConnectSocket();
    log.events.clear();
    QByteArray first("first|");
    socket.SendData(first);
    first[0] = 'X'; // the queue holds its own copy
    socket.SendData(QStringLiteral("second|"));
    socket.SendData(QByteArray("third"));
    // Sends without the synchronous flag are only queued, so no event appears until the event loop
    // runs.
    EXPECT_TRUE(log.events.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return log.events.count("SendComplete") == 3; }));
    // Each queued send reports its progress and then its completion before the next starts: 6, 7
    // and 5 bytes, 18 in total.
    EXPECT_EQ(log.events, (QStringList {"SendProgress(6,0)", "SendComplete", "SendProgress(7,0)", "SendComplete",
                                        "SendProgress(5,0)", "SendComplete"}));
    ASSERT_TRUE(WaitFor([&] { return received.size() == 18; }));
    EXPECT_EQ(received, QByteArray("first|second|third"));
}

TEST_F(WinsockLink, LargeSendWaitsWhileTheEventLoopRuns)
{
    ConnectSocket();
    // 8 MiB of a repeating pattern, so lost or reordered bytes show in the comparison.
    QByteArray big(8 * 1024 * 1024, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // The peer only drains inside the send's waits, so finishing proves the event loop kept running.
    socket.SendData(big, true);
    ASSERT_TRUE(WaitFor([&] { return received.size() == big.size(); }));
    EXPECT_EQ(received, big);
    EXPECT_EQ(log.events.last(), QStringLiteral("SendComplete"));
    // The last two events are the single full-length progress and then SendComplete.
    EXPECT_EQ(log.events[log.events.size() - 2], QStringLiteral("SendProgress(%1,0)").arg(big.size()));
}

TEST_F(WinsockLink, PeerCloseAfterDataDeliversTheDataThenClose)
{
    ConnectSocket();
    QByteArray got;
    // Reading inside the handler must see all the data before Close is raised.
    QObject::connect(&socket, &Winsock::DataArrival, [&] {
        QVariant data = QByteArray();
        socket.GetData(data);
        got += data.toByteArray();
    });
    peer->write("last words");
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return log.Has("Close"); }));
    EXPECT_EQ(got, QByteArray("last words"));
    // Close comes after the data and leaves no handle behind.
    EXPECT_EQ(log.events.last(), QStringLiteral("Close"));
    EXPECT_EQ(socket.State(), brindle::sckClosed);
    EXPECT_EQ(socket.SocketHandle(), -1);
}

TEST_F(WinsockLink, CloseConnectionRaisesCloseOnceAndThePeerSeesIt)
{
    ConnectSocket();
    // Close is raised during CloseConnection itself, without the event loop; a second call raises
    // nothing.
    socket.CloseConnection();
    EXPECT_EQ(socket.State(), brindle::sckClosed);
    EXPECT_EQ(log.events, (QStringList {"Connect", "Close"}));
    socket.CloseConnection();
    EXPECT_EQ(log.events.count("Close"), 1);
    EXPECT_TRUE(WaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));

    // The object can connect again.
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort(), true);
    // After a close the same object can connect again.
    EXPECT_EQ(socket.State(), brindle::sckConnected);
}

TEST_F(WinsockLink, CloseWithUnreadDataEndsTheConnectionOrderly)
{
    ConnectSocket();
    peer->write("unread");
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(6)"); }));
    socket.CloseConnection();
    // Read the peer's side directly, before its own notifier can: an orderly end, not a reset.
    const int fd = int(peer->socketDescriptor());
    pollfd entry {fd, POLLIN, 0};
    ASSERT_EQ(::poll(&entry, 1, 2000), 1);
    QThread::msleep(50); // a reset would follow the end of stream closely
    int error = 0;
    socklen_t length = sizeof(error);
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    // No pending socket error and a zero-byte recv mean the peer saw an orderly end of stream, not
    // a reset.
    EXPECT_EQ(error, 0);
    char byte = 0;
    EXPECT_EQ(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "errno " << errno;
}

TEST_F(WinsockLink, CloseDuringASendCancelsItsWait)
{
    ConnectSocket();
    // With a read buffer of one byte and readyRead disconnected, the peer reads nothing, so the 64
    // MiB send fills the socket buffers and has to wait.
    peer->setReadBufferSize(1); // the peer stops reading, so the send must wait
    QObject::disconnect(peer, &QTcpSocket::readyRead, nullptr, nullptr);
    // A send the close did not cancel would wait for the peer for good; the clock starts at the close, so that
    // the time taken to fill the buffers before it (long on a loaded machine) is not counted.
    const QByteArray data(64 * 1024 * 1024, 'x');
    QElapsedTimer sinceClose;
    QTimer::singleShot(50, [&] {
        sinceClose.start();
        socket.CloseConnection();
    });
    const auto error = Caught([&] { socket.SendData(data, true); });
    // If the send ended before the timer, the close never interrupted it and the other checks mean
    // nothing.
    ASSERT_TRUE(sinceClose.isValid()) << "the send ended before the close";
    EXPECT_LT(sinceClose.elapsed(), 5000);
    // A send ended by the close is raised as 10004; its description names the waiting step and
    // carries the send text.
    EXPECT_EQ(error.Number(), ErrorNumberFromCode(10004));
    EXPECT_TRUE(error.Description().startsWith(QStringLiteral("Winsock.DataSend(7.3:ERROR_IO_PENDING):")))
        << error.Description().toStdString();
    EXPECT_TRUE(error.Description().contains(QStringLiteral("送信データを書き込み出来ませんでした。")));
    EXPECT_EQ(socket.State(), brindle::sckClosed);
    EXPECT_TRUE(log.Has("Close"));
}

TEST_F(WinsockLink, FailedQueueDrainRaisesErrorClosesAndDropsTheRest)
{
    ConnectSocket();
    // Leave data unread so the read notification stays quiet, then let the peer reset the connection.
    peer->write("z");
    ASSERT_TRUE(WaitFor([&] { return log.Has("DataArrival(1)"); }));
    // A linger of on with zero seconds makes abort reset the connection instead of ending it in
    // order.
    const linger reset {1, 0};
    ::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    peer->abort();
    // Waits until our socket itself shows the error or hang-up, so the reset is already there when
    // the sends are queued.
    ASSERT_TRUE(WaitFor([&] {
        pollfd entry {socket.SocketHandle(), POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLERR | POLLHUP));
    }));

    log.events.clear();
    socket.SendData(QByteArray("one"));
    socket.SendData(QByteArray("two"));
    ASSERT_TRUE(WaitFor([&] { return log.Has("Close"); }));
    Spin(50);
    // The first queued send fails: one Error(10054) and then Close, and after the spin nothing at
    // all from the second send.
    ASSERT_EQ(log.events, (QStringList {QStringLiteral("Error(%1)").arg(ErrorNumberFromCode(10054)), "Close"}));
    EXPECT_TRUE(log.errorTexts[0].startsWith(QStringLiteral("Winsock.WindowProc(")));
    EXPECT_TRUE(log.errorTexts[0].contains(QStringLiteral("送信データを書き込み出来ませんでした。")));
    EXPECT_EQ(socket.State(), brindle::sckClosed);
}

TEST_F(WinsockLink, PeerResetIsReportedAsErrorThenClose)
{
    ConnectSocket();
    // Same reset as above, but with nothing queued, so the reset is found by the close
    // notification.
    const linger reset {1, 0};
    ::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    peer->abort();
    ASSERT_TRUE(WaitFor([&] { return log.Has("Close"); }));
    // A reset is reported as an error first and then as Close.
    EXPECT_EQ(log.events, (QStringList {"Connect", "Error(10054)", "Close"}));
    EXPECT_TRUE(log.errorTexts[0].startsWith(QStringLiteral("Winsock.WindowProc(FD_CLOSE):")));
}

TEST_F(WinsockLink, HandlerMayDestroyTheSocketInsideAnEvent)
{
    auto* owned = new Winsock;
    owned->Connect(QStringLiteral("127.0.0.1"), server.serverPort(), true);
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
    QTcpSocket* other = server.nextPendingConnection();
    // The handler deletes the socket inside its own SendProgress event; owned is nulled so the
    // wait below can see that it ran.
    QObject::connect(owned, &Winsock::SendProgress, [&owned] {
        delete owned;
        owned = nullptr;
    });
    owned->SendData(QByteArray("bye"));
    ASSERT_TRUE(WaitFor([&] { return owned == nullptr; }));
    // The peer either sees the connection end or has received all 3 bytes, depending on how far
    // the send got.
    EXPECT_TRUE(WaitFor([&] { return other->state() == QAbstractSocket::UnconnectedState || other->bytesAvailable() == 3; }));
}

// Whether this process started with a standard input: taken before main, while nothing else can hold descriptor 0.
const bool stdinAtStart = ::fcntl(0, F_GETFD) != -1;

// Descriptor 0 is a socket like any other: with stdin lent to it, the socket gets it and still connects,
// reports data and closes it.
TEST_F(WinsockLink, DescriptorZeroIsASocketLikeAnyOther)
{
    // Without a standard input at start, something else of this process holds descriptor 0 by now.
    if (!stdinAtStart)
        GTEST_SKIP() << "no standard input to lend";
    // With descriptor 0 closed, the next descriptor the process opens, here the socket, takes the
    // lowest free number, 0.
    const int savedStdin = ::dup(0);
    ASSERT_GE(savedStdin, 0);
    ::close(0);
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    const int handle = socket.SocketHandle();
    const bool connected = WaitFor([&] { return log.Has("Connect") && server.hasPendingConnections(); });
    // The steps below test flags rather than asserting, so the code always gets on to restore
    // stdin, even when a step fails.
    QTcpSocket* far = connected ? server.nextPendingConnection() : nullptr;
    if (far) {
        far->write("ping");
        far->flush();
    }
    // A shorter 2000 ms limit, so a failure here does not hold stdin away for long.
    const bool arrived = WaitFor([&] { return log.Has("DataArrival(4)"); }, 2000);
    QVariant data = QByteArray();
    if (arrived)
        socket.GetData(data);
    socket.CloseConnection();
    // Checked before dup2 puts stdin back on descriptor 0, which would hide whether the close
    // really released it.
    const bool descriptorClosed = ::fcntl(0, F_GETFD) == -1;
    ::dup2(savedStdin, 0);
    ::close(savedStdin);
    // Expectations only come after stdin is restored, so a failed one cannot leave the process
    // without it.
    EXPECT_EQ(handle, 0);
    EXPECT_TRUE(connected) << log.events.join(',').toStdString();
    EXPECT_TRUE(arrived) << log.events.join(',').toStdString();
    EXPECT_EQ(Bytes(data), QByteArray("ping"));
    EXPECT_TRUE(descriptorClosed);
    EXPECT_EQ(socket.SocketHandle(), -1);
}
