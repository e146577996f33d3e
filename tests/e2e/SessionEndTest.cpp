#include "PeerRun.h"

#include "tests/support/ClientEndTexts.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/QStringPrinter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::LoginRefusedText;
using test::NotConnectedText;
using test::PeerClosedText;

const QString LoadEnd = QStringLiteral("EVENT InfoLoadEnd");
const QString SocketErrorText = QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。");
constexpr int StartTimeout = 30000;

// One order-book kind: how the host opens it, the request it sends the server, the events it raises while it
// loads, and its saved list.
struct BookKind {
    const char* name;
    QString open;
    const char* request;
    QStringList loadEvents;
    const char* list;
    QString entry;
};

const BookKind Books[] = {
    {"Ita", QStringLiteral("LoadItaWindow 01 1 11 202612 金"), "GetIta",
     {"LoadEventFromIta", "GetMaxMaisu", "WatchStartItaNehaba", "GetStartUncontractItaList",
      "WatchStartUncontractItaList"},
     "ShowItas", QStringLiteral("01:1:11:202612,")},
    {"ItaSCO", QStringLiteral("LoadItaSCOWindow 01 1 11 1 202612202702 金SP"), "GetItaSCO",
     {"LoadEventFromItaSCO", "GetMaxMaisuSCO", "GetStartUncontractItaSCOList", "WatchStartUncontractItaSCOList"},
     "ShowItaSCOs", QStringLiteral("01:1:11:1:202612202702,")},
};

// How the session ends while a book loads.
struct EndCase {
    std::string name;
    const BookKind* book;
    QStringList server;
    QStringList host;
    QString box;   // the text the client ends with; empty for the host's own unload
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

// The server closes the connection or breaks its stream when the book's request arrives, with the host prompt
// or slow on the watch of the open orders; or the host unloads the client from inside each event the book
// raises while it loads. Every such end waits until the book's load has returned.
std::vector<EndCase> EndCases()
{
    std::vector<EndCase> cases;
    for (const BookKind& book : Books) {
        const std::string prefix = std::string(book.name) + "_";
        // The host unloads once the end has come and gone, so that the box is the end's own.
        const QStringList later = {"--exit-delay", "3000"};
        const QStringList slow = later + QStringList{"--answer-delay", book.loadEvents.last() + "=500"};
        cases.push_back({prefix + "Closed", &book, {"--close-on", book.request}, later, PeerClosedText});
        cases.push_back({prefix + "ClosedHostSlow", &book, {"--close-on", book.request}, slow, PeerClosedText});
        cases.push_back({prefix + "BrokenFrame", &book, {"--break-on", book.request}, later, SocketErrorText});
        cases.push_back({prefix + "BrokenFrameHostSlow", &book, {"--break-on", book.request}, slow, SocketErrorText});
        for (const QString& event : book.loadEvents)
            cases.push_back({prefix + "HostUnloadsIn" + event.toStdString(), &book, {}, {"--unload-in", event}, {}});
    }
    return cases;
}

class SessionEndWhileABookLoads : public testing::TestWithParam<EndCase> {};

TEST_P(SessionEndWhileABookLoads, EndsAsForAnyEndWithTheBookSavedAndClosed)
{
    const EndCase& c = GetParam();
    const BookKind& book = *c.book;
    PeerRun run;
    ASSERT_NE(run.Start({.server = c.server, .host = QStringList{"--call", book.open, "--exit-after-load"} + c.host}), 0);
    ASSERT_TRUE(run.WaitForOutput(LoadEnd, StartTimeout)) << run.Err().toStdString();
    // The host's end of its run unloads and releases the client: the client ends normally, not by a signal.
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
    if (c.box.isEmpty())
        EXPECT_FALSE(run.Err().contains(QStringLiteral("message box answered"))) << run.Err().toStdString();
    else
        EXPECT_EQ(run.Err().count(c.box), 1) << run.Err().toStdString();
    // The book was open when the unload began: it is saved to reopen, and the settings were written.
    EXPECT_EQ(run.Config().Value(QLatin1String(book.list)), book.entry) << run.Config().ReadSettings().toStdString();
    EXPECT_EQ(run.Config().Value(QStringLiteral("Width")), QStringLiteral("5610"));
    // The book's load ran to its end: it asked the host for every value once and watched its open orders.
    for (const QString& event : book.loadEvents)
        EXPECT_EQ(run.Out().count(QStringLiteral("EVENT ") + event + u'\t'), 1) << run.Out().toStdString();
    // The book closed, its watch ending at the host (the server's end) or its flow at the server (the host's).
    const QString watchEnd = QString(book.loadEvents.last()).replace(QStringLiteral("Start"), QStringLiteral("End"));
    if (c.box.isEmpty()) {
        const QString endRequest = QStringLiteral("<- End") + QLatin1String(book.request) + QStringLiteral("Request\n");
        EXPECT_EQ(run.ServerLog().count(endRequest), 1);
    } else {
        EXPECT_EQ(run.Out().count(QStringLiteral("EVENT ") + watchEnd + u'\t'), 1) << run.Out().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Books, SessionEndWhileABookLoads, testing::ValuesIn(EndCases()),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// How the host unloads a client that has reopened one order book: its own end right after it answered
// InfoLoadEnd (which the client may still be waiting on), or a call from inside an event's handler, the
// client waiting on that answer.
struct UnloadCase {
    std::string name;
    QStringList host;
};

void PrintTo(const UnloadCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<UnloadCase> UnloadCases()
{
    std::vector<UnloadCase> cases;
    // The race of the host's end with the client's wait is lost or won by a hair: many runs.
    for (int run = 1; run <= 20; ++run)
        cases.push_back({"RightAfterLoadEnd_" + std::to_string(run), {"--exit-after-load"}});
    cases.push_back({"InsideInfoLoadEnd", {"--unload-in", "InfoLoadEnd", "--exit-after-load"}});
    cases.push_back({"InsideCheckParentAlive",
                     {"--unload-in", "CheckParentAlive", "--exit-after-load", "--exit-delay", "4000"}});
    return cases;
}

class HostUnload : public testing::TestWithParam<UnloadCase> {};

// The host's UnloadMain returns once the unload has run: the book's ends of watching reach the host before it,
// and the book is saved to reopen.
TEST_P(HostUnload, ReturnsOnceTheBooksEndsOfWatchingReachedTheHost)
{
    const BookKind& book = Books[0];
    PeerRun run;
    ASSERT_NE(run.Start({.host = GetParam().host, .settings = {QLatin1String(book.list) + u'=' + book.entry}}), 0);
    EXPECT_EQ(run.WaitForHostExit(StartTimeout), 0) << run.Err().toStdString();
    const QString& out = run.Out();
    const qsizetype returned = out.indexOf(QStringLiteral("RETURNED UnloadMain"));
    ASSERT_GE(returned, 0) << out.toStdString();
    for (const char* event : {"WatchEndItaNehaba", "WatchEndUncontractItaList"}) {
        const QString line = QStringLiteral("EVENT ") + QLatin1String(event) + u'\t';
        EXPECT_EQ(out.count(line), 1) << event << "\n" << out.toStdString();
        EXPECT_LT(out.indexOf(line), returned) << event << "\n" << out.toStdString();
    }
    EXPECT_FALSE(run.Err().contains(QStringLiteral("message box answered"))) << run.Err().toStdString();
    EXPECT_EQ(run.Config().Value(QLatin1String(book.list)), book.entry) << run.Config().ReadSettings().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moments, HostUnload, testing::ValuesIn(UnloadCases()),
                         [](const testing::TestParamInfo<UnloadCase>& info) { return info.param.name; });

// How the load a host that exits after loading waits for goes: the session ends by itself before its load did
// (its connection refused, its login refused, the server's close during the master download), or a LoadMain
// given while a session is loaded loads nothing.
struct LoadWaitCase {
    std::string name;
    bool serverUp;
    QStringList server;
    QStringList host;
    int exitCode;
    QString box;   // the text the client ends its session with; empty when it loads
};

void PrintTo(const LoadWaitCase& c, std::ostream* out)
{
    *out << c.name;
}

// The sample host's status when the client's session ended before its load did.
constexpr int SessionEndedBeforeLoad = 4;

const LoadWaitCase LoadWaitCases[] = {
    {"ConnectionRefused", false, {}, {}, SessionEndedBeforeLoad, NotConnectedText},
    {"LoginRefused", true, {"--auth-result", "false"}, {}, SessionEndedBeforeLoad, LoginRefusedText},
    {"ServerClosesInTheMasterDownload", true, {"--close-on", "GetAllMaster"}, {}, SessionEndedBeforeLoad,
     PeerClosedText},
    {"LoadMainWhileLoaded", true, {}, {"--call", "LoadMain C02 X"}, 0, {}},
};

class HostWaitingForALoad : public testing::TestWithParam<LoadWaitCase> {};

// The host ends soon either way: with its own status and a line saying why when the load cannot end, unloading and
// releasing the client, which ends; at once after the calls when nothing was left to load.
TEST_P(HostWaitingForALoad, EndsOnceTheLoadHasEndedOrCannotEnd)
{
    const LoadWaitCase& c = GetParam();
    // From the host's start: far less than a host waiting for an InfoLoadEnd that never comes.
    constexpr int Bound = 15000;
    PeerRun run;
    const uint16_t port = c.serverUp ? run.StartServer(c.server) : test::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    run.WriteSettings(port);
    QElapsedTimer clock;
    clock.start();
    run.StartHost(c.host + QStringList{"--exit-after-load"});
    pid_t client = 0;
    for (int i = 0; i < 200 && (client = run.ClientPid()) == 0; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 50);
    ASSERT_NE(client, 0) << run.Err().toStdString();
    const int status = run.WaitForHostExit(std::max(0, Bound - int(clock.elapsed())));
    EXPECT_EQ(status, c.exitCode) << "after " << clock.elapsed() << " ms\n" << run.Err().toStdString();
    EXPECT_EQ(run.Err().contains(QStringLiteral("samplehost: the client's session ended before its loading did")),
              !c.box.isEmpty()) << run.Err().toStdString();
    EXPECT_TRUE(run.Out().contains(QStringLiteral("RETURNED UnloadMain"))) << run.Out().toStdString();
    EXPECT_TRUE(PeerRun::WaitForProcessEnd(client, 5000));
    if (c.box.isEmpty()) {
        // The session loaded once; the second LoadMain logged in nowhere.
        EXPECT_EQ(run.Out().count(LoadEnd), 1) << run.Out().toStdString();
        EXPECT_EQ(run.ServerLog().count(QStringLiteral("<- CheckAuthInfo")), 1) << run.ServerLog().toStdString();
    } else {
        EXPECT_EQ(run.Err().count(c.box), 1) << run.Err().toStdString();
        EXPECT_FALSE(run.Out().contains(LoadEnd)) << run.Out().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, HostWaitingForALoad, testing::ValuesIn(LoadWaitCases),
                         [](const testing::TestParamInfo<LoadWaitCase>& info) { return info.param.name; });

// Every kind of window the client reopens, one each.
const char* const SavedLists[][2] = {
    {"ShowDailys", "01:1:11:202612,"},         {"ShowCandles", "01:1:11:202612,"},
    {"ShowOneDays", "01:1:11:202612,"},        {"ShowInheritances", "01:1:11,"},
    {"ShowItas", "01:1:11:202612,"},           {"ShowItaSCOs", "01:1:11:1:202612202702,"},
    {"ShowNedans", "01:1:11,"},                {"ShowFxNedans", "99:1:USDJPY,"},
    {"ShowFxDailys", "99:1:USDJPY,"},          {"ShowFxCandles", "99:1:USDJPY,"},
    {"ShowFxOneDays", "99:1:EURUSD,"},         {"ShowFxInheritances", "99:1:USDJPY,"},
};

// The host goes (SIGTERM, no unload of its own) at a moment of the client's start or of its run with every kind
// of window open: the client unloads by itself and saves every list whole, whatever the moment.
class HostTerminated : public testing::TestWithParam<int> {};

TEST_P(HostTerminated, EveryListOfWindowsToReopenStaysWhole)
{
    QStringList settings;
    for (const auto& saved : SavedLists)
        settings << QStringLiteral("%1=%2").arg(QLatin1String(saved[0]), QLatin1String(saved[1]));
    PeerRun run;
    ASSERT_NE(run.Start({.server = {"--rate", "20"}, .settings = settings}), 0);
    // The moment counts from the client's start, which a loaded machine may put off.
    pid_t client = 0;
    for (int i = 0; i < 200 && (client = run.ClientPid()) == 0; ++i)
        run.WaitForOutput(QStringLiteral("no such line"), 50);
    ASSERT_NE(client, 0) << run.Err().toStdString();
    run.WaitForOutput(QStringLiteral("no such line"), GetParam());
    run.TerminateHost();
    ASSERT_TRUE(PeerRun::WaitForProcessEnd(client, 20000));
    for (const auto& saved : SavedLists)
        EXPECT_EQ(run.Config().Value(QLatin1String(saved[0])), QLatin1String(saved[1])) << saved[0];
}

// From the client's start through the reopening of the saved windows to well after it, 150 ms apart.
INSTANTIATE_TEST_SUITE_P(Moments, HostTerminated, testing::Range(100, 3100, 150),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

// The display goes (a desktop's logout, a restarted Xvfb) while the client unloads, the plain book closed and the
// SCO book waiting on the host: the process ends at once, writing nothing, and every list on disk still names
// the windows that were open when the unload began.
class DisplayLostInTheUnload : public testing::TestWithParam<int> {};

TEST_P(DisplayLostInTheUnload, EveryListOfWindowsToReopenStaysWhole)
{
    if (test::PrivateDisplay::Program().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    test::PrivateDisplay display;
    ASSERT_TRUE(display.Start());
    QStringList settings;
    for (const auto& saved : SavedLists)
        settings << QStringLiteral("%1=%2").arg(QLatin1String(saved[0]), QLatin1String(saved[1]));
    PeerRun run;
    run.ShowOnDisplay(display.Name());
    const uint16_t port = run.StartServer();
    ASSERT_NE(port, 0);
    run.WriteSettings(port, settings);
    run.StartHost({"--exit-after-load", "--exit-delay", "1500", "--answer-delay", "WatchEndUncontractItaSCOList=3000"});
    ASSERT_TRUE(run.WaitForOutput(QStringLiteral("EVENT WatchEndUncontractItaList\t"), StartTimeout))
        << run.Err().toStdString();
    const pid_t client = run.ClientPid();
    ASSERT_NE(client, 0);
    run.WaitForOutput(QStringLiteral("no such line"), 1000);
    display.Stop();
    ASSERT_TRUE(PeerRun::WaitForProcessEnd(client, 20000));
    EXPECT_FALSE(run.Out().contains(QStringLiteral("RETURNED UnloadMain"))) << "the unload was cut short";
    for (const auto& saved : SavedLists)
        EXPECT_EQ(run.Config().Value(QLatin1String(saved[0])), QLatin1String(saved[1])) << saved[0];
}

INSTANTIATE_TEST_SUITE_P(Runs, DisplayLostInTheUnload, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// A trader's hand on a private display, through xdotool.
class DisplayHand {
public:
    explicit DisplayHand(const QString& display) : display_(display) {}

    // Empty where xdotool is not installed.
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }

    // The shown windows whose title holds `title`.
    QStringList Windows(const QString& title) const
    {
        return Run({"search", "--onlyvisible", "--name", title}).split(u'\n', Qt::SkipEmptyParts);
    }

    // Waits until `count` windows titled `title` are shown, for `timeoutMs` at most; the last ones seen.
    QStringList WaitForWindows(const QString& title, qsizetype count, int timeoutMs) const
    {
        QElapsedTimer clock;
        clock.start();
        QStringList seen = Windows(title);
        while (seen.size() != count && clock.elapsed() < timeoutMs) {
            QThread::msleep(50);
            seen = Windows(title);
        }
        return seen;
    }

    // The window that has the keyboard focus, as the X server holds it (no window manager needed); empty when
    // xdotool failed.
    QString FocusedWindow() const { return Run({"getwindowfocus"}).trimmed(); }

    // Waits until `window` has the keyboard focus, for `timeoutMs` at most; the last focused window seen.
    QString WaitForFocus(const QString& window, int timeoutMs) const
    {
        QElapsedTimer clock;
        clock.start();
        QString focused = FocusedWindow();
        while (focused != window && clock.elapsed() < timeoutMs) {
            QThread::msleep(50);
            focused = FocusedWindow();
        }
        return focused;
    }

    // Gives `window` the keyboard focus and presses `key` there.
    void Press(const QString& window, const QString& key) const
    {
        Run({"windowfocus", "--sync", window, "key", "--clearmodifiers", key});
    }

private:
    // xdotool's standard output; empty when it failed or did not end within five seconds.
    QString Run(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        tool.setProcessEnvironment(environment);
        tool.start(Program(), arguments);
        if (!tool.waitForFinished(5000)) {
            tool.kill();
            tool.waitForFinished(5000);
            return {};
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QString display_;
};

// A client that ends its session by itself (the server closes the connection with an order book open) and shows
// its end's box on a private display, where a trader's hand answers it.
class ClientsOwnEnd : public testing::Test {
protected:
    static inline const QString BoxTitle = QStringLiteral("Mirelon Pro（情報）");
    static inline const QString UnloadCall = QStringLiteral("CALL UnloadMain");
    static inline const QString UnloadReturned = QStringLiteral("RETURNED UnloadMain");

    void SetUp() override
    {
        if (test::PrivateDisplay::Program().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        if (DisplayHand::Program().isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(display_.Start());
        hand_ = std::make_unique<DisplayHand>(display_.Name());
        run_.ShowOnDisplay(display_.Name());
    }

    // The host's options for a run that starts over under the first session's box: `callDelay` after the first
    // InfoLoadEnd it unloads and loads again; `exitDelay` after the second session's InfoLoadEnd it unloads,
    // and `releaseDelay` after that call returned it lets the client go.
    static QStringList StartingOver(int callDelay, int exitDelay, int releaseDelay)
    {
        return {"--call-delay", QString::number(callDelay), "--call", "UnloadMain", "--call",
                "LoadMain 0012345 PASS-0001", "--exit-after-load", "--exit-delay", QString::number(exitDelay),
                "--release-delay", QString::number(releaseDelay)};
    }

    // Starts the server, which closes each connection `closeAfter` seconds after its login, and the host with
    // `host`, the client reopening one order book; waits for the first InfoLoadEnd and gives the client's process.
    void Start(int closeAfter, const QStringList& host, pid_t& client)
    {
        port_ = run_.StartServer({"--close-after", QString::number(closeAfter)});
        ASSERT_NE(port_, 0);
        WriteFirstSettings();
        run_.StartHost(host);
        ASSERT_TRUE(run_.WaitForOutput(LoadEnd, StartTimeout)) << run_.Err().toStdString();
        client = run_.ClientPid();
        ASSERT_NE(client, 0);
    }

    // The settings a session finds before any unload has saved them: the server and the order book to reopen,
    // no saved size.
    void WriteFirstSettings() { run_.WriteSettings(port_, {QStringLiteral("ShowItas=") + ReopenedBook}); }

    // The end unloads the client, which saves its settings, then shows its box: the box's window.
    void WaitForTheEndsBox(QStringList& box)
    {
        for (int i = 0; i < 200 && run_.Config().Value(QStringLiteral("Width")).isNull(); ++i)
            run_.WaitForOutput(QStringLiteral("no such line"), 100);
        ASSERT_FALSE(run_.Config().Value(QStringLiteral("Width")).isNull()) << run_.Err().toStdString();
        box = hand_->WaitForWindows(BoxTitle, 1, StartTimeout);
        ASSERT_EQ(box.size(), 1) << run_.Err().toStdString();
    }

    // As WaitForTheEndsBox, where the host starts over: the box comes up before the second session begins.
    void WaitForTheFirstSessionsBox(QStringList& box)
    {
        ASSERT_NO_FATAL_FAILURE(WaitForTheEndsBox(box));
        ASSERT_EQ(run_.ServerLog().count(QStringLiteral(" connected\n")), 1)
            << "the host started over before the box came up\n" << run_.ServerLog().toStdString();
    }

    // Return answers `box`, which closes, leaving the boxes `left` up.
    void AnswerBox(const QString& box, const QStringList& left)
    {
        hand_->Press(box, QStringLiteral("Return"));
        QStringList shown = hand_->WaitForWindows(BoxTitle, left.size(), 5000);
        shown.sort();
        QStringList expected = left;
        expected.sort();
        EXPECT_EQ(shown, expected) << "the box did not close on Return";
    }

    // The host's UnloadMain as the test saw it: whether it returned in time, and since when.
    struct HostsUnload {
        bool returned = false;
        QElapsedTimer sinceReturned;
    };

    // Waits up to `callTimeoutMs` for the host's UnloadMain and expects it to return within `boundMs`, before any
    // box is answered.
    void WaitForTheHostsUnload(int callTimeoutMs, int boundMs, HostsUnload& unload)
    {
        ASSERT_TRUE(run_.WaitForOutput(UnloadCall, callTimeoutMs)) << run_.Out().toStdString();
        QElapsedTimer sinceCall;
        sinceCall.start();
        unload.returned = run_.WaitForOutput(UnloadReturned, boundMs);
        unload.sinceReturned.start();
        EXPECT_TRUE(unload.returned) << "no " << UnloadReturned.toStdString() << " " << sinceCall.elapsed()
                                     << " ms after the call: the unload waits for a box\n" << run_.Out().toStdString();
    }

    // Return answers each of `boxes`, newest first, and each closes. Where the host's UnloadMain had not returned
    // in time, this tells when it did: on a box's answer, or never.
    void AnswerBoxes(const QStringList& boxes, HostsUnload& unload)
    {
        QElapsedTimer sinceReturn;
        sinceReturn.start();
        for (qsizetype i = 0; i < boxes.size(); ++i)
            AnswerBox(boxes[i], boxes.mid(i + 1));
        if (unload.returned)
            return;
        const bool late = run_.WaitForOutput(UnloadReturned, StartTimeout);
        unload.sinceReturned.start();
        ADD_FAILURE() << UnloadReturned.toStdString() << (late ? " came " : " never came, ") << sinceReturn.elapsed()
                      << " ms after Return was first pressed";
    }

    // The client ends at its release, which comes `releaseDelay` after the host's UnloadMain returned; the
    // RETURNED line is seen late by however long the test was kept from reading it, for which half the delay
    // leaves room, while a client that ended on a box's answer goes at once.
    void ExpectTheEndAtTheRelease(const HostsUnload& unload, int releaseDelay, pid_t client)
    {
        EXPECT_EQ(run_.WaitForHostExit(StartTimeout), 0) << run_.Err().toStdString();
        EXPECT_GE(unload.sinceReturned.elapsed(), releaseDelay / 2) << "the client ended before its release";
        EXPECT_TRUE(PeerRun::WaitForProcessEnd(client, 5000));
    }

    static inline const QString ReopenedBook = QStringLiteral("01:1:11:202612,");

    test::PrivateDisplay display_;
    uint16_t port_ = 0;
    std::unique_ptr<DisplayHand> hand_;
    PeerRun run_;
};

// The server closes the connection with an order book open: the client ends its session by itself, saving its
// settings, and shows its end box, which the trader has not answered yet when the host ends its own run. The
// host's UnloadMain answers at once, not after the box; the box stays, closes on Return, and the client ends
// when the host lets it go.
TEST_F(ClientsOwnEnd, HostsUnloadReturnsWhileTheEndsBoxWaits)
{
    constexpr int ReleaseDelay = 3000;
    pid_t client = 0;
    ASSERT_NO_FATAL_FAILURE(Start(8, {"--exit-after-load", "--exit-delay", "10000", "--release-delay",
                                      QString::number(ReleaseDelay)}, client));
    QStringList box;
    ASSERT_NO_FATAL_FAILURE(WaitForTheEndsBox(box));
    ASSERT_FALSE(run_.WaitForOutput(UnloadCall, 0)) << "the host called before the box came up";

    // The host's call answers within a second, the box still up.
    ASSERT_TRUE(run_.WaitForOutput(UnloadCall, StartTimeout)) << run_.Out().toStdString();
    EXPECT_TRUE(run_.WaitForOutput(UnloadReturned, 1000))
        << "UnloadMain waits for the box\n" << run_.Out().toStdString();
    EXPECT_EQ(hand_->Windows(BoxTitle), box);

    // Return answers the box; the client waits for its release.
    AnswerBox(box.first(), {});
    EXPECT_EQ(run_.WaitForHostExit(0), -1) << "the client ended before its release";
    EXPECT_EQ(run_.WaitForHostExit(StartTimeout), 0) << run_.Err().toStdString();
    EXPECT_TRUE(PeerRun::WaitForProcessEnd(client, 5000));
}

// As above, but the host starts over while the box is up: its UnloadMain answers at once (nothing is loaded),
// and its LoadMain loads a second session, which reopens the book and runs. That session is the host's alone:
// the host's UnloadMain for it unloads it, the book's ends of watching reaching the host, and returns while
// the first session's box is still up and unanswered; the box then closes on Return, and the client ends when
// the host lets it go.
TEST_F(ClientsOwnEnd, ALaterSessionsUnloadReturnsWhileAnEarlierEndsBoxWaits)
{
    // Each session's connection closes this long after its login; the second one is unloaded well before.
    constexpr int CloseAfter = 8;
    // The host starts over this long after the first InfoLoadEnd: the server's end and its box come first.
    constexpr int CallDelay = CloseAfter * 1000 + 4000;
    constexpr int ReturnBound = 5000;
    constexpr int ReleaseDelay = 4000;
    pid_t client = 0;
    ASSERT_NO_FATAL_FAILURE(Start(CloseAfter, StartingOver(CallDelay, 1000, ReleaseDelay), client));
    QStringList box;
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstSessionsBox(box));

    // The second session loads and runs, then the host unloads it. This is the run's one CALL line: the host
    // writes none for the calls it was given. Its unload returns within seconds, after the book's ends of
    // watching, the first session's box still up.
    HostsUnload unload;
    ASSERT_NO_FATAL_FAILURE(WaitForTheHostsUnload(CallDelay + StartTimeout, ReturnBound, unload));
    EXPECT_EQ(run_.Out().count(LoadEnd + u'\n'), 2) << "no second session ran\n" << run_.Out().toStdString();
    EXPECT_EQ(hand_->Windows(BoxTitle), box) << "the first session's box is no longer the one up";
    if (unload.returned) {
        const QString& out = run_.Out();
        const qsizetype call = out.lastIndexOf(UnloadCall);
        const qsizetype end = out.indexOf(UnloadReturned, call);
        for (const char* event : {"WatchEndItaNehaba", "WatchEndUncontractItaList"}) {
            const qsizetype heard = out.indexOf(QStringLiteral("EVENT ") + QLatin1String(event) + u'\t', call);
            EXPECT_TRUE(heard >= 0 && heard < end) << event << " not heard before the call returned\n"
                                                   << out.toStdString();
        }
    }

    // Return answers the box and closes it.
    AnswerBoxes(box, unload);
    ExpectTheEndAtTheRelease(unload, ReleaseDelay, client);
}

// As above, but the second session's server closes it too, while the first session's box is up: that end runs
// under the box, the second session saves its settings (the book to reopen among them) and shows its own box
// over the first. The host's UnloadMain, made while both boxes are up, answers at once (nothing is loaded); the
// boxes, answered newest first, close, and the client ends when the host lets it go.
TEST_F(ClientsOwnEnd, ALaterSessionEndedByItsServerPutsItsBoxOverAnEarlierOnesBox)
{
    // Each session's connection closes this long after its login: its load (half a second, a second or two on
    // a loaded machine) has long ended by then.
    constexpr int CloseAfter = 5;
    // The host starts over this long after the first InfoLoadEnd, and unloads this long after the second: each
    // session's end and its box (within a second of the close) come first, with seconds to spare.
    constexpr int StepDelay = CloseAfter * 1000 + 4000;
    constexpr int ReturnBound = 1000;
    constexpr int ReleaseDelay = 4000;
    const QString list = QStringLiteral("ShowItas");
    pid_t client = 0;
    ASSERT_NO_FATAL_FAILURE(Start(CloseAfter, StartingOver(StepDelay, StepDelay, ReleaseDelay), client));
    QStringList first;
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstSessionsBox(first));
    // The first session's unload saved its size; taken out again, it comes back only by the second one's.
    WriteFirstSettings();

    // The second session loads and its server closes it: a second box comes up. Meanwhile the book stays in
    // the list to reopen, whichever session has it open or is unloading it.
    QStringList boxes;
    QStringList listsSeen;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (const QString seen = run_.Config().Value(list); seen != ReopenedBook && !listsSeen.contains(seen))
            listsSeen.append(seen);
        boxes = hand_->Windows(BoxTitle);
        // The host's lines are read after the boxes are seen, so that they hold what it printed before the box.
        run_.WaitForOutput(QStringLiteral("no such line"), 100);
        if (boxes.size() > 1 || run_.Out().contains(UnloadCall) || clock.elapsed() > StepDelay + StartTimeout)
            break;
    }
    ASSERT_EQ(boxes.size(), 2) << "no second box before the host's unload, " << clock.elapsed()
                               << " ms after the first box\n" << run_.Out().toStdString() << run_.Err().toStdString();
    QStringList newer = boxes;
    ASSERT_TRUE(newer.removeOne(first.first())) << "the first session's box is gone";
    const QString second = newer.first();
    EXPECT_TRUE(listsSeen.isEmpty()) << list.toStdString() << " was also: " << listsSeen.join(u'|').toStdString();

    // Each session reopened the book, raised InfoLoadEnd and was closed by its server, the book closing.
    const QString& out = run_.Out();
    EXPECT_EQ(out.count(LoadEnd + u'\n'), 2) << out.toStdString();
    for (const char* event : {"LoadEventFromIta", "WatchEndUncontractItaList"})
        EXPECT_EQ(out.count(QStringLiteral("EVENT ") + QLatin1String(event) + u'\t'), 2) << event;
    EXPECT_EQ(run_.ServerLog().count(QStringLiteral("closing as asked")), 2) << run_.ServerLog().toStdString();
    // The second session's unload saved its settings before its box came up.
    EXPECT_FALSE(run_.Config().Value(QStringLiteral("Width")).isNull()) << run_.Config().ReadSettings().toStdString();
    EXPECT_EQ(run_.Config().Value(list), ReopenedBook);

    // The newer box is on top. A bare X server has no window manager to keep a stacking list or an active
    // window, but the server's own keyboard focus is there: an application-modal box takes it when shown, and
    // it is where the trader's keys go.
    EXPECT_EQ(hand_->WaitForFocus(second, 5000), second) << "the second session's box does not have the keyboard";

    // The host's call answers within a second, both boxes still up.
    HostsUnload unload;
    ASSERT_NO_FATAL_FAILURE(WaitForTheHostsUnload(StepDelay + StartTimeout, ReturnBound, unload));
    QStringList shown = hand_->Windows(BoxTitle);
    shown.sort();
    boxes.sort();
    EXPECT_EQ(shown, boxes) << "the boxes did not stay up";

    // Return answers each box, the newer first.
    AnswerBoxes({second, first.first()}, unload);
    ExpectTheEndAtTheRelease(unload, ReleaseDelay, client);
    EXPECT_EQ(run_.Config().Value(list), ReopenedBook);
}

} // namespace
} // namespace larkspan
