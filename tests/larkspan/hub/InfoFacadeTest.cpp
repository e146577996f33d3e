#include "HubTestSupport.h"

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConnectWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/PeerHostSink.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "platform/automation/AutomationPeer.h"
#include "platform/core/NestedLoop.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/ClientEndTexts.h"
#include "tests/support/LoopbackPort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

const QStringList SavedLists = {
    QStringLiteral("ShowNedans=10:11:123,10:11:456,"), QStringLiteral("ShowDailys=10:11:123:200406,"),
    QStringLiteral("ShowItaSCOs=10:11:123:1:200406200409,"), QStringLiteral("ShowFxNedans=99:1:A,"),
    QStringLiteral("ShowFavNedan=True")};

class InfoFacadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([this](const platform::MessageBox::Request& request) {
            boxes.append(request.Text);
            return platform::MessageBox::Answer::Ok;
        });
    }

    void TearDown() override
    {
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }

    InfoFacade& MakeFacade()
    {
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([this] {
            ++exits;
            mainWindowAtExit = InfoFacade::FindLoadedMainWindow() != nullptr;
        });
        return *facade;
    }

    MainWindow* Start(const ConfigFolder& config)
    {
        InfoFacade& f = facade ? *facade : MakeFacade();
        f.SetConfigPath(config.Path());
        f.LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        return InfoFacade::FindLoadedMainWindow();
    }

    bool WaitForBox() { return WaitFor([this] { return !boxes.isEmpty(); }); }

    static bool Loaded() { return InfoFacade::FindLoadedMainWindow() != nullptr; }

    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    QStringList boxes;
    int exits = 0;
    bool mainWindowAtExit = false;
};

TEST_F(InfoFacadeTest, StartUpLogsInTakesTheMastersAndEndsLoadingOnce)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(facade->IsAliveTimerRunning());
    EXPECT_TRUE(main->Session().AliveTimer().isActive());
    // While connecting there is neither ping nor silence check.
    EXPECT_FALSE(main->Session().PingTimer().isActive());
    EXPECT_FALSE(main->Session().CheckTimer().isActive());
    ASSERT_NE(main->ConnectionWindow(), nullptr);
    EXPECT_TRUE(main->ConnectionWindow()->IsLoaded());

    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    EXPECT_EQ(server.received, (QList<int32_t>{0x20100, 0x20102}));
    auto login = std::dynamic_pointer_cast<CheckAuthInfo>(server.messages.first());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->CustCD(), QStringLiteral("CUST01"));
    EXPECT_EQ(login->AuthCD(), QStringLiteral("AUTH01"));
    EXPECT_TRUE(main->IsReady());
    EXPECT_FALSE(main->ConnectionWindow()->IsLoaded());
    EXPECT_EQ(main->Session().PingTimer().interval(), 5000);
    EXPECT_TRUE(main->Session().PingTimer().isActive());
    EXPECT_EQ(main->Session().CheckTimer().interval(), 1000);
    EXPECT_TRUE(main->Session().CheckTimer().isActive());
    EXPECT_EQ(Common::GetFxDayHours().StartHour, 7);
    EXPECT_EQ(Common::GetFxDayHours().EndHour, 31);
    EXPECT_TRUE(MasterPool::Current().GetNedanMasters());
    EXPECT_NE(facade->GetMainWindowHandle(), 0);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(boxes.isEmpty());

    facade->UnloadMain();
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(facade->GetMainWindowHandle(), 0);
    EXPECT_FALSE(main->Session().AliveTimer().isActive());
    EXPECT_FALSE(main->Session().PingTimer().isActive());
    EXPECT_FALSE(main->Session().CheckTimer().isActive());
    EXPECT_FALSE(MasterPool::Current().GetNedanMasters()) << "UnloadMain releases the masters";
    EXPECT_TRUE(WaitFor([&] { return !server.IsConnected(); }));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(InfoFacadeTest, UnloadMainWritesTheSettingsAndKeepsTheKey)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText(),
                        {QStringLiteral("TileLeft=12.5"), QStringLiteral("TileTop=13.5"), QStringLiteral("Left=-5"),
                         QStringLiteral("Top=999999999"), QStringLiteral("ProcessMode=P1"),
                         QStringLiteral("FavNedanWindowSpreadFontName=ＭＳ ゴシック")});
    Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    facade->UnloadMain();

    EXPECT_EQ(config.Value(QStringLiteral("CryptKey")), TestKeyText());
    EXPECT_EQ(config.Value(QStringLiteral("HostAddress")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(config.Value(QStringLiteral("HostPort")), QString::number(server.Port()));
    EXPECT_EQ(config.Value(QStringLiteral("BackColor")), QStringLiteral("-2147483633"));
    EXPECT_EQ(config.Value(QStringLiteral("TileLeft")), QStringLiteral("12"));
    EXPECT_EQ(config.Value(QStringLiteral("TileTop")), QStringLiteral("14"));
    EXPECT_EQ(config.Value(QStringLiteral("Left")), QStringLiteral("0")) << "kept on the screen";
    EXPECT_EQ(config.Value(QStringLiteral("Top")), QStringLiteral("0"));
    EXPECT_EQ(config.Value(QStringLiteral("Width")), QStringLiteral("5610"));
    EXPECT_EQ(config.Value(QStringLiteral("Height")), QStringLiteral("4740"));
    EXPECT_EQ(config.Value(QStringLiteral("ProcessMode")), QStringLiteral("P1"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFavNedan")), QStringLiteral("False"));
    EXPECT_EQ(config.Value(QStringLiteral("FavNedanWindowSpreadFontName")), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(config.Value(QStringLiteral("ItaKeyUri")).isNull());
    EXPECT_TRUE(config.Value(QStringLiteral("UseFunctionKey")).isNull());
    for (const QString& log : config.ErrorLogs())
        EXPECT_FALSE(log.contains(TestKeyText(), Qt::CaseInsensitive));
}

TEST_F(InfoFacadeTest, RefusedLoginEndsTheClientEvenWithAMessageWindowOpen)
{
    for (const bool messageOpen : {false, true}) {
        SCOPED_TRACE(messageOpen ? "message window open" : "no message window");
        boxes.clear();
        sink.events.clear();
        FakeInfoServer server;
        server.answerLogin = false;
        ConfigFolder config(server.Port(), TestKeyText(), SavedLists);
        facade.reset();
        MainWindow* main = Start(config);
        ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x20100); }));
        if (messageOpen) {
            main->ShowMessageWindow(QStringLiteral("注意"));
            ASSERT_TRUE(main->IsLockMainWindow());
        }
        auto refusal = std::make_shared<CheckAuthInfoReply>();
        refusal->SetResult(false);
        server.Send(refusal);
        ASSERT_TRUE(WaitForBox());
        EXPECT_EQ(boxes, QStringList{LoginRefusedText});
        EXPECT_FALSE(Loaded());
        EXPECT_FALSE(server.received.contains(0x20102)) << "no master request after a refusal";
        EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 0);
        // Ended before Ready: the lists of windows to reopen stay as they were loaded.
        EXPECT_EQ(config.Value(QStringLiteral("ShowNedans")), QStringLiteral("10:11:123,10:11:456,"));
        EXPECT_EQ(config.Value(QStringLiteral("ShowFavNedan")), QStringLiteral("True"));
        EXPECT_EQ(facade->GetMainWindowHandle(), 0);
    }
}

TEST_F(InfoFacadeTest, RefusedConnectionEndsTheClientAndKeepsTheListsAsLoaded)
{
    const quint16 port = FreeLoopbackPort();
    ASSERT_NE(port, 0);
    ConfigFolder config(port, TestKeyText(), SavedLists);
    Start(config);
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes, QStringList{NotConnectedText});
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 0);
    EXPECT_EQ(config.Value(QStringLiteral("ShowNedans")), QStringLiteral("10:11:123,10:11:456,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowDailys")), QStringLiteral("10:11:123:200406,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowItaSCOs")), QStringLiteral("10:11:123:1:200406200409,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxNedans")), QStringLiteral("99:1:A,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFavNedan")), QStringLiteral("True"));
    // The client ended itself: no liveness question any more, and the process stays for the host.
    const int questions = sink.Count(QStringLiteral("CheckParentAlive"));
    Spin(1300);
    EXPECT_EQ(sink.Count(QStringLiteral("CheckParentAlive")), questions);
    EXPECT_EQ(exits, 0);
}

TEST_F(InfoFacadeTest, MissingOrMalformedKeyOpensNoConnection)
{
    const QString keys[] = {QString(), QString(""), TestKeyText().left(47), TestKeyText().left(47) + u'g',
                            TestKeyText() + u'0'};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.isNull() ? QStringLiteral("no key").toStdString() : key.toStdString());
        boxes.clear();
        FakeInfoServer server;
        ConfigFolder config(server.Port(), key);
        facade.reset();
        Start(config);
        ASSERT_TRUE(WaitForBox());
        EXPECT_EQ(boxes, QStringList{NotConnectedText});
        EXPECT_FALSE(Loaded());
        Spin(100);
        EXPECT_FALSE(server.HadConnection());
        const QStringList logs = config.ErrorLogs();
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs.first().contains(QStringLiteral("CryptKey")));
        if (key.size() > 8) {
            EXPECT_FALSE(logs.first().contains(key.left(8), Qt::CaseInsensitive)) << "the key is never logged";
        }
        // The key is not written back by the client.
        EXPECT_EQ(config.Value(QStringLiteral("CryptKey")), key.isNull() ? QString() : key);
    }
}

TEST_F(InfoFacadeTest, SilenceBeyondTheLimitEndsTheClientOnAMonotonicClock)
{
    FakeInfoServer server;
    server.answerMasters = false;   // silence during the master download
    server.answerPing = false;
    ConfigFolder config(server.Port(), TestKeyText(), SavedLists);
    MainWindow* main = Start(config);
    ASSERT_NE(main, nullptr);
    int64_t now = 1000;
    main->Session().SetClock([&now] { return now; });
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x20102); }));
    // The client keeps pinging while it waits; nothing answers.
    main->Session().PingTimer().setInterval(50);
    ASSERT_TRUE(WaitFor([&] { return server.received.count(0x11000) >= 2; }));

    now = 1000 + 120000;   // exactly the limit
    Spin(1300);
    EXPECT_TRUE(Loaded());
    main->Session().conInfo_DataArrival(std::make_shared<PongInfo>());   // stamps 121000
    now = 200000;
    main->Session().conInfo_DataArrival(nullptr);                        // a rejected frame is not stamped
    now = 121000 + 120000;
    Spin(1300);
    EXPECT_TRUE(Loaded()) << "the pong restarted the silence clock";
    EXPECT_TRUE(boxes.isEmpty());

    now += 1;
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes, QStringList{TimeoutText});
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(config.Value(QStringLiteral("ShowNedans")), QStringLiteral("10:11:123,10:11:456,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowItaSCOs")), QStringLiteral("10:11:123:1:200406200409,"));
    EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 0);
}

TEST_F(InfoFacadeTest, LivenessNotAnsweredTrueUnloadsAndEndsTheProcess)
{
    struct Case {
        const char* name;
        bool answer;
        bool alive;
        bool load;
    };
    const Case cases[] = {
        {"answered False after LoadMain", true, false, true},
        {"no answer after LoadMain", false, true, true},
        {"answered False before LoadMain", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exits = 0;
        mainWindowAtExit = true;
        FakeInfoServer server;
        ConfigFolder config(server.Port(), TestKeyText());
        sink.answer = c.answer;
        sink.alive = c.alive;
        facade.reset();
        MakeFacade();
        if (c.load)
            Start(config);
        else
            facade->SetConfigPath(config.Path());
        ASSERT_TRUE(WaitFor([&] { return exits > 0; }, 3000));
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(mainWindowAtExit) << "UnloadMain runs before the process ends";
        if (c.load) {
            EXPECT_FALSE(config.Value(QStringLiteral("TileLeft")).isNull()) << "settings saved before the end";
        }
        Spin(1200);
        EXPECT_EQ(exits, 1) << "nobody asks after the end";
    }
    sink.answer = true;
    sink.alive = true;
}

// A question whose wait an end of the session ended (the host asked for the end from inside its handler) says
// nothing of the host's life: the process goes on to that end.
TEST_F(InfoFacadeTest, ALivenessQuestionCutByAnEndIsNoDeadHost)
{
    MakeFacade();
    sink.endCuts = true;
    facade->RaiseCheckParentAlive();
    sink.endCuts = false;
    EXPECT_EQ(sink.Count(QStringLiteral("CheckParentAlive")), 1);
    Spin(100);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(facade->IsAliveTimerRunning()) << "the questions go on";
}

// The host's LoadMain that comes while a failed question ends the process (its last calls are served before
// it goes) opens nothing: no main window, no connect window, no connection.
TEST_F(InfoFacadeTest, NothingLoadsOnceTheProcessEndBegan)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MakeFacade();
    facade->SetConfigPath(config.Path());
    sink.alive = false;
    facade->RaiseCheckParentAlive();
    sink.alive = true;
    ASSERT_TRUE(WaitFor([&] { return exits == 1; }));
    const qsizetype forms = LoadedForms::Forms().size();
    facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(LoadedForms::Forms().size(), forms);
    Spin(800);
    EXPECT_FALSE(server.HadConnection());
}

// The stand-in host (PEERHOST_PATH) in a process of its own, which the test can silence: a stopped host answers
// nothing, not even the pings its D-Bus library answers whatever its program does. The stand-in stops on a command
// of the test's alone, not on a signal: a stopped process would answer again at any SIGCONT sent to it or its
// process group from outside the test, and the settle would end at once. It is killed at the end.
class StoppableHost {
public:
    StoppableHost()
    {
        process_.start(QStringLiteral(PEERHOST_PATH));
        address_ = ReadLine();
    }
    ~StoppableHost()
    {
        process_.kill();
        process_.waitForFinished();
    }

    const QString& Address() const { return address_; }
    // Each returns once the stand-in has said it did it.
    bool Taken() { return ReadLine() == u"taken"; }
    bool Stop() { return Command("stop", u"stopped"); }
    bool Resume() { return Command("resume", u"resumed"); }

private:
    bool Command(const char* command, QStringView acknowledgement)
    {
        process_.write(QByteArray(command) + '\n');
        return ReadLine() == acknowledgement;
    }

    // The stand-in's next line; empty when none comes within ten seconds.
    QString ReadLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 10000)
            process_.waitForReadyRead(100);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
    QString address_;
};

// After a failed liveness question the process ends once the host's replies have left (PeerHostSink::Settle).
// A host that answers nothing any more holds that end for the settle's bound only, two pings of SettleTimeout
// each; a host that answers again sooner lets the process go at its answer, not before. The question, raised
// once the stand-in has taken the connection and stopped, waits out its 200 ms timeout: the stopped stand-in
// cannot answer it (a running one would refuse it at once, as it serves no sink), so what is timed is mostly the
// settle after it.
TEST_F(InfoFacadeTest, TheEndAfterAFailedQuestionWaitsForASilentHostOnlyTheSettlesBound)
{
    constexpr int question = 200;
    constexpr int bound = 2 * PeerHostSink::SettleTimeout;
    struct Case {
        const char* name;
        int resumeAfterMs;   // negative: never
        int atLeastMs;
        int atMostMs;
    };
    // Qt's coarse timers, which end the waits, may fire a little early.
    const Case cases[] = {
        {"host stopped throughout", -1, bound * 9 / 10, question + bound + 2000},
        {"host answering again after 1 s", 1000, 900, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoppableHost host;
        ASSERT_FALSE(host.Address().isEmpty());
        platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
        const platform::AutomationInterface events = FacadeDispatchTable::MakeEventInterface();
        platform::AutomationPeer peer{methods, FacadeDispatchTable::ObjectPath, events,
                                      FacadeDispatchTable::EventObjectPath};
        ASSERT_TRUE(peer.Connect(host.Address())) << peer.LastError().toStdString();
        peer.SetEventTimeout(question);
        PeerHostSink hostSink(peer);
        ASSERT_TRUE(host.Taken());
        ASSERT_TRUE(host.Stop());

        InfoFacade ending(&hostSink);
        QElapsedTimer clock;
        qint64 exitedAfter = -1;
        ending.SetExitFunction([&] { exitedAfter = clock.elapsed(); });
        QTimer resume;
        resume.setSingleShot(true);
        QObject::connect(&resume, &QTimer::timeout, [&host] { EXPECT_TRUE(host.Resume()); });
        clock.start();
        if (c.resumeAfterMs >= 0)
            resume.start(c.resumeAfterMs);
        ending.RaiseCheckParentAlive();
        ASSERT_TRUE(WaitFor([&] { return exitedAfter >= 0; }, question + bound + 5000));
        EXPECT_GE(exitedAfter, c.atLeastMs);
        EXPECT_LE(exitedAfter, c.atMostMs);
    }
}

TEST_F(InfoFacadeTest, OneLivenessQuestionAtATime)
{
    MakeFacade();
    int nested = 0;
    sink.onRaise = [&](const QString& name) {
        if (name == u"CheckParentAlive" && nested++ == 0)
            facade->RaiseCheckParentAlive();
    };
    facade->RaiseCheckParentAlive();
    sink.onRaise = {};
    EXPECT_EQ(sink.Count(QStringLiteral("CheckParentAlive")), 1);
    EXPECT_EQ(exits, 0);
}

// Once an end is under way nobody asks whether the host lives: the host that asked for the end is alive, and a
// slow answer would only hold the unload up.
TEST_F(InfoFacadeTest, NoLivenessQuestionOnceAnEndIsUnderWay)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("CheckParentAlive")) > 0; }, 3000));
    main->MarkEnding();
    const int asked = sink.Count(QStringLiteral("CheckParentAlive"));
    Spin(2500);
    EXPECT_EQ(sink.Count(QStringLiteral("CheckParentAlive")), asked);
    main->Unload();
    EXPECT_EQ(exits, 0);
}

// The host's UnloadMain never waits for the user: under the box of an end the client met by itself, with nothing
// left to unload, it does its work at once, whatever nested loop it comes in.
TEST_F(InfoFacadeTest, UnloadMainUnderTheBoxOfAnEndOfTheClientsOwnAnswersAtOnce)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    bool done = false;
    platform::MessageBox::SetAutoAnswer([&](const platform::MessageBox::Request& request) {
        boxes.append(request.Text);
        const platform::NestedLoop::Scope box;
        facade->UnloadMain();
        done = platform::NestedLoop::PendingCount() == 0 && !facade->IsAliveTimerRunning();
        return platform::MessageBox::Answer::Ok;
    });
    server.Close();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes, QStringList{PeerClosedText});
    EXPECT_TRUE(done) << "nothing was left waiting for the box";
}

// The box of a session that has ended holds nothing of a later one. The host unloads the ended session and
// loads again under that box: the new session starts, and it ends while the box is still up, whether the host's
// UnloadMain ends it (the call returns with it unloaded) or its server does (its own box comes on top). The ended
// main window, the box's caller, stays until the box has returned.
TEST_F(InfoFacadeTest, ASessionLoadedUnderTheBoxOfAnEndedOneEndsWithoutIt)
{
    const struct {
        const char* name;
        std::function<void(InfoFacade&, FakeInfoServer&)> end;
        QStringList boxes;
        bool unloadedOnReturn;   // the ending call returns with the session unloaded
    } cases[] = {
        {"the host's UnloadMain", [](InfoFacade& f, FakeInfoServer&) { f.UnloadMain(); }, {PeerClosedText}, true},
        {"its server's close", [](InfoFacade&, FakeInfoServer& s) { s.Close(); }, {PeerClosedText, PeerClosedText},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        FakeInfoServer server;
        FakeInfoServer second;
        ConfigFolder config(server.Port(), TestKeyText());
        QPointer<MainWindow> first = Start(config);
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        bool secondStarted = false;
        bool secondEnded = false;
        bool firstKept = false;
        platform::MessageBox::SetAutoAnswer([&](const platform::MessageBox::Request& request) {
            boxes.append(request.Text);
            if (boxes.size() > 1)
                return platform::MessageBox::Answer::Ok;
            QObject box;
            const platform::NestedLoop::Scope loop(&box, request.Caller);
            facade->UnloadMain();
            config.Write(second.Port(), TestKeyText());
            facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
            secondStarted = WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 2; });
            c.end(*facade, second);
            secondEnded = (!c.unloadedOnReturn || !Loaded()) && WaitFor([&] { return !Loaded() && !second.IsConnected() && boxes == c.boxes; });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            firstKept = !first.isNull();
            return platform::MessageBox::Answer::Ok;
        });
        server.Close();
        ASSERT_TRUE(WaitForBox());
        EXPECT_TRUE(secondStarted);
        EXPECT_TRUE(secondEnded) << "the second session's end waited for the first one's box";
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(firstKept);
        EXPECT_FALSE(Loaded());
        facade->UnloadMain();
        facade.reset();
        sink.events.clear();
    }
}

TEST_F(InfoFacadeTest, NothingContinuesAfterTheClientBeganToEnd)
{
    FakeInfoServer server;
    server.answerMasters = false;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x20102); }));
    server.Close();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes, QStringList{PeerClosedText});
    ASSERT_FALSE(Loaded());

    // Late frames, a late Ready, a later failure and a message window all come to nothing.
    main->Session().conInfo_DataArrival(std::make_shared<GetAllMasterReply>());
    main->Ready();
    main->SendInfoLoadEnd();
    main->EndApplicationWithError(QStringLiteral("second"));
    main->Session().SendInfoData(std::make_shared<PingInfo>());
    main->ShowMessageWindow(QStringLiteral("late"));
    EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 0);
    EXPECT_FALSE(main->IsReady());
    EXPECT_EQ(main->LockCount(), 0);
    EXPECT_EQ(boxes.size(), 1) << "one box, the first failure's";
    for (QWidget* form : LoadedForms::Forms())
        EXPECT_EQ(qobject_cast<MainWindow*>(form), nullptr);
}

// The login and the masters are taken once, in answer to the session's own requests: a login reply or a
// master list that the server sends on its own changes nothing (not the masters, not the FX day, not the saved
// settings it would prune), ends nothing, and leaves a line in the error log.
TEST_F(InfoFacadeTest, OneReadyPerConnectionAndUnaskedRepliesChangeNothing)
{
    FakeInfoServer server;
    server.fillMasters = [](GetAllMasterReply& reply) {
        auto record = std::make_shared<NedanShnMaster>();
        record->SetToriCD(QStringLiteral("01"));
        record->SetShiCD(QStringLiteral("1"));
        record->SetShnCD(QStringLiteral("1301"));
        reply.SetNedanShnMasterDatas({record});
    };
    ConfigFolder config(server.Port(), TestKeyText());
    // A board of a listed product, saved but not open now.
    const QString boards = QDir(config.Path()).filePath(QStringLiteral("NedanWindow.dat"));
    QFile file(boards);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[NedanWindow.0111301]\r\nWidth=6000\r\n");
    file.close();
    MainWindow* main = Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));

    auto empty = std::make_shared<GetAllMasterReply>();
    empty->SetFxStartTime(9);
    server.Send(empty);
    auto refused = std::make_shared<CheckAuthInfoReply>();
    refused->SetResult(false);
    server.Send(refused);
    // Taken, the refusal would end the client; ignored, it leaves a line.
    ASSERT_TRUE(WaitFor([&] {
        return !boxes.isEmpty() || config.ErrorLogs().join(QString()).contains(QStringLiteral("CheckAuthInfoReply"));
    }));
    Spin(100);

    EXPECT_EQ(server.received.count(0x20102), 1) << "the masters are asked for once";
    EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 1);
    EXPECT_EQ(Common::GetFxDayHours().StartHour, 7);
    auto nedans = MasterPool::Current().GetNedanMasters();
    ASSERT_TRUE(nedans);
    EXPECT_NE(nedans->Find(QStringLiteral("0111301")), nullptr);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[NedanWindow.0111301]"));
    const QString log = config.ErrorLogs().join(QString());
    EXPECT_EQ(log.count(QStringLiteral("CheckAuthInfoReply from the information server ignored")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("GetAllMasterReply from the information server ignored")), 1) << log.toStdString();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(main->IsReady());
}

// A clear notice asks for that family's masters again; the reply replaces them, both families of a pair. A
// second reply that nobody asked for replaces nothing.
TEST_F(InfoFacadeTest, ClearNoticesAskForTheMastersAgainAndOnlyTheAskedRepliesReplaceThem)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));

    server.Send(std::make_shared<NedanDataClearNotify>());
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(RegetNedanShnMaster::kDataType); }));
    auto nedan = std::make_shared<NedanShnMaster>();
    nedan->SetToriCD(QStringLiteral("10"));
    nedan->SetShiCD(QStringLiteral("11"));
    nedan->SetShnCD(QStringLiteral("777"));
    auto fxNedan = std::make_shared<FxNedanShnMaster>();
    fxNedan->SetToriCD(QStringLiteral("99"));
    fxNedan->SetShiCD(QStringLiteral("1"));
    fxNedan->SetShnCD(QStringLiteral("B"));
    auto nedans = std::make_shared<RegetNedanShnMasterReply>();
    nedans->SetNedanShnMasterDatas({nedan});
    nedans->SetFxNedanShnMasterDatas({fxNedan});
    server.Send(nedans);
    ASSERT_TRUE(WaitFor([] { return MasterPool::Current().GetNedanMasters()->Count() == 1; }));
    EXPECT_NE(MasterPool::Current().GetNedanMasters()->Find(QStringLiteral("1011777")), nullptr);
    ASSERT_TRUE(MasterPool::Current().GetFxNedanMasters());
    EXPECT_EQ(MasterPool::Current().GetFxNedanMasters()->Count(), 1);

    server.Send(std::make_shared<CircuitBreakerDataClearNotify>());
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(GetCircuitBreakerShnMaster::kDataType); }));
    auto breaker = std::make_shared<CircuitBreakerShnMaster>();
    breaker->SetToriCD(QStringLiteral("10"));
    breaker->SetShiCD(QStringLiteral("11"));
    breaker->SetShnCD(QStringLiteral("888"));
    auto breakers = std::make_shared<GetCircuitBreakerShnMasterReply>();
    breakers->SetCircuitBreakerShnMasterDatas({breaker});
    server.Send(breakers);
    ASSERT_TRUE(WaitFor([] {
        auto masters = MasterPool::Current().GetCircuitBreakerMasters();
        return masters && masters->Count() == 1;
    }));

    server.Send(std::make_shared<RegetNedanShnMasterReply>());
    server.Send(std::make_shared<GetCircuitBreakerShnMasterReply>());
    ASSERT_TRUE(WaitFor([&] {
        return config.ErrorLogs().join(QString()).count(QStringLiteral(" ignored")) == 2
               || MasterPool::Current().GetCircuitBreakerMasters()->Count() == 0;
    }));
    Spin(100);
    EXPECT_EQ(MasterPool::Current().GetNedanMasters()->Count(), 1);
    EXPECT_EQ(MasterPool::Current().GetFxNedanMasters()->Count(), 1);
    EXPECT_EQ(MasterPool::Current().GetCircuitBreakerMasters()->Count(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(InfoFacadeTest, ConnectionFailuresShowTheirTexts)
{
    struct Case {
        int32_t number;
        QString description;
        QString expected;
    };
    const Case cases[] = {
        {10061, QStringLiteral("refused"), NotConnectedText},
        {10054, QStringLiteral("接続がリセットされました。"),
         QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。\nエラーコード = 10054, "
                        "エラーメッセージ = 接続がリセットされました。")},
        {int32_t(0x80040201), QStringLiteral("too long"),
         QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。\nエラーコード = -2147220991, "
                        "エラーメッセージ = too long")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes.clear();
        FakeInfoServer server;
        ConfigFolder config(server.Port(), TestKeyText());
        facade.reset();
        MainWindow* main = Start(config);
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        QString description = c.description;
        bool cancel = false;
        emit main->Connection().SocketError(c.number, &description, 0, QString(), QString(), 0, &cancel);
        EXPECT_TRUE(WaitFor([&] { return !Loaded(); }));
        EXPECT_EQ(boxes, QStringList{c.expected});
        sink.events.clear();
    }
}

TEST_F(InfoFacadeTest, PingGoesOutOnlyWhileConnected)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    main->Session().PingTimer().setInterval(50);
    ASSERT_TRUE(WaitFor([&] { return server.received.count(0x11000) >= 2; }));

    // Our own close raises nothing; the ping then sends nothing, so no send fails.
    main->Connection().SocketClose();
    Spin(300);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(Loaded());
    facade->UnloadMain();
}

TEST_F(InfoFacadeTest, MessageWindowsHoldTheLockUntilTheirOkButton)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    main->ShowMessageWindow(QStringLiteral("一つ目"));
    main->ShowMessageWindow(QStringLiteral("二つ目"), QStringLiteral("題名"));
    EXPECT_EQ(main->LockCount(), 2);
    QList<MessageWindow*> windows;
    for (QWidget* form : LoadedForms::Forms()) {
        if (auto* window = qobject_cast<MessageWindow*>(form))
            windows.append(window);
    }
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->Message(), QStringLiteral("一つ目"));
    EXPECT_NE(windows[0]->windowTitle(), QStringLiteral("題名")) << "no caption keeps the window's own";
    EXPECT_EQ(windows[1]->windowTitle(), QStringLiteral("題名"));
    windows[1]->OkButton()->click();
    EXPECT_EQ(main->LockCount(), 1);
    EXPECT_TRUE(main->IsLockMainWindow());
    facade->UnloadMain();
    EXPECT_TRUE(WaitFor([] {
        for (QWidget* form : LoadedForms::Forms()) {
            if (qobject_cast<MessageWindow*>(form))
                return false;
        }
        return true;
    })) << "the unload closes every other window";
}

TEST_F(InfoFacadeTest, FailedSendEndsTheClientAndReturnsNormally)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    main->Connection().SocketClose();
    EXPECT_NO_THROW(main->Session().SendInfoData(std::make_shared<PingInfo>()));
    // The sender goes on with everything it holds: the end comes from the main loop once it has returned.
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return !Loaded(); }));
    EXPECT_EQ(boxes, QStringList{SendFailedText});
}

TEST_F(InfoFacadeTest, FailedLoadMainReachesTheHostAfterTheErrorHandler)
{
    ConfigFolder config(1, TestKeyText());
    MakeFacade();
    facade->SetConfigPath(config.Path());
    facade->SetMainWindowFactory([]() -> std::unique_ptr<MainWindow> {
        throw platform::NumberedError(1234, QStringLiteral("作れません"), QStringLiteral("Test"));
    });
    try {
        facade->LoadMain(QStringLiteral("C"), QStringLiteral("A"));
        ADD_FAILURE() << "LoadMain reported success";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 1234);
    }
    const QStringList logs = config.ErrorLogs();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.first().contains(QStringLiteral("ErrorOccured : Number = 1234")));
    EXPECT_TRUE(logs.first().contains(QStringLiteral("InfoFacade.LoadMain")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("作れません")));
    EXPECT_TRUE(facade->IsAliveTimerRunning()) << "no main window asks, so the facade goes on asking";
}

TEST_F(InfoFacadeTest, SecondLoadMainKeepsTheFirstMainWindow)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* first = Start(config);
    facade->LoadMain(QStringLiteral("OTHER"), QStringLiteral("CODES"));
    EXPECT_EQ(InfoFacade::FindLoadedMainWindow(), first);
    EXPECT_EQ(first->Session().CustCD(), QStringLiteral("CUST01"));
    EXPECT_EQ(first->Session().AuthCD(), QStringLiteral("AUTH01"));
    facade->UnloadMain();
    facade->UnloadMain();
    EXPECT_FALSE(Loaded());
    first->Load();
    EXPECT_FALSE(Loaded()) << "an unloaded main window does not load again";
}

// The host starts the client again after it ended itself: each earlier main window, with its child windows,
// is freed once the event loop has come back, so repeated cycles keep no memory.
TEST_F(InfoFacadeTest, LoadMainAfterTheClientEndedReleasesTheEarlierMainWindow)
{
    ConfigFolder config;
    MakeFacade();
    QList<QPointer<QWidget>> ended;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        FakeInfoServer server;
        server.loginResult = false;
        config.Write(server.Port(), TestKeyText());
        boxes.clear();
        MainWindow* main = Start(config);
        ASSERT_NE(main, nullptr);
        QPointer<QWidget> mainWindow = main;
        QPointer<QWidget> connectWindow = main->ConnectionWindow();
        ASSERT_TRUE(WaitForBox());
        EXPECT_EQ(boxes, QStringList{LoginRefusedText});
        ASSERT_FALSE(Loaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(mainWindow.isNull()) << "an ended main window stays until the next LoadMain";
        ended << mainWindow << connectWindow;
    }
    facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : ended)
        EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(Loaded());
    facade->UnloadMain();
}

// The host may end a session with UnloadMain and start another with LoadMain on the same facade: the second
// session connects and logs in afresh against the same server, ends its loading as the first did, reopens the
// order book the first left open and opens a new one, and the host hears each book's load event.
TEST_F(InfoFacadeTest, ASecondSessionOnTheSameFacadeLoadsAndOpensWindowsAgain)
{
    SampleServerProcess server;
    ASSERT_NE(server.Port(), 0);
    ConfigFolder config(server.Port(), TestKeyText());
    const auto booksHeard = [this] {
        QStringList books;
        for (const auto& [event, args] : sink.raised) {
            if (event == u"LoadEventFromIta") {
                QStringList codes;
                for (const QVariant& code : args.mid(0, 4))
                    codes.append(code.toString());
                books.append(codes.join(u':'));
            }
        }
        return books;
    };
    const auto served = [&server](const char* line) { return server.Served().count(line); };

    ASSERT_NE(Start(config), nullptr);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }, 20000));
    facade->LoadItaWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("202612"),
                          QStringLiteral("金"));
    EXPECT_EQ(booksHeard(), QStringList{QStringLiteral("01:1:11:202612")});
    facade->UnloadMain();
    ASSERT_FALSE(Loaded());
    EXPECT_EQ(config.Value(QStringLiteral("ShowItas")), QStringLiteral("01:1:11:202612,"));

    MainWindow* second = Start(config);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 2; }, 20000));
    EXPECT_TRUE(second->IsReady());
    EXPECT_TRUE(WaitFor([&] { return served("<- CheckAuthInfo\n") == 2; })) << "a second login";
    EXPECT_TRUE(MasterPool::Current().GetItaMasters()) << "the masters came again";
    EXPECT_NE(second->OrderBooks().GetItaWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                QStringLiteral("202612")),
              nullptr)
        << "the saved book reopened";
    facade->LoadItaWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("202612"),
                          QStringLiteral("金ミニ"));
    EXPECT_NE(second->OrderBooks().GetItaWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("15"),
                                                QStringLiteral("202612")),
              nullptr);
    EXPECT_EQ(booksHeard(), (QStringList{QStringLiteral("01:1:11:202612"), QStringLiteral("01:1:11:202612"),
                                         QStringLiteral("01:1:15:202612")}));
    EXPECT_TRUE(WaitFor([&] { return served("<- GetIta\n") == 3; })) << server.Served().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    facade->UnloadMain();
}

TEST_F(InfoFacadeTest, SmallQueriesAndTermination)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MakeFacade();
    EXPECT_EQ(facade->GetMainWindowHandle(), 0);
    int32_t major = -1, minor = -1, revision = -1;
    facade->GetVersionInfo(major, minor, revision);
    EXPECT_EQ(std::tuple(major, minor, revision), std::tuple(1, 5, 0));
    facade->SetLarkspanMainWindowHandle(0x4400012);
    EXPECT_EQ(Common::GetHostWindowHandle(), 0x4400012u);
    facade->SetLarkspanMainWindowHandle(0);

    MainWindow* main = Start(config);
    main->setWindowState(Qt::WindowMinimized);
    facade->NormalizeStateWindows();
    EXPECT_FALSE(main->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_FALSE(main->isVisible()) << "the hidden main window stays hidden";

    facade->SendInfoLoadEnd();
    EXPECT_EQ(sink.Count(QStringLiteral("InfoLoadEnd")), 1);

    facade->Terminate();
    EXPECT_FALSE(Loaded());
    EXPECT_FALSE(config.Value(QStringLiteral("TileLeft")).isNull()) << "termination saves the settings";
}

TEST_F(InfoFacadeTest, SetConfigPathChoosesTheNextFreeErrorLog)
{
    ConfigFolder config(1, TestKeyText());
    MakeFacade();
    facade->SetConfigPath(config.Path());
    const QString first = Common::ErrorLogPath();
    facade->SetConfigPath(config.Path());
    EXPECT_EQ(Common::ErrorLogPath(), first) << "nothing was written to it";
    Common::WriteErrorLog(QStringLiteral("x"));
    facade->SetConfigPath(config.Path());
    EXPECT_NE(Common::ErrorLogPath(), first);
    EXPECT_TRUE(Common::ErrorLogPath().startsWith(config.Path() + u'/'));
}

} // namespace
} // namespace larkspan::test
