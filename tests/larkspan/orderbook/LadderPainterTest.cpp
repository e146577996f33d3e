/*
 * Drives LadderPainter over a GridControl to check how a quote record (Ita) becomes a price
 * ladder, and how LadderActions turns clicks on that ladder into orders recorded by a
 * RecordingTarget. The fixture builds a 5-column, 28-row grid with tick 1 and centre 1000, so row
 * 14 holds the centre, each row above it adds one tick, and rows 4 to 23 carry prices. Rows 3 and
 * 24 hold headers and the sums of what lies off the ladder. Column 3 shows the price, column 2 the
 * U quotes, and columns 1 and 5 own unfilled orders. Each paint runs at the fixed time kNow, which
 * decides which changes count as fresh.
 */
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderActions.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "larkspan/orderbook/LadderPainter.h"
#include "larkspan/orderbook/UncontractList.h"
#include "tests/larkspan/orderbook/RecordingTarget.h"

#include <QSet>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// The paint time; stamps in the tests are set relative to it, so kNow - FreshFor sits exactly on
// the freshness boundary.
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

    // Mode 1 follows the record's centre and mode 2 keeps the current one, as the follow-mode test
    // shows.
    void Paint(int16_t mode = 1) { painter.PaintSpread(ita, mode, orders, true, kNow); }
    QString Cell(int32_t col, int32_t row) const { return ladder.GetText(col, row); }
    // The grid reads colours at its current cell, so the cell is selected first; the ForeColor
    // checks below select the cell the same way.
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
    // Row 4 is 10 ticks above the centre: 1000 + 10 * 0.5 = 1005, printed with the tick's one
    // decimal.
    EXPECT_EQ(Cell(3, 4), u"1005.0"_s);
    EXPECT_EQ(Cell(3, 14), u"1000.0"_s);
    EXPECT_EQ(Cell(3, 23), u"995.5"_s);
    EXPECT_EQ(Cell(2, 14), u" "_s) << "a row without quotes shows a blank";
}

// Every tick, in the format table or not, gives twenty distinct prices, and a click on a row orders at the
// row's true price: row 4 is the centre plus 10 ticks, row 14 the centre, row 23 the centre minus 9 ticks.
TEST_F(PainterFixture, EveryTickPricesTwentyDistinctRowsAndAClickOrdersAtTheRowsPrice)
{
    struct Case {
        QString tani;
        QString centre;
        QString row4;
        QString row14;
        QString row23;
        QString order4;   // the Nedan of a click on row 4
    };
    // Orders use the shortest text while rows keep the tick's decimals, so tick 0.5 shows 1005.0
    // but orders 1005; the last case runs past the int32_t maximum, so pricing there does not
    // wrap.
    const Case cases[] = {
        {u"0.0001"_s, u"1.2345"_s, u"1.2355"_s, u"1.2345"_s, u"1.2336"_s, u"1.2355"_s},
        {u"0.0005"_s, u"1.2345"_s, u"1.2395"_s, u"1.2345"_s, u"1.2300"_s, u"1.2395"_s},
        {u"0.001"_s, u"12.345"_s, u"12.355"_s, u"12.345"_s, u"12.336"_s, u"12.355"_s},
        {u"0.005"_s, u"12.345"_s, u"12.395"_s, u"12.345"_s, u"12.300"_s, u"12.395"_s},
        {u"0.01"_s, u"123.45"_s, u"123.55"_s, u"123.45"_s, u"123.36"_s, u"123.55"_s},
        {u"0.05"_s, u"123.45"_s, u"123.95"_s, u"123.45"_s, u"123.00"_s, u"123.95"_s},
        {u"0.1"_s, u"1234.5"_s, u"1235.5"_s, u"1234.5"_s, u"1233.6"_s, u"1235.5"_s},
        {u"0.5"_s, u"1000"_s, u"1005.0"_s, u"1000.0"_s, u"995.5"_s, u"1005"_s},
        {u"0.5"_s, u"1000.123"_s, u"1005.123"_s, u"1000.123"_s, u"995.623"_s, u"1005.123"_s},
        {u"0.25"_s, u"101"_s, u"103.50"_s, u"101.00"_s, u"98.75"_s, u"103.5"_s},
        {u"0.25"_s, u"101.3"_s, u"103.80"_s, u"101.30"_s, u"99.05"_s, u"103.8"_s},
        {u"2.5"_s, u"100"_s, u"125.0"_s, u"100.0"_s, u"77.5"_s, u"125"_s},
        {u"0.00025"_s, u"1.1"_s, u"1.10250"_s, u"1.10000"_s, u"1.09775"_s, u"1.1025"_s},
        {u"1"_s, u"13250"_s, u"13260"_s, u"13250"_s, u"13241"_s, u"13260"_s},
        {u"5"_s, u"2147483645"_s, u"2147483695"_s, u"2147483645"_s, u"2147483600"_s, u"2147483695"_s},
    };
    for (const Case& c : cases) {
        const std::string name = c.tani.toStdString() + " at " + c.centre.toStdString();
        ita.NedanTani = c.tani;
        ita.CenterNedan = c.centre;
        // Each case starts from a reset centre so nothing from the previous case carries over.
        painter.ResetCenter();
        Paint();
        EXPECT_EQ(Cell(3, 4), c.row4) << name;
        EXPECT_EQ(Cell(3, 14), c.row14) << name;
        EXPECT_EQ(Cell(3, 23), c.row23) << name;
        EXPECT_FALSE(painter.UnusableTick()) << name;
        test::RecordingTarget target;
        GridControl panel;
        panel.SetMaxCols(5);
        panel.SetMaxRows(5);
        // Cell (5, 4) of the panel supplies the order quantity, the last argument of each Sashine
        // event.
        panel.SetText(5, 4, u"1"_s);
        LadderActions actions(ladder, panel, target, {});
        for (int32_t row = 4; row <= 23; ++row) {
            if (row > 4) {
                // Strictly falling prices down the rows, together with twenty distinct events,
                // show that no two rows share a price.
                EXPECT_GT(LadderNumber::OrZero(Cell(3, row - 1)), LadderNumber::OrZero(Cell(3, row))) << name << row;
            }
            // A click in column 2 sends Sashine with first argument 1, while column 4 in the
            // quarter test sends 2.
            actions.Click(2, row);
        }
        ASSERT_EQ(target.events.size(), 20) << name;
        EXPECT_EQ(target.events.first(), u"Sashine(1,"_s + c.order4 + u",1)"_s) << name;
        EXPECT_EQ(QSet<QString>(target.events.begin(), target.events.end()).size(), 20) << name;
    }
}

// A tick the price texts do not list (a quarter) still gives each row its own price, shown and ordered: rounded to
// whole numbers, four rows would share one.
TEST_F(PainterFixture, AQuarterTickOrdersEachRowsOwnPrice)
{
    ita.NedanTani = u"0.25"_s;
    ita.CenterNedan = u"101"_s;
    // Quantity 7 at 101.5, with NoStamp in both stamp fields so no freshness colour applies.
    ita.U[0] = {7, u"101.5"_s, NoStamp, NoStamp};
    Paint();
    // Row 12 is two quarter ticks above 101, and 101.5 gets the tick's two decimals.
    EXPECT_EQ(Cell(3, 12), u"101.50"_s);
    EXPECT_EQ(Cell(2, 12).trimmed(), u"7"_s) << "the server's level text meets its row";
    test::RecordingTarget target;
    GridControl panel;
    panel.SetMaxCols(5);
    panel.SetMaxRows(5);
    panel.SetText(5, 4, u"2"_s);
    LadderActions actions(ladder, panel, target, {});
    // Rows 12 to 15 step down by 0.25, so the four orders carry four different prices.
    for (int32_t row = 12; row <= 15; ++row)
        actions.Click(4, row);
    EXPECT_EQ(target.events, (QStringList{u"Sashine(2,101.5,2)"_s, u"Sashine(2,101.25,2)"_s, u"Sashine(2,101,2)"_s,
                                          u"Sashine(2,100.75,2)"_s}));
}

// A tick that is not a positive number prices no row: no price, no quotes, nothing summed beyond a range
// that is not there, and no order from any row; the next valid tick prices them again.
TEST_F(PainterFixture, ATickThatIsNotAPositiveNumberPricesNoRow)
{
    ita.U[0] = {4, u"1001"_s, NoStamp, NoStamp};
    ita.U[1] = {9, u"1100"_s, NoStamp, NoStamp};
    // These own orders at 1001 and 1200 would otherwise fill a row and the sum above the ladder.
    orders = UncontractList::Parse(u"1001:3:0,1200:5:0"_s);
    for (const QString& tani : {u"0"_s, u"-1"_s, u"-0.5"_s, u"0.0"_s, u"abc"_s}) {
        ita.NedanTani = tani;
        painter.ResetCenter();
        Paint();
        for (int32_t row = 4; row <= 23; ++row) {
            EXPECT_EQ(Cell(3, row), QString()) << tani.toStdString() << " row " << row;
            EXPECT_EQ(Cell(2, row), QString()) << tani.toStdString() << " row " << row;
            EXPECT_EQ(Cell(1, row), QString()) << tani.toStdString() << " row " << row;
        }
        // The headers stay while the sums are dropped: row 3 keeps its bare texts with no count in
        // brackets.
        EXPECT_EQ(Cell(2, 3), u"売"_s) << tani.toStdString();
        EXPECT_EQ(Cell(1, 3), u"未"_s) << tani.toStdString();
        EXPECT_EQ(painter.TopText, QString()) << tani.toStdString();
        // UnusableTick returns the rejected tick text itself.
        EXPECT_EQ(painter.UnusableTick(), std::optional<QString>(tani));
        test::RecordingTarget target;
        GridControl panel;
        panel.SetMaxCols(5);
        panel.SetMaxRows(5);
        panel.SetText(5, 4, u"1"_s);
        LadderActions actions(ladder, panel, target, {});
        // Passing the empty TopText and BottomText as the out-of-range bounds leaves the header
        // rows without an order as well.
        actions.SetOutRange(painter.TopText, painter.BottomText);
        for (int32_t row = 3; row <= 24; ++row) {
            for (int32_t col = 1; col <= 5; ++col)
                actions.Click(col, row);
        }
        EXPECT_EQ(target.events, QStringList{}) << tani.toStdString();
    }
    ita.NedanTani = u"1"_s;
    Paint();
    EXPECT_EQ(Cell(3, 14), u"1000"_s);
    EXPECT_FALSE(painter.UnusableTick());
}

TEST_F(PainterFixture, AnEmptyTickKeepsEveryRowAtTheCentre)
{
    // An empty tick and centre is not an unusable tick: every row is priced at 0, unlike the
    // invalid ticks above, which blank the rows.
    ita.NedanTani.clear();
    ita.CenterNedan.clear();
    Paint();
    EXPECT_EQ(Cell(3, 4), u"0"_s);
    EXPECT_EQ(Cell(3, 23), u"0"_s);
    EXPECT_FALSE(painter.UnusableTick()) << "the empty record of a book without data";
}

TEST_F(PainterFixture, FollowModeTakesTheServersCentreAndFixedModeKeepsIt)
{
    Paint();
    ita.CenterNedan = u"1010"_s;
    // Mode 2 ignores the new centre 1010; the next mode-1 paint adopts it.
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
    // Kijunne 13000 plus Nehaba 300 puts the upper limit at 13300, the centre itself, so row 4
    // (13310) is blank and TopText, the highest priced row, is 13300.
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
    // An empty or unreadable Kijunne leaves the range off even with Nehaba set, so the quote at
    // 13310 shows on row 4 and counts toward TopText.
    for (const QString& kijunne : {QString(), u"abc"_s}) {
        ita.Nehaba = u"300"_s;
        ita.Kijunne = kijunne;
        ita.U[0] = {6, u"13310"_s, NoStamp, NoStamp};
        Paint();
        EXPECT_EQ(Cell(3, 4), u"13310"_s) << "a base price that is no number is no limit";
        EXPECT_EQ(Cell(2, 4).trimmed(), u"6"_s);
        EXPECT_EQ(painter.TopText, u"13310"_s);
    }
}

TEST_F(PainterFixture, QuotesAddTheMarketQuantityAndFreshOnesAreRed)
{
    // Row 13 is 1001: its 4 plus the market quantity 5 shows 9, and row 20 shows the market
    // quantity on its own.
    ita.U[0] = {4, u"1001"_s, kNow - 1000, NoStamp};
    ita.NariyukiUMaisu = u"5"_s;
    Paint();
    EXPECT_EQ(Cell(2, 13).trimmed(), u"9"_s);
    EXPECT_EQ(Cell(2, 20).trimmed(), u"5"_s);
    ladder.SetCol(2);
    ladder.SetRow(13);
    EXPECT_EQ(ladder.ForeColor(), LadderPainter::Red);
    // One unit past FreshFor turns black, while exactly FreshFor stays red.
    ita.U[0].MaisuDiff = kNow - LadderPainter::FreshFor - 1;
    Paint();
    EXPECT_EQ(ladder.ForeColor(), LadderPainter::Black);
    ita.U[0].MaisuDiff = kNow - LadderPainter::FreshFor;
    Paint();
    ladder.SetCol(2);
    ladder.SetRow(13);
    EXPECT_EQ(ladder.ForeColor(), LadderPainter::Red) << "a quantity changed 3000 ms ago is still red";

    // The market quantity's change colours another price's quote only while it is less than 3000 ms old.
    ita.U[0].MaisuDiff = NoStamp;
    struct Case {
        int64_t age;
        uint32_t colour;
    };
    // For the market quantity the boundary falls the other way: at exactly FreshFor its change no
    // longer colours rows 13 and 20.
    for (const Case c : {Case{2999 * 10000LL, LadderPainter::Red}, Case{LadderPainter::FreshFor, LadderPainter::Black}}) {
        ita.NariyukiUMaisuDiff = kNow - c.age;
        Paint();
        for (int32_t row : {13, 20}) {
            ladder.SetCol(2);
            ladder.SetRow(row);
            EXPECT_EQ(ladder.ForeColor(), c.colour) << "market change " << c.age << " old, row " << row;
        }
    }
}

TEST_F(PainterFixture, TheCurrentPriceRowIsYellowOnlyWhileTheCurrentPriceIsOnTheLadder)
{
    ita.Genzai = u"1002"_s;
    Paint();
    // 1002 is two ticks above the centre, so it lands on row 14 - 2 = 12; a price off the ladder
    // gives row 0.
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
    // SkipUp takes effect on the next paint; from 1000 the nearest U price above is 1002, and the
    // K prices below are not considered.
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
    // Each entry's second field shows in column 1 and its third in column 5: 1005 lands on row 9,
    // 1000 on row 14, and 1050, above row 4's 1010, is summed into row 3 as (4).
    orders = UncontractList::Parse(u"1005:3:0,1000:0:2,1050:4:0"_s);
    Paint();
    // The quote at 1020 lies above the ladder, so its 12 is summed into the column-2 header.
    EXPECT_EQ(Cell(2, 3), u"売(12)"_s);
    EXPECT_EQ(Cell(4, 3), u"買"_s);
    EXPECT_EQ(Cell(1, 9), u"3"_s);
    EXPECT_EQ(Cell(5, 14), u"2"_s);
    EXPECT_EQ(Cell(1, 3), u"(4)"_s);
    EXPECT_EQ(Cell(5, 24), u"未"_s);
}

} // namespace
} // namespace larkspan
