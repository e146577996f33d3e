/*
 * Tests ItaWindow, the plain order book, by running the shared ladder-book typed tests over the
 * PlainBook traits and adding cases of its own. RecordingParent is the window's owner: every
 * operation the window raises is appended to `calls` as "Name(args)", and the quantity and key
 * getters answer fixed values, so each test compares the exact sequence of calls. Snapshot builds
 * the ItaData a window paints from, and the fixture's Open() creates a window with
 * PlainBook::Make, sets this parent and loads it. Every test ends with Unload, which also rewrites
 * the window's settings in the temporary config folder.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/ItaParent.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "tests/larkspan/orderbook/LadderBookCases.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/SlowHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Writes down every parent operation by name with its arguments; answers the quantities.
class RecordingParent : public ItaParent, public CommonShortCutKeyParent {
public:
    // Every call since the last clear, in order; tests clear it just before the step they check.
    QStringList calls;
    // Key codes the window reads for its cancel keys; with useKeys true the shared captions case
    // shows 113 to 115 as F2 to F4 on the sell, buy and all buttons.
    int32_t uri = 113;
    int32_t kai = 114;
    int32_t zen = 115;
    // The chooser key's code; setting it equal to a cancel code shows that the chooser wins.
    int32_t load = 116;
    bool useKeys = true;
    CheckAnswer answer = CheckAnswer::Answered;   // how asking the host CheckOrderEnabled ends
    // Runs once while the host handles a limit order: what the client may do meanwhile.
    std::function<void()> duringOrder;
    // A host that takes this long over every event, waiting in a nested loop as the real wait does.
    int slowHostMs = 0;

    int32_t GetItaKeyUri() override { return uri; }
    int32_t GetItaKeyKai() override { return kai; }
    int32_t GetItaKeyZen() override { return zen; }
    int32_t GetShnLoadKey() override { return load; }
    bool UseFunctionKey() override { return useKeys; }

    void TileItaWindow() override { Add(u"TileItaWindow"_s); }
    // Each forwarding override records its name and arguments in parameter order, and the bool
    // ones return Add's true, so the window sees every send succeed.
    void GetIta(const QString& t, const QString& s, const QString& n, const QString& g) override { Add(u"GetIta"_s, {t, s, n, g}); }
    void EndGetIta(const QString& t, const QString& s, const QString& n, const QString& g) override { Add(u"EndGetIta"_s, {t, s, n, g}); }
    void RemoveItaWindow(const QString& t, const QString& s, const QString& n, const QString& g) override { Add(u"RemoveItaWindow"_s, {t, s, n, g}); }
    bool SendNariyukiFromIta(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& m) override { return Add(u"SendNariyukiFromIta"_s, {t, s, n, g, b, m}); }
    bool SendNariyukiFromItaRightClick(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& m) override { return Add(u"SendNariyukiFromItaRightClick"_s, {t, s, n, g, b, m}); }
    // The only send that runs duringOrder, so a test can move the ladder while the host handles
    // the click's limit order.
    bool SendSashineFromIta(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& p, const QString& m) override
    {
        Add(u"SendSashineFromIta"_s, {t, s, n, g, b, p, m});
        // std::exchange empties the hook before it runs, so it fires once even if it leads to
        // another limit order, and later orders run nothing.
        if (auto handle = std::exchange(duringOrder, nullptr))
            handle();
        return true;
    }
    bool SendSashineFromItaRightClick(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& p, const QString& m) override { return Add(u"SendSashineFromItaRightClick"_s, {t, s, n, g, b, p, m}); }
    bool SendOrderFromItaOrderButtonClick(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& o, const QString& c, const QString& m) override { return Add(u"SendOrderFromItaOrderButtonClick"_s, {t, s, n, g, b, o, c, m}); }
    bool SetItaMaisu(const QString& t, const QString& s, const QString& n, const QString& g, const QString& m) override { return Add(u"SetItaMaisu"_s, {t, s, n, g, m}); }
    bool SetItaMaxMaisu(const QString& t, const QString& s, const QString& n, const QString& g, const QString& m) override { return Add(u"SetItaMaxMaisu"_s, {t, s, n, g, m}); }
    void LoadItaShnMasterWindow() override { Add(u"LoadItaShnMasterWindow"_s); }
    void AppendDailyChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override { Add(u"AppendDailyChartWindow"_s, {t, s, n, g}); }
    // These fixed answers are what Load puts in the panel: "2" in cell (5, 4) and "50" in (5, 5),
    // as the load test checks.
    void GetMaisu(const QString&, const QString&, const QString&, const QString&, QString& m) override { Add(u"GetMaisu"_s); m = u"2"_s; }
    void GetMaxMaisu(const QString&, const QString&, const QString&, const QString&, QString& m) override { Add(u"GetMaxMaisu"_s); m = u"50"_s; }
    void WStartUncontractItaList(const QString&, const QString&, const QString&, const QString&) override { Add(u"WStartUncontractItaList"_s); }
    void WEndUncontractItaList(const QString&, const QString&, const QString&, const QString&) override { Add(u"WEndUncontractItaList"_s); }
    void OrderCancelFromButton(const QString& b, const QString& t, const QString& s, const QString& n, const QString& g) override { Add(u"OrderCancelFromButton"_s, {b, t, s, n, g}); }
    void GetUncontractItaListData(const QString&, const QString&, const QString&, const QString&) override { Add(u"GetUncontractItaListData"_s); }
    void KobetsuCancel(const QString& b, const QString& t, const QString& s, const QString& n, const QString& g, const QString& p, const QString& u, const QString& l) override { Add(u"KobetsuCancel"_s, {b, t, s, n, g, p, u, l}); }
    bool SendNariyukiFromItaCenterClick(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& m) override { return Add(u"SendNariyukiFromItaCenterClick"_s, {t, s, n, g, b, m}); }
    bool SendSashineFromItaCenterClick(const QString& t, const QString& s, const QString& n, const QString& g, const QString& b, const QString& p, const QString& m) override { return Add(u"SendSashineFromItaCenterClick"_s, {t, s, n, g, b, p, m}); }
    bool SendSashineFromItaRC() override { return Add(u"SendSashineFromItaRC"_s); }
    // The two output quantities are left as the caller passed them.
    void GetUIMaisu(const QString& t, const QString& s, const QString& n, const QString& g, const QString& p, QString&, QString&) override { Add(u"GetUIMaisu"_s, {t, s, n, g, p}); }
    void OrderCancel(const QString& b, const QString& t, const QString& s, const QString& n, const QString& g, const QString& p) override { Add(u"OrderCancel"_s, {b, t, s, n, g, p}); }
    void SetSizeForItaWindows(int32_t, int32_t) override { Add(u"SetSizeForItaWindows"_s); }
    CheckAnswer CheckOrderEnabled(bool& IsOrder) override
    {
        Add(u"CheckOrderEnabled"_s);
        // Any answer other than Answered reports IsOrder true, which blocks a double click's
        // second order.
        IsOrder = answer != CheckAnswer::Answered;
        return answer;
    }
    void GetItaNehabaData(const QString&, const QString&, const QString&, const QString&) override { Add(u"GetItaNehabaData"_s); }
    void WStartItaNehaba(const QString&, const QString&, const QString&, const QString&) override { Add(u"WStartItaNehaba"_s); }
    void WEndItaNehaba(const QString&, const QString&, const QString&, const QString&) override { Add(u"WEndItaNehaba"_s); }

private:
    // An empty argument list gives the bare name; otherwise the arguments are joined with commas,
    // empty ones included, e.g. "OrderCancelFromButton(,10,11,123,202506)" for the all-cancel
    // button.
    bool Add(const QString& name, const QStringList& args = {})
    {
        calls.append(args.isEmpty() ? name : name + u'(' + args.join(u',') + u')');
        // The call is recorded before the slow host's wait, so a call that re-enters during the
        // wait is recorded after it.
        test::SlowHost::Wait(slowHostMs);
        return true;
    }
};

// The key matches PlainBook::Make with toriCD "10"; only the centre price and the tick vary
// between snapshots.
std::shared_ptr<ItaData> Snapshot(const QString& centre, const QString& tani)
{
    auto data = std::make_shared<ItaData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(u"123"_s);
    data->SetGen(u"202506"_s);
    data->SetNedanTani(tani);
    data->SetCenterNedan(centre);
    return data;
}

// The plain book of contract 10/11/123/202506, for the cases both books share.
struct PlainBook {
    using Window = ItaWindow;
    using Parent = RecordingParent;
    // The section name is the four key parts concatenated: 10, 11, 123 and 202506 give
    // "1011123202506".
    static constexpr const char* SettingsFile = "ItaWindow.dat";
    static constexpr const char* Section = "[ItaWindow.1011123202506]";

    // The window is returned unloaded and without a parent; Open() sets both.
    static std::unique_ptr<ItaWindow> Make(const QString& toriCD)
    {
        auto window = std::make_unique<ItaWindow>();
        window->ToriCD = toriCD;
        window->ShiCD = u"11"_s;
        window->ShnCD = u"123"_s;
        window->Gen = u"202506"_s;
        window->ShnMei = u"日経２２５"_s;
        return window;
    }
    static void Show(ItaWindow& window, const QString& centre, const QString& tani)
    {
        window.ShowItaData(Snapshot(centre, tani));
    }
    static QString Chooser() { return u"LoadItaShnMasterWindow"_s; }
    static QString Check() { return u"CheckOrderEnabled"_s; }
    // The side goes first and then the key; tests pass "" for all, "1" for sell and "2" for buy.
    static QString Cancel(const QString& side) { return u"OrderCancelFromButton("_s + side + u",10,11,123,202506)"_s; }
    static QString Limit(const QString& args) { return u"SendSashineFromIta(10,11,123,202506,"_s + args + u')'; }
    static QString Quantity(const QString& value) { return u"SetItaMaisu(10,11,123,202506,"_s + value + u')'; }
};

// Runs every case registered in LadderBookTest against this book, named with the prefix ItaWindow.
INSTANTIATE_TYPED_TEST_SUITE_P(ItaWindow, LadderBookTest, PlainBook);

using ItaWindowFixture = LadderBookFixture<PlainBook>;

// Load asks for the quantities before subscribing to the book, and Unload ends the subscriptions
// before removing the window; once unloaded, neither a click nor a key reaches the parent.
TEST_F(ItaWindowFixture, LoadAndUnloadRaiseTheirOperationsInOrder)
{
    auto window = Open();
    const QStringList opened{u"GetMaisu"_s, u"GetMaxMaisu"_s, u"GetItaNehabaData"_s, u"GetIta(10,11,123,202506)"_s,
                             u"WStartItaNehaba"_s, u"GetUncontractItaListData"_s, u"WStartUncontractItaList"_s};
    EXPECT_EQ(parent.calls, opened);
    // Load records the key as colon-separated parts followed by a comma; Unload removes that entry
    // again.
    EXPECT_TRUE(config.ReadSettings().contains(u"ShowItas=10:11:123:202506,"_s));
    EXPECT_EQ(window->Panel().GetText(5, 4), u"2"_s);
    EXPECT_EQ(window->Panel().GetText(5, 5), u"50"_s);
    EXPECT_EQ(window->Ladder().GetText(1, 2), u"ＭＯ"_s);
    parent.calls.clear();
    window->Unload();
    const QStringList closed{u"EndGetIta(10,11,123,202506)"_s, u"WEndItaNehaba"_s, u"WEndUncontractItaList"_s,
                             u"RemoveItaWindow(10,11,123,202506)"_s};
    EXPECT_EQ(parent.calls, closed);
    EXPECT_FALSE(config.ReadSettings().contains(u"10:11:123:202506,"_s));
    parent.calls.clear();
    // (1, 2) is the market sell cell that shows ＭＯ, and 113 is the sell cancel key, so both would
    // raise a call on a live window.
    window->Actions().Click(1, 2);
    window->KeyDown(113);
    EXPECT_TRUE(parent.calls.isEmpty()) << "a book that has gone orders and cancels nothing";
}

TEST_F(ItaWindowFixture, StoredSettingsOfTheContractOpenTheWideLayout)
{
    QFile file(config.Path() + u"/ItaWindow.dat"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Lines are written CRLF-terminated under the key's section, as the window's own settings file
    // keeps them.
    file.write("[ItaWindow.1011123202506]\r\nViewUncontract=True\r\nShowBottomButton=True\r\n");
    file.close();
    auto window = Open();
    EXPECT_TRUE(window->ViewUncontract());
    EXPECT_TRUE(window->ShowBottomButton());
    // Column 1 holds open orders; its width is the only sign of the layout here, zero in the
    // narrow one.
    EXPECT_GT(window->Ladder().ColWidth(1), 0) << "the open-order columns have width";
    window->SetViewUncontract(false);
    EXPECT_EQ(window->Ladder().ColWidth(1), 0);
    window->Unload();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("[ItaWindow.1011123202506]")) << saved.constData();
    EXPECT_TRUE(saved.contains("ViewUncontract=False")) << saved.constData();
}

TEST_F(ItaWindowFixture, AnExchangeWithoutMarketOrdersHasNoMarkAndOnlyLimitOrders)
{
    // The market mark (or its grey blank) is in cells (1, 2) and (4, 2) only; (2, 2) and (5, 2) keep "成行",
    // which the narrow layout shows.
    for (const QString& toriCD : {u"10"_s, u"30"_s}) {
        auto window = Open(toriCD);
        // Exchange "10" shows the mark; exchange "30" leaves both mark cells blank.
        const QString mark = toriCD == u"10" ? u"ＭＯ"_s : QString();
        const QString texts[] = {mark, u"成行"_s, u"固定する"_s, mark, u"成行"_s};
        for (int32_t col = 1; col <= 5; ++col)
            EXPECT_EQ(window->Ladder().GetText(col, 2), texts[col - 1]) << toriCD.toStdString() << " col " << col;
        window->Unload();
    }
    auto window = Open(u"30"_s);
    EXPECT_TRUE(window->Ladder().GetText(1, 2).isEmpty());
    // Making (5, 2) the current cell selects the list whose items TypeComboBoxList returns; for
    // exchange "30" it offers only "LO".
    window->Panel().SetCol(5);
    window->Panel().SetRow(2);
    EXPECT_EQ(window->Panel().TypeComboBoxList(), QStringList{u"LO"_s});
    window->Unload();
}

TEST_F(ItaWindowFixture, TheWheelOverTheLadderMovesOneTickPerWholeNotchAndFixesIt)
{
    auto window = Open();
    // The paint sets the painter's view centre, which the wheel then moves.
    window->PaintSpread();
    const double centre = window->Painter().ViewCenterNedan;
    // 60 is half of a 120 notch: the first turn neither moves nor fixes the ladder, and the second
    // completes the notch and switches (3, 2) to the fixed caption.
    window->Wheel(60, false);
    EXPECT_EQ(window->Painter().ViewCenterNedan, centre) << "half a notch does nothing";
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定する"_s);
    window->Wheel(60, false);
    EXPECT_EQ(window->Ladder().GetText(3, 2), u"固定中"_s);
    window->Unload();
}

// Our fonts are wider than the design's: each label of the order panel gets the room its text needs in
// both layouts ("最大注文枚数" was cut to "最大" beside the open orders), and the expand button stays clear
// of the check boxes' captions below it. With LARKSPAN_SHOT set the shown book is also written there (a PNG)
// for a look beside the layout.
TEST_F(ItaWindowFixture, TheOrderPanelsLabelsAndTheBottomControlsHaveTheirRoom)
{
    QFile settings(config.Path() + u"/ItaWindow.dat"_s);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // With the bottom controls shown, the check boxes and their captions lie below the expand
    // button.
    settings.write("[ItaWindow.1011123202506]\r\nShowBottomButton=True\r\n");
    settings.close();
    auto window = Open();
    window->ShowItaData(Snapshot(u"1000"_s, u"0.25"_s));
    window->show();
    window->PaintSpread();
    QApplication::processEvents();
    // The expand button is found by its object name.
    const QWidget* expand = window->findChild<QWidget*>(u"cmdExpand"_s);
    ASSERT_NE(expand, nullptr);
    const QWidget* below[] = {window->TopMostBox(), window->TopMostCaption(), window->ViewUncontractBox(),
                              window->ViewUncontractCaption()};
    for (const QWidget* widget : below)
        EXPECT_FALSE(expand->geometry().intersects(widget->geometry())) << widget->metaObject()->className();
    for (bool wide : {false, true}) {
        // The labels are checked in the narrow layout first and then in the wide one.
        window->SetViewUncontract(wide);
        GridControl& panel = window->Panel();
        QTableView* view = panel.View();
        // The width the longest text of column 1 needs, in the grid's column-width units; each
        // label's pixel width is converted through Twips into the same units for the comparison.
        const double needed = panel.MaxTextColWidth(1);
        for (int32_t row = 1; row <= 5; ++row) {
            // Grid cells count from 1 and model indexes from 0, so label row r of column 1 is
            // model index (r - 1, 0).
            const QRect label = view->visualRect(panel.Model()->index(row - 1, 0));
            EXPECT_GE(panel.TwipsToColWidth(Twips::FromPixels(label.width())), needed)
                << (wide ? "wide" : "narrow") << " row " << row;
        }
    }
    // The grab is taken only when the variable is non-empty, after both layouts have been checked,
    // so it shows the wide layout.
    if (const QByteArray path = qgetenv("LARKSPAN_SHOT"); !path.isEmpty())
        window->grab().save(QString::fromLocal8Bit(path));
    window->Unload();
}

} // namespace
} // namespace larkspan
