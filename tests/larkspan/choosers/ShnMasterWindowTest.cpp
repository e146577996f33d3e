/*
 * Tests the product choosers of all eight families through one RecordingParent, which implements
 * every chooser parent interface and logs each call as a "Name(arg|arg|...)" string, so that each
 * test compares a whole call list. Product builds a master record of any type, and FromServer
 * passes a filled reply through Build, SetSource and Analize so the chooser reads only what the
 * wire form carries. The fixture gives every test a fresh MasterPool. Open builds, loads and shows
 * a window. TearDown destroys that window before it clears LoadedForms and the pool. The tests
 * cover the first-load state, row layouts, button presses, the reload key, column widths, the wait
 * picture, how the pool keeps its masters, and settings persistence.
 */
#include "larkspan/choosers/CandleShnMasterParent.h"
#include "larkspan/choosers/DailyShnMasterParent.h"
#include "larkspan/choosers/InheritanceShnMasterParent.h"
#include "larkspan/choosers/ItaSCOShnMasterParent.h"
#include "larkspan/choosers/ItaShnMasterParent.h"
#include "larkspan/choosers/NedanShnMasterParent.h"
#include "larkspan/choosers/OneDayShnMasterParent.h"
#include "larkspan/choosers/ShnMasterWindows.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using Family = ShnMasterWindow::Family;

// Every chooser parent at once, writing down each call as "Name(arg|arg|...)".
class RecordingParent : public DailyShnMasterParent,
                        public CandleShnMasterParent,
                        public OneDayShnMasterParent,
                        public InheritanceShnMasterParent,
                        public ItaShnMasterParent,
                        public ItaSCOShnMasterParent,
                        public NedanShnMasterParent,
                        public CommonShortCutKeyParent {
public:
    // Every Get request and Append call in arrival order; tests clear it just before the step they
    // check, or read only its tail.
    QStringList calls;
    // Returned by GetReLoadKey; the reload test changes it per case, and the default 116 is the
    // code that test pairs with F5.
    int32_t reloadKey = 116;

    int32_t GetReLoadKey() override { return reloadKey; }
    void GetDailyShnMaster() override { calls << "GetDailyShnMaster"; }
    void AppendDailyChartWindow(const QString& t, const QString& s, const QString& n, const QString& g,
                                const QString& m, const QString& k, int16_t r) override
    {
        // The int16 argument is logged as a decimal, e.g.
        // AppendDailyChartWindow(01|1|11|000000|金|5|1) ends in the 1 passed as r.
        Note("AppendDailyChartWindow", {t, s, n, g, m, k, QString::number(r)});
    }
    void AppendFxDailyChartWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                                  const QString& k, int16_t r) override
    {
        Note("AppendFxDailyChartWindow", {t, s, n, m, k, QString::number(r)});
    }
    void GetCandleShnMaster() override { calls << "GetCandleShnMaster"; }
    void AppendCandleChartWindow(const QString& t, const QString& s, const QString& n, const QString& g,
                                 const QString& m, const QString& k, int16_t r) override
    {
        Note("AppendCandleChartWindow", {t, s, n, g, m, k, QString::number(r)});
    }
    void AppendFxCandleChartWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                                   const QString& k, int16_t r) override
    {
        Note("AppendFxCandleChartWindow", {t, s, n, m, k, QString::number(r)});
    }
    void GetOneDayShnMaster() override { calls << "GetOneDayShnMaster"; }
    void AppendOneDayChartWindow(const QString& t, const QString& s, const QString& n, const QString& g,
                                 const QString& m, const QString& k, int16_t r) override
    {
        Note("AppendOneDayChartWindow", {t, s, n, g, m, k, QString::number(r)});
    }
    void AppendFxOneDayChartWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                                   const QString& k, int16_t r) override
    {
        Note("AppendFxOneDayChartWindow", {t, s, n, m, k, QString::number(r)});
    }
    void GetInheritanceShnMaster() override { calls << "GetInheritanceShnMaster"; }
    void AppendInheritanceChartWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                                      const QString& k, int16_t r) override
    {
        Note("AppendInheritanceChartWindow", {t, s, n, m, k, QString::number(r)});
    }
    void AppendFxInheritanceChartWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                                        const QString& k, int16_t r) override
    {
        Note("AppendFxInheritanceChartWindow", {t, s, n, m, k, QString::number(r)});
    }
    void GetItaShnMaster() override { calls << "GetItaShnMaster"; }
    void AppendItaWindow(const QString& t, const QString& s, const QString& n, const QString& g,
                         const QString& m) override
    {
        // Unlike the chart calls there is no trailing number, so the expected Ita string has
        // exactly five fields.
        Note("AppendItaWindow", {t, s, n, g, m});
    }
    void GetItaSCOShnMaster() override { calls << "GetItaSCOShnMaster"; }
    void AppendItaSCOWindow(const QString& t, const QString& s, const QString& n, const QString& c, const QString& g,
                            const QString& m) override
    {
        // The extra c field sits between the product code and the months, as in
        // AppendItaSCOWindow(01|1|11|1|202612202702|金SP).
        Note("AppendItaSCOWindow", {t, s, n, c, g, m});
    }
    void GetNedanShnMaster() override { calls << "GetNedanShnMaster"; }
    void AppendNedanWindow(const QString& t, const QString& s, const QString& n, const QString& m,
                           const QString& g) override
    {
        // Logs the months (m) before g, whereas AppendFavNedan logs g before m, so the two
        // expected strings put the name in different places.
        Note("AppendNedanWindow", {t, s, n, m, g});
    }
    void AppendFavNedan(const QString& t, const QString& s, const QString& n, const QString& g,
                        const QString& m) override
    {
        Note("AppendFavNedan", {t, s, n, g, m});
    }
    void GetFxNedanShnMaster() override { calls << "GetFxNedanShnMaster"; }
    void AppendFxNedanWindow(const QString& t, const QString& s, const QString& n, const QString& m) override
    {
        // Four fields only: FX price boards pass no month.
        Note("AppendFxNedanWindow", {t, s, n, m});
    }

private:
    // Joins arguments with '|', so an empty argument shows as two adjacent bars rather than
    // vanishing.
    void Note(const char* name, const QStringList& args)
    {
        calls << QString::fromLatin1(name) + u'(' + args.join(u'|') + u')';
    }
};

// Shop code is always "1", which is why every expected call carries 1 as its second field; the two
// requires checks let record types without months or a price kind compile and simply skip those
// setters.
template <typename Record>
std::shared_ptr<Record> Product(const QString& toriCD, const QString& shnCD, const QString& name,
                                const QStringList& gens)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(toriCD);
    record->SetShiCD(QStringLiteral("1"));
    record->SetShnCD(shnCD);
    record->SetShnMei(name);
    if constexpr (requires { record->SetGens(gens); })
        record->SetGens(gens);
    // Every record type that has SetNedanKbn gets the same fixed "5".
    if constexpr (requires { record->SetNedanKbn(QString()); })
        record->SetNedanKbn(QStringLiteral("5"));
    return record;
}

// The reply as the client reads it off the wire.
template <typename Reply> std::shared_ptr<Reply> FromServer(const Reply& filled)
{
    // Builds a copy so the caller's reply stays reusable across loop iterations and families; the
    // fresh reply then parses the built source, so only what survives the wire form reaches
    // ReflectAll.
    Reply copy = filled;
    copy.Build();
    auto reply = std::make_shared<Reply>();
    reply->SetSource(copy.GetSource());
    reply->Analize();
    return reply;
}

// Each factory receives the same object as the family's parent and as the pointer argument; a
// value outside the enum yields nullptr.
std::unique_ptr<ShnMasterWindow> Make(Family family, RecordingParent& parent)
{
    switch (family) {
    case Family::Daily:
        return ShnMasterWindows::Daily(parent, &parent);
    case Family::Candle:
        return ShnMasterWindows::Candle(parent, &parent);
    case Family::OneDay:
        return ShnMasterWindows::OneDay(parent, &parent);
    case Family::Inheritance:
        return ShnMasterWindows::Inheritance(parent, &parent);
    case Family::Ita:
        return ShnMasterWindows::Ita(parent, &parent);
    case Family::ItaSCO:
        return ShnMasterWindows::ItaSCO(parent, &parent);
    case Family::Nedan:
        return ShnMasterWindows::Nedan(parent, &parent);
    case Family::FavNedan:
        return ShnMasterWindows::FavNedan(parent, &parent);
    }
    return nullptr;
}

class ShnMasterWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Release followed by Current gives each test an empty pool, so masters stored by an
        // earlier test cannot satisfy this one.
        MasterPool::Release();
        MasterPool::Current();
    }
    void TearDown() override
    {
        // The window goes first so that it is destroyed while LoadedForms and the pool it used
        // still exist.
        window.reset();
        LoadedForms::Clear();
        MasterPool::Release();
    }
    ShnMasterWindow& Open(Family family)
    {
        // Assigning destroys any earlier chooser, so a loop over families works with one window at
        // a time.
        window = Make(family, parent);
        window->Load();
        window->show();
        // Lets the show and its layout complete before the test reads widths or sends events.
        QApplication::processEvents();
        return *window;
    }
    GridControl& Grid() { return window->Spread(); }
    GridControl::CellType TypeOf(int32_t col, int32_t row)
    {
        // Moves the grid's current cell as a side effect; the cursor stays at (col,row)
        // afterwards.
        Grid().SetCol(col);
        Grid().SetRow(row);
        return Grid().CellTypeOf();
    }
    // Emits the click signal directly, so it also fires on cells that show no button; tests use
    // this to prove that header and name cells open nothing.
    void Press(int32_t col, int32_t row) { emit Grid().ButtonClicked(col, row, 0); }

    RecordingParent parent;
    std::unique_ptr<ShnMasterWindow> window;
};

TEST_F(ShnMasterWindowTest, LoadShowsTheWaitPictureAndAnEmptyListAndAsksOnce)
{
    const struct {
        Family family;
        const char* caption;
        const char* request;
        bool monthHeader;
    } cases[] = {
        {Family::Daily, "日中足", "GetDailyShnMaster", true},
        {Family::Candle, "ローソク足", "GetCandleShnMaster", true},
        {Family::OneDay, "一代足", "GetOneDayShnMaster", true},
        {Family::Inheritance, "日足", "GetInheritanceShnMaster", false},
        {Family::Ita, "板情報", "GetItaShnMaster", true},
        {Family::ItaSCO, "ＳＣＯ板情報", "GetItaSCOShnMaster", true},
        {Family::Nedan, "値段表", "GetNedanShnMaster", false},
        {Family::FavNedan, "お気に入り値段表／商品追加", "GetNedanShnMaster", true},
    };
    // The cleared log plus a fresh window per family means exactly one request is expected, from
    // Open's Load; the explicit Load below must add none.
    for (const auto& c : cases) {
        parent.calls.clear();
        ShnMasterWindow& chooser = Open(c.family);
        chooser.Load();
        // FavNedan asks with GetNedanShnMaster, the same request as the price-board chooser.
        EXPECT_EQ(parent.calls, QStringList {c.request}) << c.caption << ": a second load asks nothing";
        EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(chooser.IsWaitLabelVisible()) << c.caption;
        EXPECT_EQ(Grid().MaxRows(), 1) << c.caption;
        EXPECT_EQ(Grid().GetText(1, 1), QStringLiteral("銘柄"));
        // Families listed with monthHeader false show an empty second header cell.
        EXPECT_EQ(Grid().GetText(2, 1), c.monthHeader ? QStringLiteral("限月") : QString()) << c.caption;
        // The grid width is in twips; after conversion the window matches its grid exactly.
        EXPECT_EQ(chooser.width(), Twips::ToPixels(Grid().Width())) << c.caption << ": as wide as its grid";
        chooser.Unload();
        // Unload leaves the object alive, so the next Open can still destroy it.
        EXPECT_FALSE(chooser.IsLoaded());
    }
}

TEST_F(ShnMasterWindowTest, ChartChooserListsMonthsThenFxAndOpensTheRightChart)
{
    const struct {
        Family family;
        const char* exchange;
        const char* fx;
    } cases[] = {
        {Family::Daily, "AppendDailyChartWindow(01|1|11|000000|金|5|1)",
         "AppendFxDailyChartWindow(99|1|USDJPY|ドル/円|5|1)"},
        {Family::Candle, "AppendCandleChartWindow(01|1|11|000000|金|5|1)",
         "AppendFxCandleChartWindow(99|1|USDJPY|ドル/円|5|1)"},
        {Family::OneDay, "AppendOneDayChartWindow(01|1|11|000000|金|5|3)",
         "AppendFxOneDayChartWindow(99|1|USDJPY|ドル/円|5|3)"},
    };
    GetDailyShnMasterReply reply;
    // One exchange product with months 202612 and 000000 plus one FX product: a header row, two
    // month rows and one FX row.
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>("01", "11", "金", {"202612", "000000"})});
    reply.SetFxDailyShnMasterDatas({Product<FxDailyShnMaster>("99", "USDJPY", "ドル/円", {})});
    for (const auto& c : cases) {
        ShnMasterWindow& chooser = Open(c.family);
        // The chart families' replies carry the same records; the intraday one stands for them here.
        chooser.HideWaitLabel();
        chooser.ReflectAll(*FromServer(reply));
        // Rows: 1 header, 2 for 202612, 3 for 000000, 4 for the FX product.
        ASSERT_EQ(Grid().MaxRows(), 4);
        // The chart choosers show the 000000 month and the FX row alike as dashes; the Ita chooser
        // below shows 000000 differently.
        EXPECT_EQ(Grid().GetText(2, 3), QStringLiteral("------"));
        EXPECT_EQ(Grid().GetText(2, 4), QStringLiteral("------"));
        EXPECT_EQ(TypeOf(3, 4), GridControl::CellType::Button);
        EXPECT_EQ(TypeOf(3, 1), GridControl::CellType::StaticText) << "the header has no button";
        parent.calls.clear();
        // A name cell and the header button open nothing, and row 2 is never pressed, so exactly
        // two calls are expected: month 000000 from row 3 and the FX product from row 4.
        Press(1, 2);
        Press(3, 1);
        Press(3, 3);
        Press(3, 4);
        // The last field is 1 for the intraday and candle choosers and 3 for the one-day chooser.
        EXPECT_EQ(parent.calls, (QStringList {c.exchange, c.fx}));
    }
}

TEST_F(ShnMasterWindowTest, ProductChoosersPassTheirColumns)
{
    GetNedanShnMasterReply nedan;
    nedan.SetNedanShnMasterDatas({Product<NedanShnMaster>("01", "11", "金", {"202612", "202702"})});
    nedan.SetFxNedanShnMasterDatas({Product<FxNedanShnMaster>("99", "USDJPY", "ドル/円", {})});
    Open(Family::Nedan).ReflectAll(*FromServer(nedan));
    // The price-board chooser lists one row per product with its months joined by commas: header,
    // gold, FX.
    EXPECT_EQ(Grid().MaxRows(), 3);
    Press(1, 2);
    Press(2, 2);
    Press(2, 3);
    // The log is not cleared after Open, so the load request heads the list; the name-cell press
    // adds nothing.
    EXPECT_EQ(parent.calls,
              (QStringList {"GetNedanShnMaster", "AppendNedanWindow(01|1|11|金|202612,202702)",
                            "AppendFxNedanWindow(99|1|USDJPY|ドル/円)"}));

    parent.calls.clear();
    Open(Family::FavNedan).ReflectAll(*FromServer(nedan));
    // The favourites list one row per month and no FX row, so row 3 is gold's second month.
    EXPECT_EQ(Grid().MaxRows(), 3) << "two months, no FX product";
    Press(3, 3);
    // Pressing the same row twice logs two identical calls, so a repeat is not suppressed.
    Press(3, 3);
    EXPECT_EQ(
        parent.calls,
        (QStringList {"GetNedanShnMaster", "AppendFavNedan(01|1|11|202702|金)", "AppendFavNedan(01|1|11|202702|金)"}));

    parent.calls.clear();
    GetItaShnMasterReply ita;
    ita.SetItaShnMasterDatas({Product<ItaShnMaster>("01", "11", "金", {"000000"})});
    Open(Family::Ita).ReflectAll(*FromServer(ita));
    // The Ita chooser writes month 000000 as 0000/00, not as dashes.
    EXPECT_EQ(Grid().GetText(2, 2), QStringLiteral("0000/00"));
    Press(3, 2);
    EXPECT_EQ(parent.calls.last(), QStringLiteral("AppendItaWindow(01|1|11|000000|金)"));

    GetItaSCOShnMasterReply sco;
    auto record = Product<ItaSCOShnMaster>("01", "11", "金 限月間スプレッド", {"202612202702"});
    // The SCO record carries a code and a short name beyond what Product sets; the call passes the
    // short name, not the long one.
    record->SetSCOCD(QStringLiteral("1"));
    record->SetSShnMei(QStringLiteral("金SP"));
    sco.SetItaSCOShnMasterDatas({record});
    Open(Family::ItaSCO).ReflectAll(*FromServer(sco));
    Press(3, 2);
    EXPECT_EQ(parent.calls.last(), QStringLiteral("AppendItaSCOWindow(01|1|11|1|202612202702|金SP)"))
        << "the short name and the whole pair";

    GetInheritanceShnMasterReply inheritance;
    inheritance.SetInheritanceShnMasterDatas({Product<InheritanceShnMaster>("01", "11", "金", {})});
    inheritance.SetFxInheritanceShnMasterDatas({Product<FxInheritanceShnMaster>("99", "USDJPY", "ドル/円", {})});
    // The inheritance chooser has no month column, so its buttons are in column 2.
    Open(Family::Inheritance).ReflectAll(*FromServer(inheritance));
    Press(2, 2);
    Press(2, 3);
    // Takes only the last two calls, leaving earlier Open requests out of the comparison.
    EXPECT_EQ(parent.calls.mid(parent.calls.size() - 2),
              (QStringList {"AppendInheritanceChartWindow(01|1|11|金|5|3)",
                            "AppendFxInheritanceChartWindow(99|1|USDJPY|ドル/円|5|3)"}));
}

TEST_F(ShnMasterWindowTest, RowWhoseTargetCannotOpenOffersNoButton)
{
    GetDailyShnMasterReply reply;
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>("01", "11", "金", {"202612"})});
    reply.SetFxDailyShnMasterDatas({Product<FxDailyShnMaster>("99", "USDJPY", "ドル/円", {})});
    window = Make(Family::Daily, parent);
    // Installed before Load so that the predicate decides buttons while rows are drawn; returning
    // false for FX rows leaves them static text.
    window->SetOffers([](bool fx) { return !fx; });
    window->Load();
    window->ReflectAll(*FromServer(reply));
    EXPECT_EQ(TypeOf(3, 2), GridControl::CellType::Button);
    // Row 2 is gold's only month and row 3 the FX product.
    EXPECT_EQ(TypeOf(3, 3), GridControl::CellType::StaticText);
}

TEST_F(ShnMasterWindowTest, ReloadKeyAsksAgainOnlyForItsOwnCodeUpToF12)
{
    const struct {
        int32_t reloadKey;
        int qtKey;
        bool asks;
    } cases[] = {
        {116, Qt::Key_F5, true},
        {123, Qt::Key_F12, true},
        {116, Qt::Key_F6, false},
        {0, Qt::Key_F5, false},
    };
    for (Family family : {Family::Daily, Family::Nedan}) {
        for (const auto& c : cases) {
            // Set before Open, since the chooser reads the parent's key code through GetReLoadKey.
            parent.reloadKey = c.reloadKey;
            Open(family);
            // Key events are delivered to the focused grid view, as a user's key would be.
            Grid().View()->setFocus();
            // Cleared after Open so that the load's own request does not count.
            parent.calls.clear();
            QKeyEvent press(QEvent::KeyPress, c.qtKey, Qt::NoModifier);
            QApplication::sendEvent(Grid().View(), &press);
            // A match issues exactly one request; a different key or a code of 0 issues none.
            EXPECT_EQ(parent.calls.size(), c.asks ? 1 : 0) << int(family) << " key " << c.reloadKey;
        }
    }
}

// The SCO chooser's product and month-pair texts are wider in our fonts than the design's columns: the
// columns take the room the texts need and the "追加" buttons stay whole inside the grid. With LARKSPAN_SHOT
// set the chooser is also written there (a PNG).
TEST_F(ShnMasterWindowTest, TheScoChoosersTextsAndButtonsAreWhole)
{
    GetItaSCOShnMasterReply sco;
    // Platinum with two month pairs and gold with one give three data rows, rows 2 to 4.
    auto platinum = Product<ItaSCOShnMaster>("01", "12", "白金 限月間スプレッド", {"202612202702", "202702202704"});
    auto gold = Product<ItaSCOShnMaster>("01", "11", "金 限月間スプレッド", {"202612202702"});
    sco.SetItaSCOShnMasterDatas({platinum, gold});
    ShnMasterWindow& chooser = Open(Family::ItaSCO);
    chooser.ReflectAll(*FromServer(sco));
    chooser.HideWaitLabel();
    QApplication::processEvents();
    GridControl& grid = Grid();
    // Columns 1 and 2 hold the product names and the month pairs; each must be at least as wide as
    // its widest text.
    EXPECT_GE(grid.ColWidth(1), grid.MaxTextColWidth(1));
    EXPECT_GE(grid.ColWidth(2), grid.MaxTextColWidth(2));
    QTableView* view = grid.View();
    for (int32_t row = 2; row <= 4; ++row) {
        // The view is zero-based, so model index (row-1, 2) is grid column 3, the button column.
        const QRect button = view->visualRect(grid.Model()->index(row - 1, 2));
        EXPECT_LE(button.right(), view->viewport()->width()) << "row " << row;
    }
    // The picture is written only when the variable is set and non-empty, so ordinary runs produce
    // no file.
    if (const QByteArray path = qgetenv("LARKSPAN_SHOT"); !path.isEmpty())
        chooser.grab().save(QString::fromLocal8Bit(path));
}

TEST_F(ShnMasterWindowTest, ClickOnTheWaitPictureHidesIt)
{
    ShnMasterWindow& chooser = Open(Family::Ita);
    // Looked up by object name; the assertion stops the test if the window has no such child.
    QWidget* picture = chooser.findChild<QWidget*>(QStringLiteral("picWaitLabel"));
    ASSERT_NE(picture, nullptr);
    // A left-button press at (5,5), local to the picture.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    EXPECT_FALSE(chooser.IsWaitLabelVisible());
    chooser.ShowWaitLabel();
    EXPECT_TRUE(chooser.IsWaitLabelVisible());
    chooser.Unload();
    chooser.HideWaitLabel();
    // After Unload, HideWaitLabel has no effect and the picture stays visible.
    EXPECT_TRUE(chooser.IsWaitLabelVisible()) << "an unloaded chooser's picture is left alone";
}

// Opening a chooser empties its grid only: the masters of the login stay until the server's reply replaces
// the family's lists.
TEST_F(ShnMasterWindowTest, OpeningKeepsTheMastersUntilTheReplyReplacesThem)
{
    MasterPool& pool = MasterPool::Current();
    // Seeded directly into the pool, so whatever remains after the Opens shows what opening
    // cleared.
    pool.SetNedanMastersArray({Product<NedanShnMaster>("01", "11", "金", {"202612"})});
    pool.SetFxNedanMastersArray({Product<FxNedanShnMaster>("99", "USDJPY", "ドル/円", {})});
    pool.SetItaSCOMastersArray({Product<ItaSCOShnMaster>("01", "11", "金", {})});
    for (Family family : {Family::Nedan, Family::FavNedan, Family::ItaSCO})
        Open(family);
    // Master keys join the tori, shop and product codes: "01" + "1" + "11" gives 01111, and the FX
    // key 991USDJPY is built the same way.
    EXPECT_TRUE(pool.GetNedanMasters()->Contains(QStringLiteral("01111")));
    EXPECT_TRUE(pool.GetFxNedanMasters()->Contains(QStringLiteral("991USDJPY")));
    EXPECT_EQ(pool.GetItaSCOMasters()->Count(), 1);

    GetNedanShnMasterReply reply;
    reply.SetNedanShnMasterDatas({Product<NedanShnMaster>("01", "12", "白金", {"202612"})});
    // A favourites reply replaces only the exchange price-board list: platinum's key 01112
    // replaces 01111.
    Open(Family::FavNedan).ReflectAll(*FromServer(reply));
    EXPECT_FALSE(pool.GetNedanMasters()->Contains(QStringLiteral("01111")));
    EXPECT_TRUE(pool.GetNedanMasters()->Contains(QStringLiteral("01112")));
    EXPECT_TRUE(pool.GetFxNedanMasters()->Contains(QStringLiteral("991USDJPY"))) << "the favourites leave FX alone";

    // The same reply carries no FX records, so the price-board chooser empties the FX list.
    Open(Family::Nedan).ReflectAll(*FromServer(reply));
    EXPECT_EQ(pool.GetFxNedanMasters()->Count(), 0) << "the price boards' chooser stores both lists";
}

// The section keeps Width, Height, Top and Left in this order; the chart choosers other than the intraday one
// write it only when they close, the others also when they load and when they are resized.
TEST_F(ShnMasterWindowTest, SettingsAreSavedByEachChoosersPolicyAndTheWidthFollowsTheGrid)
{
    // Points settings at a temporary folder; the folder is reset at the end so later tests do not
    // write there.
    ConfigFolder config;
    Common::SetConfigFolder(config.Path());
    const struct {
        Family family;
        const char* section;
        bool savesOnLoad;
    } cases[] = {
        {Family::Daily, "DailyShnMasterWindow", true},    {Family::Candle, "CandleShnMasterWindow", false},
        {Family::OneDay, "OneDayShnMasterWindow", false}, {Family::Inheritance, "InheritanceShnMasterWindow", false},
        {Family::Ita, "ItaShnMasterWindow", true},        {Family::ItaSCO, "ItaSCOShnMasterWindow", true},
        {Family::Nedan, "NedanShnMasterWindow", true},    {Family::FavNedan, "FavNedanShnMasterWindow", true},
    };
    for (const auto& c : cases) {
        // Section header such as [DailyShnMasterWindow].
        const QString section = QStringLiteral("[%1]").arg(QString::fromLatin1(c.section));
        QFile file(config.SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes only Width and Height, joined by CRLF and in Latin-1; the width is deliberately
        // larger than any grid.
        file.write((section + QStringLiteral("\r\nWidth=30000\r\nHeight=4500\r\n")).toLatin1());
        file.close();

        ShnMasterWindow& chooser = Open(c.family);
        // The stored width is discarded in favour of the grid's width, while the stored height is
        // kept.
        EXPECT_EQ(chooser.width(), Twips::ToPixels(Grid().Width())) << c.section << ": the stored width gives way";
        EXPECT_EQ(chooser.Height(), 4500) << c.section;
        const QString afterLoad = config.ReadSettings();
        // Choosers that save on load have already replaced Width=30000; the others leave the file
        // as written until Unload.
        EXPECT_EQ(afterLoad.contains(u"Width=30000"), !c.savesOnLoad) << c.section;

        chooser.Unload();
        const QString saved = config.ReadSettings();
        const qsizetype at = saved.indexOf(section);
        ASSERT_GE(at, 0) << c.section;
        // Skips the section line and takes the next four lines, which must be Width, Height, Top
        // and Left in that order.
        const QStringList keys = saved.mid(at).split(QStringLiteral("\r\n")).mid(1, 4);
        ASSERT_EQ(keys.size(), 4) << saved.toStdString();
        EXPECT_TRUE(keys[0].startsWith(u"Width=") && keys[1] == u"Height=4500" && keys[2].startsWith(u"Top=") &&
                    keys[3].startsWith(u"Left="))
            << keys.join(u' ').toStdString();
        // The width written on close is the grid-fitted one, not the stored 30000.
        EXPECT_NE(keys[0], QStringLiteral("Width=30000")) << c.section;
    }
    Common::SetConfigFolder({});
}

} // namespace
} // namespace larkspan::test
