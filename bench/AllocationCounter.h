#pragma once

#include <cstdint>

// Counts every heap allocation of the process: the benchmarks linked with AllocationCounter.cpp replace
// malloc, realloc and calloc (Qt's containers use them, not operator new) with counting forwarders.
class AllocationCounter {
public:
    static uint64_t Count() noexcept;
    // Allocations of 1 MiB or more: the receive path must make none per message.
    static uint64_t BigCount() noexcept;
    // Bytes asked for by all allocations so far.
    static uint64_t Bytes() noexcept;
};
