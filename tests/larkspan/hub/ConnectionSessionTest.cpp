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
#include "tests/support/ClientEndTexts.h"
#include "tests/support/QStringPrinter.h"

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

TEST_F(ConnectionSessionTest, EveryFailureEndsThroughTheHub)
{
    struct Case {
        const char* name;
        std::function<void(FakeInfoServer&)> act;
        QString text;
    };
    const Case cases[] = {
        {"refused login", [](FakeInfoServer& s) { s.loginResult = false; }, LoginRefusedText},
        {"server closes", [](FakeInfoServer& s) { s.answerMasters = false; }, PeerClosedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInfoServer other;
        ConfigFolder folder(other.Port(), TestKeyText());
        Make(folder);
        hub.ends.clear();
        c.act(other);
        Open();
        if (c.text == PeerClosedText) {
            ASSERT_TRUE(WaitFor([&] { return other.received.contains(0x20102); }));
            other.Close();
        }
        ASSERT_TRUE(WaitFor([&] { return !hub.ends.isEmpty(); }));
        EXPECT_EQ(hub.ends.first(), c.text);
    }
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
    now += 1;
    ASSERT_TRUE(WaitFor([&] { return !hub.ends.isEmpty(); }));
    EXPECT_EQ(hub.ends.first(), TimeoutText);
    EXPECT_EQ(masters, 0);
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
