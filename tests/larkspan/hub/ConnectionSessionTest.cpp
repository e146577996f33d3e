#include "HubTestSupport.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/hub/ConnectionSession.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "tests/support/ClientEndTexts.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

class RecordingHub : public HubWindow {
public:
    void EndApplicationWithError(const QString& message) override { ends.append(message); }
    QStringList ends;
};

// One session as its main window drives it, against a fake server, on a clock the test moves.
class ConnectionSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::InitializeGlobals();
        Make(config);
    }
    void TearDown() override
    {
        session->Close();
        Common::SetConfigFolder(QString());
    }

    // A session whose settings come from `folder` (the store reads the folder it was made in).
    void Make(const ConfigFolder& folder)
    {
        if (session)
            session->Close();
        session.reset();
        Common::SetConfigFolder(folder.Path());
        settings = std::make_unique<MainWindowSettings>(form);
        settings->Load();
        session = std::make_unique<ConnectionSession>(hub, *settings, dispatcher, [this] { return now; });
        session->SetCustomer(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        // The connect window's part: once connected, start up.
        ConnectionSession* s = session.get();
        QObject::connect(s, &ConnectionSession::Connected, s, [s] { s->StartUp(); });
        QObject::connect(s, &ConnectionSession::MastersArrived, s, [this] { ++masters; });
    }

    void Open()
    {
        session->SetActive(true);
        session->ConnectStart();
    }

    FakeInfoServer server;
    ConfigFolder config{server.Port(), TestKeyText()};
    QWidget form;
    MessageDispatcher dispatcher;
    RecordingHub hub;
    int64_t now = 1000;
    std::unique_ptr<MainWindowSettings> settings;
    std::unique_ptr<ConnectionSession> session;
    int masters = 0;
};

TEST_F(ConnectionSessionTest, LogsInAndTakesTheMastersOncePerConnection)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return masters == 1; }));
    EXPECT_EQ(server.received, (QList<int32_t>{0x20100, 0x20102}));
    EXPECT_TRUE(MasterPool::Current().GetNedanMasters());

    auto again = std::make_shared<CheckAuthInfoReply>();
    again->SetResult(true);
    server.Send(again);
    Spin(200);
    EXPECT_EQ(server.received.count(0x20102), 1) << "a second login reply asks for no masters";
    EXPECT_TRUE(hub.ends.isEmpty());
}

// Every end of the session goes through the hub with its text, after one line in the error log that says why
// and holds neither the connection key nor the login codes.
TEST_F(ConnectionSessionTest, EveryFailureEndsThroughTheHubWithOneLogLine)
{
    struct Case {
        const char* name;
        std::function<void(FakeInfoServer&)> before;   // before the connection opens
        std::function<void(FakeInfoServer&, ConnectionSession&)> after;   // once the masters were asked for
        QString text;
        QString logged;
    };
    const auto none = [](FakeInfoServer&, ConnectionSession&) {};
    const Case cases[] = {
        {"refused login", [](FakeInfoServer& s) { s.loginResult = false; }, none, LoginRefusedText,
         QStringLiteral("The information server refused the login.")},
        {"server closes", [](FakeInfoServer& s) { s.answerMasters = false; },
         [](FakeInfoServer& s, ConnectionSession&) { s.Close(); }, PeerClosedText,
         QStringLiteral("The information server closed the connection.")},
        {"frame longer than the receive buffer", [](FakeInfoServer& s) { s.answerMasters = false; },
         [](FakeInfoServer& s, ConnectionSession&) { s.SendBytes(QByteArray::fromHex("ffffff7f00000000")); },
         QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。\r\nエラーコード = -2147220991, "
                        "エラーメッセージ = 最大サイズを超えました。"),
         QStringLiteral("Connection to the information server failed: error -2147220991, 最大サイズを超えました。")},
        {"send after the connection is gone", [](FakeInfoServer& s) { s.answerMasters = false; },
         [](FakeInfoServer&, ConnectionSession& session) {
             session.Connection().SocketClose();
             session.SendInfoData(std::make_shared<PingInfo>());
         },
         SendFailedText, QStringLiteral("Send to the information server failed: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInfoServer other;
        ConfigFolder folder(other.Port(), TestKeyText());
        Make(folder);
        const QString log = QDir(folder.Path()).filePath(QStringLiteral("end.err"));
        Common::SetErrorLogPath(log);
        hub.ends.clear();
        c.before(other);
        Open();
        if (!other.loginResult)
            ASSERT_TRUE(WaitFor([&] { return !hub.ends.isEmpty(); }));
        else
            ASSERT_TRUE(WaitFor([&] { return other.received.contains(0x20102); }));
        c.after(other, *session);
        ASSERT_TRUE(WaitFor([&] { return !hub.ends.isEmpty(); }));
        EXPECT_EQ(hub.ends, QStringList{c.text});
        const QStringList lines = folder.ErrorLogs().join(QString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.first().contains(c.logged)) << lines.first().toStdString();
        for (const QString& secret : {TestKeyText(), QStringLiteral("AUTH01")})
            EXPECT_FALSE(lines.first().contains(secret));
        Common::SetErrorLogPath(QString());
    }
}

// A request that cannot be built (here a month of 1 MiB, which no frame can carry) fails alone: the session
// goes on, and the error log names the request. A send on a connection that is gone still ends the client.
TEST_F(ConnectionSessionTest, ARequestThatCannotBeBuiltFailsAlone)
{
    const QString log = QDir(config.Path()).filePath(QStringLiteral("build.err"));
    Common::SetErrorLogPath(log);
    Open();
    ASSERT_TRUE(WaitFor([&] { return masters == 1; }));
    auto request = std::make_shared<GetIta>();
    request->SetToriCD(QStringLiteral("01"));
    request->SetGen(QString(1024 * 1024, u'9'));
    EXPECT_NO_THROW(session->SendInfoData(request));
    session->SendInfoData(std::make_shared<PingInfo>());
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x11000); })) << "the session goes on";
    EXPECT_TRUE(hub.ends.isEmpty());
    EXPECT_FALSE(server.received.contains(GetIta::kDataType));
    const QString logged = config.ErrorLogs().join(QString());
    EXPECT_TRUE(logged.contains(QStringLiteral("Request GetIta not sent: it cannot be built (-2147220991: 最大サイズを超えました。)")))
        << logged.toStdString();
    Common::SetErrorLogPath(QString());
}

// The server falls silent during the master download and answers no ping: the session keeps pinging and
// ends the client once more than 120 s have passed since the last message (or since start-up).
TEST_F(ConnectionSessionTest, SilenceOfMoreThanTwoMinutesEndsTheClientOnTheInjectedClock)
{
    server.answerMasters = false;
    server.answerPing = false;
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x20102); }));
    session->PingTimer().setInterval(50);
    ASSERT_TRUE(WaitFor([&] { return server.received.count(0x11000) >= 2; }));

    now = 1000 + ConnectionSession::SilenceLimit;   // exactly the limit since start-up
    Spin(1300);
    EXPECT_TRUE(hub.ends.isEmpty());
    session->conInfo_DataArrival(std::make_shared<PongInfo>());   // any message restarts the count
    now += ConnectionSession::SilenceLimit;
    Spin(1300);
    EXPECT_TRUE(hub.ends.isEmpty());
    Common::SetErrorLogPath(QDir(config.Path()).filePath(QStringLiteral("silence.err")));
    now += 1;
    ASSERT_TRUE(WaitFor([&] { return !hub.ends.isEmpty(); }));
    EXPECT_EQ(hub.ends.first(), TimeoutText);
    EXPECT_EQ(masters, 0);
    EXPECT_TRUE(config.ErrorLogs().join(QString()).contains(
        QStringLiteral("No message from the information server for more than 120 s.")));
    Common::SetErrorLogPath(QString());
}

// What was sent before the end has left the socket when Close returns, without the event loop: the process
// may end right after.
TEST_F(ConnectionSessionTest, CloseSendsWhatIsQueuedBeforeItCloses)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return masters == 1; }));
    Spin(100);
    ASSERT_EQ(server.PendingBytes(), 0);
    session->SendInfoData(std::make_shared<PingInfo>());
    session->Close();
    EXPECT_GT(server.PendingBytes(), 0);
    EXPECT_FALSE(session->PingTimer().isActive());
    EXPECT_FALSE(session->CheckTimer().isActive());
    EXPECT_FALSE(session->IsActive());
}

} // namespace
} // namespace larkspan::test
