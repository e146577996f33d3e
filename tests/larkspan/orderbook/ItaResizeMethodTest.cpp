/*
 * Checks the two order-book layouts: the font size each picks for a given room, and how
 * ResizeSpread sizes and places the ladder and order-panel grids.
 */
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/ItaResizeMethod.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(ItaResizeMethod, TheFontSizeIsTheLargestTheRoomReachesInBothDirections)
{
    struct Case {
        int32_t width;
        int32_t height;
        int32_t wide;
        int32_t narrow;
    };
    // Each case is width, height, then the wide and narrow font sizes. At width 9000 the height
    // step from 18224 to 18225 raises both from 22 to 23. Width 1669 gives the wide layout 0 but
    // the narrow 3. Both stay at 33 and 31 from 11270 by 24625 up to 99999 by 99999.
    const Case cases[] = {
        {1669, 9000, 0, 3},     {1670, 2025, 1, 1},     {11270, 24625, 33, 31}, {99999, 99999, 33, 31},
        {9000, 16375, 22, 22},  {9000, 18224, 22, 22},  {9000, 18225, 23, 23},  {2630, 5424, 3, 3},
        {1400, 2025, 0, 1},     {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItaResizeWide().FontSizeFor(c.width, c.height), c.wide) << c.width << "x" << c.height;
        EXPECT_EQ(ItaResizeNarrow().FontSizeFor(c.width, c.height), c.narrow) << c.width << "x" << c.height;
    }
}

// A plain book's empty ladder and order panel.
struct BookGrids {
    // Column and row counts of an empty ladder and order panel. SetText takes the column first, so
    // column 5 is the ladder's last column.
    BookGrids()
    {
        ladder.SetMaxCols(5);
        ladder.SetMaxRows(28);
        panel.SetMaxCols(5);
        panel.SetMaxRows(5);
    }
    GridControl ladder;
    GridControl panel;
};

TEST(ItaResizeMethod, TheNarrowLayoutHidesTheOpenOrderColumnsAndThePanelSitsUnderTheLadder)
{
    BookGrids grids;
    GridControl& ladder = grids.ladder;
    GridControl& panel = grids.panel;
    // A price in column 3 gives the ladder's middle column a text width.
    ladder.SetText(3, 4, QStringLiteral("13250"));
    ItaResizeNarrow().ResizeSpread(ladder, panel, 4485, 8345, 0, 0);
    // Narrow hides ladder columns 1 and 5 and panel columns 2 and 3, and places the panel directly
    // under the ladder at the same width.
    EXPECT_EQ(ladder.ColWidth(1), 0);
    EXPECT_EQ(ladder.ColWidth(5), 0);
    EXPECT_GT(ladder.ColWidth(3), 0);
    EXPECT_EQ(panel.ColWidth(2), 0);
    EXPECT_EQ(panel.ColWidth(3), 0);
    EXPECT_EQ(panel.Width(), ladder.Width());
    EXPECT_EQ(panel.Left(), ladder.Left());
    EXPECT_EQ(panel.Top(), ladder.Top() + ladder.Height());
    EXPECT_GE(ladder.Top(), 0) << "the ladder's top row stays in view";
    // The same grids resized wide show column 1 again, at half the width of column 3.
    ItaResizeWide().ResizeSpread(ladder, panel, 4485, 8345, 0, 0);
    EXPECT_EQ(ladder.ColWidth(1), ladder.ColWidth(3) / 2);
}

// The wide layout's side columns are half the others and hold their own texts: the market row's "成行" in
// column 5 was cut on its left beside short prices.
TEST(ItaResizeMethod, TheWideLayoutsSideColumnsHoldTheMarketCaption)
{
    BookGrids grids;
    GridControl& ladder = grids.ladder;
    ladder.SetText(3, 2, QStringLiteral("固定中"));
    ladder.SetText(3, 4, QStringLiteral("995"));
    ladder.SetText(5, 2, QStringLiteral("成行"));
    ItaResizeWide().ResizeSpread(ladder, grids.panel, 4485, 8345, 0, 0);
    // Column 5 is at least as wide as its widest text, the market caption, while still equal to
    // column 1 and half of column 3.
    EXPECT_GE(ladder.ColWidth(5), ladder.MaxTextColWidth(5));
    EXPECT_EQ(ladder.ColWidth(1), ladder.ColWidth(5));
    EXPECT_EQ(ladder.ColWidth(5), ladder.ColWidth(3) / 2);
    EXPECT_EQ(ladder.ColWidth(2), ladder.ColWidth(3));
}

} // namespace
} // namespace larkspan
