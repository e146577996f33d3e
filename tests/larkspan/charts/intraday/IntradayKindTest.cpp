/*
 * Checks how the exchange and FX intraday axes turn a picked day and clock time into a seconds
 * offset, and how they turn an offset back into clock text. It also checks that the FX axis reads
 * the start hour set through Common::SetFxDayHours, and where each time map ends. The expected
 * values fix the layout: exchange days of 79200 seconds from 08:00, and FX days of 86400 seconds
 * from the set hour.
 */
#include "larkspan/charts/intraday/IntradayKind.h"

#include "larkspan/foundation/Common.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// The time of a picked day, hour, minute and second, and the text of a time, for both axes.
TEST(IntradayKindTest, PickedTimesAndTimeTextsFollowTheAxis)
{
    // The FX start hour is global state, so it is set before the FX rows are checked.
    Common::SetFxDayHours(7);
    struct Picked {
        const IntradayKind* kind;
        int32_t day, hour, minute, second;
        int64_t time;
    };
    // Exchange day 4 at 09:30:15 is 6 × 79200 + 5415 = 480615, so picked day d begins at (d + 2) ×
    // 79200; hour 29 stays on the same axis day.
    const Picked picks[] = {
        {&IntradayKind::Exchange(), 4, 9, 30, 15, 480615},
        {&IntradayKind::Exchange(), 0, 8, 0, 0, 158400},
        {&IntradayKind::Exchange(), 4, 29, 59, 59, 554399},
        {&IntradayKind::Fx(), 0, 7, 0, 0, 0},
        {&IntradayKind::Fx(), 4, 30, 59, 59, 431999},
    };
    for (const Picked& p : picks)
        EXPECT_EQ(p.kind->PickedTime(p.day, p.hour, p.minute, p.second), p.time) << p.kind->WindowName;

    struct Text {
        const IntradayKind* kind;
        int32_t time;
        QString text;
    };
    // Texts wrap at midnight: 57600 seconds after 08:00 is 24:00, which reads as 00:00:00.
    const Text texts[] = {
        {&IntradayKind::Exchange(), 0, QStringLiteral("08:00:00")},
        {&IntradayKind::Exchange(), 57600, QStringLiteral("00:00:00")},
        {&IntradayKind::Exchange(), 79199, QStringLiteral("05:59:59")},
        {&IntradayKind::Exchange(), 79200 * 6 + 5398, QStringLiteral("09:29:58")},
        {&IntradayKind::Fx(), 0, QStringLiteral("07:00:00")},
        {&IntradayKind::Fx(), 234000, QStringLiteral("00:00:00")},
        {&IntradayKind::Fx(), 431999, QStringLiteral("06:59:59")},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.kind->TimeText(t.time), t.text) << t.kind->WindowName << ' ' << t.time;
}

TEST(IntradayKindTest, TheFxAxisReadsTheStartHourWhenAsked)
{
    Common::SetFxDayHours(7);
    EXPECT_EQ(IntradayKind::Fx().FirstHour(), 7);
    Common::SetFxDayHours(6);
    EXPECT_EQ(IntradayKind::Fx().FirstHour(), 6);
    EXPECT_EQ(IntradayKind::Fx().TimeText(0), QStringLiteral("06:00:00"));
    EXPECT_EQ(IntradayKind::Exchange().FirstHour(), 8);
}

TEST(IntradayKindTest, FramesEndWhereTheTimeMapsEnd)
{
    EXPECT_EQ(IntradayKind::Exchange().TimeMapBound(), 554400);
    EXPECT_EQ(IntradayKind::Fx().TimeMapBound(), 432000);
    // Both expectations equal the bound less three whole days: 554400 − 3 × 79200 and 432000 − 3 ×
    // 86400.
    EXPECT_EQ(IntradayKind::Exchange().HiddenSeconds(3), 4 * 79200);
    EXPECT_EQ(IntradayKind::Fx().HiddenSeconds(3), 2 * 86400);
}

} // namespace
} // namespace larkspan
