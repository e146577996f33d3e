/*
 * Checks Queue of shared FixByteArray pointers: items come out in insertion order as the very same
 * pointers, Peek leaves the count alone, Clear releases every held reference, and Peek or Dequeue
 * on an empty queue throws InvalidCall.
 */
#include "brindle/codec/Queue.h"

#include "brindle/codec/FixByteArray.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using brindle::FixByteArray;
using brindle::Queue;
using codectest::ErrorOf;

TEST(Queue, FirstInFirstOutWithoutCopies)
{
    auto a = std::make_shared<FixByteArray>();
    auto b = std::make_shared<FixByteArray>();
    auto c = std::make_shared<FixByteArray>();
    Queue queue;
    queue.Enqueue(a);
    queue.Enqueue(b);
    queue.Enqueue(c);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Peek(), a);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Dequeue(), a);
    EXPECT_EQ(queue.Dequeue(), b);
    // Re-enqueuing a dequeued pointer puts it behind c, so order follows when an item was
    // enqueued, not which object it is.
    queue.Enqueue(a);
    EXPECT_EQ(queue.Dequeue(), c);
    EXPECT_EQ(queue.Dequeue(), a);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(Queue, ClearDropsEveryReference)
{
    auto a = std::make_shared<FixByteArray>();
    Queue queue;
    queue.Enqueue(a);
    queue.Enqueue(a);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    // Both enqueued copies are released, so only the test's own a still holds the object.
    EXPECT_EQ(a.use_count(), 1);
}

TEST(Queue, EmptyQueueHasNoHead)
{
    Queue queue;
    EXPECT_EQ(ErrorOf([&] { queue.Dequeue(); }), platform::ErrorNumber::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { queue.Peek(); }), platform::ErrorNumber::InvalidCall);
    queue.Enqueue(std::make_shared<FixByteArray>());
    queue.Dequeue();
    EXPECT_EQ(ErrorOf([&] { queue.Dequeue(); }), platform::ErrorNumber::InvalidCall);
}
