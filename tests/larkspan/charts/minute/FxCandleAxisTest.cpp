/*
 * Checks the FX CandleAxis, whose time texts and chosen slots count 5-minute slots from the FX day
 * start hour held in Common. It also covers price texts for classes 5 and 6 and how
 * CandleDrawMethod scales and draws its hour grid on this axis. The fixture sets the start hour to
 * 7 before each test and back to 0 after, so the shared setting does not leak into other tests.
 */
#include "larkspan/charts/minute/CandleAxis.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "larkspan/foundation/Common.h"
#include "tests/larkspan/charts/common/RecordingPicture.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::RecordingPicture;

// Builds the parameter context CandleDrawMethod reads; only the unit, the range and the price
// class vary between callers.
ChartDrawMethod::ParamContext Params(int unit, int range, const QString& nedanKbn)
{
    ChartDrawMethod::ParamContext context;
    const std::pair<const char*, QString> values[] = {
        {"UNIT", QString::number(unit)}, {"RANGE", QString::number(range)}, {"NEDANLINECOLOR", "&HFF0000"},
        {"DEKILINECOLOR", "&H009900"}, {"PENLINECOLOR", "&H0000FF"}, {"NEDANSHOW", "True"}, {"DEKISHOW", "False"},
        {"PENSHOW", "True"}, {"NEDANLINEWIDTH", "1"}, {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"},
        {"NEDANKBN", nedanKbn}};
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), value);
    return context;
}

class FxCandleAxisTest : public ::testing::Test {
protected:
    void SetUp() override { Common::SetFxDayHours(7); }
    void TearDown() override { Common::SetFxDayHours(0); }
    const CandleAxis& fx = CandleAxis::Fx();
};

TEST_F(FxCandleAxisTest, TimeTextsAndChosenSlotsFollowTheStartHour)
{
    struct Case {
        int32_t slot;
        const char* text;
    };
    // With unit 5, slot 288 is 1440 minutes, one day, so it wraps to 07:00 and slot 287 gives
    // 06:55. Slot 1362 is 6810 minutes, 4 days 17:30 past 07:00, giving 00:30.
    for (const Case& c : {Case{1362, "00:30"}, Case{0, "07:00"}, Case{288, "07:00"}, Case{287, "06:55"}})
        EXPECT_EQ(fx.JikanText(c.slot, 5), QString::fromLatin1(c.text)) << c.slot;
    // Day 4 contributes 4×288 = 1152 slots, hour entry 24 (past midnight) contributes (24−7)×12 =
    // 204, and minute 30 contributes 6, for 1362 in total.
    EXPECT_EQ(fx.SelectedSlot(4, 24, 30, 5), 1362) << "today, hour entry 00 (24), minute 30";
    EXPECT_EQ(fx.SelectedSlot(0, 7, 0, 5), 0);
    EXPECT_EQ(fx.TimeMapBound, 7200);
    Common::SetFxDayHours(9);
    EXPECT_EQ(fx.JikanText(0, 5), QStringLiteral("09:00")) << "the start hour is read at each call";
    EXPECT_EQ(CandleAxis::Exchange().SelectedSlot(4, 8, 0, 5), 12 * 22 * 6);
}

TEST_F(FxCandleAxisTest, PriceClassesFiveAndSix)
{
    struct Case {
        const char* kbn;
        int64_t price;
        const char* plain;
        const char* padded;
    };
    // Class 6 writes four decimals; class 5 writes three and pads to width with one leading space
    // in PriceText, so 987 becomes "0.987" plain and " 0.987" padded.
    const Case cases[] = {{"6", 987, "0.0987", "0.0987"}, {"5", 987, "0.987", " 0.987"},
                          {"6", 150, "0.0150", "0.0150"}, {"5", 123, "0.123", " 0.123"}};
    for (const Case& c : cases) {
        EXPECT_EQ(fx.Prices.Text(QString::fromLatin1(c.kbn), c.price, PriceClassTable::Padding::Plain),
                  QString::fromLatin1(c.plain)) << c.kbn << " " << c.price;
        EXPECT_EQ(fx.PriceText(QString::fromLatin1(c.kbn), c.price), QString::fromLatin1(c.padded));
    }
    CandlePool pool(fx);
    pool.SetNedanKbn(QStringLiteral("5"));
    EXPECT_EQ(pool.NedanMargin(), 1);
}

TEST_F(FxCandleAxisTest, DrawMethodOnTheFxAxis)
{
    CandleDrawMethod method(fx);
    method.SetParamContext(Params(5, 2, QStringLiteral("6")));
    RecordingPicture picture(1560, 460);  // plot 1440 wide: 0.5 pixel a minute over two days
    CandlePool pool(fx);
    pool.SetAdjustMinNedan(100);
    pool.SetAdjustMaxNedan(500);
    method.RecalcBase(picture, pool, nullptr);
    EXPECT_DOUBLE_EQ(method.ScaleX(), 0.5);
    // Range 2 shows the last two days of the 7200-minute map, so the left edge is 7200 − 2880 =
    // 4320. Slot 1000 is 5000 minutes, which lands at (5000 − 4320) × 0.5 = 340.
    EXPECT_EQ(method.GetXFromJikan(1000), int32_t(std::nearbyint((5 * 1000 - 4320) * 0.5)));
    // The captions run from the adjusted minimum 100 to the maximum 500 in steps of 50.
    EXPECT_EQ(method.GetNedanCaption(pool), (QList<int64_t>{100, 150, 200, 250, 300, 350, 400, 450, 500}));

    CandleDrawMethod oneDay(fx);
    oneDay.SetParamContext(Params(5, 1, QStringLiteral("6")));
    RecordingPicture frame(1560, 460);
    oneDay.RecalcBase(frame, pool, nullptr);
    oneDay.DrawFrame(frame, pool, nullptr);
    // The pattern matches vertical lines from y 430 up to 10. One day gives 25 hour lines, both
    // ends included, and all of them dotted.
    const QStringList hourLines = frame.Ops("line \\d+,430-\\d+,10 ");
    ASSERT_EQ(hourLines.size(), 25);
    EXPECT_TRUE(hourLines.filter(QStringLiteral("/solid")).isEmpty()) << "one day: every hour line dotted";
    const QStringList hours = frame.Ops("text \\d+,43\\d ");
    ASSERT_EQ(hours.size(), 25);
    // Labels start at the 07 start hour, reach 00 at index 17 and 06 at index 23, and end on 07
    // again.
    EXPECT_TRUE(hours.first().contains(QStringLiteral("\"07\"")));
    EXPECT_TRUE(hours[17].contains(QStringLiteral("\"00\"")));
    EXPECT_TRUE(hours[23].contains(QStringLiteral("\"06\"")));
    EXPECT_TRUE(hours.last().contains(QStringLiteral("\"07\""))) << "the end hour at the right end";
}

} // namespace
} // namespace larkspan
