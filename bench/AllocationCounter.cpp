/*
 * Replaces the C library's allocation entry points with forwarders that record each request in
 * three process-wide atomic counters and then hand it to the matching __libc_ function; the
 * AllocationCounter getters read those totals.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bigAllocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void Count(size_t size) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    // 1 << 20 is 1,048,576 bytes: a request of exactly that size counts as big, and one byte less
    // does not.
    if (size >= (size_t(1) << 20))
        bigAllocations.fetch_add(1, std::memory_order_relaxed);
}

bool IsPowerOfTwo(size_t value) noexcept
{
    // Clearing the lowest set bit leaves zero only for a single-bit value: 64 & 63 is 0, while 48
    // & 47 is 32. Zero is tested first, since 0 & (0 - 1) is also 0.
    return value != 0 && (value & (value - 1)) == 0;
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);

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
// This C library's aligned_alloc is its memalign.
void* aligned_alloc(size_t alignment, size_t size)
{
    Count(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, size_t alignment, size_t size)
{
    // A rejected alignment returns EINVAL without being counted; with 8-byte pointers, 16 passes
    // while 4 and 24 fail.
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0)
        return EINVAL;
    Count(size);
    void* memory = __libc_memalign(alignment, size);
    if (!memory)
        return ENOMEM;
    *block = memory;
    return 0;
}
void* memalign(size_t alignment, size_t size)
{
    Count(size);
    return __libc_memalign(alignment, size);
}
void* valloc(size_t size)
{
    Count(size);
    return __libc_valloc(size);
}
void* pvalloc(size_t size)
{
    Count(size);
    return __libc_pvalloc(size);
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
