/*
 * Tests ItaSCOWindow against a recording owner that logs each call as name(args) and supplies the
 * quantity, maximum and order-check answers. ScoBook adapts the window to the shared typed
 * LadderBookTest suite and its fixture, which provides Open, parent and config. The tests follow
 * load and unload through the owner calls and the ShowItaSCOs reopen list. They then cover the
 * settings file, the market row and order panel for each exchange code, and how every ladder
 * gesture maps to owner calls. The rest cover painting, the fix switch, the mouse wheel and cell
 * borders.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCOPool.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "tests/larkspan/orderbook/LadderBookCases.h"
#include "tests/larkspan/scobook/RecordingScoParent.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FileSizeLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <utility>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// kKey is the comma-joined key that owner calls carry; kEntry is the colon-joined form, with a
// trailing comma, that is stored in ShowItaSCOs.
const QString kKey = u"10,11,PRD,S1,202406202409"_s;
const QString kEntry = u"10:11:PRD:S1:202406202409,"_s;

// Builds a call in the same name(args) form that the recording owner logs, so whole call lists can
// be compared.
QString Call(const char* name, const QString& args)
{
    return QString::fromLatin1(name) + u'(' + args + u')';
}

// Only the centre and the tick are set; every level stays at its default.
std::shared_ptr<ItaSCOData> Snapshot(const QString& centre, const QString& tani)
{
    auto data = std::make_shared<ItaSCOData>();
    data->SetNedanTani(tani);
    data->SetCenterNedan(centre);
    return data;
}

// The SCO book of product PRD, SCO S1 and the month pair 2024/06-2024/09, for the cases both books share.
struct ScoBook {
    using Window = ItaSCOWindow;
    using Parent = test::RecordingScoParent;
    static constexpr const char* SettingsFile = "ItaSCOWindow.dat";
    // The section name is the five codes run together in their field order, as ScoBook::Make sets
    // them.
    static constexpr const char* Section = "[ItaSCOWindow.1011PRDS1202406202409]";

    // Returns a window that is not yet loaded; only the exchange code varies, so tests can compare
    // exchanges.
    static std::unique_ptr<ItaSCOWindow> Make(const QString& toriCD)
    {
        auto window = std::make_unique<ItaSCOWindow>();
        window->ToriCD = toriCD;
        window->ShiCD = u"11"_s;
        window->ShnCD = u"PRD"_s;
        window->SCOCD = u"S1"_s;
        window->Gen = u"202406202409"_s;
        window->ShnMei = u"ＳＣＯ１"_s;
        return window;
    }
    static void Show(ItaSCOWindow& window, const QString& centre, const QString& tani)
    {
        window.ShowItaSCOData(Snapshot(centre, tani));
    }
    static QString Chooser() { return u"LoadItaSCOShnMasterWindow()"_s; }
    static QString Check() { return u"CheckOrderEnabledSCO()"_s; }
    // A cancel call puts the side before the key, while the limit and quantity calls put the key
    // first.
    static QString Cancel(const QString& side) { return Call("OrderCancelFromButtonSCO", side + u',' + kKey); }
    static QString Limit(const QString& args) { return Call("SendSashineFromItaSCO", kKey + u',' + args); }
    static QString Quantity(const QString& value) { return Call("SetItaSCOMaisu", kKey + u',' + value); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(ItaSCOWindow, LadderBookTest, ScoBook);

class ItaSCOWindowFixture : public LadderBookFixture<ScoBook> {
protected:
    QString ReadSco() const
    {
        QFile file(config.Path() + u"/ItaSCOWindow.dat"_s);
        // Reads as Latin-1 and returns empty when the file cannot be opened, so a missing file
        // compares as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

TEST_F(ItaSCOWindowFixture, LoadAndUnloadMakeTheOwnersCallsInOrderWithTheKey)
{
    auto window = Open();
    // Loading asks for the quantity, the maximum and the book, then the open-order list, and only
    // then starts the list updates, all with the same key.
    const QStringList opened{Call("GetMaisuSCO", kKey), Call("GetMaxMaisuSCO", kKey), Call("GetItaSCO", kKey),
                             Call("GetUncontractItaSCOListData", kKey), Call("WStartUncontractItaSCOList", kKey)};
    EXPECT_EQ(parent.calls, opened);
    EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), kEntry);
    EXPECT_EQ(window->Pool()->GetMode(), 1) << "follow mode once loaded";
    EXPECT_TRUE(window->windowTitle().startsWith(u"ＳＣＯ１ 2024/06-2024/09 "_s)) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->windowTitle().endsWith(u"更新"_s));
    parent.calls.clear();
    window->Unload();
    const QStringList closed{Call("EndGetItaSCO", kKey), Call("WEndUncontractItaSCOList", kKey),
                             Call("RemoveItaSCOWindow", kKey)};
    EXPECT_EQ(parent.calls, closed);
    EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), QString());
    // Unloading drops the pool, which is why gestures after this point must not reach the owner.
    EXPECT_EQ(window->Pool(), nullptr);
    parent.calls.clear();
    // Both a click on the market cell and a key press are tried after unloading.
    window->Actions().Click(1, 2);
    window->KeyDown(113);
    EXPECT_TRUE(parent.calls.isEmpty()) << "a book that has gone orders and cancels nothing";
}

TEST_F(ItaSCOWindowFixture, SettingsAreSavedInTheSectionOfTheFiveCodesInTheirOwnOrder)
{
    QFile file(config.Path() + u"/ItaSCOWindow.dat"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[ItaSCOWindow.1011PRDS1202406202409]\r\nViewUncontract=True\r\nShowBottomButton=True\r\n"
               "TopMost=True\r\n");
    file.close();
    auto window = Open();
    EXPECT_TRUE(window->ViewUncontract());
    EXPECT_TRUE(window->ViewUncontractBox()->isChecked());
    EXPECT_TRUE(window->ShowBottomButton());
    EXPECT_TRUE(window->TopMost());
    EXPECT_TRUE(window->TopMostBox()->isChecked());
    // Column 1 holds own orders; unticking ViewUncontract collapses it to width 0.
    EXPECT_GT(window->Ladder().ColWidth(1), 0) << "the own-order columns have width";
    window->ViewUncontractBox()->setChecked(false);
    EXPECT_EQ(window->Ladder().ColWidth(1), 0);
    EXPECT_TRUE(ReadSco().contains(u"ViewUncontract=False"_s)) << "a tick after loading saves at once";
    window->Unload();
    const QString saved = ReadSco();
    EXPECT_TRUE(saved.contains(u"ShowBottomButton=True"_s)) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u"TopMost=True"_s)) << saved.toStdString();
}

TEST_F(ItaSCOWindowFixture, ANewSectionHoldsTheKeysInTheirOwnOrder)
{
    Open()->Unload();
    const QString saved = ReadSco();
    const QStringList keys{u"[ItaSCOWindow.1011PRDS1202406202409]"_s, u"ViewUncontract=False"_s, u"Width="_s,
                           u"Height="_s, u"Top="_s, u"Left="_s, u"ShowBottomButton=False"_s, u"TopMost=False"_s};
    // Starting at -1 makes the first search begin at 0. Each key must then be found after the
    // previous one, and a missing key returns -1, which fails the check.
    qsizetype at = -1;
    for (const QString& key : keys) {
        const qsizetype next = saved.indexOf(key, at + 1);
        EXPECT_GT(next, at) << key.toStdString() << " in its place: " << saved.toStdString();
        at = next;
    }
}

TEST_F(ItaSCOWindowFixture, AFullDiskLeavesTheSettingsFileWhole)
{
    auto window = Open();
    const QString before = ReadSco();
    ASSERT_FALSE(before.isEmpty());
    {
        // The box is ticked while FileSizeLimit is in force. Once the block ends, the file must
        // read exactly as it did before the attempt.
        test::FileSizeLimit full(16);
        window->ViewUncontractBox()->setChecked(true);
    }
    EXPECT_EQ(ReadSco(), before);
    window->Unload();
}

// The list of books to reopen holds whole entries: one that merely ends with this book's entry is
// another book's, and neither loading nor unloading this book touches it.
TEST_F(ItaSCOWindowFixture, TheReopenListIsHandledByWholeEntries)
{
    struct Case {
        QString before;
        QString loaded;
        QString unloaded;
    };
    // This entry ends with kEntry's text, so a plain suffix test would take it for this book's
    // entry.
    const QString other = u"110:11:PRD:S1:202406202409,"_s;
    // Loading appends kEntry only when it is not already a whole entry, as in "other" giving other
    // + kEntry. Unloading removes only that whole entry, wherever it sits in the list.
    const Case cases[] = {
        {QString(), kEntry, QString()},
        {kEntry, kEntry, QString()},
        {other, other + kEntry, other},
        {other + kEntry, other + kEntry, other},
        {kEntry + u"20:21:X:Y:202406202409,"_s, kEntry + u"20:21:X:Y:202406202409,"_s,
         u"20:21:X:Y:202406202409,"_s},
    };
    for (const Case& c : cases) {
        config.Write(11752, u"00"_s, {u"ShowItaSCOs="_s + c.before});
        auto window = Open();
        EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), c.loaded) << c.before.toStdString();
        window->Unload();
        EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), c.unloaded) << c.before.toStdString();
    }
}

TEST_F(ItaSCOWindowFixture, MarketRowAndPanelFollowTheExchange)
{
    struct Case {
        QString toriCD;
        QString market;
        QStringList methods;
        QString shownMethod;
        QString shownCondition;
        QString orderCall;
    };
    const QStringList six{u"指値"_s, u"成行"_s, u"指成"_s, u"引成"_s, u"Stop"_s, u"StopL"_s};
    // Codes 10, 11 and 20 offer two order methods and show LO with condition FaS. Code 30 offers
    // six, shows a different default method, and leaves the condition and its heading blank. The
    // order call's argument tail changes with them, for example "1,1,1,2" against "1,3,,2".
    const Case cases[] = {
        {u"10"_s, u"ＭＯ"_s, {u"LO"_s, u"MO"_s}, u"LO"_s, u"FaS"_s, u"1,1,1,2"_s},
        {u"11"_s, u"ＭＯ"_s, {u"LO"_s, u"MO"_s}, u"LO"_s, u"FaS"_s, u"1,1,1,2"_s},
        {u"20"_s, u"ＭＯ"_s, {u"LO"_s, u"MO"_s}, u"LO"_s, u"FaS"_s, u"1,1,1,2"_s},
        {u"30"_s, u"成行"_s, six, u"指成"_s, QString(), u"1,3,,2"_s},
    };
    for (const Case& c : cases) {
        parent.calls.clear();
        auto window = Open(c.toriCD);
        EXPECT_EQ(window->Ladder().GetText(1, 2), c.market) << c.toriCD.toStdString();
        EXPECT_EQ(window->Ladder().GetText(4, 2), c.market) << c.toriCD.toStdString();
        GridControl& panel = window->Panel();
        panel.SetCol(5);
        panel.SetRow(2);
        EXPECT_EQ(panel.TypeComboBoxList(), c.methods);
        EXPECT_EQ(panel.GetText(5, 2), c.shownMethod);
        EXPECT_EQ(panel.GetText(5, 3), c.shownCondition);
        EXPECT_EQ(panel.GetText(1, 3), c.shownCondition.isEmpty() ? QString() : u"執行条件"_s);
        // Panel row 4 is the order quantity and row 5 the maximum; both are filled during load.
        EXPECT_EQ(panel.GetText(5, 4), u"2"_s);
        EXPECT_EQ(panel.GetText(5, 5), u"50"_s);
        parent.calls.clear();
        window->OrderButton()->click();
        // The key starts with the case's exchange code, since Make gives the window that ToriCD.
        const QString key = c.toriCD + u",11,PRD,S1,202406202409,"_s;
        EXPECT_EQ(parent.calls, QStringList{Call("SendOrderFromItaSCOOrderButtonClick", key + c.orderCall)});
        window->Unload();
    }
}

TEST_F(ItaSCOWindowFixture, AHostThatLeavesAQuantityAloneKeepsThePanelsValue)
{
    // An empty maximum from the owner leaves panel row 5 blank at load, and SetMaisu below changes
    // only row 4.
    parent.maxMaisu = QString();
    auto window = Open();
    EXPECT_EQ(window->Panel().GetText(5, 5), QString()) << "nothing from the host at the first load";
    parent.maisu = u"5"_s;
    window->SetMaisu();
    EXPECT_EQ(window->Panel().GetText(5, 4), u"5"_s);
    EXPECT_EQ(window->Panel().GetText(5, 5), QString());
    window->Unload();
}

// The ladder book's gestures for the SCO kind: (cell, gesture, panel quantity, host answer) to the exact
// calls on the owner. The ladder is set as a paint leaves it: prices 1010 down to 991, own orders at 1005
// (sell 3) and 995 (buy 2), sums beyond the range in rows 3 and 24.
TEST_F(ItaSCOWindowFixture, EveryGestureGivesExactlyTheOwnersCallsItMeans)
{
    enum class Kind { Click, Double, Right, RightDouble };
    struct Case {
        const char* name;
        int32_t col;
        int32_t row;
        Kind kind;
        QString quantity;
        bool isOrder;
        QStringList calls;
    };
    // In a cancel, the side comes first, then the key, then either the order's price with two
    // empty fields or an empty price with the range set by SetOutRange.
    const QString k = kKey + u',';
    const QString check = u"CheckOrderEnabledSCO()"_s;
    auto call = [](const char* name, const QString& args) { return QString::fromLatin1(name) + u'(' + args + u')'; };
    const QStringList none;
    // Going by the cases: a sell-quote click at row 9 becomes a limit at 1005 for the panel
    // quantity of 5. A double click repeats the first call after CheckOrderEnabledSCO only when
    // isOrder is false, except in row 24, which cancels once. A zero or empty quantity sends no
    // order, but a cancel is still made.
    const Case cases[] = {
        {"sell quote", 2, 9, Kind::Click, u"5"_s, false, {call("SendSashineFromItaSCO", k + u"1,1005,5"_s)}},
        {"buy quote", 4, 14, Kind::Click, u"5"_s, false, {call("SendSashineFromItaSCO", k + u"2,1000,5"_s)}},
        {"price column", 3, 9, Kind::Click, u"5"_s, false, none},
        {"title", 2, 1, Kind::Click, u"5"_s, false, none},
        {"market sell", 1, 2, Kind::Click, u"5"_s, false, {call("SendNariyukiFromItaSCO", k + u"1,5"_s)}},
        {"market sell, second cell", 2, 2, Kind::Click, u"5"_s, false, {call("SendNariyukiFromItaSCO", k + u"1,5"_s)}},
        {"market buy", 5, 2, Kind::Click, u"5"_s, false, {call("SendNariyukiFromItaSCO", k + u"2,5"_s)}},
        {"own sell order", 1, 9, Kind::Click, u"5"_s, false, {call("KobetsuCancelSCO", u"1,"_s + k + u"1005,,"_s)}},
        {"own buy order", 5, 19, Kind::Click, u"5"_s, false, {call("KobetsuCancelSCO", u"2,"_s + k + u"995,,"_s)}},
        {"empty own cell", 1, 10, Kind::Click, u"5"_s, false, none},
        {"upper sell sum", 1, 3, Kind::Click, u"5"_s, false,
         {call("KobetsuCancelSCO", u"1,"_s + k + u",1010,991"_s)}},
        {"upper buy, no sum", 5, 3, Kind::Click, u"5"_s, false, none},
        {"lower buy sum", 5, 24, Kind::Click, u"5"_s, false,
         {call("KobetsuCancelSCO", u"2,"_s + k + u",1010,991"_s)}},
        {"lower sell, no sum", 1, 24, Kind::Click, u"5"_s, false, none},
        {"depth sum is not the user's", 2, 3, Kind::Click, u"5"_s, false, none},
        {"price heading cancels nothing", 3, 3, Kind::Click, u"5"_s, false, none},
        {"depth heading below", 2, 24, Kind::Click, u"5"_s, false, none},
        {"double on quote, host allows", 2, 9, Kind::Double, u"5"_s, false,
         {call("SendSashineFromItaSCO", k + u"1,1005,5"_s), check, call("SendSashineFromItaSCO", k + u"1,1005,5"_s)}},
        {"double on quote, host blocks", 2, 9, Kind::Double, u"5"_s, true,
         {call("SendSashineFromItaSCO", k + u"1,1005,5"_s), check}},
        {"double on market, host blocks", 1, 2, Kind::Double, u"5"_s, true,
         {call("SendNariyukiFromItaSCO", k + u"1,5"_s), check}},
        {"double on own order cancels twice", 5, 19, Kind::Double, u"5"_s, true,
         {call("KobetsuCancelSCO", u"2,"_s + k + u"995,,"_s), check, call("KobetsuCancelSCO", u"2,"_s + k + u"995,,"_s)}},
        {"double on the title opens nothing", 2, 1, Kind::Double, u"5"_s, false, {check}},
        {"double on row 24 cancels once", 5, 24, Kind::Double, u"5"_s, false,
         {call("KobetsuCancelSCO", u"2,"_s + k + u",1010,991"_s), check}},
        {"right on quote", 4, 14, Kind::Right, u"5"_s, false,
         {call("SendSashineFromItaSCORightClick", k + u"2,1000,5"_s)}},
        {"right on market", 2, 2, Kind::Right, u"5"_s, false,
         {call("SendNariyukiFromItaSCORightClick", k + u"1,5"_s)}},
        {"right on the switch", 3, 2, Kind::Right, u"5"_s, false, none},
        {"right on own order", 5, 19, Kind::Right, u"5"_s, false, {call("KobetsuCancelSCO", u"2,"_s + k + u"995,,"_s)}},
        {"right double", 2, 9, Kind::RightDouble, u"5"_s, false, none},
        {"right on row 24", 5, 24, Kind::Right, u"5"_s, false, none},
        {"zero quantity", 2, 9, Kind::Click, u"0"_s, false, none},
        {"row without a price", 2, 10, Kind::Click, u"5"_s, false, none},
        {"row priced 0", 4, 11, Kind::Right, u"5"_s, false, none},
        {"empty quantity", 1, 2, Kind::Click, QString(), false, none},
        {"zero quantity still cancels", 1, 9, Kind::Click, u"0"_s, false,
         {call("KobetsuCancelSCO", u"1,"_s + k + u"1005,,"_s)}},
    };
    auto window = Open();
    GridControl& ladder = window->Ladder();
    for (const Case& c : cases) {
        // The ladder is rewritten before every case, so row 4 is 1010 and row 23 is 991, and no
        // case sees another's edits.
        for (int32_t row = 4; row <= 23; ++row) {
            ladder.SetText(3, row, QString::number(1014 - row));
            ladder.SetText(1, row, QString());
            ladder.SetText(5, row, QString());
        }
        // Row 10 has no price and row 11 is priced 0; clicking either must send nothing.
        ladder.SetText(3, 10, QString());
        ladder.SetText(3, 11, u"0"_s);
        ladder.SetText(1, 9, u"3"_s);
        ladder.SetText(5, 19, u"2"_s);
        // The sums sit in row 3 for the sell side and row 24 for the buy side; the opposite cells
        // hold the other text.
        ladder.SetText(1, 3, u"(4)"_s);
        ladder.SetText(5, 3, u"未"_s);
        ladder.SetText(1, 24, u"未"_s);
        ladder.SetText(5, 24, u"(6)"_s);
        ladder.SetText(2, 3, u"売(12)"_s);
        ladder.SetText(2, 24, u"売"_s);
        // These bounds become the last two fields of a sum cancel, as in ",1010,991".
        window->Actions().SetOutRange(u"1010"_s, u"991"_s);
        window->Panel().SetText(5, 4, c.quantity);
        // The recording owner returns this to CheckOrderEnabledSCO; true stops the second call of
        // a double click.
        parent.isOrder = c.isOrder;
        parent.calls.clear();
        switch (c.kind) {
        case Kind::Click: window->Actions().Click(c.col, c.row); break;
        case Kind::Double:
            // A double click is delivered as a click followed by a DblClick, which is why both
            // calls appear in the expected lists.
            window->Actions().Click(c.col, c.row);
            window->Actions().DblClick(c.col, c.row);
            break;
        // The first RightClick argument tells a single right click (0) from a right double (1).
        case Kind::Right: window->Actions().RightClick(0, c.col, c.row); break;
        case Kind::RightDouble: window->Actions().RightClick(1, c.col, c.row); break;
        }
        EXPECT_EQ(parent.calls, c.calls) << c.name;
    }
    window->Unload();
}

TEST_F(ItaSCOWindowFixture, WithoutAnOwnerTheBookLoadsAndSendsNothing)
{
    ItaSCOWindow window;
    window.ToriCD = u"10"_s;
    window.Gen = u"202406202409"_s;
    // With no owner, Load still succeeds, and every gesture below must leave the window loaded.
    window.SetParent(nullptr, nullptr);
    ASSERT_TRUE(window.Load());
    window.Ladder().SetText(3, 9, u"1005"_s);
    window.Panel().SetText(5, 4, u"5"_s);
    window.Actions().Click(2, 9);
    window.Actions().DblClick(4, 9);
    window.Actions().Click(1, 2);
    window.KeyDown(113);
    window.OrderButton()->click();
    EXPECT_TRUE(window.IsLoaded());
    window.Unload();
    EXPECT_FALSE(window.IsLoaded());
}

TEST_F(ItaSCOWindowFixture, NothingPaintsUntilAScrollAndAnEmptyStorePaintsZeros)
{
    auto window = Open();
    EXPECT_EQ(window->Ladder().GetText(3, 14), QString()) << "loading paints nothing";
    EXPECT_FALSE(window->IsPaintTimerActive());
    // Scrolling fixes the ladder (mode 2) and paints from the empty store: every price row shows 0
    // and every depth cell shows eight spaces.
    window->ScrollButton(1);
    for (int32_t row = 4; row <= 23; ++row) {
        EXPECT_EQ(window->Ladder().GetText(3, row), u"0"_s) << row;
        EXPECT_EQ(window->Ladder().GetText(2, row), u"        "_s) << row;
    }
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定中"_s);
    EXPECT_EQ(window->Pool()->GetMode(), 2);
    window->Unload();
}

TEST_F(ItaSCOWindowFixture, TheHostsOpenOrdersStartTheRepaintWithinATick)
{
    auto window = Open();
    // Entries are price:count:count; GetUncontractItaSCO below returns the first count, 3, for
    // 102.0.
    window->SetUncontractList(u"102.0:3:0"_s);
    EXPECT_TRUE(window->PaintFlg);
    // The list only raises PaintFlg. Within 2000 ms the paint timer starts and the flag is cleared
    // again.
    EXPECT_TRUE(test::WaitFor([&] { return window->IsPaintTimerActive(); }, 2000));
    EXPECT_FALSE(window->PaintFlg);
    QString uri, kai;
    window->GetUncontractItaSCO(u"102.0"_s, uri, kai);
    EXPECT_EQ(uri, u"3"_s);
    window->Unload();
}

TEST_F(ItaSCOWindowFixture, TheSwitchCellFixesAndReleasesTheLadder)
{
    auto window = Open();
    GridControl& ladder = window->Ladder();
    // BackColor reads the selected cell, so the switch cell is selected first.
    auto back = [&] {
        ladder.SetCol(3);
        ladder.SetRow(2);
        return ladder.BackColor();
    };
    parent.calls.clear();
    // The first click fixes the ladder and starts the paint timer; the second releases it back to
    // mode 1. The owner is not called either time.
    window->Actions().Click(3, 2);
    EXPECT_EQ(ladder.GetText(3, 2), u"固定中"_s);
    EXPECT_EQ(back(), 0x00FFFFu);
    EXPECT_EQ(window->Pool()->GetMode(), 2);
    EXPECT_TRUE(window->IsPaintTimerActive());
    window->Actions().Click(3, 2);
    EXPECT_EQ(ladder.GetText(3, 2), u"固定する"_s);
    EXPECT_EQ(back(), 0xC0C0C0u);
    EXPECT_EQ(window->Pool()->GetMode(), 1);
    EXPECT_TRUE(parent.calls.isEmpty()) << parent.calls.join(u' ').toStdString();
    window->Unload();
}

TEST_F(ItaSCOWindowFixture, TheWheelMovesWholeNotchesAndThePanelStaysInItsBounds)
{
    auto window = Open();
    window->ShowItaSCOData([] {
        auto data = std::make_shared<ItaSCOData>();
        data->SetNedanTani(u"0.5"_s);
        data->SetCenterNedan(u"101.5"_s);
        return data;
    }());
    // PaintSpread paints at once, so row 14 shows the centre price without waiting for the timer.
    window->PaintSpread();
    EXPECT_EQ(window->Ladder().GetText(3, 14), u"101.5"_s);
    // A delta of 60 is half a notch and is held back; the second 60 adds up to a full 120 notch,
    // which fixes the ladder and moves it up one tick, from 101.5 to 102.0.
    window->Wheel(60, false);
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定する"_s) << "half a notch does nothing";
    window->Wheel(60, false);
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定中"_s);
    EXPECT_EQ(window->Ladder().GetText(3, 14), u"102.0"_s) << "one tick up at once";

    struct Case {
        int32_t row;
        QString shown;
        int32_t delta;
        QString after;
        QString call;
    };
    // With true, the wheel edits the panel's active cell. 1000 in row 5 and 1 in row 4 stay where
    // they are at their bounds but are still sent to the owner. 360 takes 7 to 8, and the
    // condition row does not change and makes no call.
    const Case cases[] = {
        {5, u"1000"_s, 120, u"1000"_s, Call("SetItaSCOMaxMaisu", kKey + u",1000"_s)},
        {4, u"1"_s, -120, u"1"_s, Call("SetItaSCOMaisu", kKey + u",1"_s)},
        {4, u"7"_s, 360, u"8"_s, Call("SetItaSCOMaisu", kKey + u",8"_s)},
        {3, u"FaS"_s, 120, u"FaS"_s, QString()},
    };
    for (const Case& c : cases) {
        window->Panel().SetText(5, c.row, c.shown);
        window->Panel().SetActiveCell(5, c.row);
        parent.calls.clear();
        window->Wheel(c.delta, true);
        EXPECT_EQ(window->Panel().GetText(5, c.row), c.after) << c.row << " " << c.shown.toStdString();
        EXPECT_EQ(parent.calls, c.call.isEmpty() ? QStringList{} : QStringList{c.call});
    }
    window->Unload();
}

// A right click frames the clicked cell's span black after resetting the ladder's borders to grey; on a price
// cell it only resets them, rows 3 to 23 where a mouse move resets rows 3 to 24.
TEST_F(ItaSCOWindowFixture, RightClicksAndMovesFrameTheCellsSpan)
{
    auto window = Open();
    const GridModel& model = *window->Ladder().Model();
    // A GridEdge pairs a colour with a width.
    const GridEdge black{0, 1};
    const GridEdge grey{0xC0C0C0, 1};
    // A right click on depth cell (2, 10) frames columns 2 to 3. The frame is drawn as the left
    // edge of column 2, the left edge of column 4, and the tops of rows 10 and 11 across the span.
    emit window->Ladder().RightClick(0, 2, 10, 0, 0);
    EXPECT_EQ(model.Cell(2, 10).left, black);
    EXPECT_EQ(model.Cell(2, 10).top, black);
    EXPECT_EQ(model.Cell(3, 10).top, black);
    EXPECT_EQ(model.Cell(4, 10).left, black) << "the right edge of the span";
    EXPECT_EQ(model.Cell(2, 11).top, black);
    EXPECT_EQ(model.Cell(3, 11).top, black);
    EXPECT_EQ(model.Cell(1, 10).left, grey);
    EXPECT_EQ(model.Cell(4, 9).left, grey);

    struct Case {
        const char* name;
        std::function<void()> act;
        GridEdge row24;
    };
    const Case cases[] = {
        {"right click on a price", [&] { emit window->Ladder().RightClick(0, 3, 12, 0, 0); }, GridEdge{}},
        {"move over a price", [&] { window->MouseMoveOver(3, 12); }, grey},
    };
    for (const Case& c : cases) {
        // Every border is first painted a stray colour, and row 24's left edge is set back to the
        // default with width 0, so the next check shows which rows each action resets.
        window->Ladder().SetCellBorder(1, 3, 5, 24, 15, 0x123456, 1);
        window->Ladder().SetCellBorder(1, 24, 5, 24, GridControl::BorderLeft, GridControl::DefaultBorderColor, 0);
        c.act();
        EXPECT_EQ(model.Cell(2, 10).left, grey) << c.name << ": the old frame is gone";
        // A right click on a price resets rows 3 to 23 only, so row 24 keeps the default edge; a
        // mouse move also greys row 24.
        EXPECT_EQ(model.Cell(2, 24).left, c.row24) << c.name;
        EXPECT_EQ(model.Cell(2, 24).top, grey) << c.name << ": the foot of row 23";
    }
    window->Unload();
}

// The 24-row ladder has no rows 25 to 28: the hover rules that name them write nothing outside it.
TEST_F(ItaSCOWindowFixture, HoverFramesStayInsideTheTwentyFourRows)
{
    auto window = Open();
    GridControl& ladder = window->Ladder();
    // Rows 25 and 28 lie beyond the ladder; hovering there must neither add rows nor write text.
    for (int32_t row : {1, 3, 10, 23, 24, 25, 28}) {
        for (int32_t col = 1; col <= 5; ++col)
            window->MouseMoveOver(col, row);
    }
    EXPECT_EQ(ladder.MaxRows(), 24);
    EXPECT_EQ(ladder.GetText(1, 25), QString());
    window->Unload();
}

} // namespace
} // namespace larkspan
