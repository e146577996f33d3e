/*
 * End-to-end tests that run the built Larkspan_ program as a child process while the fixture plays
 * its host. The fixture serves the event interface through an AutomationServer, starts the client
 * with an offscreen, auto-answering environment, and calls the client's methods by name through
 * the method interface. Every event the client raises is appended in order to events, and each
 * CheckParentAlive question is answered from alive. Tests start and load the client, then end it
 * by releasing the host, by answering the liveness question false, or by a host UnloadMain raced
 * against the client's own unload; they then check the exit and the saved settings. Command-line
 * tests run the program alone to check its usage errors and its register and unregister files
 * under a temporary data home.
 */
#include "HubTestSupport.h"

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "platform/automation/AutomationServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// A path fixed at build time wins; otherwise the program is looked up under the directory named by
// LARKSPAN_BINARY_DIR, so an unset variable yields a path starting at "/larkspan".
QString ProgramPath()
{
#ifdef LARKSPAN_PROGRAM_PATH
    return QStringLiteral(LARKSPAN_PROGRAM_PATH);
#else
    return qEnvironmentVariable("LARKSPAN_BINARY_DIR") + QStringLiteral("/larkspan/Larkspan_");
#endif
}

// Starts from the test process's whole environment and overrides only these keys; the offscreen
// platform lets the client make windows without a display, and XDG_DATA_HOME is set only when a
// data home is given, so the register tests write into their temporary directory.
QProcessEnvironment ClientEnvironment(const QString& dataHome = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LARKSPAN_AUTO_ANSWER"), QStringLiteral("default"));
    if (!dataHome.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return env;
}

// exitCode stays -1 on a timeout or a crash, so a test expecting 0, 1 or 2 fails in either case.
struct ProgramRun {
    int exitCode = -1;
    QString err;
};

// Blocks for at most 20 s; on a timeout it returns before reading stderr, so err is empty, and an
// abnormal exit reports -1 rather than the code Qt gives for it.
ProgramRun RunProgram(const QStringList& args, const QString& dataHome = {})
{
    QProcess process;
    process.setProcessEnvironment(ClientEnvironment(dataHome));
    process.start(ProgramPath(), args);
    ProgramRun run;
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The test plays the host: it runs the peer server, serves the event sink and drives the real program.
class LarkspanProgramTest : public ::testing::Test {
protected:
    // Handlers for every event of the sink are bound before any client starts, so no event the
    // client raises goes unrecorded.
    void SetUp() override
    {
        // GTEST_FAIL returns from SetUp, and gtest then skips the test body.
        if (!QFileInfo::exists(ProgramPath()))
            GTEST_FAIL() << "Larkspan_ is not built at " << ProgramPath().toStdString();
        for (const platform::AutomationMember& event : sink.Members()) {
            sink.Bind(event.Name, [this, name = event.Name](QVariantList& args) {
                events.append(name);
                // The answer is written into the first argument before onEvent runs, which is what
                // lets a hook act on a question it has already answered.
                if (name == u"CheckParentAlive")
                    args[0] = alive;
                if (onEvent)
                    onEvent(name);
                return QVariant();
            });
        }
        // The client gets the same offscreen environment, and forwarded channels send its output
        // straight to the test's console instead of buffering it.
        host.Client().setProcessEnvironment(ClientEnvironment());
        host.Client().setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override
    {
        // A test that failed before the client ended would leave it running; the kill is followed
        // by a bounded wait so the process is reaped before the next test.
        if (host.Client().state() != QProcess::NotRunning) {
            host.Client().kill();
            host.Client().waitForFinished(5000);
        }
    }

    QVariantList Call(const char16_t* name, const QVariantList& args)
    {
        // Looks the method up by name in the method interface and calls it on the client's facade
        // object with a 30 s limit; the name must be one that interface declares, and an error
        // from the client arrives as a thrown exception.
        return host.Call(methods, FacadeDispatchTable::ObjectPath, *methods.Find(name), args, 30000);
    }

    void StartAndLoad(const ConfigFolder& config)
    {
        // The client must be started and report ready before any call, and the config path and
        // window handle are sent before LoadMain. A failed ASSERT here returns only from this
        // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(host.StartClient(ProgramPath()));
        ASSERT_TRUE(WaitFor([this] { return host.IsReady(); }, 10000));
        Call(u"SetConfigPath", {config.Path()});
        Call(u"SetLarkspanMainWindowHandle", {qlonglong(0)});
        Call(u"LoadMain", {QStringLiteral("C01"), QStringLiteral("秘密")});
    }

    bool WaitForExit(int timeoutMs = 10000)
    {
        return WaitFor([this] { return host.Client().state() == QProcess::NotRunning; }, timeoutMs);
    }

    // sink must stay declared before host, since members initialise in declaration order and host
    // is built from it.
    platform::AutomationInterface sink = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    platform::AutomationServer host{sink, FacadeDispatchTable::EventObjectPath};
    // The host's UnloadMain as it ends: "returned", or the error it failed with.
    QString TryUnloadMain()
    {
        try {
            // The marker is appended the moment the call comes back, so its index in events shows
            // which events the client raised before answering. A failure is shown as its number in
            // hexadecimal padded with spaces to 8 characters, e.g. 1234 gives "     4d2".
            Call(u"UnloadMain", {});
            events.append(QStringLiteral("RETURNED UnloadMain"));
            return QStringLiteral("returned");
        } catch (const platform::NumberedError& error) {
            return QStringLiteral("failed: %1 %2").arg(uint32_t(error.Number()), 8, 16).arg(error.Description());
        }
    }

    // Event names in the order raised, plus the "RETURNED UnloadMain" marker that TryUnloadMain
    // adds.
    QStringList events;
    // Read afresh on each CheckParentAlive, so setting it false makes the very next question fail.
    bool alive = true;
    // Runs in the host's handler of each event, after the answer is set.
    std::function<void(const QString& event)> onEvent;
};

// Holds the host's answer to an event back for `ms`, serving the client meanwhile, as a slow host does.
void AnswerLate(int ms)
{
    // A nested event loop rather than a sleep, so the host keeps serving the client's calls and
    // events while this handler's answer is withheld.
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

TEST_F(LarkspanProgramTest, HostLoadsTheClientOverThePeerConnectionAndReleasesIt)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    ASSERT_NO_FATAL_FAILURE(StartAndLoad(config));
    // Every later call waits for InfoLoadEnd, which must arrive exactly once.
    ASSERT_TRUE(WaitFor([this] { return events.contains(QStringLiteral("InfoLoadEnd")); }, 10000));
    EXPECT_EQ(events.count(QStringLiteral("InfoLoadEnd")), 1);

    EXPECT_EQ(Call(u"GetVersionInfo", {0, 0, 0}), (QVariantList{1, 5, 0}));
    const QVariantList handle = Call(u"GetMainWindowHandle", {});
    ASSERT_EQ(handle.size(), 1);
    EXPECT_NE(handle.first().toLongLong(), 0);
    // The client asks the liveness question on its own within 3 s of loading; nothing in the test
    // prompts it.
    EXPECT_TRUE(WaitFor([this] { return events.contains(QStringLiteral("CheckParentAlive")); }, 3000));

    // Releasing the host's reference alone must end the client with code 0, and on the way out it
    // saves the port it was given, an empty ShowNedans and the key unchanged.
    host.Release();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(host.Client().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.Client().exitCode(), 0);
    EXPECT_EQ(config.Value(QStringLiteral("HostPort")), QString::number(server.Port()));
    EXPECT_EQ(config.Value(QStringLiteral("ShowNedans")), QString(""));
    EXPECT_EQ(config.Value(QStringLiteral("CryptKey")), TestKeyText());
}

TEST_F(LarkspanProgramTest, LivenessAnsweredFalseEndsTheProcessAfterSavingTheSettings)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    ASSERT_NO_FATAL_FAILURE(StartAndLoad(config));
    ASSERT_TRUE(WaitFor([this] { return events.contains(QStringLiteral("InfoLoadEnd")); }, 10000));
    // No call ends this client; only the false answer to its next liveness question does.
    alive = false;
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(host.Client().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.Client().exitCode(), 0);
    // A written TileLeft shows the settings were saved before the process ended.
    EXPECT_FALSE(config.Value(QStringLiteral("TileLeft")).isNull());
}

// When and where the host calls UnloadMain: in its handler of one of the unload's events, or from a timer some
// time after the failed liveness question.
struct UnloadMoment {
    // Used both as the suffix of the instantiated test's name and by PrintTo.
    const char* name;
    const char* callIn;   // null: the timer
    // Delay of the timer after the first failed answer; ignored when callIn is set.
    int afterMs;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const UnloadMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class FailedLivenessQuestion : public LarkspanProgramTest, public testing::WithParamInterface<UnloadMoment> {};

// The host fails a liveness question (its answer was False, or came too late) and calls UnloadMain around that
// moment, while the client's own end unloads an order book whose ends of watching the host is slow to answer.
// The host's call arrives inside that unload: it succeeds, once the unload has raised its events, and then the
// process ends with its settings saved.
TEST_P(FailedLivenessQuestion, AnUnloadMainDuringTheEndIsAnswered)
{
    const UnloadMoment& moment = GetParam();
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    ASSERT_NO_FATAL_FAILURE(StartAndLoad(config));
    ASSERT_TRUE(WaitFor([this] { return events.contains(QStringLiteral("InfoLoadEnd")); }, 10000));
    // Opening this order book starts the client watching it; the matching ends of watching are the
    // events the later unload raises.
    Call(u"LoadItaWindow", {QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("202612"),
                            QStringLiteral("金")});
    ASSERT_TRUE(events.contains(QStringLiteral("WatchStartUncontractItaList")));

    // Empty until TryUnloadMain has run, so it also marks whether the host has already made its
    // call.
    QString unload;
    bool failed = false;
    onEvent = [&](const QString& event) {
        // std::exchange sets failed and yields its old value, so only the first question answered
        // false can start the timer: on the first, failed was false and the timer is set; on any
        // later one it returns true and nothing happens.
        if (event == u"CheckParentAlive" && !alive && !std::exchange(failed, true) && !moment.callIn)
            QTimer::singleShot(moment.afterMs, [&] { unload = TryUnloadMain(); });
        // For the in-event moments the call is made inside the named event's handler, and the
        // unload.isEmpty() check keeps it to one call.
        if (moment.callIn && event == QLatin1String(moment.callIn) && unload.isEmpty())
            unload = TryUnloadMain();
        // Withholding this answer for a second keeps the client's own unload in progress, so the
        // timer moments of 0 to 800 ms fall inside it.
        if (event == u"WatchEndUncontractItaList")
            AnswerLate(1000);
    };
    // Set only after onEvent is installed, so the hook sees the first failing question.
    alive = false;
    // The longer limit allows for the slowed unload.
    ASSERT_TRUE(WaitForExit(20000));
    ASSERT_TRUE(WaitFor([&] { return !unload.isEmpty(); }, 5000));
    // Clears the hook, which captures locals by reference, before they go out of scope, since
    // events may still arrive during TearDown.
    onEvent = {};
    EXPECT_EQ(unload, QStringLiteral("returned")) << events.join(u' ').toStdString();
    // If the marker is missing, indexOf gives -1 and every EXPECT_LT below fails, so a missing
    // return is caught here as well.
    const qsizetype returned = events.indexOf(QStringLiteral("RETURNED UnloadMain"));
    for (const char* end : {"WatchEndItaNehaba", "WatchEndUncontractItaList"}) {
        EXPECT_EQ(events.count(QLatin1String(end)), 1) << end;
        EXPECT_LT(events.indexOf(QLatin1String(end)), returned) << end << ": " << events.join(u' ').toStdString();
    }
    EXPECT_EQ(host.Client().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.Client().exitCode(), 0);
    // The opened book is saved as its four key parts joined by colons, each entry ended by a
    // comma.
    EXPECT_EQ(config.Value(QStringLiteral("ShowItas")), QStringLiteral("01:1:11:202612,"));
}

// Two moments call UnloadMain inside an unload event, and four from a timer started 0, 50, 300 or
// 800 ms after the failed answer.
const UnloadMoment UnloadMoments[] = {
    {"InsideWatchEndItaNehaba", "WatchEndItaNehaba", 0},
    {"InsideWatchEndUncontractItaList", "WatchEndUncontractItaList", 0},
    {"AtOnce", nullptr, 0},
    {"After50ms", nullptr, 50},
    {"After300ms", nullptr, 300},
    {"After800ms", nullptr, 800},
};

INSTANTIATE_TEST_SUITE_P(Moments, FailedLivenessQuestion, testing::ValuesIn(UnloadMoments),
                         [](const testing::TestParamInfo<UnloadMoment>& info) { return std::string(info.param.name); });

TEST(LarkspanCommandLineTest, WithoutAutomationPrintsItsUsageAndFails)
{
    if (!QFileInfo::exists(ProgramPath()))
        GTEST_FAIL() << "Larkspan_ is not built";
    // Each of these incomplete command lines must print the usage to stderr and exit 2, while the
    // complete one below, whose peer cannot be reached, exits 1 instead.
    const QStringList cases[] = {{}, {QStringLiteral("--peer"), QStringLiteral("unix:path=/nowhere")},
                                 {QStringLiteral("--automation")}};
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: Larkspan_ --automation --peer")));
    }
    const ProgramRun unreachable = RunProgram({QStringLiteral("--automation"), QStringLiteral("--peer"),
                                        QStringLiteral("unix:path=/nonexistent/larkspan-test")});
    EXPECT_EQ(unreachable.exitCode, 1);
}

// Hosts register with the long options; update lists start automation servers with "/regserver".
TEST(LarkspanCommandLineTest, RegisterWritesAndUnregisterRemovesTheDescriptionAndLocator)
{
    if (!QFileInfo::exists(ProgramPath()))
        GTEST_FAIL() << "Larkspan_ is not built";
    // Both spellings of the options run the same round trip, each in a fresh temporary data home.
    for (const auto& [registerOption, unregisterOption] :
         {std::pair{QStringLiteral("--register"), QStringLiteral("--unregister")},
          std::pair{QStringLiteral("/regserver"), QStringLiteral("/unregserver")}}) {
        SCOPED_TRACE(registerOption.toStdString());
        QTemporaryDir dataHome;
        // The interface description goes under the D-Bus interfaces folder of the data home, and
        // the locator goes in a folder of its own.
        const QString description = dataHome.filePath(QStringLiteral("dbus-1/interfaces/z___._InfoFacade.xml"));
        const QString locator = dataHome.filePath(QStringLiteral("z___/InfoFacade.locator"));
        EXPECT_EQ(RunProgram({registerOption}, dataHome.path()).exitCode, 0);
        ASSERT_TRUE(QFileInfo::exists(description));
        ASSERT_TRUE(QFileInfo::exists(locator));
        QFile xml(description);
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(xml.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("name=\"LoadMain\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("name=\"z___.__InfoFacade\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("name=\"CheckParentAlive\"")));
        QFile program(locator);
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        // The locator must name the program by its absolute path.
        EXPECT_TRUE(QString::fromUtf8(program.readAll()).contains(QFileInfo(ProgramPath()).absoluteFilePath()));

        EXPECT_EQ(RunProgram({unregisterOption}, dataHome.path()).exitCode, 0);
        EXPECT_FALSE(QFileInfo::exists(description));
        EXPECT_FALSE(QFileInfo::exists(locator));
        // Unregistering a second time, with both files already gone, must still exit 0.
        EXPECT_EQ(RunProgram({unregisterOption}, dataHome.path()).exitCode, 0) << "already gone is no error";
    }
}

} // namespace
} // namespace larkspan::test
