#include "larkspan/messages/MessageBufferPool.h"

#include "brindle/codec/Queue.h"

namespace larkspan {

namespace {

brindle::Queue& Pool()
{
    // Created by the first take and kept until the process ends.
    static brindle::Queue pool;
    return pool;
}

} // namespace

std::shared_ptr<brindle::FixByteArray> MessageBufferPool::TakeFixByteArray()
{
    brindle::Queue& pool = Pool();
    if (pool.Count() <= 0)
        return std::make_shared<brindle::FixByteArray>();
    std::shared_ptr<brindle::FixByteArray> buffer = pool.Dequeue();
    buffer->Clear();
    return buffer;
}

void MessageBufferPool::ReturnFixByteArray(std::shared_ptr<brindle::FixByteArray> buffer)
{
    if (buffer)
        Pool().Enqueue(std::move(buffer));
}

int32_t MessageBufferPool::IdleCount()
{
    return Pool().Count();
}

} // namespace larkspan
