#pragma once

#include <cstdint>

// Counts every heap allocation of the process: the benchmarks linked with AllocationCounter.cpp replace
// malloc, realloc and calloc (Qt's containers use them; the library's operator new calls malloc, the C
// library's reallocarray realloc) and the aligned ones, aligned_alloc, posix_memalign, memalign, valloc
// and pvalloc (the aligned operator new calls aligned_alloc), with counting forwarders. A benchmark that prints an allocation figure
// reads it here, so that none counts only part of them.
class AllocationCounter {
public:
    static uint64_t Count() noexcept;
    // Allocations of 1 MiB or more: the receive path must make none per message.
    static uint64_t BigCount() noexcept;
    // Bytes asked for by all allocations so far.
    static uint64_t Bytes() noexcept;
};
