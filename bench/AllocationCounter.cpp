#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bigAllocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void Count(size_t size) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (size >= (size_t(1) << 20))
        bigAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);

void* malloc(size_t size)
{
    Count(size);
    return __libc_malloc(size);
}
void* realloc(void* block, size_t size)
{
    Count(size);
    return __libc_realloc(block, size);
}
void* calloc(size_t count, size_t size)
{
    Count(count * size);
    return __libc_calloc(count, size);
}
}

uint64_t AllocationCounter::Count() noexcept
{
    return allocations.load(std::memory_order_relaxed);
}

uint64_t AllocationCounter::BigCount() noexcept
{
    return bigAllocations.load(std::memory_order_relaxed);
}

uint64_t AllocationCounter::Bytes() noexcept
{
    return allocatedBytes.load(std::memory_order_relaxed);
}
