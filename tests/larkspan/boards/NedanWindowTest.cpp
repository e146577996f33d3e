/*
 * Tests a price-board window by driving it with an owner that records what the board asks of it,
 * one string per call. Each test opens a board for product 10/11/123 with a comma-separated month
 * list. It then pushes NedanData records, paints, and checks grid cells, the owner's recorded
 * calls and the ShowNedans config entry. The fixture points the config folder at a seeded test
 * folder before each test. After each test it releases the board first and only then clears the
 * folder, so the board is gone while the folder it used is still set. Font sizing is checked on
 * its own, without the fixture.
 */
#include "BoardKeyPress.h"
#include "BoardPaintProbe.h"
#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/grid/GridControl.h"
#include "tests/support/ConfigFolder.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Records what the board asks of its owner, one line per call.
struct Owner : NedanParent, CommonShortCutKeyParent {
    // Each entry is the method name plus the month or the concatenated codes, and the lists are
    // compared whole. Calls whose return value alone matters, or that no test checks, record
    // nothing.
    QStringList calls;
    void TileNedanWindow() override {}
    void GetNedan(const QString&, const QString&, const QString&, const QString& Gen, NedanClient&) override
    {
        calls << u"GetNedan "_s + Gen;
    }
    void EndGetNedan(const QString&, const QString&, const QString&, const QString& Gen, NedanClient&) override
    {
        calls << u"EndGetNedan "_s + Gen;
    }
    void RemoveNedanWindow(const QString& T, const QString& S, const QString& N, const QString&) override
    {
        calls << u"RemoveNedanWindow "_s + T + S + N;
    }
    bool SendNariyukiFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    bool SendSashineFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&,
                              const QString&) override
    {
        return false;
    }
    void AppendItaWindow(const QString&, const QString&, const QString&, const QString& Gen) override
    {
        calls << u"AppendItaWindow "_s + Gen;
    }
    void AppendDailyChartWindow(const QString&, const QString&, const QString&, const QString& Gen) override
    {
        calls << u"AppendDailyChartWindow "_s + Gen;
    }
    void LoadNedanShnMasterWindow() override { calls << u"LoadNedanShnMasterWindow"_s; }
    void LoadFavNedanShnMasterWindow() override {}
    void GetFavNedanWindowSpreadFont(QString&, QString&) override {}
    // The board asks for this key code. The key test expects its pair of presses to end in exactly
    // one chooser call.
    int32_t GetShnLoadKey() override { return 113; }
};

// Builds a record for the fixture's product with volume "7". The optional change defaults to
// empty, so a record can leave that row blank.
std::shared_ptr<NedanData> Push(const QString& gen, const QString& genzai, const QString& zenjituhi = {})
{
    auto data = std::make_shared<NedanData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(u"123"_s);
    data->SetGen(gen);
    data->SetGenzai(genzai);
    data->SetZenjituhi(zenjituhi);
    data->SetDeki(u"7"_s);
    return data;
}

class NedanWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Common::SetConfigFolder(config.Path()); }
    void TearDown() override
    {
        board.reset();
        Common::SetConfigFolder(QString());
    }

    // Replaces any earlier board. The empty optional from Load means it reported no error. The
    // volume test relies on the replacement, calling Unload before each new Open.
    NedanWindow& Open(const QString& gens)
    {
        board = std::make_unique<NedanWindow>();
        board->SetParent(&owner, &owner);
        board->ToriCD = u"10"_s;
        board->ShiCD = u"11"_s;
        board->ShnCD = u"123"_s;
        board->ShnMei = u"金"_s;
        board->Gens = gens;
        EXPECT_FALSE(board->Load().has_value());
        return *board;
    }
    // Column first, then row. Column 1 holds row captions and months start at column 2, as the
    // paint test shows.
    QString Cell(int32_t col, int32_t row) const { return board->Spread().GetText(col, row); }

    // The seeded list already holds another product's entry, "110:11:123,", so the tests can check
    // that the board adds and removes only its own entry.
    test::ConfigFolder config{11752, u"00"_s, {u"ShowNedans=110:11:123,"_s}};
    Owner owner;
    std::unique_ptr<NedanWindow> board;
};

// An empty month between commas still subscribes, with an empty month. Unload ends all three
// subscriptions in order, then asks for removal with the codes 10, 11 and 123 run together.
TEST_F(NedanWindowTest, SubscribesEveryMonthWhileLoadedAndKeepsItsListEntry)
{
    Open(u"202506,,202508"_s);
    EXPECT_EQ(owner.calls, (QStringList{u"GetNedan 202506"_s, u"GetNedan "_s, u"GetNedan 202508"_s}));
    EXPECT_EQ(config.Value(u"ShowNedans"_s), u"110:11:123,10:11:123,"_s);
    owner.calls.clear();
    board->Unload();
    EXPECT_EQ(owner.calls, (QStringList{u"EndGetNedan 202506"_s, u"EndGetNedan "_s, u"EndGetNedan 202508"_s,
                                        u"RemoveNedanWindow 1011123"_s}));
    EXPECT_EQ(config.Value(u"ShowNedans"_s), u"110:11:123,"_s) << "another product's entry stays whole";
}

// Three months plus the caption column make 4 columns, which is raised to the minimum of 7. Eight
// months from RegetNedanData give 8 + 1 = 9. The reget leaves no records, so the total becomes 0.
TEST_F(NedanWindowTest, PaintsOneColumnPerRecordWithAtLeastSeven)
{
    Open(u"202506,202508,202512"_s);
    board->ShowNedanData(Push(u"202508"_s, u"0"_s, u"5"_s));
    // A push only starts the paint timer; the cells change only when PaintSpread runs.
    EXPECT_TRUE(board->IsPaintTimerActive());
    EXPECT_TRUE(Cell(2, 1).isEmpty()) << "a push does not paint";
    board->PaintSpread();
    EXPECT_EQ(board->Spread().MaxCols(), 7);
    EXPECT_EQ(Cell(2, 1), u"25/06"_s);
    EXPECT_EQ(Cell(3, 1), u"25/08"_s);
    EXPECT_EQ(Cell(3, 7), u""_s) << "zero shows empty";
    EXPECT_EQ(Cell(3, 15), u"       +5"_s);
    EXPECT_EQ(Cell(3, 14), u"        7"_s);
    EXPECT_EQ(Cell(7, 16), u"7"_s);
    EXPECT_EQ(Cell(5, 16), u" 出来高"_s);

    board->RegetNedanData(u"1,2,3,4,5,6,7,8"_s);
    EXPECT_EQ(board->Spread().MaxCols(), 9);
    EXPECT_EQ(Cell(7, 16), u"0"_s);
}

// However many months changed since the last paint, a paint is one model signal and one repaint of the
// grid; a paint with nothing new costs neither.
TEST_F(NedanWindowTest, APaintIsOneModelSignalAndOneRepaint)
{
    Open(u"202506,202508,202512"_s);
    board->show();
    board->ShowNedanData(Push(u"202506"_s, u"100"_s, u"5"_s));
    board->PaintSpread();
    test::BoardPaintProbe probe(board->Spread());
    probe.Settle();

    for (const QString& gen : {u"202506"_s, u"202508"_s, u"202512"_s})
        board->ShowNedanData(Push(gen, u"120"_s, u"-3"_s));
    board->PaintSpread();
    EXPECT_EQ(probe.Signals(), 1);
    EXPECT_EQ(probe.Paints(), 1);

    probe.Settle();
    board->PaintSpread();
    EXPECT_EQ(probe.Signals(), 0);
    EXPECT_EQ(probe.Paints(), 0);
}

// The second push for the same month moves the price from 980 to 981, and the price row is drawn
// red. Row 2 of the same column is expected blue.
TEST_F(NedanWindowTest, DrawsAFreshChangeRed)
{
    Open(u"202506"_s);
    board->ShowNedanData(Push(u"202506"_s, u"980"_s));
    board->ShowNedanData(Push(u"202506"_s, u"981"_s));
    board->PaintSpread();
    board->Spread().SetCol(2);
    board->Spread().SetRow(7);
    EXPECT_EQ(board->Spread().ForeColor(), BoardCell::Red);
    board->Spread().SetRow(2);
    EXPECT_EQ(board->Spread().ForeColor(), BoardCell::Blue);
}

// The leading comma's empty month takes no column, so 202506 is painted in column 2. Row 1 opens
// the daily chart and other data rows open the ita window for that column's month. The caption
// column, the total row 16 and a column past the months open nothing.
TEST_F(NedanWindowTest, DoubleClickOpensTheMonthPaintedInTheColumn)
{
    Open(u",202506,202508"_s);
    board->PaintSpread();
    ASSERT_EQ(Cell(2, 1), u"25/06"_s);
    owner.calls.clear();
    struct Case {
        int32_t col, row;
        QString call;
    };
    const Case cases[] = {
        {2, 1, u"AppendDailyChartWindow 202506"_s}, {2, 15, u"AppendItaWindow 202506"_s},
        {3, 5, u"AppendItaWindow 202508"_s},       {1, 5, {}},
        {2, 16, {}},                                {4, 5, {}},
    };
    for (const Case& c : cases) {
        owner.calls.clear();
        emit board->Spread().DblClick(c.col, c.row);
        EXPECT_EQ(owner.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.col << "," << c.row;
    }
    board->ShowNedanData(Push(u"202512"_s, u"1"_s));
    owner.calls.clear();
    emit board->Spread().DblClick(4, 5);
    EXPECT_TRUE(owner.calls.isEmpty()) << "a month the list does not hold opens nothing";
}

// The window sees every key first: the product-load key acts wherever the focus is.
TEST_F(NedanWindowTest, TheProductLoadKeyOpensTheChooserWhereverTheFocusIs)
{
    Open(u"202506"_s);
    // Each focus target is tried in turn, and the name in the failure message tells which one
    // failed.
    for (const auto& [name, focus] : test::FocusTargets(*board, board->Spread())) {
        owner.calls.clear();
        test::PressKey(*board, *focus, Qt::Key_F2);
        test::PressKey(*board, *focus, Qt::Key_F1);
        EXPECT_EQ(owner.calls, QStringList{u"LoadNedanShnMasterWindow"_s}) << name;
    }
}

// The total is the sum of every month's volume, written as a number with its fraction; a sum beyond the
// currency range shows the range's end.
TEST_F(NedanWindowTest, WritesTheTotalVolumeWithItsFraction)
{
    // An empty second volume adds nothing, so 0.0001 stays 0.0001. Two 900 trillions sum past the
    // currency range, so 922337203685477.5807 is shown. So is a single volume too large for it.
    struct Case {
        QString first, second, total;
    };
    const Case cases[] = {
        {u"1.5"_s, u"2"_s, u"3.5"_s},
        {u"2"_s, u"2"_s, u"4"_s},
        {u"0.0001"_s, QString(), u"0.0001"_s},
        {u"-3.25"_s, u"1"_s, u"-2.25"_s},
        {u"900000000000000"_s, u"900000000000000"_s, u"922337203685477.5807"_s},
        {u"99999999999999999999999"_s, u"1"_s, u"922337203685477.5807"_s},
    };
    for (const Case& c : cases) {
        // Each round opens a fresh board, and the Unload at the end of the round clears its
        // subscriptions and config entry.
        Open(u"202506,202508"_s);
        auto first = Push(u"202506"_s, u"1"_s);
        first->SetDeki(c.first);
        auto second = Push(u"202508"_s, u"1"_s);
        second->SetDeki(c.second);
        board->ShowNedanData(first);
        board->ShowNedanData(second);
        board->PaintSpread();
        EXPECT_EQ(Cell(7, 16), c.total) << c.first.toStdString() << " + " << c.second.toStdString();
        board->Unload();
    }
}

TEST(NedanWindowFont, FitsTheWidthOrTheHeightWhicheverIsSmaller)
{
    struct Case {
        int32_t w, h, size;
    };
    // The tabled sizes show the smaller fit winning. At a width of 100000, a height of 1590 gives
    // 3 and a height of 100000 gives 61. Zero by zero still gives 1.
    const Case cases[] = {{5000, 3000, 6}, {9000, 4100, 11}, {0, 0, 1}, {100000, 1590, 3}, {100000, 100000, 61}};
    for (const Case& c : cases)
        EXPECT_EQ(NedanWindow::FontSizeFor(c.w, c.h), c.size) << c.w << "x" << c.h;
}

} // namespace
} // namespace larkspan
