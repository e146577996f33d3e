/*
 * Drives the favourites board through a fake owner and a private config folder, and checks what it
 * subscribes, paints and saves. Each test writes a favourites list into settings. Open then loads
 * and paints the board and clears the owner's record, so each expectation sees only the calls made
 * after that point. Order, SavedList and Cell read back the board order, the stored list and the
 * grid text. Grid positions are (column, row): column 1 holds the labels and each favourite takes
 * one column from 2 on. Rows 18 and 19 hold a favourite's product and month codes.
 */
#include "BoardKeyPress.h"
#include "BoardPaintProbe.h"
#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Records what the board asks of its owner, one line per call.
struct Owner : NedanParent, CommonShortCutKeyParent {
    // Each entry is a verb followed by the product and month joined with no separator, e.g. "Get
    // 123202506" for product 123, month 202506. Tests compare the whole list in call order.
    QStringList calls;
    // Handed back as the host's font size whenever the board asks for its spread font. It is empty
    // by default, and the reopen test shows an empty size leaves the design's font.
    QString fontSize;
    void TileNedanWindow() override {}
    void GetNedan(const QString&, const QString&, const QString& N, const QString& Gen, NedanClient&) override
    {
        calls << u"Get "_s + N + Gen;
    }
    void EndGetNedan(const QString&, const QString&, const QString& N, const QString& Gen, NedanClient&) override
    {
        calls << u"End "_s + N + Gen;
    }
    void RemoveNedanWindow(const QString&, const QString&, const QString&, const QString&) override {}
    bool SendNariyukiFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    bool SendSashineFromNedan(const QString&, const QString&, const QString&, const QString&, const QString&,
                              const QString&) override
    {
        return false;
    }
    void AppendItaWindow(const QString&, const QString&, const QString& N, const QString& Gen) override
    {
        calls << u"Ita "_s + N + Gen;
    }
    void AppendDailyChartWindow(const QString&, const QString&, const QString& N, const QString& Gen) override
    {
        calls << u"Chart "_s + N + Gen;
    }
    void LoadNedanShnMasterWindow() override {}
    // The only request here with no product. Both the product-load key and InsertBefore end up
    // here.
    void LoadFavNedanShnMasterWindow() override { calls << u"Chooser"_s; }
    void GetFavNedanWindowSpreadFont(QString&, QString& FontSize) override { FontSize = fontSize; }
    int32_t GetShnLoadKey() override { return 113; }
};

// A favourite of product p (three digits) and month g, as the settings keep it.
QString Stored(const QString& p, const QString& g, const QString& width = u"10"_s)
{
    // Fields run ToriCD, ShiCD, product, month, name, width. The name is 品 followed by the
    // product, e.g. Stored("123", "202506") gives "10,11,123,202506,品123,10".
    return u"10,11,"_s + p + u","_s + g + u",品"_s + p + u","_s + width;
}

// Its ToriCD and ShiCD match those in Stored, so a push reaches the favourite with the same
// product and month. The values are left unset for each test to fill.
std::shared_ptr<NedanData> Push(const QString& p, const QString& g)
{
    auto data = std::make_shared<NedanData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(p);
    data->SetGen(g);
    return data;
}

class FavNedanWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own config folder and error log, so the saved list and the logged
        // errors read back belong to this test alone.
        Common::SetConfigFolder(config.Path());
        Common::SetErrorLogPath(config.Path() + u"/Larkspan_.err"_s);
    }
    void TearDown() override
    {
        board.reset();
        Common::SetErrorLogPath(QString());
        Common::SetConfigFolder(QString());
    }

    // Writes the favourites list, then loads the board over it.
    FavNedanWindow& Open(const QStringList& stored)
    {
        // Settings keep each favourite under its own key (Key1, Key2 and so on) with a tab before
        // the stored text. SavedList reads back only the texts.
        QStringList items;
        for (qsizetype i = 0; i < stored.size(); ++i)
            items << u"Key%1\t%2"_s.arg(i + 1).arg(stored[i]);
        ConfigUtil().SaveList(u"FavNedanList"_s, items);
        board = std::make_unique<FavNedanWindow>();
        // The one owner serves as both the nedan parent and the short-cut-key parent.
        board->SetParent(&owner, &owner);
        // Load returns no value when it succeeds, and it subscribes each favourite it keeps.
        EXPECT_FALSE(board->Load().has_value());
        // After a load the grid still has only the design's label column. The first paint lays out
        // one column per favourite.
        board->PaintSpread();
        // Forgets the subscriptions made by the load, so each test sees only what its own steps
        // cause.
        owner.calls.clear();
        return *board;
    }
    // The products and months in board order, "p:g" each.
    QStringList Order() const
    {
        QStringList order;
        for (const FavNedanEntry& entry : board->Favorites().Entries())
            order << entry.ShnCD + u':' + entry.Gen;
        return order;
    }
    QStringList SavedList() const
    {
        QStringList values;
        const auto list = ConfigUtil().LoadList(u"FavNedanList"_s);
        for (qsizetype i = 0; i < list.Count(); ++i)
            values << list.At(i).second;
        return values;
    }
    // Raw grid text at (column, row), padding included.
    QString Cell(int32_t col, int32_t row) const { return board->Spread().GetText(col, row); }
    // A value cell's text without its padding.
    QString Value(int32_t col, int32_t row) const { return Cell(col, row).trimmed(); }

    test::ConfigFolder config{11752, u"00"_s};
    Owner owner;
    std::unique_ptr<FavNedanWindow> board;
};

TEST_F(FavNedanWindowTest, LoadsTheListSkippingDamagedEntriesAndSubscribesEachFavourite)
{
    // The second entry has too few fields and the third repeats the first's product and month.
    // Both are dropped, so two favourites remain.
    Open({Stored(u"123"_s, u"202506"_s), u"10,11,9"_s, Stored(u"123"_s, u"202506"_s), Stored(u"456"_s, u"000000"_s)});
    EXPECT_EQ(Order(), (QStringList{u"123:202506"_s, u"456:000000"_s}));
    EXPECT_EQ(config.ErrorLogs().join(QString()).count(u"FavNedanList"_s), 2) << "one line per skipped entry";
    // One label column plus one column per favourite.
    EXPECT_EQ(board->Spread().MaxCols(), 3);
    EXPECT_EQ(Cell(2, 1), u"品123"_s);
    // Months show as two-digit year / month: 202506 becomes 25/06 and 000000 becomes 00/00.
    EXPECT_EQ(Cell(2, 2), u"25/06"_s);
    EXPECT_EQ(Cell(3, 2), u"00/00"_s);
    EXPECT_EQ(Cell(3, 19), u"000000"_s) << "the hidden rows carry the codes";
    EXPECT_EQ(SavedList(), (QStringList{Stored(u"123"_s, u"202506"_s), Stored(u"456"_s, u"000000"_s)}))
        << "the load writes the sound list back";

    // Unload ends each subscription in board order. The reload subscribes them again, and its
    // lines come after the two End lines.
    board->Unload();
    EXPECT_EQ(owner.calls, (QStringList{u"End 123202506"_s, u"End 456000000"_s}));
    board->Load();
    EXPECT_EQ(owner.calls.mid(2), (QStringList{u"Get 123202506"_s, u"Get 456000000"_s})) << "loads again";
}

TEST_F(FavNedanWindowTest, AnEmptyListShowsTheLabelColumnAloneAndSubscribesNothing)
{
    Open({});
    // With no favourites only the label column is laid out, yet its labels, such as the ratio in
    // row 15, are still painted.
    EXPECT_EQ(board->Spread().MaxCols(), 1);
    EXPECT_EQ(Cell(1, 15), u"比率"_s);
    EXPECT_TRUE(owner.calls.isEmpty());
}

// Favourites A, B, C, D stand in columns 2 to 5; a whole selected column is where the favourite goes.
TEST_F(FavNedanWindowTest, AddInsertsBeforeTheSelectedColumnMovesOrAppends)
{
    // selectedCol is the whole column selected before AddNedan. order and calls are what the board
    // and the owner must show afterwards.
    struct Case {
        const char* name;
        int32_t selectedCol;  // 0: no selection
        QString product;
        QStringList order;
        QStringList calls;
    };
    const QStringList abcd{u"A:1"_s, u"B:1"_s, u"C:1"_s, u"D:1"_s};
    // A moved favourite is unsubscribed and then subscribed again; a new one is only subscribed.
    // E.g. selecting column 3 (B) and adding D takes D out of column 5 and puts it before B: A, D,
    // B, C. Adding a listed favourite with nothing selected changes nothing but still returns
    // true. A selected column past the last one appends. Selecting D's own column leaves the order
    // as it is but still renews D.
    const Case cases[] = {
        {"move before column 3", 3, u"D"_s, {u"A:1"_s, u"D:1"_s, u"B:1"_s, u"C:1"_s}, {u"End D1"_s, u"Get D1"_s}},
        {"move before column 5", 5, u"A"_s, {u"B:1"_s, u"C:1"_s, u"A:1"_s, u"D:1"_s}, {u"End A1"_s, u"Get A1"_s}},
        {"listed, nothing selected", 0, u"B"_s, abcd, {}},
        {"new, nothing selected", 0, u"E"_s, abcd + QStringList{u"E:1"_s}, {u"Get E1"_s}},
        {"new before column 2", 2, u"E"_s, QStringList{u"E:1"_s} + abcd, {u"Get E1"_s}},
        {"new, past the end", 9, u"E"_s, abcd + QStringList{u"E:1"_s}, {u"Get E1"_s}},
        {"the last one on its own column", 5, u"D"_s, abcd, {u"End D1"_s, u"Get D1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Open rewrites the list and builds a fresh board, so every case starts from the same four
        // favourites.
        Open({Stored(u"A"_s, u"1"_s), Stored(u"B"_s, u"1"_s), Stored(u"C"_s, u"1"_s), Stored(u"D"_s, u"1"_s)});
        if (c.selectedCol > 0)
            board->Spread().SetSelection(c.selectedCol, 0, c.selectedCol, 18);
        EXPECT_TRUE(board->AddNedan(u"10"_s, u"11"_s, c.product, u"1"_s, u"新"_s));
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(owner.calls, c.calls);
        // The stored list follows the board's length after each add.
        EXPECT_EQ(SavedList().size(), c.order.size());
        board->PaintSpread();
        EXPECT_EQ(board->Spread().MaxCols(), c.order.size() + 1);
    }
}

TEST_F(FavNedanWindowTest, AMovedFavouriteKeepsItsNameAndWidthAndShowsBlankUntilData)
{
    // A is stored with width 7.5, B with the default 10.
    Open({Stored(u"A"_s, u"1"_s, u"7.5"_s), Stored(u"B"_s, u"1"_s)});
    auto data = Push(u"A"_s, u"1"_s);
    data->SetGenzai(u"100"_s);
    // A gets a current price before it is moved.
    board->ShowNedanData(data);
    board->Spread().SetSelection(2, 0, 2, 18);
    // Selecting A's column and adding B moves B before A. B keeps its stored name 品B rather than
    // the name passed in.
    ASSERT_TRUE(board->AddNedan(u"10"_s, u"11"_s, u"B"_s, u"1"_s, u"other"_s));
    board->Spread().ClearSelection();
    // With nothing selected, C is new, so it is appended with the name given and the default width
    // 10.
    ASSERT_TRUE(board->AddNedan(u"10"_s, u"11"_s, u"C"_s, u"1"_s, u"新"_s));
    EXPECT_EQ(SavedList(), (QStringList{Stored(u"B"_s, u"1"_s), Stored(u"A"_s, u"1"_s, u"7.5"_s),
                                        u"10,11,C,1,新,10"_s}));
    board->Spread().SetSelection(2, 0, 2, 18);
    // Moving A back before B, now in column 2, must keep A's width of 7.5 and clear the price it
    // showed before.
    ASSERT_TRUE(board->AddNedan(u"10"_s, u"11"_s, u"A"_s, u"1"_s, u"x"_s));
    board->PaintSpread();
    EXPECT_EQ(Cell(2, 18), u"A"_s);
    EXPECT_EQ(Value(2, 8), QString()) << "the moved favourite's values are emptied until data comes";
    EXPECT_DOUBLE_EQ(board->Spread().ColWidth(2), 7.5);
}

TEST_F(FavNedanWindowTest, SixtyFavouritesRefuseAnyAdditionAndKeepTheList)
{
    QStringList stored;
    // Products 100 to 159, all for month 202506, fill the board to sixty favourites.
    for (int i = 0; i < 60; ++i)
        stored << Stored(QString::number(100 + i), u"202506"_s);
    Open(stored);
    // With column 3 selected, an add would insert a new product or move a listed one. At sixty
    // favourites both the new 999 and the listed 159 are refused.
    board->Spread().SetSelection(3, 0, 3, 18);
    EXPECT_FALSE(board->AddNedan(u"10"_s, u"11"_s, u"999"_s, u"202506"_s, u"新"_s));
    EXPECT_FALSE(board->AddNedan(u"10"_s, u"11"_s, u"159"_s, u"202506"_s, u"x"_s)) << "even one already listed";
    EXPECT_EQ(SavedList(), stored);
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(FavNedanWindowTest, PaintsValuesWithTheirSignsAndSeparatesProducts)
{
    struct Case {
        QString zenjituhi, ratio, shownChange, shownRatio;
    };
    // Zenjituhi shows in row 9 and Zenjituhiritu in row 15, each with a sign. A positive value
    // gets +, a zero in any form shows empty, a leading dot gains a 0 (.5 shows +0.5), trailing
    // zeros are dropped (-0.50 shows -0.5) and long fractions are kept whole.
    const Case cases[] = {
        {u"5"_s, u"1.25"_s, u"+5"_s, u"+1.25"_s},
        {u"-5"_s, u"0.5"_s, u"-5"_s, u"+0.5"_s},
        {u"5"_s, u".5"_s, u"+5"_s, u"+0.5"_s},
        {u"5"_s, u"1.23456"_s, u"+5"_s, u"+1.23456"_s},
        {u"5"_s, u"0.000001"_s, u"+5"_s, u"+0.000001"_s},
        {u"0"_s, u"-0.50"_s, QString(), u"-0.5"_s},
        {u"5"_s, u"0.00"_s, u"+5"_s, QString()},
        {QString(), QString(), QString(), QString()},
    };
    // Columns 2 and 3 hold product 123 in two months and column 4 holds product 456. Only column 2
    // receives the pushes.
    Open({Stored(u"123"_s, u"202506"_s), Stored(u"123"_s, u"202509"_s), Stored(u"456"_s, u"202506"_s)});
    for (const Case& c : cases) {
        auto data = Push(u"123"_s, u"202506"_s);
        data->SetZenjituhi(c.zenjituhi);
        data->SetZenjituhiritu(c.ratio);
        data->SetGenzai(u"abc"_s);
        board->ShowNedanData(data);
        board->PaintSpread();
        EXPECT_EQ(Value(2, 9), c.shownChange) << c.zenjituhi.toStdString();
        EXPECT_EQ(Value(2, 15), c.shownRatio) << c.ratio.toStdString();
        EXPECT_EQ(Cell(2, 8), u"      abc"_s) << "a text that is not numeric shows unchanged";
    }
    // The border styles are read from the model. Column 5 lies past the last favourite, so its
    // left edge is column 4's right edge.
    const GridModel& model = *board->Spread().Model();
    EXPECT_EQ(model.Cell(3, 5).left.style, 3) << "another month of the same product";
    EXPECT_EQ(model.Cell(4, 5).left.style, 1) << "a new product";
    EXPECT_EQ(model.Cell(5, 5).left.style, 1) << "the last column's right edge";
}

TEST_F(FavNedanWindowTest, IgnoresPushesOfOtherContractsAndNarrowsTheName)
{
    // The name is stored with full-width letters, a full-width space and katakana.
    Open({u"10,11,123,202506,ＡＢＣ　ガス,10"_s});
    // A push for month 202507 matches no favourite, so the grid keeps its blank cell.
    board->ShowNedanData(Push(u"123"_s, u"202507"_s));
    EXPECT_EQ(Cell(2, 9), u"         "_s) << "values are padded to nine bytes";
    board->PaintSpread();
    // The pool still holds a single record after the push that matched nothing.
    EXPECT_EQ(board->Pool().GetCurrentNedan().Count(), 1);
    EXPECT_EQ(Cell(2, 1), u"ABC ｶﾞｽ"_s);
}

TEST_F(FavNedanWindowTest, DeletingAColumnEndsItsOwnSubscriptionAndShiftsTheRest)
{
    Open({Stored(u"A"_s, u"1"_s), Stored(u"A"_s, u"2"_s), Stored(u"B"_s, u"1"_s)});
    // Column 3 holds A for month 2, so only that subscription ends, and B moves from column 4 to
    // column 3.
    board->DeleteColumn(3);
    EXPECT_EQ(owner.calls, QStringList{u"End A2"_s});
    EXPECT_EQ(Order(), (QStringList{u"A:1"_s, u"B:1"_s}));
    EXPECT_EQ(board->Spread().MaxCols(), 3);
    EXPECT_EQ(Cell(3, 18), u"B"_s);
    EXPECT_EQ(board->Spread().Model()->Cell(3, 5).left.style, 1) << "B now follows A";
    EXPECT_EQ(SavedList(), (QStringList{Stored(u"A"_s, u"1"_s), Stored(u"B"_s, u"1"_s)}));
    // The pool holds two records after the deletion.
    EXPECT_EQ(board->Pool().GetCurrentNedan().Count(), 2);
}

TEST_F(FavNedanWindowTest, ColumnActionsOpenWhatTheColumnShows)
{
    Open({Stored(u"A"_s, u"202506"_s)});
    const struct {
        int32_t row;
        QStringList calls;
    } clicks[] = {{0, {}}, {1, {u"Chart A202506"_s}}, {2, {u"Chart A202506"_s}}, {3, {u"Ita A202506"_s}}};
    for (const auto& click : clicks) {
        owner.calls.clear();
        emit board->Spread().DblClick(2, click.row);
        EXPECT_EQ(owner.calls, click.calls) << click.row;
    }
    owner.calls.clear();
    // InsertBefore asks the owner for the chooser. The add that follows then puts its favourite
    // before column 2, even with no selection.
    board->InsertBefore(2);
    EXPECT_EQ(owner.calls, QStringList{u"Chooser"_s});
    EXPECT_TRUE(board->AddNedan(u"10"_s, u"11"_s, u"B"_s, u"1"_s, u"b"_s));
    EXPECT_EQ(Order(), (QStringList{u"B:1"_s, u"A:202506"_s})) << "the chooser's favourite goes before the column";
}

TEST_F(FavNedanWindowTest, OnlyTheUsersCloseSaysNotToReopen)
{
    Open({});
    int closed = 0;
    // Counts UserClosed on its own, apart from any unloading.
    QObject::connect(board.get(), &FavNedanWindow::UserClosed, [&] { ++closed; });
    // An unload by the program must not emit it.
    board->Unload();
    EXPECT_EQ(closed, 0);
    board->Load();
    // A close after reloading emits it once and leaves the board unloaded.
    board->close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(board->IsLoaded());
}

TEST_F(FavNedanWindowTest, TheFontSizeFitsTheColumnsAndStoresTheirWidths)
{
    // The host hands over size 20 when the board loads.
    owner.fontSize = u"20"_s;
    Open({Stored(u"A"_s, u"1"_s)});
    // Changing to size 9 refits the favourite's column, so its width moves away from 10 and the
    // new width is written to settings.
    board->SetSpreadFont(QString(), u"9"_s);
    const QString width = board->Favorites().Entries()[0].Width;
    EXPECT_NE(width, u"10"_s);
    EXPECT_EQ(SavedList().first(), Stored(u"A"_s, u"1"_s, width));
    board->SetSpreadFont(QString(), QString());
    EXPECT_EQ(board->Favorites().Entries()[0].Width, width) << "an empty size changes nothing";
}

// Each load starts from the grid's design: the host's font size is fitted to the label column alone, so a
// close and reopen keeps every stored width, and the columns come back as they were.
TEST_F(FavNedanWindowTest, StoredWidthsSurviveACloseAndReopenWithTheHostsFontSize)
{
    // The host's size is applied on every load, yet the stored widths must still come back as 20
    // and 25.
    owner.fontSize = u"9"_s;
    const QStringList stored{Stored(u"A"_s, u"1"_s, u"20"_s), Stored(u"B"_s, u"1"_s, u"25"_s)};
    Open(stored);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(SavedList(), stored);
        EXPECT_EQ(board->Spread().MaxCols(), 3);
        EXPECT_DOUBLE_EQ(board->Spread().ColWidth(2), 20);
        EXPECT_DOUBLE_EQ(board->Spread().ColWidth(3), 25);
        EXPECT_EQ(Cell(3, 18), u"B"_s);
        board->Unload();
        // Reloading inside the loop means the second pass checks widths taken from the stored
        // list, not from the earlier layout.
        ASSERT_FALSE(board->Load().has_value());
        EXPECT_EQ(board->Spread().MaxCols(), 1) << "the grid of the design until the first paint";
        board->PaintSpread();
    }
    // Column 3 is selected before the reload. After it, C is appended instead of going before B.
    board->Spread().SetSelection(3, 0, 3, 18);
    board->Unload();
    board->Load();
    ASSERT_TRUE(board->AddNedan(u"10"_s, u"11"_s, u"C"_s, u"1"_s, u"c"_s));
    EXPECT_EQ(Order(), (QStringList{u"A:1"_s, u"B:1"_s, u"C:1"_s})) << "no selection survives the reload";

    owner.fontSize.clear();
    board->Unload();
    board->Load();
    board->PaintSpread();
    // A board that was never loaded gives the design's font to compare with.
    FavNedanWindow design;
    for (auto* grid : {&board->Spread(), &design.Spread()}) {
        // FontSize reads the current cell, so both grids are moved to cell (1, 1) first.
        grid->SetCol(1);
        grid->SetRow(1);
    }
    EXPECT_DOUBLE_EQ(board->Spread().FontSize(), design.Spread().FontSize()) << "without a size the design's font";
}

// A stored width or a host's font size far beyond any screen is cut to what the grid can lay out.
TEST_F(FavNedanWindowTest, HugeWidthsAndFontSizesStayWithinWhatTheGridLaysOut)
{
    // The twenty-digit font size and the width of 1 followed by thirty zeros are both cut to 1000,
    // and the width -5 is cut to 0.
    owner.fontSize = u"99999999999999999999"_s;
    Open({Stored(u"A"_s, u"1"_s, u"1"_s + QString(30, u'0')), Stored(u"B"_s, u"1"_s, u"-5"_s)});
    EXPECT_DOUBLE_EQ(board->Spread().ColWidth(2), 1000);
    EXPECT_DOUBLE_EQ(board->Spread().ColWidth(3), 0);
    // FontSize reads the current cell, here column 2, row 3.
    board->Spread().SetCol(2);
    board->Spread().SetRow(3);
    EXPECT_DOUBLE_EQ(board->Spread().FontSize(), 1000);
}

// The window sees every key first: the product-load key opens the favourites chooser wherever the focus is.
TEST_F(FavNedanWindowTest, TheProductLoadKeyOpensTheChooserWhereverTheFocusIs)
{
    Open({Stored(u"A"_s, u"1"_s)});
    // For each named focus target, F2 and then F1 are pressed, and exactly one chooser request
    // must follow.
    for (const auto& [name, focus] : test::FocusTargets(*board, board->Spread())) {
        owner.calls.clear();
        test::PressKey(*board, *focus, Qt::Key_F2);
        test::PressKey(*board, *focus, Qt::Key_F1);
        EXPECT_EQ(owner.calls, QStringList{u"Chooser"_s}) << name;
    }
}

// However many favourites changed since the last paint, a paint is one model signal and one repaint.
TEST_F(FavNedanWindowTest, APaintIsOneModelSignalAndOneRepaint)
{
    Open({Stored(u"A"_s, u"1"_s), Stored(u"B"_s, u"1"_s)});
    board->show();
    // Settle is called before each measured paint, so the counts only cover what follows it.
    test::BoardPaintProbe probe(board->Spread());
    probe.Settle();
    for (const QString& p : {u"A"_s, u"B"_s}) {
        auto data = Push(p, u"1"_s);
        data->SetGenzai(u"100"_s);
        board->ShowNedanData(data);
    }
    // Two columns changed, yet one paint gives one signal and one repaint.
    board->PaintSpread();
    EXPECT_EQ(probe.Signals(), 1);
    EXPECT_EQ(probe.Paints(), 1);
    probe.Settle();
    // With nothing new since the last paint, a second paint emits nothing and repaints nothing.
    board->PaintSpread();
    EXPECT_EQ(probe.Signals(), 0);
    EXPECT_EQ(probe.Paints(), 0);
}

TEST_F(FavNedanWindowTest, AFailedSaveLeavesTheStoredListWhole)
{
    QStringList stored;
    // Forty favourites make the stored list long enough that a rewrite under the size limit cannot
    // finish.
    for (int i = 0; i < 40; ++i)
        stored << Stored(QString::number(100 + i), u"202506"_s);
    Open(stored);
    const QString before = config.ReadSettings();
    {
        // The limit lasts only inside this block, so reading the settings afterwards is not
        // affected.
        test::FileSizeLimit full(64);
        // AddNedan may report the failed write by throwing NumberedError. Either way the settings
        // text must match what it was before the add.
        try {
            board->AddNedan(u"10"_s, u"11"_s, u"999"_s, u"202506"_s, u"新"_s);
        } catch (const platform::NumberedError&) {
        }
    }
    EXPECT_EQ(config.ReadSettings(), before);
}

} // namespace
} // namespace larkspan
