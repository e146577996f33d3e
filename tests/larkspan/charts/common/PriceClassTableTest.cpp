/*
 * Checks the exchange and FX price-class tables. For a class code, Text turns an integer price
 * into its label, padded to a width or plain, and ClassOf gives the class's margin and grid unit.
 * Each test loops over a table of cases and names the code and price of any case that fails.
 */
#include "larkspan/charts/common/PriceClassTable.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using Padding = PriceClassTable::Padding;

TEST(PriceClassTableTest, TextsOfEveryClassInBothTables)
{
    struct Case {
        const PriceClassTable& table;
        const char* kbn;
        int64_t price;
        Padding padding;
        const char* text;
    };
    const PriceClassTable& ex = PriceClassTable::Exchange();
    const PriceClassTable& fx = PriceClassTable::Fx();
    // Per the cases, class 1 labels 12300 as 1230, class 3 shows one decimal, 4 two, FX 5 three
    // and FX 6 four. Padded labels are right-aligned in six characters. A code a table does not
    // hold, such as exchange 5 or 01, gets the whole-number form.
    const Case cases[] = {
        {ex, "1", 12300, Padding::Padded, "  1230"},
        {ex, "1", 123410, Padding::Padded, "      "},  // only round values are labelled
        {ex, "1", 123410, Padding::Plain, ""},
        {ex, "2", 123456, Padding::Padded, "  1235"},
        {ex, "3", 1235, Padding::Plain, "12.4"},
        {ex, "3", 12345, Padding::Plain, "123.5"},      // half away from zero, not to even
        {ex, "3", -1235, Padding::Plain, "-12.4"},
        {ex, "2", -49, Padding::Plain, "0"},            // no sign on a value rounded to zero
        {ex, "4", 5, Padding::Padded, "  0.05"},
        {ex, "4", 12345, Padding::Padded, "123.45"},
        {ex, "4", 1234567, Padding::Padded, "12345.67"}, // longer than the pad: kept whole
        {ex, "5", 12345, Padding::Plain, "123"},        // the exchange table shows "5" and "6" as other
        {ex, "01", 12345, Padding::Plain, "123"},       // whole-text comparison
        {fx, "5", 1234567, Padding::Plain, "1234.567"},
        {fx, "5", 5, Padding::Padded, " 0.005"},
        {fx, "6", 500, Padding::Plain, "0.0500"},
        {fx, "6", 1234567, Padding::Padded, "123.4567"},
        {fx, "3", 1235, Padding::Padded, "  12.4"},
        {fx, "9", 12345, Padding::Plain, "123"},
    };
    for (const Case& c : cases) {
        // The code and price are streamed on a mismatch, since the loop gives no other way to tell
        // which case failed.
        EXPECT_EQ(c.table.Text(QString::fromLatin1(c.kbn), c.price, c.padding), QString::fromLatin1(c.text))
            << c.kbn << " " << c.price;
    }
}

TEST(PriceClassTableTest, MarginsAndGridUnitsOfTheClasses)
{
    struct Case {
        const PriceClassTable& table;
        const char* kbn;
        int32_t margin, unit;
    };
    // Codes outside a table's own classes, exchange 5 and 6 or FX 7, give margin 100 and grid unit
    // 100.
    const Case cases[] = {
        {PriceClassTable::Exchange(), "1", 1000, 10}, {PriceClassTable::Exchange(), "4", 1, 1},
        {PriceClassTable::Exchange(), "5", 100, 100}, {PriceClassTable::Exchange(), "6", 100, 100},
        {PriceClassTable::Fx(), "1", 1000, 10},       {PriceClassTable::Fx(), "5", 1, 1},
        {PriceClassTable::Fx(), "6", 1, 1},           {PriceClassTable::Fx(), "7", 100, 100},
    };
    for (const Case& c : cases) {
        const auto& priceClass = c.table.ClassOf(QString::fromLatin1(c.kbn));
        EXPECT_EQ(priceClass.Margin, c.margin) << c.kbn;
        EXPECT_EQ(priceClass.GridUnit, c.unit) << c.kbn;
    }
}

} // namespace
} // namespace larkspan
