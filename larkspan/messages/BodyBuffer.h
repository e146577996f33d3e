#pragma once

#include "brindle/codec/FixByteArray.h"
#include "larkspan/messages/MessageBufferPool.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <utility>

namespace larkspan {

// The buffer a message reads its body through, borrowed from the pool and filled with the body only when
// a field first needs it: a body of texts alone, which Analize reads at its cursor, borrows none. A body
// larger than a buffer holds is put into one at once, so it fails as it always did. The buffer goes back
// to the pool when the read ends, also by an error.
class BodyBuffer {
public:
    explicit BodyBuffer(const QByteArray& body) : body_(body)
    {
        if (body.size() > brindle::FixByteArray::DefaultAllocSize)
            Filled();
    }
    ~BodyBuffer()
    {
        if (buffer_)
            MessageBufferPool::ReturnFixByteArray(std::move(buffer_));
    }
    BodyBuffer(const BodyBuffer&) = delete;
    BodyBuffer& operator=(const BodyBuffer&) = delete;

    // The buffer holding the body, set to read at offset.
    brindle::FixByteArray& At(int32_t offset)
    {
        brindle::FixByteArray& buffer = Filled();
        buffer.SetOffset(offset);
        return buffer;
    }

private:
    brindle::FixByteArray& Filled()
    {
        if (!buffer_) {
            buffer_ = MessageBufferPool::TakeFixByteArray();
            buffer_->Union(body_);
        }
        return *buffer_;
    }

    const QByteArray& body_;
    std::shared_ptr<brindle::FixByteArray> buffer_;
};

} // namespace larkspan
