#include "brindle/subclass/WindowMessageNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using brindle::WindowMessageNames;

struct NameCase {
    int32_t uMsg;
    const char* expected;
};

// First and last rows, the names chosen where two share a number, the marker rows at both ends of each
// range, the messages the order books read, and numbers just beside rows.
TEST(WindowMessageNamesTest, NamesKnownNumbers)
{
    const NameCase cases[] = {
        {0, "WM_NULL"},
        {1, "WM_CREATE"},
        {15, "WM_PAINT"},
        {255, "WM_INPUT"},
        {256, "WM_KEYFIRST"},
        {257, "WM_KEYUP"},
        {512, "WM_MOUSEFIRST"},
        {519, "WM_MBUTTONDOWN"},
        {522, "WM_MOUSEWHEEL"},
        {525, "WM_XBUTTONDBLCLK"},
        {689, "WM_WTSSESSION_CHANGE"},
        {704, "WM_TABLET_FIRST"},
        {735, "WM_TABLET_LAST"},
        {794, "WM_THEMECHANGED"},
        {856, "WM_HANDHELDFIRST"},
        {863, "WM_HANDHELDLAST"},
        {864, "WM_AFXFIRST"},
        {895, "WM_AFXLAST"},
        {896, "WM_PENWINFIRST"},
        {911, "WM_PENWINLAST"},
        {1024, "WM_USER"},
        {32768, "WM_APP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowMessageNames::Describe(c.uMsg), QString::fromLatin1(c.expected)) << c.uMsg;
}

// Gaps between rows, numbers inside marked ranges and beyond the table, negatives and the extremes.
TEST(WindowMessageNamesTest, UnknownNumbersGiveSignedDecimal)
{
    const NameCase cases[] = {
        {4, "UNKNOWN uMsg = 4"},
        {526, "UNKNOWN uMsg = 526"},
        {705, "UNKNOWN uMsg = 705"},
        {734, "UNKNOWN uMsg = 734"},
        {900, "UNKNOWN uMsg = 900"},
        {1025, "UNKNOWN uMsg = 1025"},
        {32767, "UNKNOWN uMsg = 32767"},
        {32769, "UNKNOWN uMsg = 32769"},
        {-1, "UNKNOWN uMsg = -1"},
        {std::numeric_limits<int32_t>::min(), "UNKNOWN uMsg = -2147483648"},
        {std::numeric_limits<int32_t>::max(), "UNKNOWN uMsg = 2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowMessageNames::Describe(c.uMsg), QString::fromLatin1(c.expected)) << c.uMsg;
}

// The table holds 214 distinct names over 0..32768; a wrong or duplicated number shows up as a missing or
// repeated name here.
TEST(WindowMessageNamesTest, HoldsTwoHundredFourteenDistinctNames)
{
    std::set<QString> names;
    int rows = 0;
    for (int32_t uMsg = -1; uMsg <= 32769; ++uMsg) {
        const QString name = WindowMessageNames::Describe(uMsg);
        if (name.startsWith(QLatin1String("UNKNOWN")))
            continue;
        ++rows;
        EXPECT_TRUE(name.startsWith(QLatin1String("WM_"))) << uMsg;
        names.insert(name);
    }
    EXPECT_EQ(rows, 214);
    EXPECT_EQ(names.size(), 214u);
}

} // namespace
