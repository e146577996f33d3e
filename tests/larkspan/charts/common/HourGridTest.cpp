#include "larkspan/charts/common/HourGrid.h"

#include "tests/larkspan/charts/common/RecordingPicture.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// Two FX days of 24 hours from 06:00, the right end at the end hour 6: one line every 20 pixels.
TEST(HourGridTest, DayStartsAreSolidAndTheRightEndShowsTheEndHour)
{
    test::RecordingPicture picture(1100, 300);
    const HourGrid grid{24, 6, 6};
    grid.Paint(picture, {290, 280, 10}, 2, 0x000000, [](int32_t i) { return 50 + 20 * i; });
    const QStringList lines = picture.Ops("line");
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[0], QStringLiteral("line 50,280-50,10 000000/1/dot"));
    EXPECT_EQ(lines[24], QStringLiteral("line 530,280-530,10 000000/1/solid"));
    EXPECT_EQ(picture.Ops("line.*/solid").size(), 1) << "neither the first line nor the right end";
    const QStringList texts = picture.Ops("text");
    ASSERT_EQ(texts.size(), 49);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"06\""))) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[18].contains(QStringLiteral("\"00\""))) << qPrintable(texts[18]);
    EXPECT_TRUE(texts[24].contains(QStringLiteral("\"06\""))) << qPrintable(texts[24]);
    EXPECT_TRUE(texts[48].contains(QStringLiteral("\"06\""))) << qPrintable(texts[48]);
}

// Five FX days: captions 12 pixels wide, drawn only a space (6 pixels) clear of the last one drawn, so on a
// narrow axis some hours go without a caption; every line stays, and so does the first caption.
TEST(HourGridTest, CaptionsCloserThanASpaceToTheLastOneDrawnAreLeftOut)
{
    const struct {
        int apart;
        qsizetype captions;
    } cases[] = {{5, 31}, {10, 61}, {17, 61}, {18, 121}, {60, 121}};
    for (const auto& c : cases) {
        test::RecordingPicture picture(50 + 120 * c.apart + 50, 300);
        const HourGrid grid{24, 6, 6};
        grid.Paint(picture, {290, 280, 10}, 5, 0x000000, [&](int32_t i) { return 50 + c.apart * i; });
        EXPECT_EQ(picture.Ops("line").size(), 121) << c.apart;
        const QStringList texts = picture.Ops("text");
        EXPECT_EQ(texts.size(), c.captions) << c.apart;
        EXPECT_EQ(texts.value(0), QStringLiteral("text 44,284 \"06\" 000000")) << c.apart;
    }
}

TEST(HourGridTest, HoursPastMidnightCountOnFromTwentyFour)
{
    const std::pair<int, const char*> cases[] = {{0, "00"}, {8, "08"}, {23, "23"}, {24, "00"}, {30, "06"}};
    for (const auto& [hour, text] : cases)
        EXPECT_EQ(HourGrid::HourText(hour), QString::fromLatin1(text)) << hour;
}

} // namespace
} // namespace larkspan
