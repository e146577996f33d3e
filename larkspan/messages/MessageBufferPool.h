#pragma once

#include "brindle/codec/FixByteArray.h"

#include <cstdint>
#include <memory>

namespace larkspan {

// The process-wide pool of idle message buffers. Building or reading a message borrows one buffer for
// the length of the call, so no 1 MiB store is allocated per message once the pool holds a buffer per
// nesting level. The queue is first-in first-out and only grows.
class MessageBufferPool {
public:
    // A cleared buffer (Offset 0, CurSize 0): the one given back earliest, or a new one when none is idle.
    static std::shared_ptr<brindle::FixByteArray> TakeFixByteArray();
    // Gives a buffer back unchanged; callers give back only buffers they took.
    static void ReturnFixByteArray(std::shared_ptr<brindle::FixByteArray> buffer);
    // Number of idle buffers.
    static int32_t IdleCount();

    // Borrows a buffer for one scope and gives it back when the scope ends, also when an error leaves it:
    // a message that fails to read must not cost the next message a fresh 1 MiB store.
    class Lease {
    public:
        Lease() : buffer_(TakeFixByteArray()) {}
        ~Lease() { ReturnFixByteArray(std::move(buffer_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        brindle::FixByteArray& operator*() const noexcept { return *buffer_; }
        brindle::FixByteArray* operator->() const noexcept { return buffer_.get(); }

    private:
        std::shared_ptr<brindle::FixByteArray> buffer_;
    };
};

} // namespace larkspan
