/*
 * Tests ProcessWaiter::Wait on processes started through sh. A child's exit code, or 128 plus the
 * signal that killed it, comes back as its status, and the child is reaped. When the time limit
 * runs out, Wait reports a running child as not ended. A pid of 0, a negative pid, or a process
 * that is not our child ends without a status.
 */
#include "platform/process/ProcessWaiter.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using platform::ProcessWaiter;

// Returns 0 when the spawn fails; callers catch that with ASSERT_GT.
pid_t StartShell(const char* script)
{
    const char* argv[] = {"sh", "-c", script, nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for sh and takes char* const[], hence the cast; environ passes
    // this process's environment on.
    if (::posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return 0;
    return pid;
}

struct StatusCase {
    const char* script;
    int status;
};

class ChildStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ChildStatus, IsReturnedAndTheChildReaped)
{
    const pid_t pid = StartShell(GetParam().script);
    ASSERT_GT(pid, 0);
    const auto result = ProcessWaiter::Wait(pid, -1);
    EXPECT_TRUE(result.Ended);
    ASSERT_TRUE(result.ExitStatus.has_value());
    EXPECT_EQ(*result.ExitStatus, GetParam().status);
    int status = 0;
    // Wait has already reaped the child, so waitpid finds no such child and returns -1.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);  // no zombie left to reap
}

// In "kill -TERM $$" the shell signals itself; with SIGTERM as 15 the expected status is 143.
INSTANTIATE_TEST_SUITE_P(Process, ChildStatus,
                         ::testing::Values(StatusCase{"exit 0", 0}, StatusCase{"exit 3", 3},
                                           StatusCase{"kill -TERM $$", 128 + SIGTERM}));

TEST(ProcessWaiter, TimeOutLeavesARunningChildAlone)
{
    const pid_t pid = StartShell("sleep 5");
    ASSERT_GT(pid, 0);
    QElapsedTimer clock;
    clock.start();
    const auto result = ProcessWaiter::Wait(pid, 200);
    EXPECT_FALSE(result.Ended);
    EXPECT_FALSE(result.ExitStatus.has_value());
    // The lower bound leaves timer slack below 200 ms; the upper bound is far short of the 5 s
    // sleep.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 3000);
    ::kill(pid, SIGKILL);
    EXPECT_TRUE(ProcessWaiter::Wait(pid, -1).Ended);
}

// A failed start leaves 0; waiting on 0 or a negative number must not name the process group.
TEST(ProcessWaiter, NoProcessReturnsAtOnce)
{
    for (pid_t pid : {0, -1, 0x3FFFFFF0}) {
        SCOPED_TRACE(pid);
        const auto result = ProcessWaiter::Wait(pid, -1);
        EXPECT_TRUE(result.Ended);
        EXPECT_FALSE(result.ExitStatus.has_value());
    }
}

TEST(ProcessWaiter, ProcessOfAnotherParentEndsWithoutStatus)
{
    // The shell starts a sleeper in the background and ends; the sleeper is not our child.
    FILE* pipe = ::popen("sleep 0.3 >/dev/null 2>&1 & echo $!", "r");
    ASSERT_NE(pipe, nullptr);
    int grandchild = 0;
    // $! is the background sleeper's pid, read before pclose waits for the shell.
    ASSERT_EQ(std::fscanf(pipe, "%d", &grandchild), 1);
    ::pclose(pipe);
    // The sleeper ends after about 0.3 s; Wait must notice that without being able to collect a
    // status.
    const auto result = ProcessWaiter::Wait(grandchild, 5000);
    EXPECT_TRUE(result.Ended);
    EXPECT_FALSE(result.ExitStatus.has_value());
}

} // namespace
