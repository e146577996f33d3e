// The connection control against a loopback peer.
#include "TcpFakes.h"
#include "TcpTestPeer.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include "brindle/transport/StatusNumber.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brindle::tcptest {
namespace {

// BodyA has only its 4-byte header; BodyB carries 200 payload bytes.
const QByteArray BodyA = Body(0x11000);
const QByteArray BodyB = Body(0x20405, QByteArray(200, 'b'));

// Points the control at a loopback listener on a port chosen by the system.
struct SocketFixture : TcpFixture {
    QTcpServer server;
    QTcpSocket* peer = nullptr;

    SocketFixture()
    {
        server.listen(QHostAddress::LocalHost);
        control.SetRemoteHost(QStringLiteral("127.0.0.1"));
        control.SetRemotePort(server.serverPort());
    }

    void Open()
    {
        control.SocketOpen();
        // Waits for both the event and the accepted connection, then clears the events so each
        // test sees only its own.
        ASSERT_TRUE(WaitFor([&] { return recorder.events.contains("SocketConnected") && server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
        recorder.events.clear();
    }

    void PeerSend(const QByteArray& bytes)
    {
        peer->write(bytes);
        peer->flush();
    }

    // Gathers the peer's bytes until count have arrived or WaitFor gives up, so the result may be
    // short.
    QByteArray PeerReceive(qsizetype count)
    {
        QByteArray got;
        WaitFor([&] {
            got += peer->readAll();
            return got.size() >= count;
        });
        return got;
    }
};

TEST_F(SocketFixture, ConnectsAndReportsTheStatesOnTheWay)
{
    EXPECT_EQ(control.State(), sckClosed);
    // A host name has to be resolved first, so the state right after open may be resolving or
    // connecting.
    control.SetRemoteHost(QStringLiteral("localhost"));
    control.SocketOpen();
    EXPECT_TRUE(recorder.events.isEmpty()) << "the outcome arrives after SocketOpen returns";
    EXPECT_TRUE(control.State() == sckResolvingHost || control.State() == sckConnecting) << control.State();
    ASSERT_TRUE(WaitFor([&] { return recorder.events.contains("SocketConnected"); }));
    EXPECT_EQ(control.State(), sckConnected);
    const auto secondOpen = codectest::Caught([&] { control.SocketOpen(); });
    // A second open on a live connection fails with this number, the "already connected" text and
    // the control as source.
    EXPECT_EQ(secondOpen.Number(), int32_t(0x80040206));
    EXPECT_EQ(secondOpen.Description(), QStringLiteral("すでに接続されています。"));
    EXPECT_EQ(secondOpen.Source(), QStringLiteral("TcpControl"));
    control.SocketClose();
    EXPECT_EQ(control.State(), sckClosed);
}

TEST_F(SocketFixture, SendsOneFrameWithTheLengthInClearAndTheBodyEnciphered)
{
    Open();
    const QByteArray body = Body(0x20403, QByteArray("7203", 4));
    auto message = std::make_shared<TcpFakeMessage>(body);
    control.SendData(message);
    control.SendData(message);
    // The message is built anew for each send.
    EXPECT_EQ(message->builds, 2);
    QByteArray enciphered = body;
    TcpFakeCrypter::Apply(enciphered);
    // The frame is the length of the clear body in the clear, followed by the enciphered body.
    const QByteArray frame = LengthField(uint32_t(body.size())) + enciphered;
    EXPECT_EQ(PeerReceive(2 * frame.size()), frame + frame);
    EXPECT_TRUE(WaitFor([&] { return recorder.events.contains("SendComplete"); }));
    EXPECT_GT(recorder.sendProgress, 0);
}

TEST_F(SocketFixture, SendWithoutAConnectionFailsAndBuildsNothing)
{
    auto message = std::make_shared<TcpFakeMessage>(BodyA);
    const auto error = codectest::Caught([&] { control.SendData(message); });
    // Sending without a connection fails before the message is built.
    EXPECT_EQ(error.Number(), int32_t(0x80040205));
    EXPECT_EQ(error.Description(), QStringLiteral("接続されていません。"));
    EXPECT_EQ(message->builds, 0);
}

TEST_F(SocketFixture, SendWithoutACipherFailsAndNothingReachesThePeer)
{
    Open();
    // The identity cipher counts as no cipher, even on a connected socket.
    control.SetDataCrypter(std::make_shared<StandardDataCrypter>());
    auto message = std::make_shared<TcpFakeMessage>(BodyB);
    const auto error = codectest::Caught([&] { control.SendData(message); });
    EXPECT_EQ(error.Number(), TcpControl::ErrNoCipher);
    EXPECT_EQ(error.Source(), QStringLiteral("TcpControl"));
    EXPECT_EQ(message->builds, 0);
    Spin(100);
    EXPECT_TRUE(peer->readAll().isEmpty());
    // The refused send leaves the connection open.
    EXPECT_EQ(control.State(), sckConnected);
}

TEST_F(SocketFixture, RefusedConnectReportsTheSocketNumberAfterOpenReturns)
{
    const quint16 port = server.serverPort();
    // The port is closed again so that the connect is refused.
    server.close();
    control.SetRemotePort(port);
    control.SocketOpen();
    // The refusal is raised later from the event loop, with socket number 10061, and leaves the
    // state at sckError until close.
    EXPECT_TRUE(recorder.events.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events,
              QStringList{TcpRecorder::Error(10061, SocketControl::ErrorText(10061), QStringLiteral("TcpControl"))});
    EXPECT_EQ(control.State(), sckError);
    control.SocketClose();
    EXPECT_EQ(control.State(), sckClosed);
}

TEST_F(SocketFixture, AConnectThatIsNeverAnsweredGivesUpWithTimedOut)
{
    // A listener with a full backlog that never accepts: further connection requests go unanswered.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    // Three connects fill the backlog, so the control's connect gets no answer.
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, ntohs(address.sin_port));
    }
    Spin(200);
    EXPECT_EQ(TcpControl().State(), sckClosed);
    control.SetRemotePort(ntohs(address.sin_port));
    // A 300 ms limit lets the timeout come within the 3000 ms wait.
    TcpTestPeer::SetConnectTimeout(control, 300);
    control.SocketOpen();
    const bool ended = WaitFor([&] { return !recorder.events.isEmpty(); }, 3000);
    ::close(fd);
    ASSERT_TRUE(ended);
    // The timeout is reported as 10060 with the shared error text.
    EXPECT_EQ(recorder.events,
              QStringList{TcpRecorder::Error(10060, SocketControl::ErrorText(10060), QStringLiteral("TcpControl"))});
    EXPECT_EQ(control.State(), sckError);
}

TEST_F(SocketFixture, APeerCloseIsSocketClosedOnlyAndLeavesTheControlUnconnected)
{
    Open();
    PeerSend(Frame(BodyA));
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return recorder.events.contains("SocketClosed"); }));
    Spin(100);
    // The frame sent before the peer closed is still delivered, and only SocketClosed follows.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA), "SocketClosed"}));
    EXPECT_NE(control.State(), sckConnected);
    // After the peer's close a send fails with a NumberedError.
    EXPECT_THROW(control.SendData(std::make_shared<TcpFakeMessage>(BodyA)), platform::NumberedError);
}

TEST_F(SocketFixture, NothingFollowsOurOwnClose)
{
    Open();
    control.SendData(std::make_shared<TcpFakeMessage>(BodyB));
    control.SocketClose();
    // Bytes and a close from the peer after our own close raise nothing.
    PeerSend(Frame(BodyA));
    Spin(50);
    peer->disconnectFromHost();
    Spin(200);
    EXPECT_TRUE(recorder.events.isEmpty()) << recorder.events.join(" | ").toStdString();
    // What was sent before the close still reaches the peer.
    QByteArray enciphered = BodyB;
    TcpFakeCrypter::Apply(enciphered);
    // The frame sent before the close still reaches the peer, enciphered.
    EXPECT_TRUE(peer->readAll().endsWith(enciphered));
}

TEST_F(SocketFixture, FramesSplitAndMergedOverPacketsArriveInOrder)
{
    Open();
    QByteArray stream;
    QStringList expected;
    // Forty bodies with payloads of 1, 38, 75 bytes and up, so frames end at many offsets within
    // the 333-byte chunks.
    for (int i = 0; i < 40; ++i) {
        const QByteArray body = Body(0x20405, QByteArray(1 + i * 37, char('a' + i % 26)));
        stream += Frame(body);
        expected << TcpRecorder::DataOf(body);
    }
    for (qsizetype at = 0; at < stream.size(); at += 333) {
        PeerSend(stream.mid(at, 333));
        // A short spin between chunks makes them arrive in separate reads, splitting and merging
        // frames.
        Spin(2);
    }
    ASSERT_TRUE(WaitFor([&] { return recorder.events.filter("Data ").size() >= expected.size(); }));
    EXPECT_EQ(recorder.events.filter("Data "), expected);
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
}

TEST_F(SocketFixture, DataThatArrivesWhileAHandlerRunsANestedLoopIsDeliveredInsideItInOrder)
{
    Open();
    const QByteArray bodyC = Body(0x20405, QByteArray("third", 5));
    const QStringList expected{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(bodyC)};
    bool nested = false;
    QStringList seenInsideTheLoop;
    recorder.onData = [&](const std::shared_ptr<StandardData>&) {
        if (nested)
            return;
        nested = true;
        // As a modal box would: the peer's next bytes arrive while this handler runs its own loop.
        PeerSend(Frame(bodyC));
        // A local loop, as a modal dialog would run one, that polls every 10 ms until three events
        // have come or 3000 ms have passed.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (recorder.events.size() >= 3)
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        seenInsideTheLoop = recorder.events;
    };
    PeerSend(Frame(BodyA) + Frame(BodyB));
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() >= 3; }));
    Spin(50);
    // bodyC is delivered inside the first handler's loop, after BodyB, which is still queued from
    // the same read.
    EXPECT_EQ(seenInsideTheLoop, expected) << "frames that come while the handler waits are not held back";
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
}

TEST_F(SocketFixture, AnOversizeLengthDeliversWhatCameBeforeThenReportsAndCloses)
{
    Open();
    // The frames before the bad length are handled while the connection is still open, so a handler
    // can still answer them.
    QList<int32_t> statesSeen;
    // Records the state seen by the data handler and by SocketError.
    recorder.onData = [&](const std::shared_ptr<StandardData>&) { statesSeen << control.State(); };
    QObject::connect(&control, &TcpControl::SocketError, [&] { statesSeen << control.State(); });
    // The length is one more than MaxBodyLength, followed by 100 bytes that are never cut.
    PeerSend(Frame(BodyA) + LengthField(uint32_t(TcpControl::MaxBodyLength + 1)) + QByteArray(100, 'x'));
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() >= 2; }));
    EXPECT_EQ(recorder.events,
              (QStringList{TcpRecorder::DataOf(BodyA),
                           TcpRecorder::Error(int32_t(0x80040201), QStringLiteral("最大サイズを超えました。"),
                                              QStringLiteral("TcpControl.DirectDataArrival"))}));
    // Both the data handler and SocketError see the connection still open; it is closed only
    // afterwards.
    EXPECT_EQ(statesSeen, (QList<int32_t>{sckConnected, sckConnected}));
    EXPECT_EQ(control.State(), sckClosed);
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
    // The peer sees the connection closed, yet no SocketClosed is raised.
    EXPECT_TRUE(WaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    Spin(50);
    EXPECT_EQ(recorder.events.size(), 2) << "no close event follows";
}

TEST_F(SocketFixture, ADirectHandlerReceivesTheConnectionNotifications)
{
    TcpRecorder direct;
    auto handler = std::make_shared<TcpRecordingHandler>(direct);
    // With a direct handler set, the events go to it and not to the fixture's recorder.
    control.SetDirectEventHandler(handler);
    control.SocketOpen();
    ASSERT_TRUE(WaitFor([&] { return direct.events.contains("SocketConnected") && server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    PeerSend(Frame(BodyA));
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return direct.events.contains("SocketClosed"); }));
    EXPECT_EQ(direct.events, (QStringList{"SocketConnected", TcpRecorder::DataOf(BodyA), "SocketClosed"}));
    EXPECT_TRUE(recorder.events.isEmpty());
    // Every event the handler received names this control as its source.
    for (TcpControl* source : handler->eventSources)
        EXPECT_EQ(source, &control);
}

// A handler that fails while data is delivered gets the failure back as SocketError, number intact.
class FailingHandler : public TcpRecordingHandler {
public:
    using TcpRecordingHandler::TcpRecordingHandler;
    // Records the delivery first, so the test sees the data before the error it causes.
    void DataArrival(TcpControl& source, const std::shared_ptr<StandardData>& object) override
    {
        TcpRecordingHandler::DataArrival(source, object);
        throw platform::NumberedError(int32_t(0x80040264), QStringLiteral("handler failed"));
    }
};

TEST_F(SocketFixture, AnErrorInADataHandlerComesBackAsSocketErrorWithItsWholeNumber)
{
    Open();
    TcpRecorder direct;
    control.SetDirectEventHandler(std::make_shared<FailingHandler>(direct));
    PeerSend(Frame(BodyA));
    ASSERT_TRUE(WaitFor([&] { return direct.events.size() >= 2; }));
    // The handler's number comes back unchanged, with the direct delivery path as source.
    EXPECT_EQ(direct.events, (QStringList{TcpRecorder::DataOf(BodyA),
                                         TcpRecorder::Error(int32_t(0x80040264), QStringLiteral("handler failed"),
                                                            QStringLiteral("TcpControl.DirectDataArrival"))}));
    EXPECT_EQ(control.State(), sckConnected) << "a handler's failure is no protocol error";
    PeerSend(Frame(BodyB));
    ASSERT_TRUE(WaitFor([&] { return direct.events.size() >= 4; }));
    // The next frame still arrives, so delivery goes on after a handler fails.
    EXPECT_EQ(direct.events[2], TcpRecorder::DataOf(BodyB));
}

TEST(TcpControlMembers, MessageNamesComeFromTheSharedTable)
{
    TcpControl control;
    // Known numbers get their table names; any other number, negative ones included, gets "UNKNOWN
    // uMsg = " followed by the number.
    const std::pair<int32_t, QString> cases[] = {
        {15, "WM_PAINT"}, {256, "WM_KEYFIRST"}, {32768, "WM_APP"}, {1025, "UNKNOWN uMsg = 1025"}, {-1, "UNKNOWN uMsg = -1"}};
    for (const auto& [message, name] : cases)
        EXPECT_EQ(control.GetMsgDesc(message), name) << message;
}

} // namespace
} // namespace brindle::tcptest
