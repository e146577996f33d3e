#include "larkspan/charts/common/ColumnValues.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// A picture 10 pixels wide: columns 0 to 10. One value over columns 2 to 4, another at column 7.
TEST(ColumnValuesTest, AColumnAnswersItsValueOrTheNearestOneLeftOfIt)
{
    ColumnValues columns;
    columns.Reset(10);
    const auto first = std::make_shared<Value>();
    const auto second = std::make_shared<Value>();
    columns.Record(2, 4, first);
    columns.Record(7, 7, second);
    const struct {
        int32_t X;
        Value* Expected;
    } cases[] = {{-1, nullptr}, {0, nullptr},      {1, nullptr},      {2, first.get()}, {4, first.get()},
                 {6, first.get()}, {7, second.get()}, {10, second.get()}, {11, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(columns.At(c.X).get(), c.Expected) << c.X;

    columns.Reset(10);
    EXPECT_EQ(columns.At(7), nullptr) << "a new frame forgets what was drawn";
}

// A body wider than the picture, or partly left of it, records only the columns inside.
TEST(ColumnValuesTest, ColumnsOutsideThePictureAreLeftOut)
{
    ColumnValues columns;
    columns.Reset(5);
    const auto wide = std::make_shared<Value>();
    columns.Record(-3, 20, wide);
    EXPECT_EQ(columns.At(0), wide);
    EXPECT_EQ(columns.At(5), wide);
    EXPECT_EQ(columns.At(6), nullptr);

    ColumnValues empty;
    empty.Reset(-4);  // a picture not laid out yet: one column
    empty.Record(3, 3, wide);
    EXPECT_EQ(empty.At(0), nullptr);
}

} // namespace
} // namespace larkspan
