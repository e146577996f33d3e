/*
 * Tests LadderActions, which turns clicks on the ladder grid into events on a target, and
 * OrderPanel, which builds orders and quantity reports from the panel grid. LadderFixture fills a
 * five-column ladder and panel as a paint would leave them, and test::RecordingTarget records each
 * event as "Name(args)", counts refusals and keeps reasons, and lets a test answer the order check
 * or run a hook during an order or a check. Each case builds a fresh fixture, so nothing carries
 * over between cases. Grid cells are addressed as (col, row) from 1.
 */
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderActions.h"
#include "larkspan/orderbook/OrderPanel.h"
#include "tests/larkspan/orderbook/RecordingTarget.h"

#include <QPoint>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Right and RightDouble differ only in the first argument RightClick receives, 0 or 1.
enum class Kind { Click, Double, Right, RightDouble };

// A ladder as a paint leaves it: market row with or without "ＭＯ", prices 1010 down to 991 in rows 4 to
// 23, own orders at 1005 (sell 3) and 995 (buy 2), sums beyond the range in rows 3 and 24 as given.
class LadderFixture {
public:
    // actions receives references to ladder, panel and target, which are declared before it and so
    // are constructed first; moving actions above them would hand it unconstructed grids.
    explicit LadderFixture(bool marketOrders = true) : actions(ladder, panel, target, {})
    {
        ladder.SetMaxCols(5);
        ladder.SetMaxRows(28);
        panel.SetMaxCols(5);
        panel.SetMaxRows(5);
        ladder.SetText(1, 2, marketOrders ? u"ＭＯ"_s : QString());
        ladder.SetText(4, 2, marketOrders ? u"ＭＯ"_s : QString());
        // Row r shows 1014 - r: row 4 is 1010, row 9 is 1005, row 14 is 1000, row 19 is 995 and
        // row 23 is 991.
        for (int32_t row = 4; row <= 23; ++row)
            ladder.SetText(3, row, QString::number(1014 - row));
        // Own orders sit in the outer columns: column 1 is the sell side and column 5 the buy
        // side.
        ladder.SetText(1, 9, u"3"_s);
        ladder.SetText(5, 19, u"2"_s);
        // The bracketed counts in rows 3 and 24 are sums that can be cancelled; the "未" cells are
        // not, and clicks on them send nothing.
        ladder.SetText(1, 3, u"(4)"_s);
        ladder.SetText(5, 3, u"未"_s);
        ladder.SetText(1, 24, u"未"_s);
        ladder.SetText(5, 24, u"(6)"_s);
        // Headings in row 3 of the quote and price columns, which the table checks send nothing.
        ladder.SetText(2, 3, u"売(12)"_s);
        ladder.SetText(3, 3, u"値段"_s);
        // These bounds, not the ladder's rows, are the prices a cancel of the row 3 or row 24 sum
        // carries.
        actions.SetOutRange(u"1010"_s, u"991"_s);
        // The panel's quantity cell, which every order reads; cases overwrite it after
        // construction.
        panel.SetText(5, 4, u"5"_s);
    }

    // The events are cleared first, so the result holds only this gesture's events.
    QStringList Act(Kind kind, int32_t col, int32_t row)
    {
        target.events.clear();
        switch (kind) {
        case Kind::Click: actions.Click(col, row); break;
        case Kind::Double:
            // A double click reaches the book as a click and then a double click.
            actions.Click(col, row);
            actions.DblClick(col, row);
            break;
        case Kind::Right: actions.RightClick(0, col, row); break;
        case Kind::RightDouble: actions.RightClick(1, col, row); break;
        }
        return target.events;
    }

    GridControl ladder;
    GridControl panel;
    test::RecordingTarget target;
    LadderActions actions;
};

struct ActionCase {
    const char* name;
    int32_t col;
    int32_t row;
    Kind kind;
    QString quantity;   // the panel's quantity cell
    bool isOrder;       // the host's answer to CheckOrderEnabled
    QStringList events;
};

TEST(LadderActions, EveryClickGivesExactlyTheEventsItMeans)
{
    const QStringList none;
    const QString check = u"CheckOrderEnabled()"_s;
    // Event arguments as the target writes them: Sashine(side, price, quantity), Nariyuki(side,
    // quantity) and KobetsuCancel(side, price, upper bound, lower bound), side 1 for sell and 2
    // for buy. For example, a click on (2, 9) reads price 1005 from row 9 and quantity 5 from the
    // panel, giving Sashine(1,1005,5). A double click adds the check and repeats the click's
    // action only when the host allows it; an own order's cancel repeats even when the host
    // blocks; the row 24 sum cancels only once.
    const ActionCase cases[] = {
        {"sell quote", 2, 9, Kind::Click, u"5"_s, false, {u"Sashine(1,1005,5)"_s}},
        {"buy quote", 4, 14, Kind::Click, u"5"_s, false, {u"Sashine(2,1000,5)"_s}},
        {"price column", 3, 9, Kind::Click, u"5"_s, false, none},
        {"header", 2, 1, Kind::Click, u"5"_s, false, none},
        {"summary row", 2, 26, Kind::Click, u"5"_s, false, none},
        {"market sell", 1, 2, Kind::Click, u"5"_s, false, {u"Nariyuki(1,5)"_s}},
        {"market buy", 5, 2, Kind::Click, u"5"_s, false, {u"Nariyuki(2,5)"_s}},
        {"follow switch", 3, 2, Kind::Click, u"5"_s, false, {u"SwitchFollowMode()"_s}},
        {"own sell order", 1, 9, Kind::Click, u"5"_s, false, {u"KobetsuCancel(1,1005,,)"_s}},
        {"own buy order", 5, 19, Kind::Click, u"5"_s, false, {u"KobetsuCancel(2,995,,)"_s}},
        {"empty own cell", 1, 10, Kind::Click, u"5"_s, false, none},
        {"upper sell sum", 1, 3, Kind::Click, u"5"_s, false, {u"KobetsuCancel(1,,1010,)"_s}},
        {"upper buy no sum", 5, 3, Kind::Click, u"5"_s, false, none},
        {"lower buy sum", 5, 24, Kind::Click, u"5"_s, false, {u"KobetsuCancel(2,,,991)"_s}},
        {"lower sell no sum", 1, 24, Kind::Click, u"5"_s, false, none},
        {"market quote sum is not the user's", 2, 3, Kind::Click, u"5"_s, false, none},
        {"price heading", 3, 3, Kind::Click, u"5"_s, false, none},
        {"double on quote, host allows", 2, 9, Kind::Double, u"5"_s, false,
         {u"Sashine(1,1005,5)"_s, check, u"Sashine(1,1005,5)"_s}},
        {"double on quote, host blocks", 2, 9, Kind::Double, u"5"_s, true, {u"Sashine(1,1005,5)"_s, check}},
        {"double on market, host blocks", 1, 2, Kind::Double, u"5"_s, true, {u"Nariyuki(1,5)"_s, check}},
        {"double on market price column", 3, 2, Kind::Double, u"5"_s, false, {u"SwitchFollowMode()"_s, check}},
        {"double on own order cancels twice", 1, 9, Kind::Double, u"5"_s, true,
         {u"KobetsuCancel(1,1005,,)"_s, check, u"KobetsuCancel(1,1005,,)"_s}},
        {"double on header opens the chart", 2, 1, Kind::Double, u"5"_s, false, {check, u"OpenDailyChart()"_s}},
        {"double on row 24 cancels once", 5, 24, Kind::Double, u"5"_s, false, {u"KobetsuCancel(2,,,991)"_s, check}},
        {"double on row 3 cancels twice", 1, 3, Kind::Double, u"5"_s, false,
         {u"KobetsuCancel(1,,1010,)"_s, check, u"KobetsuCancel(1,,1010,)"_s}},
        {"right on quote", 4, 14, Kind::Right, u"5"_s, false, {u"SashineRC(2,1000,5)"_s}},
        {"right on market", 2, 2, Kind::Right, u"5"_s, false, {u"NariyukiRC(1,5)"_s}},
        {"right on market price column", 3, 2, Kind::Right, u"5"_s, false, none},
        {"right on own order", 5, 19, Kind::Right, u"5"_s, false, {u"KobetsuCancel(2,995,,)"_s}},
        {"right double", 2, 9, Kind::RightDouble, u"5"_s, false, none},
        {"right on row 24", 5, 24, Kind::Right, u"5"_s, false, none},
        {"zero quantity", 2, 9, Kind::Click, u"0"_s, false, none},
        {"fractional quantity", 2, 9, Kind::Click, u"1.5"_s, false, none},
        {"empty quantity", 1, 2, Kind::Click, u""_s, false, none},
        {"text quantity", 4, 14, Kind::Right, u"abc"_s, false, none},
        {"zero quantity still cancels", 1, 9, Kind::Click, u"0"_s, false, {u"KobetsuCancel(1,1005,,)"_s}},
    };
    // A fresh fixture per case, so refusals, events and the check's answer start anew.
    for (const ActionCase& c : cases) {
        LadderFixture f;
        f.panel.SetText(5, 4, c.quantity);
        f.target.isOrder = c.isOrder;
        EXPECT_EQ(f.Act(c.kind, c.col, c.row), c.events) << c.name;
        // No gesture rewrites the quantity, even one it refuses.
        EXPECT_EQ(f.panel.GetText(5, 4), c.quantity) << c.name << ": the panel keeps what it shows";
    }
}

// Without the mark, clicks on the market cells and the double click's second action send nothing,
// but a right click still sends a market order.
TEST(LadderActions, AnExchangeWithoutMarketOrdersTakesNoneFromAClick)
{
    LadderFixture f(false);
    EXPECT_TRUE(f.Act(Kind::Click, 1, 2).isEmpty());
    EXPECT_TRUE(f.Act(Kind::Click, 5, 2).isEmpty());
    EXPECT_EQ(f.Act(Kind::Double, 2, 2), QStringList{u"CheckOrderEnabled()"_s});
    EXPECT_EQ(f.Act(Kind::Right, 1, 2), QStringList{u"NariyukiRC(1,5)"_s}) << "a right click does not look";
}

TEST(LadderActions, NoLimitOrderWithoutARealPrice)
{
    struct Case {
        QString price;
        bool sent;
    };
    // A blank, zero or non-numeric price cell is refused, while a number with surrounding spaces
    // or a trailing zero decimal goes.
    const Case cases[] = {{u""_s, false}, {u"0"_s, false}, {u" "_s, false}, {u"abc"_s, false},
                          {u"1250.0"_s, true}, {u" 995.5 "_s, true}};
    for (const Case& c : cases) {
        LadderFixture f;
        f.ladder.SetText(3, 9, c.price);
        const QStringList events = f.Act(Kind::Click, 2, 9);
        EXPECT_EQ(events.size(), c.sent ? 1 : 0) << c.price.toStdString();
        EXPECT_EQ(f.target.refused, c.sent ? 0 : 1) << "a refused order leaves a line";
    }
    LadderFixture f;
    f.ladder.SetText(3, 9, u"1250.0"_s);
    // "1250.0" is sent as "1250".
    EXPECT_EQ(f.Act(Kind::Click, 2, 9), QStringList{u"Sashine(1,1250,5)"_s}) << "the price's shortest text";
}

TEST(LadderActions, ADoubleClickOrdersNothingWhenTheLadderMovedWhileTheHostAnswered)
{
    LadderFixture f;
    // The hook puts 1006 on row 9 while the host answers the double click's check, so the second
    // order does not go.
    f.target.duringCheck = [&] { f.ladder.SetText(3, 9, u"1006"_s); };
    const QStringList events = f.Act(Kind::Double, 2, 9);
    EXPECT_EQ(events, (QStringList{u"Sashine(1,1005,5)"_s, u"CheckOrderEnabled()"_s}));
    EXPECT_EQ(f.target.refused, 1);
}

// The second action of a double click goes at the price its click saw, or not at all: the ladder may move
// (a repaint one tick up puts 1006 on row 9) while the host handles the click, while it answers the check, or
// in between.
TEST(LadderActions, ADoubleClickActsAgainOnlyAtThePriceItsClickSaw)
{
    enum class Move { None, DuringClick, DuringCheck, Between, AwayAndBack };
    struct Case {
        const char* name;
        int32_t col;
        Move move;
        QStringList events;
        int refused;
    };
    const QString check = u"CheckOrderEnabled()"_s;
    const QString sell = u"Sashine(1,1005,5)"_s;
    const QString buy = u"Sashine(2,1005,5)"_s;
    const QString cancel = u"KobetsuCancel(1,1005,,)"_s;
    const Case cases[] = {
        {"still ladder, sell", 2, Move::None, {sell, check, sell}, 0},
        {"still ladder, buy", 4, Move::None, {buy, check, buy}, 0},
        {"moves while the host takes the click's order", 2, Move::DuringClick, {sell, check}, 1},
        {"moves while the host takes the click's buy order", 4, Move::DuringClick, {buy, check}, 1},
        {"moves while the host answers the check", 2, Move::DuringCheck, {sell, check}, 1},
        {"moves between click and double click", 4, Move::Between, {buy, check}, 1},
        {"moves away and back before the double click", 2, Move::AwayAndBack, {sell, check, sell}, 0},
        {"own order, moves during the click's cancel", 1, Move::DuringClick, {cancel, check}, 1},
        {"own order, still ladder", 1, Move::None, {cancel, check, cancel}, 0},
    };
    for (const Case& c : cases) {
        LadderFixture f;
        // Row r then shows 1015 - r, so row 9 shows 1006 instead of 1005, one tick up.
        auto moveUp = [&f] {
            for (int32_t row = 4; row <= 23; ++row)
                f.ladder.SetText(3, row, QString::number(1015 - row));
        };
        // The move happens inside the click's own send, or its cancel for column 1, before the
        // double click compares prices.
        if (c.move == Move::DuringClick)
            f.target.duringOrder = moveUp;
        if (c.move == Move::DuringCheck)
            f.target.duringCheck = moveUp;
        // Click and DblClick are called directly so a move can happen between them; the fixture is
        // fresh, so the events need no clearing.
        f.actions.Click(c.col, 9);
        if (c.move == Move::Between || c.move == Move::AwayAndBack)
            moveUp();
        // Row 9 shows 1005 again at the double click, and the second order goes: only the price on
        // the row at that moment is compared with the click's.
        if (c.move == Move::AwayAndBack)
            f.ladder.SetText(3, 9, u"1005"_s);
        f.actions.DblClick(c.col, 9);
        EXPECT_EQ(f.target.events, c.events) << c.name;
        EXPECT_EQ(f.target.refused, c.refused) << c.name << ": a double click that sends nothing leaves a line";
    }
}

// A check without an answer, from a host that does not answer in time or because an end of the session
// ended the wait, blocks the double click's second order, as a host that says so would, and the trader
// learns which of the two it was; its cancels and the chart go as with a host that allows orders.
TEST(LadderActions, ACheckWithoutAnAnswerBlocksTheDoubleClicksOrdersAndSaysWhy)
{
    struct Case {
        CheckAnswer answer;
        QString reason;
    };
    const Case cases[] = {{CheckAnswer::NoAnswer, u"ホスト無応答のため未発注"_s},
                          {CheckAnswer::Ended, u"終了処理中のため未発注"_s}};
    // Each case is compared with a fixture whose host allows orders; for a cell that orders, the
    // expected events drop the allowing run's last one, its second order, and exactly one reason
    // is kept.
    auto check = [](const Case& c, QPoint cell, bool orders) {
        LadderFixture allowing;
        const QStringList allowed = allowing.Act(Kind::Double, cell.x(), cell.y());
        LadderFixture unanswered;
        unanswered.target.answer = c.answer;
        // QList::first(n) keeps the first n events.
        const QStringList expected = orders ? allowed.first(allowed.size() - 1) : allowed;
        EXPECT_EQ(unanswered.Act(Kind::Double, cell.x(), cell.y()), expected)
            << c.reason.toStdString() << ' ' << cell.x() << ',' << cell.y();
        EXPECT_EQ(unanswered.target.reasons, orders ? QStringList{c.reason} : QStringList{})
            << c.reason.toStdString() << ' ' << cell.x() << ',' << cell.y();
    };
    for (const Case& c : cases) {
        // A quote and the market row order; an own order, the header and a price do something else or nothing.
        for (QPoint cell : {QPoint(2, 9), QPoint(5, 2)})
            check(c, cell, true);
        for (QPoint cell : {QPoint(1, 9), QPoint(2, 1), QPoint(3, 9)})
            check(c, cell, false);
    }
}

// The double click lands on the quote column of the other side; it still asks the host but orders
// nothing and counts one refusal.
TEST(LadderActions, ADoubleClickWithoutItsClickSendsNothing)
{
    LadderFixture f;
    f.actions.Click(4, 9);
    f.actions.DblClick(2, 9);
    EXPECT_EQ(f.target.events, (QStringList{u"Sashine(2,1005,5)"_s, u"CheckOrderEnabled()"_s}));
    EXPECT_EQ(f.target.refused, 1);
}

// Row 4 is blank, and the cancel still carries the upper bound 1008 given to SetOutRange.
TEST(LadderActions, AnOutOfRangeCancelUsesTheBoundsOfTheSumsEvenWhenPriceRowsAreBlank)
{
    LadderFixture f;
    // Rows beyond the price limits show no price; the sums were taken up to the limit.
    f.ladder.SetText(3, 4, QString());
    f.actions.SetOutRange(u"1008"_s, u"991"_s);
    EXPECT_EQ(f.Act(Kind::Click, 1, 3), QStringList{u"KobetsuCancel(1,,1008,)"_s});
}

// panel takes references to grid and target, declared before it; the constructor's own events are
// cleared so cases see only their own.
class PanelFixture {
public:
    PanelFixture() : panel(grid, target)
    {
        // The panel's setup, which the first test shows writes the host's quantity "3" into (5, 4)
        // and the labels into column 1.
        panel.InitPanel(1, 100);
        target.hostMaisu = u"3"_s;
        target.hostMaxMaisu = u"100"_s;
        // The lists the panel's choice cells offer: sides, types and conditions, each starting at
        // its first item.
        panel.SetMaisu({{u"売"_s, u"買"_s}, {u"LO"_s, u"MO"_s}, {u"FaS"_s, u"FaK"_s, u"FoK"_s}});
        target.events.clear();
    }
    GridControl grid;
    test::RecordingTarget target;
    OrderPanel panel;
};

TEST(OrderPanel, AnUntouchedPanelSendsTheFirstItemsAndTheHostsQuantity)
{
    PanelFixture f;
    EXPECT_EQ(f.grid.GetText(5, 4), u"3"_s);
    EXPECT_EQ(f.grid.GetText(1, 5), u"最大注文枚数"_s);
    f.panel.OrderButtonClick();
    // Choices are sent as 1-based positions in their lists: the first side, type and condition
    // give 1,1,1, with the host's quantity 3.
    EXPECT_EQ(f.target.events, QStringList{u"OrderButton(1,1,1,3)"_s});
    f.grid.SetCol(5);
    f.grid.SetRow(2);
    // Choosing the second type, "MO", at cell (5, 2) makes the second argument 2.
    f.grid.SetTypeComboBoxCurSel(1);
    f.target.events.clear();
    f.panel.OrderButtonClick();
    EXPECT_EQ(f.target.events, QStringList{u"OrderButton(1,2,1,3)"_s});
}

TEST(OrderPanel, TheButtonSendsNoOrderForAQuantityThatIsNone)
{
    // Zero, empty and negative quantities send nothing and the cell keeps its text.
    for (const QString& text : {u"0"_s, u""_s, u"-4"_s}) {
        PanelFixture f;
        f.grid.SetText(5, 4, text);
        f.panel.OrderButtonClick();
        EXPECT_TRUE(f.target.events.isEmpty()) << text.toStdString();
        EXPECT_EQ(f.grid.GetText(5, 4), text);
    }
}

TEST(OrderPanel, TheWheelStepsOnWholeNotchesWithinTheBounds)
{
    struct Case {
        const char* name;
        QString value;
        QList<int32_t> deltas;
        QStringList events;
        QString shown;
    };
    // A notch is 120: 360 in one message is still one step, three turns of 40 add up to one step,
    // and 60 does nothing. At the bounds 1 and 100 the value stays but is reported again; an empty
    // cell gives no step and no report.
    const Case cases[] = {
        {"one notch up", u"3"_s, {120}, {u"SetItaMaisu(4)"_s}, u"4"_s},
        {"one notch down", u"3"_s, {-120}, {u"SetItaMaisu(2)"_s}, u"2"_s},
        {"three notches in one message are one step", u"3"_s, {360}, {u"SetItaMaisu(4)"_s}, u"4"_s},
        {"fine wheel adds up", u"3"_s, {40, 40, 40}, {u"SetItaMaisu(4)"_s}, u"4"_s},
        {"half a notch does nothing", u"3"_s, {60}, {}, u"3"_s},
        {"upper bound holds and is reported", u"100"_s, {120}, {u"SetItaMaisu(100)"_s}, u"100"_s},
        {"lower bound holds", u"1"_s, {-120}, {u"SetItaMaisu(1)"_s}, u"1"_s},
        {"empty cell computes nothing", u""_s, {120}, {}, u""_s},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        f.grid.SetText(5, 4, c.value);
        // The wheel steps only the active cell, here the quantity cell.
        f.grid.SetActiveCell(5, 4);
        for (int32_t delta : c.deltas)
            f.panel.Wheel(delta);
        EXPECT_EQ(f.target.events, c.events) << c.name;
        EXPECT_EQ(f.grid.GetText(5, 4), c.shown) << c.name;
        // The wheel changes only the cell and the host's report, never the panel's Maisu field.
        EXPECT_EQ(f.panel.Maisu, u"3"_s) << c.name << ": the wheel never changes Maisu";
    }
}

TEST(OrderPanel, TypingReportsQuantityAndMaximumOnly)
{
    PanelFixture f;
    f.grid.SetText(5, 5, u"25"_s);
    // An edit of the maximum cell (5, 5) is reported and stored in MaxMaisu; edits of the label
    // (1, 4) and the choice cell (5, 2) report nothing.
    f.panel.EditChange(5, 5);
    f.grid.SetText(1, 4, u"x"_s);
    f.panel.EditChange(1, 4);
    f.panel.EditChange(5, 2);
    EXPECT_EQ(f.target.events, QStringList{u"SetItaMaxMaisu(25)"_s});
    EXPECT_EQ(f.panel.MaxMaisu, u"25"_s);
}

} // namespace
} // namespace larkspan
