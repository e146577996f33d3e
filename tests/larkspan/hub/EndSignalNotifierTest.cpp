/*
 * Checks that EndSignalNotifier turns SIGTERM and SIGHUP into EndRequested signals delivered later
 * on the event loop, in the order they were raised. It also checks that destroying the notifier
 * restores the SIGHUP handler that was there before.
 */
#include "larkspan/hub/EndSignalNotifier.h"
#include "tests/support/EventLoopWait.h"

#include <QList>
#include <csignal>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(EndSignalNotifierTest, EndSignalsArriveOnTheEventLoopAndTheFormerHandlersReturn)
{
    // Saves the SIGHUP disposition before the notifier exists, to compare after the notifier is
    // destroyed at the end of the inner scope.
    struct sigaction before {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        EndSignalNotifier notifier;
        QList<int> received;
        QObject::connect(&notifier, &EndSignalNotifier::EndRequested, [&](int number) { received << number; });
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_TRUE(received.isEmpty()) << "nothing runs inside the signal handler";
        EXPECT_TRUE(test::WaitFor([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<int>{SIGTERM, SIGHUP}));
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
} // namespace larkspan
