/*
 * Tests the list commands waitexit and sendmessage against real windows of a separate helper
 * program on an X display, and shows the updater's own window there. OpenWindow starts the helper
 * through system_.Start with the class, the title, how many close requests to ignore and how long
 * to live on. It then waits until a top-level window with that class and title belongs to the
 * started pid. TearDown kills any pid a test has not cleared, so tests that saw the helper end set
 * pid_ to 0 first.
 */
#include "larkspan/foundation/Common.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tidewell/TidewellWindow.h"
#include "UpdaterFixture.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <csignal>

#include <cstdlib>

namespace tidewell::test {
namespace {

using larkspan::test::WaitFor;

// The helper sets its application name to the class, and the finder looks windows up by that name.
const QString Class = QStringLiteral("tidewellProbe");
const QString Title = QStringLiteral("Probe 更新");

// Real windows of another program on an X display (the xvfb-run test); skipped without one.
class X11WindowCommands : public UpdaterFixture {
protected:
    void SetUp() override
    {
        // The skip happens before the fixture's SetUp, so TearDown checks DISPLAY again and
        // restores the directory only when SetUp saved it.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        UpdaterFixture::SetUp();
    }
    void TearDown() override
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // After SIGKILL, Wait with -1 collects the child, so no process outlives the test.
            system_.Wait(pid_, -1);
        }
        if (std::getenv("DISPLAY"))
            UpdaterFixture::TearDown();
    }
    // Starts the window program as the updater starts programs and waits until its window is mapped.
    void OpenWindow(int ignoredCloses, int lingerMs = 0)
    {
        // QT_QPA_PLATFORM is forced to xcb only while the helper starts, so it opens a real X
        // window even when the tests run offscreen. The old value is put back right after.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The path and the title are quoted because the title contains a space.
        pid_ = system_.Start(QStringLiteral("\"%1\" tidewellProbe \"%2\" %3 %4")
                                 .arg(QStringLiteral(CLOSING_WINDOW_PATH), Title)
                                 .arg(ignoredCloses)
                                 .arg(lingerMs));
        qputenv("QT_QPA_PLATFORM", platform);
        ASSERT_GT(pid_, 0);
        platform::TopLevelWindowFinder finder;
        // The helper counts as up only when the window found belongs to this pid. The wait allows
        // up to ten seconds.
        ASSERT_TRUE(WaitFor([&] { return finder.Find(Class, Title).Pid == pid_; }, 10000));
    }
    // A zero timeout polls the helper without blocking.
    bool Ended() { return system_.Wait(pid_, 0).Ended; }

    pid_t pid_ = 0;
};

TEST_F(X11WindowCommands, WaitExitClosesAWindowThatAcceptsTheFirstRequest)
{
    OpenWindow(0);
    const QString id = QString::number(pid_);
    // When the helper accepts the first close, the log shows the start, one found entry with the
    // pid, a not-found entry and the end.
    EXPECT_EQ(RunCommands({QStringLiteral("waitexit\t") + Class + QLatin1Char('\t') + Title}),
              (QStringList{QStringLiteral("\tプロセス終了待機（tidewellProbe,Probe 更新）を開始"),
                           QStringLiteral("\t\tProbe 更新:プロセス有り:") + id, QStringLiteral("\t\tProbe 更新:プロセス無し"),
                           QStringLiteral("\tプロセス終了待機（tidewellProbe,Probe 更新）を終了")}));
    EXPECT_TRUE(WaitFor([&] { return Ended(); }, 5000));
    pid_ = 0;
}

TEST_F(X11WindowCommands, WaitExitRepeatsTheRequestUntilTheWindowGoes)
{
    // One close request is ignored, so the window is found twice before it goes. The not-found
    // entry is fourth, at index 3.
    OpenWindow(1);
    const QStringList commands = RunCommands({QStringLiteral("waitexit\t") + Class + QLatin1Char('\t') + Title});
    EXPECT_EQ(commands.count(QStringLiteral("\t\tProbe 更新:プロセス有り:") + QString::number(pid_)), 2);
    EXPECT_EQ(commands.value(3), QStringLiteral("\t\tProbe 更新:プロセス無し"));
}

// The window goes at once while its program lives on: the wait ends with the window, within one pass.
TEST_F(X11WindowCommands, WaitExitEndsWithTheWindowNotTheProcess)
{
    // The helper hides its window and lives on for 4000 ms. The run must finish within 2500 ms
    // while the process is still alive.
    OpenWindow(0, 4000);
    QElapsedTimer clock;
    clock.start();
    RunCommands({QStringLiteral("waitexit\t") + Class + QLatin1Char('\t') + Title});
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_FALSE(Ended());
}

TEST_F(X11WindowCommands, SendMessageFindsByExactClassAndTitle)
{
    OpenWindow(0);
    // The first command's class differs only in case and the second has an empty title, so neither
    // finds the window.
    const QStringList missed = RunCommands({QStringLiteral("sendmessage\tTidewellProbe\t") + Title + QStringLiteral("\t16"),
                                            QStringLiteral("sendmessage\t") + Class + QStringLiteral("\t\t16")});
    // These entries name the updater's caption rather than the title searched for.
    EXPECT_EQ(missed.count(QStringLiteral("\t\tMirelon Pro:プロセス無し")), 2);
    EXPECT_FALSE(Ended());
    // A new log file, so the next RunCommands reads only the entries of its own run.
    log_.SetPath(log_.NextFreePath());
    const QStringList sent = RunCommands({QStringLiteral("sendmessage\t") + Class + QLatin1Char('\t') + Title + QStringLiteral("\t16")});
    EXPECT_EQ(sent.value(1), QStringLiteral("\t\tMirelon Pro:プロセス有り:") + QString::number(pid_));
    // Once the message reaches the exact window, the helper ends on its own.
    EXPECT_TRUE(WaitFor([&] { return Ended(); }, 5000));
    pid_ = 0;
}

// The updater's window on a real display, saved for a look beside the layout.
TEST_F(X11WindowCommands, WindowOnTheDisplay)
{
    // This test needs this test process itself to be on xcb, not only the helper.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the test program runs offscreen";
    larkspan::Common::CreateTraceList();
    TidewellWindow window(log_, system_, CommandLine::Parse(QString()), Own());
    window.show();
    larkspan::test::Spin(500);
    platform::TopLevelWindowFinder finder;
    // The updater's window, looked up by this process's application name and the caption, belongs
    // to this process.
    EXPECT_EQ(finder.Find(QCoreApplication::applicationName(), QStringLiteral("Mirelon Pro")).Pid, ::getpid());
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    // Window 0 grabs the whole screen. The frame is then cropped with a 4-pixel margin and saved
    // beside the layout shot with a -x11 suffix.
    shot.copy(window.frameGeometry().adjusted(-4, -4, 4, 4)).save(QStringLiteral(LARKSPAN_BINARY_DIR_SHOT).replace(QStringLiteral(".png"), QStringLiteral("-x11.png")));
    window.Unload();
}

} // namespace
} // namespace tidewell::test
