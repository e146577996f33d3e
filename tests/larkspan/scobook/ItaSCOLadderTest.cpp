/*
 * Tests how the SCO book's ladder grid is painted: prices around the centre, quantities and depth
 * totals, follow and fixed modes, red marks on changed quantities, the host's open orders and the
 * skip buttons. LadderFixture feeds copies of one editable snapshot into an ItaSCOPool whose clock
 * is the fixture's now. It then paints through the window's painter at a chosen time and reads
 * cells and colours back from the grid. The last test drives the window's own timer instead, with
 * a stepped clock and a registered main window, and waits on the real event loop.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/orderbook/UncontractList.h"
#include "larkspan/scobook/ItaSCOPool.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "tests/larkspan/scobook/RecordingScoParent.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int64_t kMs = 10000;   // stamps count ten-thousandths of a millisecond
// Odd rows have a kWhite background and even rows kStripe, as the cases below show. kRed is the
// fore colour of a changed quantity.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kStripe = 0xFFE6DC;
constexpr uint32_t kRed = 0x0000FF;

// A loaded SCO book whose ladder is painted from a store on a clock the test steps.
class LadderFixture : public ::testing::Test {
protected:
    // The pool's clock reads now through this on each call, so Feed and Paint only set now first.
    // The snapshot has sell levels 102.0, 102.5 (quantity 0) and 110, and buy levels 101.0 and 90,
    // around centre 101.5.
    LadderFixture() : pool([this] { return now; })
    {
        Common::SetConfigFolder(config.Path());
        window = std::make_unique<ItaSCOWindow>();
        window->ToriCD = u"30"_s;
        window->ShiCD = u"11"_s;
        window->ShnCD = u"PRD"_s;
        window->SCOCD = u"S1"_s;
        window->Gen = u"202406202409"_s;
        window->ShnMei = u"ＳＣＯ１"_s;
        window->SetParent(&parent, &parent);
        EXPECT_TRUE(window->Load());
        snapshot = std::make_shared<ItaSCOData>();
        snapshot->SetNedanTani(u"0.5"_s);
        snapshot->SetCenterNedan(u"101.5"_s);
        snapshot->SetUNedan1(u"102.0"_s);
        snapshot->SetUMaisu1(4);
        snapshot->SetUNedan2(u"102.5"_s);
        snapshot->SetUMaisu2(0);
        snapshot->SetUNedan3(u"110"_s);
        snapshot->SetUMaisu3(6);
        snapshot->SetKNedan1(u"101.0"_s);
        snapshot->SetKMaisu1(12345);
        snapshot->SetKNedan2(u"90"_s);
        snapshot->SetKMaisu2(8);
    }
    ~LadderFixture() override
    {
        // The config folder is cleared after Unload so later tests do not inherit it.
        window->Unload();
        Common::SetConfigFolder(QString());
    }

    void Feed(int64_t at)
    {
        now = at;
        // A copy is stored, so later edits to snapshot reach the pool only at the next Feed,
        // stamped with at.
        pool.UpdateItaSCO(std::make_shared<ItaSCOData>(*snapshot));
    }
    void Paint(int64_t at, int16_t mode = 1)
    {
        now = at;
        // Mode 1 follows the snapshot's centre and mode 2 keeps the rows fixed. The last argument
        // is the paint time that decides how old a mark is.
        window->Painter().PaintLadder(pool.GetCurrentItaSCO(), mode, orders, true, at);
    }
    QString Cell(int32_t col, int32_t row) const { return window->Ladder().GetText(col, row); }
    struct Look {
        uint32_t back;
        uint32_t fore;
        bool bold;
        bool operator==(const Look&) const = default;
    };
    Look LookOf(int32_t col, int32_t row) const
    {
        // The cell is selected first because colour and boldness are read from the current cell.
        GridControl& ladder = window->Ladder();
        ladder.SetCol(col);
        ladder.SetRow(row);
        return {ladder.BackColor(), ladder.ForeColor(), ladder.FontBold()};
    }

    // Member order matters: config and parent are built before window and outlive it, and window
    // is given parent's address.
    test::ConfigFolder config{11752, u"00"_s};
    test::RecordingScoParent parent;
    std::unique_ptr<ItaSCOWindow> window;
    int64_t now = 0;
    ItaSCOPool pool;
    std::shared_ptr<ItaSCOData> snapshot;
    UncontractList orders;
};

TEST_F(LadderFixture, PricesQuantitiesAndTotalsAreWrittenAroundTheCentre)
{
    Feed(1000 * kMs);
    Paint(1000 * kMs);
    struct Case {
        int32_t col;
        int32_t row;
        QString text;
    };
    // Row 14 holds the centre and each row is one 0.5 unit, so row 4 is 101.5+10×0.5=106.5 and row
    // 23 is 101.5−9×0.5=97.0. Column 2 holds sells and column 4 buys. Row 3 sums sells above 106.5
    // (110 with 6) and row 24 sums buys below 97.0 (90 with 8). Columns 1 and 5 hold the
    // open-order marks.
    const Case cases[] = {
        {3, 4, u"106.5"_s},        {3, 14, u"101.5"_s},      {3, 23, u"97.0"_s},
        {2, 13, u"      4 "_s},    // seven bytes right-aligned and a blank
        {2, 12, u" "_s},           // a level with quantity 0
        {2, 14, u"        "_s},    // no level at this price: eight blanks
        {4, 15, u"  12345 "_s},
        {2, 3, u"売(6)"_s},         {4, 3, u"買"_s},          {2, 24, u"売"_s},
        {4, 24, u"買(8)"_s},
        {1, 3, u"未"_s},           {5, 24, u"未"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell(c.col, c.row), c.text) << c.col << "," << c.row;
    // A total is painted white on black and bold. A header cell without a total keeps its row's
    // stripe colour.
    EXPECT_EQ(LookOf(2, 3), (Look{0, kWhite, true})) << "a depth total";
    EXPECT_EQ(LookOf(4, 3), (Look{kWhite, 0, false})) << "no total: row 3's colours";
    EXPECT_EQ(LookOf(2, 24), (Look{kStripe, 0, false})) << "no total: row 24's colours";
    EXPECT_EQ(LookOf(3, 13).back, kWhite);
    EXPECT_EQ(LookOf(3, 12).back, kStripe);
    EXPECT_EQ(window->Ladder().MaxRows(), 24) << "nothing is written below the ladder";
}

TEST_F(LadderFixture, FollowAndFixedModesAndAnEmptyCentre)
{
    Feed(1000 * kMs);
    Paint(1000 * kMs);
    // Moving the centre to 103 moves the rows only in mode 1. In mode 2, row 14 stays at 101.5.
    snapshot->SetCenterNedan(u"103"_s);
    Feed(1100 * kMs);
    Paint(1100 * kMs, 2);
    EXPECT_EQ(Cell(3, 14), u"101.5"_s) << "fixed mode keeps the rows";
    Paint(1200 * kMs, 1);
    // Prices are shown with one decimal place, so 103 becomes 103.0.
    EXPECT_EQ(Cell(3, 14), u"103.0"_s);
    snapshot->SetCenterNedan(QString());
    Feed(1300 * kMs);
    Paint(1300 * kMs, 1);
    EXPECT_EQ(Cell(3, 14), u"103.0"_s) << "a snapshot without a centre leaves the ladder";
}

// A changed quantity is red while its mark is at most 3000 ms old and black after.
TEST_F(LadderFixture, ChangedQuantitiesAreRedForThreeSeconds)
{
    Feed(1000 * kMs);
    Paint(1000 * kMs);
    snapshot->SetUMaisu1(9);
    Feed(2000 * kMs);
    struct Case {
        int64_t at;
        uint32_t fore;
    };
    // Counted from the change at 2000 ms, 250 ms and exactly 3000 ms are red, while 3001 ms and
    // 7000 ms are black.
    const Case cases[] = {{2250 * kMs, kRed}, {5000 * kMs, kRed}, {5000 * kMs + 1 * kMs, 0}, {9000 * kMs, 0}};
    for (const Case& c : cases) {
        Paint(c.at);
        EXPECT_EQ(Cell(2, 13), u"      9 "_s);
        EXPECT_EQ(LookOf(2, 13).fore, c.fore) << (c.at - 2000 * kMs) / kMs << " ms after";
        EXPECT_EQ(LookOf(4, 15).fore, 0u) << "an unchanged quantity stays black";
    }
}

// The host's open orders: marks beside the shown prices (also for a price the host wrote without its
// leading zero), sums beyond the range, twice-listed prices added up, unreadable pieces skipped.
TEST_F(LadderFixture, OpenOrdersAreMarkedBesideTheirPricesAndSummedBeyondTheRange)
{
    struct Case {
        const char* name;
        QString centre;
        QString list;
        int32_t col;
        int32_t row;
        QString text;
    };
    // With centre 101.5 the shown range is 97.0 to 106.5, so row 13 is 102.0, and 106.5 on the top
    // row stays out of the sum. With centre 100.5 the range is 96.0 to 105.5, so 10.5 falls below
    // it and is summed in row 24's sell column.
    const Case cases[] = {
        {"sell at a shown price", u"101.5"_s, u"102.0:3:0,bad"_s, 1, 13, u"3"_s},
        {"zero sell leaves the cell empty", u"101.5"_s, u"102.0:0:2"_s, 1, 13, QString()},
        {"buy at a shown price", u"101.5"_s, u"102.0:0:2"_s, 5, 13, u"2"_s},
        {"a price listed twice adds up", u"101.5"_s, u"102.0:3:0,102.0:2:1"_s, 1, 13, u"5"_s},
        {"above the range", u"101.5"_s, u"110:1:0,111:2:0,106.5:7:0"_s, 1, 3, u"(3)"_s},
        {"below the range", u"101.5"_s, u"96.5:0:4,97.0:0:9"_s, 5, 24, u"(4)"_s},
        {"on the bound counts nowhere", u"101.5"_s, u"106.5:7:0"_s, 1, 3, u"未"_s},
        {"0.5 finds the host's .5", u"0.5"_s, u".5:6:0"_s, 1, 14, u"6"_s},
        {"100.5 never finds 10.5", u"100.5"_s, u"10.5:4:0"_s, 1, 14, QString()},
        {"10.5 lies below the range", u"100.5"_s, u"10.5:4:0"_s, 1, 24, u"(4)"_s},
        {"a list of nothing but faults", u"101.5"_s, u",,::,a:b:c,1:2:3:4"_s, 1, 3, u"未"_s},
    };
    for (const Case& c : cases) {
        // Each case re-feeds the snapshot with its centre and paints with a fresh list, so nothing
        // carries over between cases.
        snapshot->SetCenterNedan(c.centre);
        Feed(1000 * kMs);
        orders = UncontractList::Parse(c.list);
        Paint(1000 * kMs);
        EXPECT_EQ(Cell(c.col, c.row), c.text) << c.name;
    }
    orders = UncontractList::Parse(u"102.0:3:0,101.0:0:2"_s);
    snapshot->SetCenterNedan(u"101.5"_s);
    Feed(1000 * kMs);
    Paint(1000 * kMs);
    // Own sells are painted on 0xBB0000 and own buys on 0x0000BB, both white and bold.
    EXPECT_EQ(LookOf(1, 13), (Look{0xBB0000, kWhite, true}));
    EXPECT_EQ(LookOf(5, 15), (Look{0x0000BB, kWhite, true}));
    // An empty list clears the marks on the next paint. Rows 13 and 15 are odd, so their
    // background returns to white.
    orders = UncontractList();
    Paint(1100 * kMs);
    EXPECT_EQ(Cell(1, 13), QString());
    EXPECT_EQ(LookOf(1, 13).back, kWhite) << "the stripe takes the last paint's colour away";
    EXPECT_EQ(LookOf(5, 15).back, kWhite);
}

TEST_F(LadderFixture, SkipButtonsJumpToTheNextQuotedPrice)
{
    Feed(1000 * kMs);
    Paint(1000 * kMs);
    window->ScrollButton(0);   // "▲▲": no Store paint here, the window paints its own record
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定中"_s);
    struct Case {
        LadderPainter::Request request;
        QString centre;
    };
    // From 101.5, SkipUp goes to the next quoted sell price 102.0, then to 102.5, which counts
    // even though its quantity is 0. ScrollDown moves one 0.5 step. SkipDown goes to the buy
    // quotes 101.0 and then 90.0, and stays at 90.0 when nothing lower is quoted.
    const Case cases[] = {{LadderPainter::Request::SkipUp, u"102.0"_s},
                          {LadderPainter::Request::SkipUp, u"102.5"_s},
                          {LadderPainter::Request::ScrollDown, u"102.0"_s},
                          {LadderPainter::Request::SkipDown, u"101.0"_s},
                          {LadderPainter::Request::SkipDown, u"90.0"_s},
                          {LadderPainter::Request::SkipDown, u"90.0"_s}};
    for (const Case& c : cases) {
        window->Painter().SetRequest(c.request);
        // Mode 2 keeps the ladder fixed, so only the request moves it.
        Paint(1000 * kMs, 2);
        EXPECT_EQ(Cell(3, 14), c.centre);
    }
}

// A main window the book can find, so that its timer paints and its own orders show.
struct LoadedMain : QWidget, HubWindow {
    // Unloading in the destructor makes the registration last exactly as long as the object.
    LoadedMain() { LoadedForms::Load(this); }
    ~LoadedMain() override { LoadedForms::Unload(this); }
    void EndApplicationWithError(const QString&) override {}
};

// The window's own repaint: every 250 ms tick paints while the last change is at most 3000 ms old (on the
// window's clock, which the test steps), and the first tick after that paints once more and stops.
TEST(ItaSCOWindowTiming, TheTimerPaintsChangesRedAndStopsThreeSecondsAfterTheLast)
{
    test::ConfigFolder config{11752, u"00"_s};
    Common::SetConfigFolder(config.Path());
    LoadedMain main;
    test::RecordingScoParent parent;
    int64_t now = 1000 * kMs;
    ItaSCOWindow window;
    // The window's clock reads now by reference, so the test moves time by assigning to now.
    window.SetClock([&] { return now; });
    window.ToriCD = u"30"_s;
    window.Gen = u"202406202409"_s;
    window.SetParent(&parent, &parent);
    ASSERT_TRUE(window.Load());
    auto first = std::make_shared<ItaSCOData>();
    first->SetNedanTani(u"0.5"_s);
    first->SetCenterNedan(u"101.5"_s);
    first->SetUNedan1(u"102.0"_s);
    first->SetUMaisu1(4);
    // The list is set before the first data, so the first paint already shows the open order at
    // 102.0.
    window.SetUncontractList(u"102.0:3:0"_s);
    window.ShowItaSCOData(first);
    GridControl& ladder = window.Ladder();
    auto fore = [&](int32_t col, int32_t row) {
        ladder.SetCol(col);
        ladder.SetRow(row);
        return ladder.ForeColor();
    };
    // The test waits for the timer's paint instead of painting directly.
    ASSERT_TRUE(test::WaitFor([&] { return ladder.GetText(2, 13) == u"      4 "_s; }, 3000));
    EXPECT_EQ(ladder.GetText(1, 13), u"3"_s) << "own orders show while the main window is there";
    // The first quantity is not marked as changed, so 4 is black.
    EXPECT_EQ(fore(2, 13), 0u);

    auto second = std::make_shared<ItaSCOData>(*first);
    second->SetUMaisu1(9);
    now = 2000 * kMs;
    window.ShowItaSCOData(second);
    ASSERT_TRUE(test::WaitFor([&] { return ladder.GetText(2, 13) == u"      9 "_s; }, 3000));
    EXPECT_EQ(fore(2, 13), kRed);
    now = 5000 * kMs;   // exactly 3000 ms on: still red, still painting
    // 600 ms covers at least two 250 ms ticks while the clock stays at exactly 3000 ms after the
    // change.
    test::Spin(600);
    EXPECT_TRUE(window.IsPaintTimerActive());
    EXPECT_EQ(fore(2, 13), kRed);
    // One millisecond later the mark is too old, so the next tick paints it black and stops the
    // timer.
    now = 5000 * kMs + 1 * kMs;
    ASSERT_TRUE(test::WaitFor([&] { return !window.IsPaintTimerActive(); }, 3000));
    EXPECT_EQ(fore(2, 13), 0u) << "the last tick paints the mark black";
    // Unload runs before the config folder is reset, as in the fixture's teardown.
    window.Unload();
    Common::SetConfigFolder(QString());
}

} // namespace
} // namespace larkspan
