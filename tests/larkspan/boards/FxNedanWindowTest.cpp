/*
 * Drives one USDJPY FxNedanWindow through a fake owner. The owner logs each request as its name
 * followed by ToriCD, ShiCD and product joined, e.g. "GetFxNedan 991USDJPY". SetUp gives the board
 * its codes and name before Load, which subscribes and adds the board to the ShowFxNedans setting;
 * Unload undoes both. The tests check painting, clicks and keys, and the last one checks the
 * static font ladder with no board at all.
 */
#include "BoardKeyPress.h"
#include "BoardPaintProbe.h"
#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/FxNedanParent.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/grid/GridControl.h"
#include "tests/support/ConfigFolder.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Owner : FxNedanParent, CommonShortCutKeyParent {
    QStringList calls;
    void TileFxNedanWindow() override {}
    void GetFxNedan(const QString& T, const QString& S, const QString& N, FxNedanClient&) override
    {
        calls << u"GetFxNedan "_s + T + S + N;
    }
    void EndGetFxNedan(const QString& T, const QString& S, const QString& N, FxNedanClient&) override
    {
        calls << u"EndGetFxNedan "_s + T + S + N;
    }
    void RemoveFxNedanWindow(const QString& T, const QString& S, const QString& N) override
    {
        calls << u"RemoveFxNedanWindow "_s + T + S + N;
    }
    void AppendFxDailyChartWindow(const QString& T, const QString& S, const QString& N) override
    {
        calls << u"AppendFxDailyChartWindow "_s + T + S + N;
    }
    void LoadFxNedanShnMasterWindow() override { calls << u"LoadFxNedanShnMasterWindow"_s; }
    int32_t GetShnLoadKey() override { return 113; }
};

// Each push carries the board's own ToriCD, ShiCD and product. A change in deki between pushes
// marks the current price.
std::shared_ptr<FxNedanData> Push(const QString& genzai, const QString& zenjituhi, const QString& deki = {})
{
    auto data = std::make_shared<FxNedanData>();
    data->SetToriCD(u"99"_s);
    data->SetShiCD(u"1"_s);
    data->SetShnCD(u"USDJPY"_s);
    data->SetGenzai(genzai);
    data->SetZenjituhi(zenjituhi);
    data->SetDeki(deki);
    return data;
}

class FxNedanWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::SetConfigFolder(config.Path());
        board.SetParent(&owner, &owner);
        // The codes must be set before Load, which subscribes with them and writes them to the
        // setting.
        board.ToriCD = u"99"_s;
        board.ShiCD = u"1"_s;
        board.ShnCD = u"USDJPY"_s;
        board.ShnMei = u"ドル/円"_s;
        ASSERT_FALSE(board.Load().has_value());
    }
    void TearDown() override { Common::SetConfigFolder(QString()); }
    QString Cell(int32_t row) const { return board.Spread().GetText(2, row); }

    // The folder starts with another window's entry, 199:1:USDJPY, whose text ends with this
    // board's own entry.
    test::ConfigFolder config{11752, u"00"_s, {u"ShowFxNedans=199:1:USDJPY,"_s}};
    Owner owner;
    FxNedanWindow board;
};

TEST_F(FxNedanWindowTest, SubscribesWhileLoadedAndKeepsItsListEntry)
{
    EXPECT_EQ(owner.calls, QStringList{u"GetFxNedan 991USDJPY"_s});
    // Load appends the board's entry after the one already there.
    EXPECT_EQ(config.Value(u"ShowFxNedans"_s), u"199:1:USDJPY,99:1:USDJPY,"_s);
    EXPECT_TRUE(board.windowTitle().startsWith(u"ドル/円 - "_s));
    board.Unload();
    EXPECT_EQ(owner.calls.mid(1), (QStringList{u"EndGetFxNedan 991USDJPY"_s, u"RemoveFxNedanWindow 991USDJPY"_s}));
    // Unload removes only the board's own entry. The 199 entry survives even though it contains
    // the same characters.
    EXPECT_EQ(config.Value(u"ShowFxNedans"_s), u"199:1:USDJPY,"_s);
}

TEST_F(FxNedanWindowTest, PaintsTheValuesWithTheirSignAndColour)
{
    // Pushes are only stored; PaintSpread is what writes them to the grid.
    board.ShowFxNedanData(Push(u"150.25"_s, u"0.5"_s, u"1"_s));
    EXPECT_TRUE(Cell(5).isEmpty()) << "a push does not paint";
    // Deki goes from 1 to 2 while Genzai stays at 150.25.
    board.ShowFxNedanData(Push(u"150.25"_s, u"0.00"_s, u"2"_s));
    board.PaintSpread();
    // Row 5 holds Genzai, padded to nine characters.
    EXPECT_EQ(Cell(5), u"   150.25"_s);
    EXPECT_EQ(Cell(6), u""_s) << "a zero change shows empty";
    // ForeColor reads the current cell, so column 2, row 5 is selected first.
    board.Spread().SetCol(2);
    board.Spread().SetRow(5);
    EXPECT_EQ(board.Spread().ForeColor(), BoardCell::Red) << "a volume change marks the current price";

    board.ShowFxNedanData(Push(u"150.25"_s, u"0.5"_s, u"2"_s));
    board.PaintSpread();
    EXPECT_EQ(Cell(6), u"     +0.5"_s);
}

TEST_F(FxNedanWindowTest, APaintIsOneModelSignalAndOneRepaint)
{
    board.show();
    board.ShowFxNedanData(Push(u"150.25"_s, u"0.5"_s, u"1"_s));
    board.PaintSpread();
    // The probe starts after a first paint, so only the second push's paint is counted.
    test::BoardPaintProbe probe(board.Spread());
    probe.Settle();

    board.ShowFxNedanData(Push(u"150.50"_s, u"0.75"_s, u"2"_s));
    board.PaintSpread();
    EXPECT_EQ(probe.Signals(), 1);
    EXPECT_EQ(probe.Paints(), 1);

    probe.Settle();
    board.PaintSpread();
    EXPECT_EQ(probe.Signals(), 0);
    EXPECT_EQ(probe.Paints(), 0);
}

TEST_F(FxNedanWindowTest, TheTopCellOpensTheIntradayChartAndTheLoadKeyTheChooser)
{
    owner.calls.clear();
    // Only the top value cell (2, 1) opens the chart. Cell (2, 2) and the label cell (1, 1) do
    // nothing.
    for (auto [col, row] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{1, 1}})
        emit board.Spread().DblClick(col, row);
    // F2 pressed on the grid's view opens the chooser.
    test::PressKey(board, *board.Spread().View(), Qt::Key_F2);
    EXPECT_EQ(owner.calls, (QStringList{u"AppendFxDailyChartWindow 991USDJPY"_s, u"LoadFxNedanShnMasterWindow"_s}));
    // Every focus target must reach the same key handling.
    for (const auto& [name, focus] : test::FocusTargets(board, board.Spread())) {
        owner.calls.clear();
        test::PressKey(board, *focus, Qt::Key_F2);
        EXPECT_EQ(owner.calls, QStringList{u"LoadFxNedanShnMasterWindow"_s}) << name;
    }
}

TEST(FxNedanWindowFont, TakesTheLadderStepOfTheWidthOrHeight)
{
    struct Case {
        int32_t W, H, large, small;
    };
    // Each pair is (large, small). With one side at 99999 the other alone picks the step: height
    // 1439 gives 7 and 6, while 1899 by 1440 gives 8 and 6. Width 11499 stays at 60 and 45
    // whatever the height. 11500 by 8789 also stays there, and only 11500 by 8790 reaches 61 and
    // 46, so both sides must pass a step.
    const Case cases[] = {
        {99999, 599, 1, 1},    {99999, 1439, 7, 6},   {1899, 1440, 8, 6},   {99999, 1545, 9, 7},
        {2799, 99999, 12, 9},  {99999, 2280, 14, 11}, {11499, 99999, 60, 45}, {11500, 8789, 60, 45},
        {11500, 8790, 61, 46},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FxNedanWindow::FontSizesFor(c.W, c.H), std::make_pair(c.large, c.small)) << c.W << "x" << c.H;
    }
}

} // namespace
} // namespace larkspan
