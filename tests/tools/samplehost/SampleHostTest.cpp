/*
 * Runs the samplehost executable against the fake client in a child process. It checks the host's
 * stdout lines, its stderr and exit status, and the client's own log file in a temporary
 * directory. Start passes the client's log path and mode through the environment, which the host
 * hands on to the client it starts. Finish waits, collects all of that and deletes the process, so
 * each Start is paired with a Finish or a delete. Loops that run the host more than once remove
 * the log first, because the client appends to it.
 */
#include "tools/samplehost/HostOptions.h"
#include "tools/samplehost/SampleHost.h"

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// exitCode is -1 when the host did not end normally, for example when it crashed or was killed.
struct HostRun {
    int exitCode = -1;
    QStringList out;     // the host's stdout lines
    QString err;
    QStringList client;  // the fake client's log
};

class SampleHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client's log and the --config directory both live here, so a run never touches a
        // shared path.
        ASSERT_TRUE(dir.isValid());
        logPath = dir.filePath("client.log");
    }

    // The returned process is owned by the caller. The offscreen platform lets the host open
    // windows, such as its frame, without a display. An empty mode makes the fake client behave as
    // the real one would.
    QProcess* Start(const QStringList& args, const QString& mode = {})
    {
        auto* process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FAKECLIENT_LOG", logPath);
        env.insert("FAKECLIENT_MODE", mode);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(env);
        process->start(SAMPLEHOST_PATH, args);
        return process;
    }

    HostRun Finish(QProcess* process, int timeoutMs = 30000)
    {
        HostRun run;
        // A timeout is recorded as a failure, but the output is still collected so that the
        // failure message can show it.
        EXPECT_TRUE(process->waitForFinished(timeoutMs)) << "the host still runs after " << timeoutMs << " ms";
        // A crash would leave exitCode() meaningless, so only a normal exit counts.
        run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        // SkipEmptyParts drops the empty piece after the final newline, so lines compare exactly.
        run.out = QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(process->readAllStandardError());
        // Read after the host has ended, by which time the host has let its client go.
        run.client = ClientLog();
        delete process;
        return run;
    }

    HostRun Host(const QStringList& extra, const QString& mode = {})
    {
        return Finish(Start(Standard() + extra, mode));
    }

    QStringList Standard() const
    {
        // The non-ASCII --auth value checks that arguments reach the client's LoadMain as UTF-8
        // unchanged.
        return {"--client", FAKECLIENT_PATH, "--config", dir.path(), "--cust", "C01", "--auth", "秘密"};
    }

    QStringList ClientLog() const
    {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Empty lines are dropped, so a client that never started gives an empty list.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString logPath;
};

TEST_F(SampleHostTest, CommandLineMistakesStopBeforeTheClientStarts)
{
    const QString client = FAKECLIENT_PATH;
    struct Case {
        const char* what;
        QStringList args;
        const char* message;
    } cases[] = {
        {"no client", {"--config", "d", "--cust", "C", "--auth", "A"}, "--client is required"},
        {"no auth", {"--client", client, "--config", "d", "--cust", "C"}, "--auth is required"},
        {"unknown option", Standard() + QStringList{"--colour"}, "colour"},
        {"stray argument", Standard() + QStringList{"extra"}, "unexpected argument extra"},
        {"unknown method", Standard() + QStringList{"--call", "OpenEverything"}, "no facade method OpenEverything"},
        {"too few arguments", Standard() + QStringList{"--call", "LoadItaWindow 10 11"}, "LoadItaWindow takes 5"},
        {"too many arguments", Standard() + QStringList{"--call", "UnloadMain now"}, "UnloadMain takes 0"},
        {"not a Long", Standard() + QStringList{"--call", "SetFunctionKey 1 2 x 4 5"}, "x is not a value for KeyZen"},
        {"unknown event", Standard() + QStringList{"--answer", "Nothing=1"}, "--answer Nothing=1"},
        {"event without by-reference value", Standard() + QStringList{"--answer", "InfoLoadEnd=1"}, "answers 0"},
        {"too many values", Standard() + QStringList{"--answer", "CheckParentAlive=True,True"}, "answers 1"},
        {"not a Boolean", Standard() + QStringList{"--answer", "CheckParentAlive=Maybe"}, "Maybe"},
        {"take delay not a number", Standard() + QStringList{"--dde-take-delay", "soon"}, "--dde-take-delay soon"},
        {"negative take delay", Standard() + QStringList{"--dde-take-delay=-5"}, "--dde-take-delay -5"},
        {"exit delay not a number", Standard() + QStringList{"--exit-delay", "later"}, "--exit-delay later"},
        {"negative call delay", Standard() + QStringList{"--call-delay=-1"}, "--call-delay -1"},
        {"release delay not a number", Standard() + QStringList{"--release-delay", "soon"}, "--release-delay soon"},
        {"negative release delay", Standard() + QStringList{"--release-delay=-5"}, "--release-delay -5"},
    };
    // Every mistake must end with status 64, the message and the usage line. The client's log must
    // stay empty, which shows the client was never started.
    for (const Case& c : cases) {
        const HostRun run = Finish(Start(c.args));
        EXPECT_EQ(run.exitCode, 64) << c.what;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: samplehost")) << c.what;
        EXPECT_TRUE(run.client.isEmpty()) << c.what;
    }
}

// Each of the host's waits is read into its own setting, in milliseconds; one not given is no wait.
TEST_F(SampleHostTest, WaitsAreReadInMilliseconds)
{
    struct Case {
        const char* what;
        QStringList args;
        int ddeTake;
        int exit;
        int release;
        // call defaults to 0, so cases that leave out --call-delay need not give it.
        int call = 0;
    } cases[] = {
        {"none", {}, 0, 0, 0},
        {"release only", {"--release-delay", "2500"}, 0, 0, 2500},
        {"all", {"--dde-take-delay", "10", "--exit-delay", "3000", "--release-delay=400", "--call-delay", "1200"}, 10,
         3000, 400, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        larkspan::HostOptions options;
        ASSERT_TRUE(options.Parse(QStringList{"samplehost"} + Standard() + c.args)) << options.Error().toStdString();
        EXPECT_EQ(options.DdeTakeDelay, c.ddeTake);
        EXPECT_EQ(options.ExitDelay, c.exit);
        EXPECT_EQ(options.ReleaseDelay, c.release);
        EXPECT_EQ(options.CallDelay, c.call);
    }
}

TEST_F(SampleHostTest, StartsLogsEventsAnswersAndCallsAfterLoading)
{
    // The quotes keep the space inside the last argument to LoadItaWindow. The calls run only
    // after loading has ended.
    const HostRun run = Host({"--call", "GetVersionInfo", "--call", "LoadItaWindow 10 11 123 200406 \"日本 株式\"",
                          "--exit-after-load"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The by-reference values are the host's defaults: True, 1, and 0 and 0. The fake client
    // raised them empty or False.
    EXPECT_EQ(run.out, QStringList({
                           // By-reference arguments show what the host answered.
                           "EVENT CheckParentAlive\tTrue",
                           "EVENT LoadEventFromIta\t10\t11\t123\t200406\t1",
                           "EVENT GetUncontractItaMaisu\t10\t11\t123\t200406\t995\t0\t0",
                           "EVENT OrderNariyukiFromIta\t10\t11\t123\t200406\t日本",
                           "EVENT InfoLoadEnd",
                           "RESULT GetVersionInfo\t1\t5\t0",
                           // When the host made its unload call, and where it returned among its events.
                           "CALL UnloadMain",
                           "RETURNED UnloadMain",
                       }));
    // The client may serve the host's first call while it still waits for the answer to InfoLoadEnd.
    QStringList client = run.client;
    // The client logs InfoLoadEnd's answer at a point that varies against the first call, so it is
    // counted once and then removed. The other lines are then compared in order.
    EXPECT_EQ(client.removeAll("ANSWER InfoLoadEnd"), 1);
    // The handle is 0 because no --frame was given. GetVersionInfo arrives with the 0 0 0 that the
    // client replaces with 1 5 0.
    EXPECT_EQ(client, QStringList({
                              "CALL SetConfigPath\t" + dir.path(),
                              "CALL SetLarkspanMainWindowHandle\t0",
                              "CALL LoadMain\tC01\t秘密",
                              "ANSWER CheckParentAlive\tTrue",
                              "ANSWER LoadEventFromIta\t1",
                              "ANSWER GetUncontractItaMaisu\t0\t0",
                              "ANSWER OrderNariyukiFromIta",
                              "CALL GetVersionInfo\t0\t0\t0",
                              "CALL LoadItaWindow\t10\t11\t123\t200406\t日本 株式",
                              "CALL UnloadMain",
                              "DISCONNECTED ",
                          }));
}

// The calls wait the call delay after loading has ended. An UnloadMain and a LoadMain among them load the client
// anew, and the host that exits after loading unloads the client only once that load has ended too.
TEST_F(SampleHostTest, CallsWaitTheirDelayAndTheExitWaitsForTheLoadTheyStarted)
{
    constexpr int CallDelay = 1500;
    QElapsedTimer clock;
    clock.start();
    const HostRun run = Host({"--call-delay", QString::number(CallDelay), "--call", "UnloadMain", "--call",
                              "LoadMain C02 X", "--call", "GetVersionInfo", "--exit-after-load"});
    // The calls must wait at least the delay, so the whole run cannot be shorter.
    EXPECT_GE(clock.elapsed(), CallDelay);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two loads: the first, and the one the LoadMain after UnloadMain started.
    EXPECT_EQ(run.out.count("EVENT InfoLoadEnd"), 2) << run.out.join(u'\n').toStdString();
    EXPECT_TRUE(run.out.contains("RESULT GetVersionInfo\t1\t5\t0")) << run.out.join(u'\n').toStdString();
    // The final UnloadMain comes after the last InfoLoadEnd, so the exit waited for the reload.
    EXPECT_GT(run.out.indexOf("CALL UnloadMain"), run.out.lastIndexOf("EVENT InfoLoadEnd"))
        << run.out.join(u'\n').toStdString();
    const QStringList loads = run.client.filter(QRegularExpression("^CALL LoadMain\t"));
    EXPECT_EQ(loads, QStringList({"CALL LoadMain\tC01\t秘密", "CALL LoadMain\tC02\tX"}));
}

// The host that exits after loading waits for a load only while it can still end: a session that ends by itself
// during its load (no InfoLoadEnd comes) ends the host at once with its own status, after the usual unload and
// release; a LoadMain while a session is loaded loads nothing and is not waited for; a session that ends after its
// load has loaded.
TEST_F(SampleHostTest, TheExitWaitsOnlyForALoadThatCanStillEnd)
{
    // Expected on stderr exactly when the run ends with a non-zero status.
    const QString endedLine = QStringLiteral("samplehost: the client's session ended before its loading did");
    // Far less than the host would wait, and more than any of these runs takes on a loaded machine.
    constexpr int Bound = 10000;
    struct Case {
        const char* what;
        const char* mode;
        QStringList calls;
        int exitCode;
        int loadEnds;
    } cases[] = {
        {"the session ends in its first load", "end-in-load", {}, larkspan::SampleHost::SessionEnded, 0},
        {"the session ends in the load the calls started", "end-in-reload",
         {"--call", "UnloadMain", "--call", "LoadMain C02 X"}, larkspan::SampleHost::SessionEnded, 1},
        {"a LoadMain while loaded loads nothing", "", {"--call", "LoadMain C02 X"}, 0, 1},
        // The host's exit comes later: the session has ended by then.
        {"the session ends after its load", "end-after-load", {"--exit-delay", "1500"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake client appends, so the previous case's lines must go.
        QFile::remove(logPath);
        QElapsedTimer clock;
        clock.start();
        // Bound is also the timeout given to Finish, so a host that waits forever fails here
        // rather than after the default 30 s.
        const HostRun run = Finish(Start(Standard() + c.calls + QStringList{"--exit-after-load"}, c.mode), Bound);
        EXPECT_LT(clock.elapsed(), Bound);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Only the SessionEnded runs print the line; the others end with 0 and must not.
        EXPECT_EQ(run.err.contains(endedLine), c.exitCode != 0) << run.err.toStdString();
        EXPECT_EQ(run.out.count("EVENT InfoLoadEnd"), c.loadEnds) << run.out.join(u'\n').toStdString();
        // Every LoadMain given reached the client; the host unloaded and released it as it always does.
        EXPECT_EQ(run.client.filter(QRegularExpression("^CALL LoadMain\tC02")).size(), c.calls.count("LoadMain C02 X"));
        EXPECT_TRUE(run.out.contains("RETURNED UnloadMain")) << run.out.join(u'\n').toStdString();
        ASSERT_FALSE(run.client.isEmpty());
        // The client's last log line is its disconnect, even when the session ended by itself.
        EXPECT_EQ(run.client.last(), "DISCONNECTED ");
    }
}

TEST_F(SampleHostTest, AnswersComeFromTheTable)
{
    // Each --answer gives an event's by-reference values in order, comma-separated when there are
    // two.
    const HostRun run = Host({"--answer", "CheckParentAlive=False", "--answer", "LoadEventFromIta=5", "--answer",
                          "GetUncontractItaMaisu=3,4", "--exit-after-load"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.client.contains("ANSWER CheckParentAlive\tFalse"));
    EXPECT_TRUE(run.client.contains("ANSWER LoadEventFromIta\t5"));
    EXPECT_TRUE(run.client.contains("ANSWER GetUncontractItaMaisu\t3\t4"));
    EXPECT_TRUE(run.out.contains("EVENT CheckParentAlive\tFalse"));
    // The host's EVENT line shows the answered values in the by-reference positions.
    EXPECT_TRUE(run.out.contains("EVENT GetUncontractItaMaisu\t10\t11\t123\t200406\t995\t3\t4"));
}

// Every event of an SCO order book is logged with its arguments in order; the by-reference ones carry the
// host's answers, from its defaults or from the command line.
TEST_F(SampleHostTest, ScoBookEventsAreLoggedWithTheirArgumentsAndAnsweredFromTheTable)
{
    struct Case {
        const char* what;
        QStringList args;
        // Events not in the map must have no by-reference parameters, since their answer list is
        // empty and is checked against that count.
        QHash<QString, QStringList> answers;
    } cases[] = {
        {"defaults", {}, {{"LoadEventFromItaSCO", {"1"}}, {"GetMaxMaisuSCO", {"100"}},
                          {"GetUncontractItaSCOMaisu", {"0", "0"}}}},
        {"given",
         {"--answer", "LoadEventFromItaSCO=7", "--answer", "GetMaxMaisuSCO=50", "--answer",
          "GetUncontractItaSCOMaisu=2,3"},
         {{"LoadEventFromItaSCO", {"7"}}, {"GetMaxMaisuSCO", {"50"}}, {"GetUncontractItaSCOMaisu", {"2", "3"}}}},
    };
    // The same DispId range of 25 to 44 from which the fake client raises its SCO events, kept in
    // table order.
    QStringList scoEvents;
    for (const auto& event : larkspan::FacadeDispatchTable::Events()) {
        if (event.DispId >= 25 && event.DispId <= 44)
            scoEvents << event.Name;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath);
        const HostRun run = Host(c.args + QStringList{"--exit-after-load"}, "sco-book");
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList raised;
        for (const QString& line : run.client) {
            if (!line.startsWith(u"RAISE "))
                continue;
            // Drops "RAISE " to leave the event name and its arguments.
            QStringList fields = line.mid(6).split(u'\t');
            const QString name = fields.takeFirst();
            raised << name;
            const auto& parameters = larkspan::FacadeDispatchTable::FindEvent(name)->Parameters;
            QStringList answers = c.answers.value(name);
            // The answer list must cover exactly the event's by-reference parameters.
            EXPECT_EQ(answers.size(), std::count_if(parameters.begin(), parameters.end(),
                                                    [](const auto& p) { return p.ByRef; })) << name.toStdString();
            EXPECT_TRUE(run.client.contains((QStringList{"ANSWER " + name} + answers).join(u'\t')))
                << name.toStdString();
            // The by-reference fields were raised empty. Replacing them in order with the answers
            // gives the line the host should have printed.
            for (qsizetype i = 0; i < parameters.size(); ++i) {
                if (parameters[i].ByRef && !answers.isEmpty())
                    fields[i] = answers.takeFirst();
            }
            EXPECT_TRUE(run.out.contains((QStringList{"EVENT " + name} + fields).join(u'\t')))
                << (QStringList{"EVENT " + name} + fields).join(u'\t').toStdString() << "\n"
                << run.out.join(u'\n').toStdString();
        }
        // Every SCO event was raised once, in table order.
        EXPECT_EQ(raised, scoEvents);
    }
}

// The host's SCO calls reach the client under the facade's names, with the SCO key in its order.
TEST_F(SampleHostTest, ScoBookCallsReachTheClientWithTheirKey)
{
    // Two of the calls take no arguments. The SetUncontractListForItaSCO argument holds two
    // entries separated by a comma.
    const HostRun run = Host({"--call", "LoadItaSCOWindow 01 1 11 1 202612202702 \"金 限月間スプレッド\"", "--call",
                              "SetUncontractListForItaSCO 01 1 11 1 202612202702 101.5:3:0,102.0:0:5", "--call",
                              "SetItaSCOShnMaisu", "--call", "SetItaSCOFunctionKeyCaption", "--call",
                              "PaintTimerForItaSCO 01 1 11 1 202612202702", "--exit-after-load"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Keeps only calls with SCO in the name, which drops the host's own LoadMain and UnloadMain.
    QStringList calls = run.client.filter(QRegularExpression("^CALL .*SCO"));
    EXPECT_EQ(calls, QStringList({
                         "CALL LoadItaSCOWindow\t01\t1\t11\t1\t202612202702\t金 限月間スプレッド",
                         "CALL SetUncontractListForItaSCO\t01\t1\t11\t1\t202612202702\t101.5:3:0,102.0:0:5",
                         "CALL SetItaSCOShnMaisu",
                         "CALL SetItaSCOFunctionKeyCaption",
                         "CALL PaintTimerForItaSCO\t01\t1\t11\t1\t202612202702",
                     }));
}

TEST_F(SampleHostTest, ASlowAnswerMissesTheClientsWait)
{
    // In check-order mode, the client waits 300 ms for the CheckOrderEnabled answer.
    const HostRun quick = Host({"--exit-after-load"}, "check-order");
    EXPECT_TRUE(quick.client.contains("OUTCOME CheckOrderEnabled\tanswered")) << quick.client.join(u'\n').toStdString();
    // A 1500 ms answer delay outlasts the client's 300 ms wait, so the client sees no answer.
    const HostRun slow = Host({"--answer-delay", "CheckOrderEnabled=1500", "--exit-after-load"}, "check-order");
    EXPECT_TRUE(slow.client.contains("OUTCOME CheckOrderEnabled\tno answer")) << slow.client.join(u'\n').toStdString();
    // The host logs the event with its answer even after the client has stopped waiting.
    EXPECT_TRUE(slow.out.contains("EVENT CheckOrderEnabled\tTrue")) << "the host still logs the event";
    // A delay for an event that does not exist is refused.
    EXPECT_NE(Host({"--answer-delay", "Nothing=5"}).exitCode, 0);
}

TEST_F(SampleHostTest, ExitCodeTellsFailures)
{
    struct Case {
        const char* what;
        QStringList args;
        QString mode;
        int exitCode;
        const char* message;
    } cases[] = {
        {"call returns an error",
         Standard() + QStringList{"--call", "LoadItaWindow ERR 11 123 200406 x", "--exit-after-load"}, {}, 3,
         "ERROR LoadItaWindow\t80040201\t情報サーバーに接続されていません。"},
        {"client missing", {"--client", "/nonexistent/Larkspan_", "--config", "d", "--cust", "C", "--auth", "A"}, {},
         2, "cannot start /nonexistent/Larkspan_"},
        {"client ends before connecting", Standard(), "no-connect", 2, "ended before connecting"},
        {"client ends by itself", Standard(), "exit-at-load", 7, ""},
        // A client that dies while the host lets it go has not ended well, released or not.
        {"client aborts at its release", Standard() + QStringList{"--exit-after-load"}, "abort-at-release", 2,
         "ended by a signal"},
    };
    for (const Case& c : cases) {
        QFile::remove(logPath);
        const HostRun run = Finish(Start(c.args, c.mode));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << run.err.toStdString();
    }
}

TEST_F(SampleHostTest, CallErrorStillUnloadsTheClient)
{
    // The failing call comes first, so the next line shows that the calls go on after it.
    const HostRun run = Host({"--call", "LoadItaWindow ERR 11 123 200406 x", "--call", "LoadDailyShnMasterWindow",
                          "--exit-after-load"});
    // The failed call still sets the status after all the calls and the unload have run.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.client.contains("CALL LoadDailyShnMasterWindow")) << "later calls still run";
    EXPECT_TRUE(run.client.contains("CALL UnloadMain"));
    EXPECT_EQ(run.client.last(), "DISCONNECTED ");
}

// The host that exits keeps the client for the release delay after its UnloadMain returned, then lets it go.
TEST_F(SampleHostTest, TheClientIsReleasedAfterTheReleaseDelay)
{
    // Without --exit-after-load the host would not unload; the delay gives a 3000 ms window to
    // look into.
    QProcess* process = Start(Standard() + QStringList{"--exit-after-load", "--release-delay", "3000"});
    QString out;
    // Polls stdout for up to about 30 s, in steps of 100 ms.
    for (int i = 0; i < 300 && !out.contains("RETURNED UnloadMain"); ++i) {
        process->waitForReadyRead(100);
        out += QString::fromUtf8(process->readAllStandardOutput());
    }
    EXPECT_TRUE(out.contains("RETURNED UnloadMain")) << out.toStdString();
    // Looked at once, well inside the delay: the client is still held.
    QThread::msleep(500);
    EXPECT_FALSE(ClientLog().contains("DISCONNECTED ")) << "released before the delay";
    EXPECT_EQ(process->state(), QProcess::Running);
    // Finish waits out the rest of the delay and the release.
    const HostRun run = Finish(process);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_FALSE(run.client.isEmpty());
    EXPECT_EQ(run.client.last(), "DISCONNECTED ");
}

TEST_F(SampleHostTest, FrameHandleGoesToTheClient)
{
    const HostRun run = Host({"--frame", "--exit-after-load"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_GE(run.client.size(), 2);
    // The second log line is the handle call; section takes the field after its first tab.
    const QString handle = run.client[1].section(u'\t', 1);
    EXPECT_TRUE(run.client[1].startsWith("CALL SetLarkspanMainWindowHandle\t"));
    // With --frame the host passes a real window handle, whereas the run without it sends 0.
    EXPECT_NE(handle.toLongLong(), 0) << run.client[1].toStdString();
}

TEST_F(SampleHostTest, ClientNoticesTheHostKilled)
{
    // Without --exit-after-load the host keeps running until it is killed.
    QProcess* host = Start(Standard());
    bool loaded = false;
    for (int i = 0; i < 300 && !loaded; ++i) {
        host->waitForReadyRead(100);
        loaded = ClientLog().contains("ANSWER InfoLoadEnd");
    }
    ASSERT_TRUE(loaded);
    // A kill gives the host no chance to unload or release the client. The client must notice the
    // lost connection by itself.
    host->kill();
    host->waitForFinished(5000);
    delete host;
    bool noticed = false;
    // Allows the client about 5 s to log its disconnect.
    for (int i = 0; i < 100 && !noticed; ++i) {
        QThread::msleep(50);
        noticed = ClientLog().contains("DISCONNECTED ");
    }
    EXPECT_TRUE(noticed);
}

} // namespace
