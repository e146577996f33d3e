#include "PeerRun.h"

#include "tests/support/ClientEndTexts.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/PrivateDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

// With the boxes answered automatically, the texts the client ends with reach standard error.
using test::LoginRefusedText;
using test::NotConnectedText;
using test::PeerClosedText;

const QString LoadEnd = QStringLiteral("EVENT InfoLoadEnd");

// Windows to reopen, as a previous run saved them: a shut-down before the masters arrived must keep them.
const QString SavedBoards = QStringLiteral("01:1:11,02:1:N225,");

constexpr int StartTimeout = 30000;

// Every file of a folder with its bytes.
QMap<QString, QByteArray> FolderFiles(const QString& path)
{
    QMap<QString, QByteArray> files;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

TEST(EndToEndTest, LoginDownloadsTheMastersAndEndsLoadingThenTheHostsCallsRun)
{
    PeerRun run;
    ASSERT_NE(run.Start({.host = {"--call", "GetVersionInfo", "--exit-after-load"}}), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
    EXPECT_EQ(run.Out().count(LoadEnd), 1);
    EXPECT_TRUE(run.Out().contains(QStringLiteral("RESULT GetVersionInfo\t1\t5\t0"))) << run.Out().toStdString();
    // The calls come after loading has ended.
    EXPECT_LT(run.Out().indexOf(LoadEnd), run.Out().indexOf(QStringLiteral("RESULT GetVersionInfo")));

    const QString served = run.ServerLog();
    EXPECT_TRUE(served.contains(QStringLiteral("<- CheckAuthInfo"))) << served.toStdString();
    EXPECT_TRUE(served.contains(QStringLiteral("-> GetAllMasterReply"))) << served.toStdString();
    EXPECT_EQ(served.count(QStringLiteral("<- GetAllMaster\n")), 1);
    // The login codes and the key are secrets: neither side may write them out.
    for (const QString& secret : {QStringLiteral("PASS-0001"), QString::fromLatin1(PeerRun::Key)}) {
        EXPECT_FALSE(run.Err().contains(secret));
        EXPECT_FALSE(served.contains(secret));
    }
}

TEST(EndToEndTest, UnloadMainWritesTheSettingsAndKeepsTheKey)
{
    PeerRun run;
    const uint16_t port = run.Start({.host = {"--exit-after-load"}});
    ASSERT_NE(port, 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    ASSERT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();

    struct Expected {
        const char* key;
        QString value;
    };
    const Expected expected[] = {
        {"HostAddress", QStringLiteral("127.0.0.1")},
        {"HostPort", QString::number(port)},
        {"Width", QStringLiteral("5610")},
        {"Height", QStringLiteral("4740")},
        {"BackColor", QStringLiteral("-2147483633")},
        {"ShowNedans", QStringLiteral("")},
        {"ShowFavNedan", QStringLiteral("False")},
        {"CryptKey", QString::fromLatin1(PeerRun::Key)},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(run.Config().Value(QLatin1String(e.key)), e.value) << e.key << "\n" << run.Config().ReadSettings().toStdString();
}

// The client ends itself before the masters arrive: it says why, and the saved windows stay for the next start.
TEST(EndToEndTest, EndingBeforeTheMastersKeepsTheSavedWindows)
{
    struct Case {
        const char* name;
        QStringList serverOptions;
        bool serverUp;
        QString message;
    };
    const Case cases[] = {
        {"refused login", {"--auth-result", "false"}, true, LoginRefusedText},
        {"connection refused", {}, false, NotConnectedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerRun run;
        const uint16_t port = c.serverUp ? run.StartServer(c.serverOptions) : test::FreeLoopbackPort();
        ASSERT_NE(port, 0);
        run.WriteSettings(port, {QStringLiteral("ShowNedans=") + SavedBoards, QStringLiteral("ShowFxNedans=99:1:USDJPY,")});
        run.StartHost();
        ASSERT_TRUE(run.WaitForError(c.message, StartTimeout)) << run.Err().toStdString();
        // The box comes after the unload, so the settings are on disk by now.
        EXPECT_EQ(run.Config().Value(QStringLiteral("ShowNedans")), SavedBoards) << run.Config().ReadSettings().toStdString();
        EXPECT_EQ(run.Config().Value(QStringLiteral("ShowFxNedans")), QStringLiteral("99:1:USDJPY,"));
        EXPECT_FALSE(run.Config().Value(QStringLiteral("Width")).isNull()) << "the unload saves every setting";
        EXPECT_FALSE(run.Out().contains(LoadEnd));
        // Nothing goes on after the end: no second box, no loading event later on.
        run.WaitForOutput(LoadEnd, 2000);
        EXPECT_FALSE(run.Out().contains(LoadEnd));
        EXPECT_EQ(run.Err().count(c.message), 1);
    }
}

// A candle chart open at the last end opens again after login, takes its data and acknowledges every push.
TEST(EndToEndTest, SavedCandleChartReopensAndAcknowledgesLiveCandles)
{
    PeerRun run;
    // Slow enough for the server log to fall quiet between pushes, as reading it needs.
    const uint16_t port = run.StartServer({"--rate", "3"});
    ASSERT_NE(port, 0);
    run.WriteSettings(port, {QStringLiteral("ShowCandles=01:1:11:202612,")});
    run.StartHost();
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    const QString acknowledged = QStringLiteral("candle acknowledged 01|1|11|202612|5");
    for (int i = 0; i < 100 && run.ServerLog().count(acknowledged) < 3; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 100);
    const QString served = run.ServerLog();
    EXPECT_GE(served.count(acknowledged), 3) << served.toStdString();
    EXPECT_TRUE(served.contains(QStringLiteral("pre-history acknowledged 01|1|11|202612|5")));
    EXPECT_LT(served.indexOf(QStringLiteral("<- GetCandlePre\n")), served.indexOf(QStringLiteral("<- GetCandle\n")));
}

// Every chooser the host opens asks the server for its family's list once, and the server answers each.
TEST(EndToEndTest, HostOpensEveryChooserAndTheServerAnswersItsList)
{
    const char* families[] = {"Daily", "Candle", "OneDay", "Inheritance", "Ita", "ItaSCO", "Nedan", "FavNedan"};
    QStringList host;
    for (const char* family : families)
        host << QStringLiteral("--call") << QStringLiteral("Load%1ShnMasterWindow").arg(QLatin1String(family));
    PeerRun run;
    ASSERT_NE(run.Start({.host = host}), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    // The price-board and favourites choosers share one kind of request.
    for (int i = 0; i < 100 && run.ServerLog().count(QStringLiteral("-> GetNedanShnMasterReply")) < 2; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 100);
    const QString served = run.ServerLog();
    for (const char* family : {"Daily", "Candle", "OneDay", "Inheritance", "Ita", "ItaSCO"}) {
        EXPECT_EQ(served.count(QStringLiteral("<- Get%1ShnMaster\n").arg(QLatin1String(family))), 1) << family;
        EXPECT_EQ(served.count(QStringLiteral("-> Get%1ShnMasterReply").arg(QLatin1String(family))), 1) << family;
    }
    EXPECT_EQ(served.count(QStringLiteral("<- GetNedanShnMaster\n")), 2) << served.toStdString();
    EXPECT_FALSE(run.Err().contains(QStringLiteral("ERROR "))) << run.Err().toStdString();
}

// An SCO book the host opens on a spread of the server's fixtures asks for its flow once and gets its ladder,
// asks the host for its quantities and open orders with its whole key, takes the host's open orders, and ends
// its flow when the client unloads.
TEST(EndToEndTest, HostOpensAnScoBookThatTakesItsLadderAndEndsItsFlowAtUnload)
{
    PeerRun run;
    const QString key = QStringLiteral("01\t1\t11\t1\t202612202702");
    ASSERT_NE(run.Start({.host = {"--call", "LoadItaSCOWindow 01 1 11 1 202612202702 金SP", "--call",
                                  "SetUncontractListForItaSCO 01 1 11 1 202612202702 100.0:3:0,99.5:0:2",
                                  "--exit-after-load"}}),
              0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    ASSERT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
    for (const QString& event : {QStringLiteral("EVENT LoadEventFromItaSCO\t%1\t1"),
                                 QStringLiteral("EVENT GetMaxMaisuSCO\t%1\t100"),
                                 QStringLiteral("EVENT GetStartUncontractItaSCOList\t%1"),
                                 QStringLiteral("EVENT WatchStartUncontractItaSCOList\t%1")})
        EXPECT_TRUE(run.Out().contains(event.arg(key))) << event.arg(key).toStdString() << "\n" << run.Out().toStdString();
    EXPECT_FALSE(run.Err().contains(QStringLiteral("ERROR "))) << run.Err().toStdString();

    const QString served = run.ServerLog();
    EXPECT_EQ(served.count(QStringLiteral("<- GetItaSCO\n")), 1) << served.toStdString();
    EXPECT_FALSE(served.contains(QStringLiteral("no SCO book"))) << "the key reached the server in its order";
    EXPECT_TRUE(served.contains(QStringLiteral("-> ItaSCOData")));
    EXPECT_EQ(served.count(QStringLiteral("<- EndGetItaSCORequest\n")), 1) << served.toStdString();
    EXPECT_LT(served.indexOf(QStringLiteral("-> ItaSCOData")), served.indexOf(QStringLiteral("<- EndGetItaSCORequest")));
}

// A chart of each daily-bar kind open at the last end opens again after login and acknowledges live days.
TEST(EndToEndTest, SavedDailyBarChartsReopenAndAcknowledgeLiveDays)
{
    PeerRun run;
    const uint16_t port = run.StartServer({"--rate", "3"});
    ASSERT_NE(port, 0);
    run.WriteSettings(port, {QStringLiteral("ShowInheritances=01:1:11,"),
                             QStringLiteral("ShowFxInheritances=99:1:USDJPY,"),
                             QStringLiteral("ShowFxOneDays=99:1:EURUSD,"),
                             QStringLiteral("ShowOneDays=01:1:11:202612,")});
    run.StartHost();
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    const QString acknowledged[] = {QStringLiteral("daily bars acknowledged 132864|01|1|11"),
                                    QStringLiteral("contract life acknowledged 132608|01|1|11|202612"),
                                    QStringLiteral("FX daily bars acknowledged 135936|99|1|USDJPY"),
                                    QStringLiteral("FX contract life acknowledged 135680|99|1|EURUSD")};
    const auto enough = [&] {
        for (const QString& line : acknowledged) {
            if (run.ServerLog().count(line) < 3)
                return false;
        }
        return true;
    };
    for (int i = 0; i < 100 && !enough(); ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 100);
    const QString served = run.ServerLog();
    for (const QString& line : acknowledged)
        EXPECT_GE(served.count(line), 3) << line.toStdString() << '\n' << served.toStdString();
}

// An FX candle chart open at the last end opens again after login on its one subscription and acknowledges.
TEST(EndToEndTest, SavedFxCandleChartReopensAndAcknowledgesLiveCandles)
{
    PeerRun run;
    const uint16_t port = run.StartServer({"--rate", "3"});
    ASSERT_NE(port, 0);
    run.WriteSettings(port, {QStringLiteral("ShowFxCandles=99:1:USDJPY,")});
    run.StartHost();
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    const QString acknowledged = QStringLiteral("FX candle acknowledged 99|1|USDJPY|5");
    for (int i = 0; i < 100 && run.ServerLog().count(acknowledged) < 3; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 100);
    const QString served = run.ServerLog();
    EXPECT_GE(served.count(acknowledged), 3) << served.toStdString();
}

TEST(EndToEndTest, ClientStaysConnectedWhileTheServerAnswersItsPings)
{
    PeerRun run;
    ASSERT_NE(run.Start(), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    // Two pings and their pongs go by; no end of any kind may come meanwhile.
    EXPECT_FALSE(run.WaitForError(QStringLiteral("message box answered"), 11000)) << run.Err().toStdString();
    EXPECT_NE(run.ClientPid(), 0);
    EXPECT_FALSE(run.ServerLog().contains(QStringLiteral("closed")));
}

TEST(EndToEndTest, ConnectionClosedByTheServerEndsTheClientAfterLoading)
{
    PeerRun run;
    ASSERT_NE(run.Start({.server = {"--close-after", "2"}}), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    ASSERT_TRUE(run.WaitForError(PeerClosedText, StartTimeout))
        << run.Err().toStdString();
    EXPECT_EQ(run.Err().count(QStringLiteral("message box answered")), 1);
    // The end unloads the client, which saves its settings before the box.
    EXPECT_EQ(run.Config().Value(QStringLiteral("Width")), QStringLiteral("5610")) << run.Config().ReadSettings().toStdString();
}

TEST(EndToEndTest, LivenessAnsweredFalseEndsTheClientAfterSavingItsSettings)
{
    PeerRun run;
    ASSERT_NE(run.Start({.host = {"--answer", "CheckParentAlive=False"}}), 0);
    ASSERT_TRUE(run.WaitForOutput(QStringLiteral("EVENT CheckParentAlive"), StartTimeout)) << run.Err().toStdString();
    // The client ends at the first False, and the host ends with it.
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
    EXPECT_EQ(run.Out().count(QStringLiteral("EVENT CheckParentAlive")), 1);
    EXPECT_FALSE(run.Config().Value(QStringLiteral("Width")).isNull()) << run.Config().ReadSettings().toStdString();
}

TEST(EndToEndTest, ClientEndsWhenItsHostIsGone)
{
    PeerRun run;
    ASSERT_NE(run.Start(), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    const pid_t client = run.ClientPid();
    ASSERT_NE(client, 0);
    EXPECT_TRUE(run.Config().Value(QStringLiteral("Width")).isNull()) << "nothing is saved before the end";
    run.KillHost();
    EXPECT_TRUE(PeerRun::WaitForProcessEnd(client, 15000));
    // The lost peer connection unloads the client like UnloadMain.
    EXPECT_EQ(run.Config().Value(QStringLiteral("Width")), QStringLiteral("5610")) << run.Config().ReadSettings().toStdString();
}

// A stop or hang-up signal ends the client as a lost host does: unloaded, settings written, then gone.
TEST(EndToEndTest, EndSignalsUnloadTheClientBeforeItEnds)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        PeerRun run;
        ASSERT_NE(run.Start(), 0);
        ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
        const pid_t client = run.ClientPid();
        ASSERT_NE(client, 0);
        ASSERT_TRUE(run.Config().Value(QStringLiteral("Width")).isNull());
        ASSERT_EQ(::kill(client, signalNumber), 0);
        EXPECT_TRUE(PeerRun::WaitForProcessEnd(client, 15000));
        EXPECT_EQ(run.Config().Value(QStringLiteral("Width")), QStringLiteral("5610"))
            << run.Config().ReadSettings().toStdString();
    }
}

// On a full disk the client still ends well: every subscription it made is ended at the server, the
// settings files it cannot write stay as they were, and the error log's entries reach standard error.
TEST(EndToEndTest, FullDiskStillEndsEverySubscriptionAndKeepsTheSettingsWhole)
{
    PeerRun run;
    const uint16_t port = run.StartServer();
    ASSERT_NE(port, 0);
    run.WriteSettings(port, {QStringLiteral("ShowNedans=") + SavedBoards, QStringLiteral("ShowCandles=01:1:11:202612,"),
                             QStringLiteral("ShowFxCandles=99:1:USDJPY,"), QStringLiteral("ShowInheritances=01:1:11,"),
                             QStringLiteral("ShowFxInheritances=99:1:USDJPY,"), QStringLiteral("ShowOneDays=01:1:11:202612,"),
                             QStringLiteral("ShowFxOneDays=99:1:EURUSD,")});
    const QString settings = run.Config().ReadSettings();
    run.LimitFileSize(0);
    run.StartHost({"--exit-after-load"});
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();

    const char* const kinds[] = {"Nedan", "CandlePre", "Candle", "FxCandle", "Inheritance", "FxInheritance", "OneDay",
                                 "FxOneDay"};
    const auto count = [&run](const char* form, const char* kind) {
        return run.ServerLog().count(QString::fromLatin1(form).arg(QLatin1String(kind)));
    };
    // The server logs the last end requests on its own time, after the client has gone.
    const auto allEnded = [&] {
        return std::all_of(std::begin(kinds), std::end(kinds), [&](const char* kind) {
            return count("<- EndGet%1Request\n", kind) == count("<- Get%1\n", kind);
        });
    };
    for (int i = 0; i < 10 && !allEnded(); ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 200);
    for (const char* kind : kinds) {
        const qsizetype requests = count("<- Get%1\n", kind);
        EXPECT_GT(requests, 0) << kind;
        EXPECT_EQ(count("<- EndGet%1Request\n", kind), requests) << kind;
    }
    EXPECT_EQ(run.Config().ReadSettings(), settings);
    // The settings that could not be saved are named on standard error, as the error log cannot take them.
    EXPECT_TRUE(run.Err().contains(QStringLiteral("Larkspan_.exe.dat not written"))) << run.Err().toStdString();
    EXPECT_EQ(QDir(run.Config().Path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".dat")),
              QStringList{QStringLiteral("Larkspan_.exe.dat")}) << "no cut-off file is left";
}

// Waits up to 10 s for the server to have pushed three circuit-breaker notices, whose sounds then play.
bool NoticesPushed(PeerRun& run)
{
    const QString pushed = QStringLiteral("-> CircuitBreakerDataList");
    for (int i = 0; i < 100 && run.ServerLog().count(pushed) < 3; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 100);
    return run.ServerLog().count(pushed) >= 3;
}

// A client that has played notice sounds, on a machine without an audio device, ends cleanly when it is
// closed: the sound objects go before the application object they belong to.
TEST(EndToEndTest, ClientThatPlayedNoticeSoundsEndsCleanly)
{
    PeerRun run;
    const uint16_t port = run.StartServer({"--cb-period", "0.2"});
    ASSERT_NE(port, 0);
    run.WriteSettings(port, {QStringLiteral("[CircuitBreakerNotifyWindow]"), QStringLiteral("NotifyCircuitBreaker=True"),
                             QStringLiteral("SoundIsOutPut=True")});
    run.StartHost();
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    ASSERT_TRUE(NoticesPushed(run)) << run.ServerLog().toStdString();
    const pid_t client = run.ClientPid();
    ASSERT_NE(client, 0);
    ASSERT_EQ(::kill(client, SIGTERM), 0);
    // The host ends with the client's own exit status, or fails when the client died of a signal.
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
}

// A trader's display can go (a logout, a restarted VNC or Xvfb): the client then ends at once with the status 1
// that its X11 plugin asks for, not by a signal after running its static destructors under its live windows and
// threads, whether the display goes while the client serves or under the box of an end already begun. Nothing
// is written at that end: every settings file stays as its last complete write left it. The notice sounds have
// played, as their objects are among what such destructors would tear down.
TEST(EndToEndTest, LostDisplayEndsTheClientAtOnceWithItsSettingsWhole)
{
    if (test::PrivateDisplay::Program().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        const char* name;
        bool serverGoneFirst;
    };
    const Case cases[] = {
        {"while serving", false},
        {"under the box of the lost server", true},
    };
    constexpr int EndTimeout = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrivateDisplay display;
        ASSERT_TRUE(display.Start(QStringLiteral("1920x1080x24")));
        PeerRun run;
        run.ShowOnDisplay(display.Name());
        const uint16_t port = run.StartServer({"--cb-period", "0.2"});
        ASSERT_NE(port, 0);
        run.WriteSettings(port, {QStringLiteral("ShowNedans=") + SavedBoards, QStringLiteral("ShowCandles=01:1:11:202612,"),
                                 QStringLiteral("[CircuitBreakerNotifyWindow]"), QStringLiteral("NotifyCircuitBreaker=True"),
                                 QStringLiteral("SoundIsOutPut=True")});
        run.StartHost();
        ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
        ASSERT_TRUE(NoticesPushed(run)) << run.ServerLog().toStdString();
        if (c.serverGoneFirst) {
            run.KillServer();
            // The end unloads the client, which saves its settings, then shows its box and waits for an answer.
            for (int i = 0; i < 100 && run.Config().Value(QStringLiteral("Width")).isNull(); ++i)
                run.WaitForOutput(QStringLiteral("no such line"), 100);
            ASSERT_FALSE(run.Config().Value(QStringLiteral("Width")).isNull()) << run.Err().toStdString();
            ASSERT_EQ(run.WaitForHostExit(1000), -1) << "the box waits for its answer\n" << run.Err().toStdString();
        }
        const QMap<QString, QByteArray> files = FolderFiles(run.Config().Path());

        display.Stop();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(run.WaitForHostExit(EndTimeout), 1) << run.Err().toStdString();
        const qint64 took = clock.elapsed();
        EXPECT_FALSE(run.Err().contains(QStringLiteral("ended by a signal"))) << run.Err().toStdString();
        EXPECT_LT(took, EndTimeout);
        const QMap<QString, QByteArray> after = FolderFiles(run.Config().Path());
        EXPECT_EQ(after.keys(), files.keys());
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " changed";
    }
}

} // namespace
} // namespace larkspan
