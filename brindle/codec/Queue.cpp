/*
 * Holds buffer references in a deque in arrival order: Enqueue adds at the back, while Dequeue and
 * Peek work at the front. Only the shared pointers move, never the buffers themselves.
 */
#include "brindle/codec/Queue.h"

#include "brindle/codec/FixByteArray.h"
#include "platform/core/NumberedError.h"

#include <utility>

namespace brindle {

void Queue::Clear() noexcept
{
    items_.clear();
}

int32_t Queue::Count() const noexcept
{
    return static_cast<int32_t>(items_.size());
}

void Queue::Enqueue(std::shared_ptr<FixByteArray> value)
{
    items_.push_back(std::move(value));
}

std::shared_ptr<FixByteArray> Queue::Dequeue()
{
    if (items_.empty())
        throw platform::NumberedError::InvalidCall(QStringLiteral("Brindle"));
    // The head is moved out before pop_front, so the caller takes over the queue's reference
    // without an extra count increment.
    std::shared_ptr<FixByteArray> head = std::move(items_.front());
    items_.pop_front();
    return head;
}

std::shared_ptr<FixByteArray> Queue::Peek() const
{
    if (items_.empty())
        throw platform::NumberedError::InvalidCall(QStringLiteral("Brindle"));
    return items_.front();
}

} // namespace brindle
