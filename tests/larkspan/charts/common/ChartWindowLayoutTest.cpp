/*
 * Checks ChartWindowLayout::Compute and ChartWindowLayout::Opacity. Compute turns a window width
 * in twips and a client height in pixels into pixel positions for the chart and the controls below
 * it. Opacity turns the transparency slider value into a window opacity.
 */
#include "larkspan/charts/common/ChartWindowLayout.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// 15 twips a pixel: a window 9495 twips wide (633 pixels) with a client 500 pixels high.
TEST(ChartWindowLayoutTest, RowUnderTheChartAndPanelFollowTheBottomBand)
{
    // Closed, 1120 twips are kept below the chart: 74.67 pixels, rounded to 75, which leaves 425
    // rows of chart.
    const auto closed = ChartWindowLayout::Compute(9495, 500, false);
    EXPECT_EQ(closed.ChartHeight, 500 - 75);
    EXPECT_EQ(closed.ButtonTop, 425 + 3);  // 50 twips
    EXPECT_EQ(closed.UnitListTop, 425 + 3);  // 40 twips, 2.67 pixels
    EXPECT_EQ(closed.PatternTop, 425 + 6);
    EXPECT_EQ(closed.PanelTop, 425 + 23);  // 350 twips, 23.3 pixels
    EXPECT_EQ(closed.ExpandLeft, 593);        // 8895 twips
    EXPECT_EQ(closed.DailyLeft, 480);         // 7195 twips, 479.67
    EXPECT_EQ(closed.Candle5Left, 420);       // 6295 twips, 419.67
    EXPECT_EQ(closed.OneDayLeft, 360);        // 5395 twips, 359.67
    EXPECT_EQ(closed.InheritanceLeft, 300);   // 4495 twips, 299.67
    EXPECT_EQ(closed.UnitListLeft, 73);
    EXPECT_EQ(closed.PatternLeft, 2);
    EXPECT_EQ(ChartWindowLayout::Compute(9495, 500, true).ChartHeight, 500 - 221);  // 3320 twips, 221.3
}

TEST(ChartWindowLayoutTest, OpacityIsTheSliderAlphaRoundedHalfToEven)
{
    // Alpha is 255 scaled by what the slider leaves of 100. Slider 30 gives 178.5, which rounds to
    // the even 178, and slider 10 gives 229.5, which rounds up to 230.
    const std::pair<int, double> cases[] = {{0, 255}, {10, 230}, {30, 178}, {50, 128}, {70, 76}, {90, 26}};
    for (const auto& [slider, alpha] : cases)
        EXPECT_DOUBLE_EQ(ChartWindowLayout::Opacity(slider, true), alpha / 255) << slider;
    // With the flag off the slider is ignored and the window stays opaque.
    EXPECT_DOUBLE_EQ(ChartWindowLayout::Opacity(90, false), 1.0);
}

} // namespace
} // namespace larkspan
