#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderPainter.h"
#include "larkspan/orderbook/UncontractList.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int64_t kNow = 100'000'000;

class PainterFixture : public ::testing::Test {
protected:
    PainterFixture() : painter(ladder, {})
    {
        ladder.SetMaxCols(5);
        ladder.SetMaxRows(28);
        ladder.SetOddEvenRowColor(0xFFFFFF, 0, 0xF0F0F0, 0);
        ita.NedanTani = u"1"_s;
        ita.CenterNedan = u"1000"_s;
    }

    void Paint(int16_t mode = 1) { painter.PaintSpread(ita, mode, orders, true, kNow); }
    QString Cell(int32_t col, int32_t row) const { return ladder.GetText(col, row); }
    uint32_t Back(int32_t col, int32_t row)
    {
        ladder.SetCol(col);
        ladder.SetRow(row);
        return ladder.BackColor();
    }

    GridControl ladder;
    LadderPainter painter;
    Ita ita;
    UncontractList orders;
};

TEST_F(PainterFixture, RowsArePricedFromTheCentreInTheTicksFormat)
{
    ita.NedanTani = u"0.5"_s;
    Paint();
    EXPECT_EQ(Cell(3, 4), u"1005.0"_s);
    EXPECT_EQ(Cell(3, 14), u"1000.0"_s);
    EXPECT_EQ(Cell(3, 23), u"995.5"_s);
    EXPECT_EQ(Cell(2, 14), u" "_s) << "a row without quotes shows a blank";
}

TEST_F(PainterFixture, FollowModeTakesTheServersCentreAndFixedModeKeepsIt)
{
    Paint();
    ita.CenterNedan = u"1010"_s;
    Paint(2);
    EXPECT_EQ(Cell(3, 14), u"1000"_s);
    Paint(1);
    EXPECT_EQ(Cell(3, 14), u"1010"_s);
    ita.CenterNedan = u"0"_s;
    Paint(1);
    EXPECT_EQ(Cell(3, 14), u"1010"_s) << "a centre of 0 keeps the ladder where it is";
}

TEST_F(PainterFixture, RowsBeyondThePriceLimitsAreBlankAndTheSumsStopThere)
{
    ita.CenterNedan = u"13300"_s;
    ita.Kijunne = u"13000"_s;
    ita.Nehaba = u"300"_s;
    Paint();
    EXPECT_EQ(Cell(3, 4), QString()) << "13310 lies beyond the upper limit";
    EXPECT_EQ(Cell(3, 14), u"13300"_s);
    EXPECT_EQ(painter.TopText, u"13300"_s);
    ita.Nehaba.clear();
    Paint();
    EXPECT_EQ(Cell(3, 4), u"13310"_s) << "before the range arrives every row shows";
}

TEST_F(PainterFixture, QuotesAddTheMarketQuantityAndFreshOnesAreRed)
{
    ita.U[0] = {4, u"1001"_s, kNow - 1000, NoStamp};
    ita.NariyukiUMaisu = u"5"_s;
    Paint();
    EXPECT_EQ(Cell(2, 13).trimmed(), u"9"_s);
    EXPECT_EQ(Cell(2, 20).trimmed(), u"5"_s);
    ladder.SetCol(2);
    ladder.SetRow(13);
    EXPECT_EQ(ladder.ForeColor(), LadderPainter::Red);
    ita.U[0].MaisuDiff = kNow - LadderPainter::FreshFor - 1;
    Paint();
    EXPECT_EQ(ladder.ForeColor(), LadderPainter::Black);
}

TEST_F(PainterFixture, TheCurrentPriceRowIsYellowOnlyWhileTheCurrentPriceIsOnTheLadder)
{
    ita.Genzai = u"1002"_s;
    Paint();
    EXPECT_EQ(painter.GenzaiRowNo, 12);
    EXPECT_EQ(Back(2, 12), LadderPainter::Yellow);
    ita.Genzai = u"2000"_s;
    Paint();
    EXPECT_EQ(painter.GenzaiRowNo, 0);
    EXPECT_NE(Back(2, 12), LadderPainter::Yellow);
}

TEST_F(PainterFixture, SkipUpGoesToTheNearestQuotedPriceAbove)
{
    ita.U[0].Nedan = u"1002"_s;
    ita.U[1].Nedan = u"1003"_s;
    ita.K[0].Nedan = u"999"_s;
    ita.K[1].Nedan = u"998"_s;
    Paint();
    painter.SetRequest(LadderPainter::Request::SkipUp);
    Paint(2);
    EXPECT_EQ(painter.ViewCenterNedan, 1002);
    ita.NariyukiKMaisu = u"3"_s;
    painter.SetRequest(LadderPainter::Request::SkipUp);
    Paint(2);
    EXPECT_EQ(painter.ViewCenterNedan, 1003) << "a pending market quantity moves one tick";
    ita.NariyukiKMaisu.clear();
    ita.U[0].Nedan.clear();
    ita.U[1].Nedan.clear();
    painter.SetRequest(LadderPainter::Request::SkipUp);
    Paint(2);
    EXPECT_EQ(painter.ViewCenterNedan, 1003) << "nothing above: it stays";
}

TEST_F(PainterFixture, SumsBeyondTheRangeAndOwnOrdersAreShown)
{
    ita.U[0] = {12, u"1020"_s, NoStamp, NoStamp};
    orders = UncontractList::Parse(u"1005:3:0,1000:0:2,1050:4:0"_s);
    Paint();
    EXPECT_EQ(Cell(2, 3), u"売(12)"_s);
    EXPECT_EQ(Cell(4, 3), u"買"_s);
    EXPECT_EQ(Cell(1, 9), u"3"_s);
    EXPECT_EQ(Cell(5, 14), u"2"_s);
    EXPECT_EQ(Cell(1, 3), u"(4)"_s);
    EXPECT_EQ(Cell(5, 24), u"未"_s);
}

} // namespace
} // namespace larkspan
