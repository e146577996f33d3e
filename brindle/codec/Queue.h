#pragma once

#include "brindle/BrindleExport.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace brindle {

class FixByteArray;

// First-in first-out queue of buffer references; the buffers themselves are never copied.
class BRINDLE_EXPORT Queue {
public:
    void Clear() noexcept;
    int32_t Count() const noexcept;
    void Enqueue(std::shared_ptr<FixByteArray> value);
    // Dequeue and Peek on an empty queue raise error 5, the collection's missing-item error.
    std::shared_ptr<FixByteArray> Dequeue();
    std::shared_ptr<FixByteArray> Peek() const;

private:
    std::deque<std::shared_ptr<FixByteArray>> items_;
};

} // namespace brindle
