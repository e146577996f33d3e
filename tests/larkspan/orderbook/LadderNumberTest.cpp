/*
 * Checks the LadderNumber helpers that turn prices into ladder text and read typed numbers back.
 * FormatNedanByTani gives a price at least its tick's decimals, and more only where the price
 * itself needs them. FormatNedanText does the same for text and hands back anything it cannot
 * read. Parse and Leading read numbers without the locale, and PositiveQuantity accepts only whole
 * quantities above zero.
 */
#include "larkspan/orderbook/LadderNumber.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(LadderNumber, PricesTakeTheDecimalsOfTheirTick)
{
    // Each case pairs a price and a tick text with the exact ladder text; 1005 at tick 0.5 gets
    // one decimal, 1005.0, while tick 1 gives 13260 none.
    struct Case {
        double price;
        QString tani;
        QString expected;
    };
    // A tick's trailing zero adds no decimal, so 0.4 at tick 0.50 shows one decimal as at 0.5, and
    // 1.00001 keeps its fifth decimal though tick 0.0005 has four.
    const Case cases[] = {
        {1005, u"0.5"_s, u"1005.0"_s},      {995.5, u"0.5"_s, u"995.5"_s},     {13260, u"1"_s, u"13260"_s},
        {1.25, u"0.1"_s, u"1.25"_s},        {1.2, u"0.1"_s, u"1.2"_s},         {0.5, u"0.01"_s, u"0.50"_s},
        {1.23456, u"0.0001"_s, u"1.23456"_s}, {1.00001, u"0.0005"_s, u"1.00001"_s}, {12.0, u"0.005"_s, u"12.000"_s},
        {1234567.5, u"5"_s, u"1234567.5"_s}, {0.4, u"0.50"_s, u"0.4"_s},     {-2.5, u"0.5"_s, u"-2.5"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderNumber::FormatNedanByTani(c.price, c.tani), c.expected) << c.price << " " << c.tani.toStdString();
    EXPECT_EQ(LadderNumber::FormatNedanText(u"1250"_s, u"0.5"_s), u"1250.0"_s);
    EXPECT_EQ(LadderNumber::FormatNedanText(QString(), u"0.5"_s), QString()) << "a missing level stays empty";
    // Text that is not a number comes back unchanged rather than as 0.
    EXPECT_EQ(LadderNumber::FormatNedanText(u"abc"_s, u"1"_s), u"abc"_s);
}

// A tick outside the format table, and a price the table's formats would round, show at least the tick's
// decimals and as many more as the price needs, so that no price is rounded to its neighbour's text; what
// whole ticks leave behind in binary is not shown.
TEST(LadderNumber, OtherTicksShowThePriceItself)
{
    struct Case {
        double price;
        QString tani;
        QString expected;
    };
    // 101.3 + 3 * 0.25 carries a binary residue yet prints 102.05, and -0.0 prints without a sign;
    // an empty or unreadable tick falls back to the price's own text, and a padded tick is
    // trimmed, so " 0.250 " gives two decimals.
    const Case cases[] = {
        {101.25, u"0.25"_s, u"101.25"_s},     {101.5, u"0.25"_s, u"101.50"_s},      {101, u"0.25"_s, u"101.00"_s},
        {100.75, u"0.25"_s, u"100.75"_s},     {101.3 + 3 * 0.25, u"0.25"_s, u"102.05"_s},
        {102.5, u"2.5"_s, u"102.5"_s},        {100, u"2.5"_s, u"100.0"_s},          {1.10025, u"0.00025"_s, u"1.10025"_s},
        {13250.5, u"1"_s, u"13250.5"_s},      {13250, u"10"_s, u"13250"_s},         {0.1 + 0.2, u""_s, u"0.3"_s},
        {-0.0, u"0.25"_s, u"0.00"_s},         {2147483647.25, u"0.25"_s, u"2147483647.25"_s},
        {1.2, u" 0.250 "_s, u"1.20"_s},       {7, u"abc"_s, u"7"_s},
        {1000.123, u"0.5"_s, u"1000.123"_s},  {1.23456789, u"0.0001"_s, u"1.23456789"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderNumber::FormatNedanByTani(c.price, c.tani), c.expected) << c.price << " " << c.tani.toStdString();
    EXPECT_EQ(LadderNumber::FormatNedanText(u"101.5"_s, u"0.25"_s), u"101.50"_s) << "a level meets its row";
}

TEST(LadderNumber, NumbersAreReadWithoutTheLocaleAndWithoutGuessing)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    // Only plain ASCII decimals pass: grouping commas, exponents, fullwidth digits, doubled signs
    // and blank text give no value, while surrounding spaces and one leading sign are accepted.
    const Case cases[] = {
        {u"1250"_s, 1250}, {u" 1250.5 "_s, 1250.5}, {u"+3"_s, 3},     {u"-2"_s, -2},  {u""_s, std::nullopt},
        {u" "_s, std::nullopt}, {u"12a"_s, std::nullopt}, {u"1,250"_s, std::nullopt}, {u"1e3"_s, std::nullopt},
        {u"１２"_s, std::nullopt}, {u"--1"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderNumber::Parse(c.text), c.value) << c.text.toStdString();
    // Leading reads the digits at the front and falls back to 0 when there are none.
    EXPECT_EQ(LadderNumber::Leading(u"12abc"_s), 12);
    EXPECT_EQ(LadderNumber::Leading(u"abc"_s), 0);
    EXPECT_EQ(LadderNumber::Shortest(1234567.5), u"1234567.5"_s);
    EXPECT_EQ(LadderNumber::Shortest(0.5), u"0.5"_s);
    EXPECT_EQ(LadderNumber::Shortest(-0.0), u"0"_s);
}

TEST(LadderNumber, OnlyWholePositiveQuantitiesAreQuantities)
{
    struct Case {
        QString text;
        std::optional<int32_t> quantity;
    };
    // Unlike Parse, a leading plus sign is refused here, as are zero, fractions, fullwidth digits
    // and a value too big for int32_t.
    const Case cases[] = {
        {u"3"_s, 3},           {u" 12 "_s, 12},        {u"0"_s, std::nullopt},  {u"-1"_s, std::nullopt},
        {u"1.5"_s, std::nullopt}, {u"abc"_s, std::nullopt}, {u""_s, std::nullopt}, {u"99999999999"_s, std::nullopt},
        {u"+2"_s, std::nullopt}, {u"００１"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderNumber::PositiveQuantity(c.text), c.quantity) << c.text.toStdString();
}

} // namespace
} // namespace larkspan
