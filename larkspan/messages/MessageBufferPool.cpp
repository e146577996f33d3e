#include "larkspan/messages/MessageBufferPool.h"

#include <QList>

namespace larkspan {

namespace {

using Idle = QList<std::shared_ptr<brindle::FixByteArray>>;

Idle& Pool()
{
    // Created by the first take and kept until the process ends. A QList reuses the room that takes free
    // at its front, so taking and giving back allocates nothing once the pool has its buffers.
    static Idle pool;
    return pool;
}

} // namespace

std::shared_ptr<brindle::FixByteArray> MessageBufferPool::TakeFixByteArray()
{
    Idle& pool = Pool();
    if (pool.isEmpty())
        return std::make_shared<brindle::FixByteArray>();
    std::shared_ptr<brindle::FixByteArray> buffer = pool.takeFirst();
    buffer->Clear();
    return buffer;
}

void MessageBufferPool::ReturnFixByteArray(std::shared_ptr<brindle::FixByteArray> buffer)
{
    if (buffer)
        Pool().append(std::move(buffer));
}

int32_t MessageBufferPool::IdleCount()
{
    return static_cast<int32_t>(Pool().size());
}

} // namespace larkspan
