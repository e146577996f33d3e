/*
 * Checks that a DirectIndex built from a key list makes Find return each key's position in that
 * list, and the None sentinel for any other key. The table of cases covers an empty list, a single
 * key, extreme integers, a typical list and a run of colliding keys. Further tests use pointers as
 * keys, show that Build replaces whatever an earlier list held, and show that a repeated key keeps
 * its first position.
 */
#include "platform/core/DirectIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using platform::DirectIndex;

namespace {

// Find returns this sentinel for a key that is absent, so every miss is compared against it.
constexpr size_t None = DirectIndex<int32_t>::None;

// Lists of message kinds as the tables hold them, and lists whose keys all share the slot bits, so every
// key after the first must be probed past the others.
TEST(DirectIndexTest, EveryListedKeyFindsItsPositionAndOthersFindNone)
{
    // Keys step by 1 << 20 = 1048576, from 0 up to 39 << 20 = 40894464, all inside int32_t.
    std::vector<int32_t> colliding;
    for (int32_t k = 0; k < 40; ++k)
        colliding.push_back(k << 20);
    const struct Case {
        const char* name;
        std::vector<int32_t> keys;
        std::vector<int32_t> absent;
    } cases[] = {
        {"empty", {}, {0, 1, -1}},
        {"one", {0x20405}, {0, 0x20404, 0x20406}},
        {"zero and negatives", {0, -1, INT32_MIN, INT32_MAX}, {1, -2, INT32_MIN + 1}},
        {"kinds", {0x11000, 0x11001, 0x20101, 0x20405, 0x21005, 0x30201, 0x40101}, {0x11002, 0x20100, 0}},
        {"colliding", colliding, {1 << 19, 40 << 20, -(1 << 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor builds from c.keys, so position i is the key's index in that vector.
        const DirectIndex<int32_t> index(c.keys);
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(index.Find(c.keys[i]), i) << c.keys[i];
        for (int32_t key : c.absent)
            EXPECT_EQ(index.Find(key), None) << key;
    }
}

TEST(DirectIndexTest, PointersAreKeysAndARebuildForgetsTheOldList)
{
    std::array<int, 8> objects{};
    std::vector<const int*> first{&objects[0], &objects[1], &objects[2]};
    DirectIndex<const int*> index;
    EXPECT_EQ(index.Find(&objects[0]), None); // never built
    index.Build(first);
    EXPECT_EQ(index.Find(&objects[2]), 2u);
    EXPECT_EQ(index.Find(nullptr), None);

    // Only &objects[2] is in both lists, and it moves from position 2 to 5, so a stale entry would
    // give the wrong answer.
    std::vector<const int*> second{&objects[7], &objects[6], &objects[5], &objects[4], &objects[3], &objects[2]};
    index.Build(second);
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(index.Find(second[i]), i);
    EXPECT_EQ(index.Find(&objects[0]), None);
}

TEST(DirectIndexTest, AKeyListedTwiceKeepsItsFirstPosition)
{
    // 5 sits at positions 0 and 2; Find(5) must give 0.
    const std::vector<int32_t> keys{5, 9, 5};
    const DirectIndex<int32_t> index(keys);
    EXPECT_EQ(index.Find(5), 0u);
    EXPECT_EQ(index.Find(9), 1u);
}

} // namespace
