/*
 * Checks the shared pool of brindle::FixByteArray buffers: the order in which returned buffers are
 * handed out again, that a buffer comes back emptied, and that a MessageBufferPool::Lease returns
 * its buffer when an exception leaves its scope.
 */
#include "larkspan/messages/MessageBufferPool.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(MessageBufferPoolTest, NestedTakesGetDistinctBuffersAndReturnsComeBackFirstInFirstOut)
{
    // Drain whatever other tests left idle so that the order below is this test's own.
    std::vector<std::shared_ptr<brindle::FixByteArray>> drained;
    // Emptying the idle list first means the takes below meet only this test's buffers; the
    // drained ones go back at the end so later tests find the pool as it was.
    while (MessageBufferPool::IdleCount() > 0)
        drained.push_back(MessageBufferPool::TakeFixByteArray());

    auto outer = MessageBufferPool::TakeFixByteArray();
    auto inner = MessageBufferPool::TakeFixByteArray();
    ASSERT_NE(outer, inner);
    MessageBufferPool::ReturnFixByteArray(inner);
    MessageBufferPool::ReturnFixByteArray(outer);

    // inner went back first, so it is taken first.
    EXPECT_EQ(MessageBufferPool::TakeFixByteArray(), inner);
    EXPECT_EQ(MessageBufferPool::TakeFixByteArray(), outer);

    for (auto& buffer : drained)
        MessageBufferPool::ReturnFixByteArray(std::move(buffer));
}

TEST(MessageBufferPoolTest, ATakenBufferIsClearedButItsStoreIsReused)
{
    auto buffer = MessageBufferPool::TakeFixByteArray();
    buffer->AppendLong(42);
    buffer->ReadByte();
    MessageBufferPool::ReturnFixByteArray(buffer);

    std::vector<std::shared_ptr<brindle::FixByteArray>> taken;
    std::shared_ptr<brindle::FixByteArray> again;
    do {
        again = MessageBufferPool::TakeFixByteArray();
        taken.push_back(again);
    } while (again != buffer);
    EXPECT_EQ(again->CurSize(), 0);
    EXPECT_EQ(again->Offset(), 0);
    for (auto& b : taken)
        MessageBufferPool::ReturnFixByteArray(std::move(b));
}

TEST(MessageBufferPoolTest, ALeaseGivesItsBufferBackWhenAnErrorLeavesTheScope)
{
    const int32_t before = MessageBufferPool::IdleCount();
    try {
        MessageBufferPool::Lease lease;
        // With no idle buffer to begin with, the count stays at zero rather than going negative.
        EXPECT_EQ(MessageBufferPool::IdleCount(), std::max(before - 1, 0));
        lease->ReadLong(); // nothing written: error 9
    } catch (...) {
    }
    // The buffer is back although ReadLong threw; if the pool started empty the lease's buffer now
    // sits idle, hence at least one.
    EXPECT_EQ(MessageBufferPool::IdleCount(), std::max(before, 1));
}

} // namespace
} // namespace larkspan
