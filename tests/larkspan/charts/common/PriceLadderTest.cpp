#include "larkspan/charts/common/PriceLadder.h"

#include "tests/larkspan/charts/common/RecordingPicture.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(PriceLadderTest, StepIsTheFirstUnderWhichTheRangeSpansFewerThanTwentyGridLines)
{
    struct Case {
        const PriceLadder& ladder;
        int64_t unit, low, high;
        int64_t step;
        qsizetype count;
        int64_t first, last;
    };
    const PriceLadder& longList = PriceLadder::Long();
    const PriceLadder& shortList = PriceLadder::Short();
    const Case cases[] = {
        {longList, 100, 1000, 3000, 5, 5, 1000, 3000},      // class "2": 2000 / 100 = 20 is not below 20
        {longList, 100, 1050, 1950, 1, 9, 1100, 1900},
        {longList, 1, 0, 25000, 5000, 6, 0, 25000},         // FX intraday: FX units on the long list
        {shortList, 1, 0, 25000, 1000, 26, 0, 25000},       // FX "6" on the short list: the fallback
        {shortList, 1, 0, 9999, 500, 20, 0, 9500},
        {longList, 10, -1234, 55, 10, 13, -1200, 0},        // multiples across zero
        {longList, 100, 10000000, 100, 1, 0, 0, 0},         // no range yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ladder.StepOf(c.unit, c.high - c.low), c.step) << c.unit << " " << c.high - c.low;
        const QList<int64_t> prices = c.ladder.Prices(c.unit, c.low, c.high);
        ASSERT_EQ(prices.size(), c.count) << c.low << ".." << c.high;
        if (c.count) {
            EXPECT_EQ(prices.first(), c.first);
            EXPECT_EQ(prices.last(), c.last);
        }
    }
    EXPECT_TRUE(longList.Prices(0, 0, 100).isEmpty()) << "a unit of 0 must not loop for ever";
}

// Once the list runs out, the fallback grows by whole multiples until its rows lie a text height apart on
// the ladder's pixels; a step of the list, a range upside down or none at all stay as they were.
TEST(PriceLadderTest, PastTheListRowsStayATextHeightApart)
{
    struct Case {
        const PriceLadder& ladder;
        int64_t unit, low, high, rows;
        int64_t stride;
    };
    const PriceLadder& longList = PriceLadder::Long();
    const PriceLadder& shortList = PriceLadder::Short();
    const Case cases[] = {
        {longList, 1, INT32_MIN, INT32_MAX, 400, 128850000},  // 12 × (2^32 - 1) / (10000 × 400), rounded up
        {longList, 100, 1000, 3000, 400, 500},                // a step of the list, whatever the height
        {longList, 100, 1000, 3000, 10, 500},
        {shortList, 1, 0, 25000, 400, 1000},                  // 25 rows of 16 pixels
        {shortList, 1, 0, 25000, 200, 2000},                  // of 8: every other one
        {shortList, 1, 0, 25000, 0, 300000},                  // no height: one row at most
        {longList, 1, 3000, 1000, 400, 1},
        {longList, 1, 2000, 2000, 400, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ladder.StrideOf(c.unit, c.low, c.high, c.rows, 12), c.stride)
            << c.low << ".." << c.high << " on " << c.rows;
    }
}

// The full int32 span on a 400-pixel ladder of 12-pixel texts: at most a row per text height, from both
// sides of zero, and at once.
TEST(PriceLadderTest, PaintOfTheWidestSpanIsBoundedByItsPixels)
{
    PriceLadder::Frame frame{0, 50, 500, 10, 410, 16, 404};
    const double scale = 400.0 / (double(INT32_MAX) - INT32_MIN);
    const auto rowOf = [&](int64_t price) { return int32_t(410 - (double(price) - INT32_MIN) * scale); };
    const auto textOf = [](int64_t price) { return QString::number(price); };
    for (const PriceLadder* ladder : {&PriceLadder::Long(), &PriceLadder::Short()}) {
        test::RecordingPicture picture(600, 420);
        ladder->Paint(picture, frame, 1, INT32_MIN, INT32_MAX, rowOf, textOf);
        const QStringList lines = picture.Ops("line");
        EXPECT_GE(lines.size(), 2 + 20);
        EXPECT_LE(lines.size(), 2 + 400 / 12 + 1);
        EXPECT_EQ(picture.Ops("text \\d+,\\d+ \"0\" ").size(), 1) << "zero is a row";
    }
}

// Rows 1 pixel a price unit from 300 at price 0; texts 12 pixels high, so grid rows 10 apart overlap.
TEST(PriceLadderTest, OverlapTestSkipsTextsButKeepsTheirLines)
{
    PriceLadder::Frame frame{0, 50, 500, 200, 300, 206, 294};
    const auto rowOf = [](int64_t price) { return int32_t(300 - price); };
    const auto textOf = [](int64_t price) { return QString::number(price); };
    for (const bool avoid : {true, false}) {
        PriceLadder ladder = PriceLadder::Long();
        ladder.AvoidOverlap = avoid;
        test::RecordingPicture picture(600, 400);
        ladder.Paint(picture, frame, 10, 0, 100, rowOf, textOf);
        // Grid rows 10 to 90 in the band, then both ends.
        EXPECT_EQ(picture.Ops("line").size(), 9 + 2) << avoid;
        EXPECT_EQ(picture.Ops("text").size(), (avoid ? 5 : 9) + 2) << avoid;
        EXPECT_EQ(picture.Ops("text").last(), QStringLiteral("text 0,294 \"0\" 000000"));
    }
    test::RecordingPicture same(600, 400);
    PriceLadder::Long().Paint(same, frame, 10, 0, 100, rowOf, [](int64_t) { return QStringLiteral("x"); });
    EXPECT_EQ(same.Ops("line").size(), 9) << "ends whose texts are equal are not drawn";
}

// The daily-bar kinds draw their grid texts without the overlap test; clear of the ends, a grid row closer than
// a text height to an end whose text is drawn loses its text (10 and 90 here), never its line.
TEST(PriceLadderTest, ClearOfTheEndsGridTextsNearAnEndCaptionAreLeftOut)
{
    PriceLadder::Frame frame{0, 50, 500, 200, 300, 206, 294};
    const auto rowOf = [](int64_t price) { return int32_t(300 - price); };
    PriceLadder ladder = PriceLadder::Long();
    ladder.AvoidOverlap = false;
    ladder.ClearOfEnds = true;
    test::RecordingPicture picture(600, 400);
    ladder.Paint(picture, frame, 10, 0, 100, rowOf, [](int64_t price) { return QString::number(price); });
    EXPECT_EQ(picture.Ops("line").size(), 9 + 2);
    EXPECT_EQ(picture.Ops("text").size(), 7 + 2);
    EXPECT_TRUE(picture.Ops("text .*\"(10|90)\"").isEmpty());
    test::RecordingPicture same(600, 400);
    ladder.Paint(same, frame, 10, 0, 100, rowOf, [](int64_t) { return QStringLiteral("x"); });
    EXPECT_EQ(same.Ops("text").size(), 9) << "without end texts every grid text is drawn";
}

} // namespace
} // namespace larkspan
