/*
 * Tests the static text helpers of BoardCell: how a price change gets its sign and how a zero is
 * blanked, how a month header is made, how decimals and scaled currency are written in their
 * shortest form, and which colour a recently changed cell is drawn in.
 */
#include "larkspan/boards/BoardCell.h"

#include <gtest/gtest.h>
#include <limits>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(BoardCell, ShowsZeroAsEmptyAndSignsARise)
{
    struct Case {
        QString change;
        QString signedChange;
        QString shown;
    };
    // The sign is added by looking at the text, but blanking looks at the value: "0.00" gets a
    // plus yet shows empty, "0" gets no sign, and empty input stays empty throughout.
    const Case cases[] = {
        {u"5"_s, u"+5"_s, u"+5"_s},
        {u"0.5"_s, u"+0.5"_s, u"+0.5"_s},
        {u"-5"_s, u"-5"_s, u"-5"_s},
        {u"0"_s, u"0"_s, u""_s},
        {u"0.00"_s, u"+0.00"_s, u""_s},
        {u""_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardCell::SignedChange(c.change), c.signedChange) << c.change.toStdString();
        EXPECT_EQ(BoardCell::Text(BoardCell::SignedChange(c.change)), c.shown) << c.change.toStdString();
    }
    // Blanks around a zero are ignored, so "  0 " is blanked, while a string of blanks alone is
    // not taken as zero and is returned unchanged.
    EXPECT_EQ(BoardCell::Text(u"   "_s), u"   "_s) << "blanks alone are no number";
    EXPECT_EQ(BoardCell::Text(u"  0 "_s), u""_s);
    EXPECT_EQ(BoardCell::Text(u"10"_s), u"10"_s);
}

TEST(BoardCell, HeadsAMonthWithItsLastFourDigits)
{
    // The header is the last four digits split two and two, so "202503" gives "25/03"; an empty
    // month gives an empty header rather than a bare slash.
    EXPECT_EQ(BoardCell::MonthHeader(u"202503"_s), u"25/03"_s);
    EXPECT_EQ(BoardCell::MonthHeader(u"000000"_s), u"00/00"_s);
    EXPECT_EQ(BoardCell::MonthHeader(QString()), QString());
}

TEST(BoardCell, WritesNumbersInTheirShortestForm)
{
    // Unparsable text becomes "0", a leading sign and trailing junk are dropped (" +7x" gives
    // "7"), negative zero prints as "0", a 401-digit number overflows to "inf" or "-inf", and a
    // value too small to hold reads as "0".
    const struct {
        QString text, decimal;
    } decimals[] = {
        {u""_s, u"0"_s},          {u"abc"_s, u"0"_s},        {u"1.50"_s, u"1.5"_s},
        {u".5"_s, u"0.5"_s},      {u"-.5"_s, u"-0.5"_s},     {u"1.23456"_s, u"1.23456"_s},
        {u"12.666666666666666"_s, u"12.666666666666666"_s}, {u" +7x"_s, u"7"_s},
        {u"-0"_s, u"0"_s},        {u"1234567.5"_s, u"1234567.5"_s},
        {u"1"_s + QString(400, u'0'), u"inf"_s},             {u"-1"_s + QString(400, u'0'), u"-inf"_s},
        {u"0."_s + QString(400, u'0') + u"1"_s, u"0"_s},
    };
    for (const auto& c : decimals)
        EXPECT_EQ(BoardCell::DecimalText(c.text), c.decimal) << c.text.left(40).toStdString();

    // Currency is an integer in units of 1/10000: 35000 gives "3.5" and 1 gives "0.0001". Both
    // int64 limits print every digit, which a double could not hold exactly.
    const struct {
        int64_t currency;
        QString text;
    } currencies[] = {
        {0, u"0"_s},
        {35000, u"3.5"_s},
        {20000, u"2"_s},
        {1, u"0.0001"_s},
        {-12500, u"-1.25"_s},
        {std::numeric_limits<int64_t>::max(), u"922337203685477.5807"_s},
        {std::numeric_limits<int64_t>::min(), u"-922337203685477.5808"_s},
    };
    for (const auto& c : currencies)
        EXPECT_EQ(BoardCell::CurrencyText(c.currency), c.text) << c.currency;
}

TEST(BoardCell, DrawsAChangeRedForThreeSeconds)
{
    // A change exactly FreshFor old is still drawn red, one unit older falls back to the given
    // colour, and a stamp of 0 counts as no change at all.
    const int64_t now = 1'000'000'000'000LL;
    EXPECT_EQ(BoardCell::TextColor(now - BoardCell::FreshFor, now, BoardCell::Blue), BoardCell::Red);
    EXPECT_EQ(BoardCell::TextColor(now - BoardCell::FreshFor - 1, now, BoardCell::Blue), BoardCell::Blue);
    EXPECT_EQ(BoardCell::TextColor(0, now, BoardCell::Black), BoardCell::Black) << "no change seen yet";
}

} // namespace
} // namespace larkspan
