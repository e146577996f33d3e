#include "bench/AllocationCounter.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>

namespace {

// Where each allocation goes, so that the compiler cannot leave out an allocation and its release.
void* volatile sink = nullptr;

struct alignas(128) Aligned {
    char bytes[128];
};

// Every way the process asks for heap memory is counted once per allocation, with the bytes asked for: an
// allocation figure that left one out would read low.
TEST(AllocationCounter, CountsEveryWayOfAllocating)
{
    const struct {
        const char* how;
        std::function<void()> allocate;
        uint64_t count;
    } cases[] = {
        {"malloc", [] { sink = std::malloc(100); std::free(sink); }, 1},
        {"calloc", [] { sink = std::calloc(10, 10); std::free(sink); }, 1},
        {"malloc and realloc", [] { sink = std::malloc(1); sink = std::realloc(sink, 100); std::free(sink); }, 2},
        {"reallocarray", [] { sink = reallocarray(nullptr, 10, 10); std::free(sink); }, 1},
        {"operator new", [] { sink = new char[100]; delete[] static_cast<char*>(sink); }, 1},
        {"aligned operator new", [] { sink = new Aligned; delete static_cast<Aligned*>(sink); }, 1},
        {"aligned_alloc", [] { sink = std::aligned_alloc(64, 128); std::free(sink); }, 1},
        {"posix_memalign", [] { void* block = nullptr; (void)posix_memalign(&block, 64, 100); sink = block; std::free(sink); }, 1},
        {"memalign", [] { sink = memalign(64, 100); std::free(sink); }, 1},
        {"valloc", [] { sink = valloc(100); std::free(sink); }, 1},
        {"a Qt container", [] { QByteArray bytes(100, 'x'); sink = bytes.data(); }, 1},
    };
    for (const auto& c : cases) {
        const uint64_t count = AllocationCounter::Count(), bytes = AllocationCounter::Bytes();
        c.allocate();
        EXPECT_EQ(AllocationCounter::Count() - count, c.count) << c.how;
        EXPECT_GE(AllocationCounter::Bytes() - bytes, 100u) << c.how;
    }
}

// An alignment posix_memalign refuses is refused as before, and counted as nothing.
TEST(AllocationCounter, RefusedAlignmentsAllocateNothing)
{
    const uint64_t count = AllocationCounter::Count();
    int unchanged = 0;
    void* block = &unchanged;
    EXPECT_EQ(posix_memalign(&block, 24, 100), EINVAL);
    EXPECT_EQ(block, &unchanged) << "the pointer is left as it was";
    EXPECT_EQ(AllocationCounter::Count(), count);
}

} // namespace
