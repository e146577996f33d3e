/*
 * Checks ProcessWatch, which follows a process by id and reports its end through the Ended signal.
 * Start takes the id, Stop silences the watch, and IsWatching tells whether it still follows a
 * process. The tests count Ended emissions while Spin and WaitFor run the event loop, so every
 * emission must come from the loop, and only once. The static StartTime reads a process's start
 * time and its one-letter state, and gives -1 for an id with no process behind it.
 */
#include "platform/process/ProcessWatch.h"

#include "tests/support/EventLoopWait.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using larkspan::test::Spin;
using larkspan::test::WaitFor;
using platform::ProcessWatch;

// Forks a child that exits at once and then reaps it, so the returned id belongs to a process that
// no longer exists.
pid_t ReapedChild()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Nothing to watch counts as ended, and the end comes from the event loop, never inside Start.
TEST(ProcessWatch, NothingToWatchEndsFromTheEventLoop)
{
    // Zero, a negative id, a reaped child and a value past 32 bits each name no process that can
    // be watched.
    for (const int64_t pid : {int64_t{0}, int64_t{-1}, int64_t{ReapedChild()}, int64_t{1} << 40}) {
        SCOPED_TRACE(pid);
        ProcessWatch watch;
        int ended = 0;
        QObject::connect(&watch, &ProcessWatch::Ended, [&ended] { ++ended; });
        watch.Start(pid);
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(WaitFor([&ended] { return ended == 1; }));
        // Running the loop longer shows that the end is reported only once.
        Spin(50);
        EXPECT_EQ(ended, 1);
    }
}

TEST(ProcessWatch, EndsWhenARunningProcessEnds)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    ProcessWatch watch;
    int ended = 0;
    QObject::connect(&watch, &ProcessWatch::Ended, [&ended] { ++ended; });
    watch.Start(child.processId());
    Spin(300);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(watch.IsWatching());
    child.kill();
    EXPECT_TRUE(WaitFor([&ended] { return ended == 1; }));
    EXPECT_FALSE(watch.IsWatching());
    child.waitForFinished();
}

// The watched program is not our child: its parent may not have reaped it yet when it ends.
TEST(ProcessWatch, AZombieHasEnded)
{
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    const pid_t child = ::fork();
    // The child blocks on the pipe until the parent writes a byte, so it stays alive while the
    // watch starts.
    if (child == 0) {
        char byte;
        ::read(stop[0], &byte, 1);
        ::_exit(0);
    }
    ProcessWatch watch;
    int ended = 0;
    QObject::connect(&watch, &ProcessWatch::Ended, [&ended] { ++ended; });
    watch.Start(child);
    Spin(200);
    EXPECT_EQ(ended, 0);
    ::write(stop[1], "x", 1);
    EXPECT_TRUE(WaitFor([&ended] { return ended == 1; }));
    char state = '?';
    // A child that has ended but is not yet reaped still has a start time, and its state reads Z.
    EXPECT_GE(ProcessWatch::StartTime(child, &state), 0);
    EXPECT_EQ(state, 'Z');
    ::waitpid(child, nullptr, 0);
    ::close(stop[0]);
    ::close(stop[1]);
}

TEST(ProcessWatch, StartTimeOfTheOwnProcess)
{
    char state = '?';
    EXPECT_GT(ProcessWatch::StartTime(::getpid(), &state), 0);
    EXPECT_EQ(state, 'R');
    EXPECT_EQ(ProcessWatch::StartTime(0), -1);
    EXPECT_EQ(ProcessWatch::StartTime(ReapedChild()), -1);
}

TEST(ProcessWatch, StopSilencesTheWatch)
{
    ProcessWatch watch;
    int ended = 0;
    QObject::connect(&watch, &ProcessWatch::Ended, [&ended] { ++ended; });
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    watch.Start(child.processId());
    watch.Stop();
    child.kill();
    child.waitForFinished();
    Spin(200);
    EXPECT_EQ(ended, 0);
}

} // namespace
