#include "larkspan/charts/common/SlotTable.h"

#include "platform/core/NumberedError.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// A table of slots 0 to 10; every slot holds the index of the newest record at or before it.
TEST(SlotTableTest, PushesFillGapsAndTheTailFromWhereTheLastOneEnded)
{
    SlotTable table;
    table.Reset(10);
    ASSERT_EQ(table.Size(), 11);
    table.Begin(-1, 0);
    table.Add(2, 0);
    table.Add(5, 1);
    table.End();
    const int32_t first[] = {-1, -1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    for (int32_t slot = 0; slot < 11; ++slot)
        EXPECT_EQ(table.At(slot), first[slot]) << slot;

    // The next push starts after the newest record (index 1 at slot 5) and overwrites the old tail.
    table.Begin(1, 6);
    table.Add(8, 2);
    table.End();
    const int32_t second[] = {-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int32_t slot = 0; slot < 11; ++slot)
        EXPECT_EQ(table.At(slot), second[slot]) << slot;
}

TEST(SlotTableTest, ReadsAndWritesOutsideTheTableRaise)
{
    SlotTable table;
    table.Reset(10);
    const int32_t outside[] = {-1, 11, 1000};
    for (const int32_t slot : outside) {
        try {
            (void)table.At(slot);
            ADD_FAILURE() << slot;
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), platform::ErrorNumber::IndexOutOfRange) << slot;
        }
    }
    table.Begin(-1, 0);
    EXPECT_THROW(table.Add(12, 0), platform::NumberedError) << "a time beyond the last slot";
    table.Add(10, 0);
    EXPECT_NO_THROW(table.End());
    EXPECT_EQ(table.At(10), 0);
}

} // namespace
} // namespace larkspan
