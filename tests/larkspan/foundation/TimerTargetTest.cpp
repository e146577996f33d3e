/*
 * Exercises TimerTarget with the TimerUtil registry. BeginTimer starts a timer and makes the
 * target findable by its id, TimerProc fires on each tick, and EndTimer removes the entry and sets
 * the id to 0. The tests run the real event loop through WaitFor and Spin. They check that a
 * running target outlives its last owner until EndTimer, that a stale tick is dropped, that a
 * second BeginTimer is ignored, and that ending twice throws NumberedError with InvalidCall.
 */
#include "larkspan/foundation/TimerTarget.h"
#include "larkspan/foundation/TimerUtil.h"
#include "platform/core/NumberedError.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

using larkspan::TimerTarget;
using larkspan::TimerUtil;
using larkspan::test::Spin;
using larkspan::test::WaitFor;

TEST(TimerTargetTest, NonPositiveIntervalChangesNothing)
{
    auto target = TimerTarget::Create();
    // Setting 77 first lets the loop show that a rejected BeginTimer leaves the stored interval
    // untouched.
    target->SetInterval(77);
    for (int32_t interval : {0, -5}) {
        target->BeginTimer(interval);
        EXPECT_FALSE(target->IsBeginTimer()) << interval;
        EXPECT_EQ(target->TimerID(), 0) << interval;
        EXPECT_EQ(target->Interval(), 77) << interval;
    }
}

TEST(TimerTargetTest, EachTargetGetsOnlyItsOwnTicks)
{
    auto fast = TimerTarget::Create();
    auto slow = TimerTarget::Create();
    int fastTicks = 0;
    int slowTicks = 0;
    QObject::connect(fast.get(), &TimerTarget::TimerProc, [&] { ++fastTicks; });
    QObject::connect(slow.get(), &TimerTarget::TimerProc, [&] { ++slowTicks; });
    fast->BeginTimer(20);
    slow->BeginTimer(200);
    EXPECT_TRUE(fast->IsBeginTimer());
    EXPECT_NE(fast->TimerID(), slow->TimerID());
    EXPECT_EQ(TimerUtil::FindTimerTarget(fast->TimerID()), fast);

    ASSERT_TRUE(WaitFor([&] { return slowTicks >= 2; }));
    // At 20 ms against 200 ms, fast should tick about ten times per slow tick; asking for only
    // more than twice leaves slack for a loaded event loop while still catching ticks sent to the
    // wrong target.
    EXPECT_GT(fastTicks, 2 * slowTicks);
    fast->EndTimer();
    slow->EndTimer();
}

TEST(TimerTargetTest, EndTimerStopsTicksIncludingOnesAlreadyDue)
{
    auto target = TimerTarget::Create();
    int ticks = 0;
    QObject::connect(target.get(), &TimerTarget::TimerProc, [&] { ++ticks; });
    target->BeginTimer(10);
    ASSERT_TRUE(WaitFor([&] { return ticks >= 1; }));
    const int32_t id = target->TimerID();
    target->EndTimer();
    EXPECT_EQ(target->TimerID(), 0);
    EXPECT_FALSE(target->IsBeginTimer());
    EXPECT_EQ(TimerUtil::FindTimerTarget(id), nullptr);

    const int ticksAtEnd = ticks;
    // Calling TimerCallback with the ended id stands for a late tick; since the lookup for that id
    // is already null, no TimerProc may follow.
    TimerUtil::TimerCallback(id);   // a tick of the ended timer still on its way
    Spin(60);
    EXPECT_EQ(ticks, ticksAtEnd);
}

TEST(TimerTargetTest, RunningTargetOutlivesItsOwnerUntilEndTimer)
{
    std::weak_ptr<TimerTarget> watch;
    int ticks = 0;
    int32_t id = 0;
    {
        auto target = TimerTarget::Create();
        QObject::connect(target.get(), &TimerTarget::TimerProc, [&] { ++ticks; });
        target->BeginTimer(10);
        id = target->TimerID();
        // Only a weak pointer leaves the scope, so the assertion after it shows the registry alone
        // keeps the running target alive.
        watch = target;
    }
    ASSERT_FALSE(watch.expired());
    ASSERT_TRUE(WaitFor([&] { return ticks >= 2; }));

    // The registry lookup is the only remaining way to reach the target; once EndTimer drops that
    // reference, the weak pointer expires.
    TimerUtil::FindTimerTarget(id)->EndTimer();
    EXPECT_TRUE(watch.expired());
}

TEST(TimerTargetTest, HandlerMayEndItsOwnTimer)
{
    std::weak_ptr<TimerTarget> watch;
    int ticks = 0;
    {
        auto target = TimerTarget::Create();
        TimerTarget* raw = target.get();
        // The lambda captures the raw pointer, not the shared one, so it does not keep the target
        // alive; ending inside the handler must leave exactly one tick.
        QObject::connect(raw, &TimerTarget::TimerProc, [&ticks, raw] {
            ++ticks;
            raw->EndTimer();
        });
        target->BeginTimer(10);
        watch = target;
    }
    ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));
    Spin(40);
    EXPECT_EQ(ticks, 1);
}

TEST(TimerTargetTest, SecondBeginKeepsTheFirstTimer)
{
    auto target = TimerTarget::Create();
    target->BeginTimer(50);
    const int32_t id = target->TimerID();
    // A second BeginTimer while running is ignored, so the id and the interval of 50 from the
    // first call stay.
    target->BeginTimer(10);
    EXPECT_EQ(target->TimerID(), id);
    EXPECT_EQ(target->Interval(), 50);
    target->EndTimer();
    EXPECT_EQ(TimerUtil::FindTimerTarget(id), nullptr);
}

TEST(TimerTargetTest, StoppedTargetsDestroyQuietlyButCannotBeEnded)
{
    {
        // Destroying a target that was never started must not throw.
        auto neverStarted = TimerTarget::Create();
    }
    auto ended = TimerTarget::Create();
    ended->BeginTimer(30);
    ended->EndTimer();
    try {
        ended->EndTimer();
        FAIL() << "ending a stopped timer has no registry entry to remove";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), platform::ErrorNumber::InvalidCall);
    }
    // An id that was never registered looks up as null.
    EXPECT_EQ(TimerUtil::FindTimerTarget(12345), nullptr);
}
