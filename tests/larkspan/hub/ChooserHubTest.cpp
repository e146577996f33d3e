/*
 * Drives a whole client through InfoFacade against a FakeInfoServer and checks how the main
 * window's ChooserHub opens product choosers, asks the server for their lists, fills their grids
 * from replies and opens boards, charts and order books from pressed rows. SetUp loads the main
 * window with every message box answered Ok. It waits for exactly one InfoLoadEnd note, then
 * clears the server's received request types so each test sees only its own requests. Replies
 * arrive through the event loop, so each check that depends on one waits with WaitFor first.
 */
#include "HubTestSupport.h"

#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/choosers/ShnMasterWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/intraday/DailyDataAppendedNotify.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using Family = ShnMasterWindow::Family;

// Data-type numbers the fake server records for each request, compared in order against
// server.received; the FX price board's request has its own type.
constexpr int32_t GetNedanShnMasterType = 0x20400;
constexpr int32_t GetItaShnMasterType = 0x20300;
constexpr int32_t GetCandleShnMasterType = 0x20500;
constexpr int32_t GetFxNedanShnMasterType = 0x21000;

template <typename Record>
std::shared_ptr<Record> Product(const QString& shnCD, const QString& name, const QStringList& gens)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(QStringLiteral("01"));
    record->SetShiCD(QStringLiteral("1"));
    record->SetShnCD(shnCD);
    record->SetShnMei(name);
    record->SetGens(gens);
    // Only record types that have a SetNedanKbn setter get it, so one helper builds masters for
    // every family used here.
    if constexpr (requires { record->SetNedanKbn(QString()); })
        record->SetNedanKbn(QStringLiteral("1"));
    return record;
}

// One gold product with two months; the tests expect it to give the price boards' chooser 2 grid
// rows and the favourites chooser 3.
std::shared_ptr<GetNedanShnMasterReply> NedanReply()
{
    auto reply = std::make_shared<GetNedanShnMasterReply>();
    reply->SetNedanShnMasterDatas({Product<NedanShnMaster>("11", "金", {"202612", "202702"})});
    return reply;
}

class ChooserHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer(
            [](const platform::MessageBox::Request&) { return platform::MessageBox::Answer::Ok; });
        // The all-masters reply sent while the main window loads carries one order-book product.
        server.fillMasters = [](GetAllMasterReply& reply) {
            reply.SetItaShnMasterDatas({Product<ItaShnMaster>("11", "金", {"202612"})});
        };
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        // Loading is finished once the host sink has one InfoLoadEnd. Clearing received afterwards
        // keeps the login and master requests out of every test's comparisons.
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        server.received.clear();
    }
    void TearDown() override
    {
        // The facade goes first, so message boxes raised while it closes still get the automatic
        // Ok.
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }
    ChooserHub& Hub() { return main->Choosers(); }
    ShnMasterWindow& Chooser(Family family) { return *Hub().Chooser(family); }
    // Emits the grid's click signal directly, as a button click on that cell would.
    void Press(Family family, int32_t col, int32_t row) { emit Chooser(family).Spread().ButtonClicked(col, row, 0); }
    // Moves the grid's current cell to (col, row) before reading its type, so the call also
    // changes the grid's position.
    bool ButtonAt(Family family, int32_t col, int32_t row)
    {
        GridControl& grid = Chooser(family).Spread();
        grid.SetCol(col);
        grid.SetRow(row);
        return grid.CellTypeOf() == GridControl::CellType::Button;
    }

    FakeInfoServer server;
    // Built from server.Port(), so server must stay declared before config.
    ConfigFolder config {server.Port(), TestKeyText()};
    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

TEST_F(ChooserHubTest, OneRequestPerOpeningAndOneReplyFillsBothPriceBoardChoosers)
{
    facade->LoadNedanShnMasterWindow();
    facade->LoadNedanShnMasterWindow();
    facade->LoadFavNedanShnMasterWindow();
    // Three openings but two requests: the second opening of an already open chooser sends
    // nothing, and the favourites chooser asks with the same type as the price boards' chooser.
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t> {GetNedanShnMasterType, GetNedanShnMasterType}))
        << "opening an open chooser asks nothing";

    // The single reply fills both open choosers.
    server.Send(NedanReply());
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::FavNedan).Spread().MaxRows() == 3; }));
    EXPECT_EQ(Chooser(Family::Nedan).Spread().MaxRows(), 2);
    EXPECT_FALSE(Chooser(Family::Nedan).IsWaitLabelVisible());
    EXPECT_FALSE(Chooser(Family::FavNedan).IsWaitLabelVisible());

    // The favourites chooser's reload shows the price boards' chooser's wait picture, not its own.
    server.received.clear();
    // Both reloads show the price boards' chooser's wait label, and the FX request goes out with
    // its own type.
    Hub().GetNedanShnMaster();
    Hub().GetFxNedanShnMaster();
    EXPECT_TRUE(Chooser(Family::Nedan).IsWaitLabelVisible());
    EXPECT_FALSE(Chooser(Family::FavNedan).IsWaitLabelVisible());
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t> {GetNedanShnMasterType, GetFxNedanShnMasterType}));
}

TEST_F(ChooserHubTest, ChosenRowsOpenTheirBoardsFavouritesAndCharts)
{
    facade->LoadNedanShnMasterWindow();
    facade->LoadFavNedanShnMasterWindow();
    server.Send(NedanReply());
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::FavNedan).Spread().MaxRows() == 3; }));

    Press(Family::Nedan, 2, 2);
    EXPECT_NE(main->Boards().GetNedanWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11")), nullptr);
    // The favourites key is exchange, ShiCD, product and month joined: "01"+"1"+"11"+"202702"
    // gives "01111202702".
    Press(Family::FavNedan, 3, 3);
    ASSERT_NE(main->Boards().GetFavNedanWindow(), nullptr);
    EXPECT_EQ(main->Boards().GetFavNedanWindow()->Favorites().IndexOf(QStringLiteral("01111202702")), 1);

    facade->LoadCandleShnMasterWindow();
    auto candles = std::make_shared<GetCandleShnMasterReply>();
    candles->SetCandleShnMasterDatas({Product<CandleShnMaster>("11", "金", {"202612"})});
    server.Send(candles);
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::Candle).Spread().MaxRows() == 2; }));
    Press(Family::Candle, 3, 2);
    EXPECT_EQ(main->CandleCharts().Count(), 1);

    // The SCO chooser opens the book of the row's spread and month pair under its short name.
    facade->LoadItaSCOShnMasterWindow();
    auto spread = Product<ItaSCOShnMaster>("11", "金 限月間スプレッド", {"202612202702"});
    spread->SetSCOCD(QStringLiteral("1"));
    spread->SetSShnMei(QStringLiteral("金SP"));
    auto scos = std::make_shared<GetItaSCOShnMasterReply>();
    scos->SetItaSCOShnMasterDatas({spread});
    server.Send(scos);
    // This waits for the button cell rather than a row count, because the press needs the button
    // to exist.
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(Family::ItaSCO, 3, 2); }));
    Press(Family::ItaSCO, 3, 2);
    const QList<ItaSCOWindow*> books = main->ScoOrderBooks().Windows();
    ASSERT_EQ(books.size(), 1);
    // The book carries SCOCD "1", the month pair "202612202702" and the short name "金SP", not the
    // long name.
    EXPECT_EQ(books.first()->SCOCD + books.first()->Gen + books.first()->ShnMei, QStringLiteral("1202612202702金SP"));
}

TEST_F(ChooserHubTest, TargetWithoutOpenerOffersNoButtonUntilItsLinkIsSet)
{
    // The main window links the order books; the test takes the link away to see a target without one.
    EXPECT_TRUE(Hub().GetLinks().appendItaWindow);
    // Without an appendItaWindow link, cell (3, 2) of a filled order-book chooser is not a button.
    Hub().GetLinks().appendItaWindow = {};
    auto reply = std::make_shared<GetItaShnMasterReply>();
    reply->SetItaShnMasterDatas({Product<ItaShnMaster>("11", "金", {"202612"})});
    facade->LoadItaShnMasterWindow();
    server.Send(reply);
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::Ita).Spread().MaxRows() == 2; }));
    EXPECT_FALSE(ButtonAt(Family::Ita, 3, 2));

    QStringList opened;
    Hub().GetLinks().appendItaWindow = [&](const QString& t, const QString& s, const QString& n, const QString& g,
                                           const QString& m) {
        opened << QStringList {t, s, n, g, m}.join(u'|');
    };
    // The link is read when a list is filled, so the chooser must ask again and get a new reply
    // before the button appears.
    Hub().GetItaShnMaster();   // as the chooser's reload key asks again
    server.Send(reply);
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(Family::Ita, 3, 2); }));
    Press(Family::Ita, 3, 2);
    // The link receives exchange, ShiCD, product, month and name in that order.
    EXPECT_EQ(opened, QStringList {"01|1|11|202612|金"});
}

// The boards' and charts' chooser keys open their family's chooser; the FX board's opens the price boards'.
TEST_F(ChooserHubTest, BoardsAndChartsOpenTheirFamilysChooser)
{
    // Each case opens a chooser from a board or chart window. The FX board's case expects the
    // price boards' chooser.
    const struct {
        const char* what;
        std::function<void(MainWindow&)> open;
        Family family;
    } cases[] = {
        {"price board", [](MainWindow& m) { m.Boards().LoadNedanShnMasterWindow(); }, Family::Nedan},
        {"FX price board", [](MainWindow& m) { m.Boards().LoadFxNedanShnMasterWindow(); }, Family::Nedan},
        {"favourites board", [](MainWindow& m) { m.Boards().LoadFavNedanShnMasterWindow(); }, Family::FavNedan},
        {"candle chart", [](MainWindow& m) { m.CandleCharts().LoadCandleShnMasterWindow(); }, Family::Candle},
    };
    for (const auto& c : cases) {
        c.open(*main);
        ASSERT_NE(Hub().Chooser(c.family), nullptr) << c.what;
        EXPECT_TRUE(Chooser(c.family).IsLoaded()) << c.what;
        // Unloading after each case lets the next case's IsLoaded check show only its own opening,
        // since the FX case reuses the Nedan chooser.
        Chooser(c.family).Unload();
    }
}

// A repeated product key in a reply keeps the first record and the client goes on; a reply for a closed
// chooser changes nothing.
TEST_F(ChooserHubTest, RepeatedKeyKeepsTheFirstProductAndClosedChooserDropsItsReply)
{
    auto reply = std::make_shared<GetItaShnMasterReply>();
    // Both records use product "12". The grid shows the first name, the pool holds one master, and
    // the main window stays loaded.
    reply->SetItaShnMasterDatas(
        {Product<ItaShnMaster>("12", "銀", {"202612"}), Product<ItaShnMaster>("12", "偽", {"202701"})});
    facade->LoadItaShnMasterWindow();
    server.Send(reply);
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::Ita).Spread().MaxRows() == 2; }));
    EXPECT_EQ(Chooser(Family::Ita).Spread().GetText(1, 2), QStringLiteral("銀"));
    EXPECT_TRUE(main->IsLoaded());
    ASSERT_EQ(MasterPool::Current().GetItaMasters()->Count(), 1);

    Chooser(Family::Ita).Unload();
    reply->SetItaShnMasterDatas({Product<ItaShnMaster>("13", "銅", {"202612"})});
    server.Send(reply);
    // A candle reply arrives with no candle chooser ever opened. Nothing can be waited for, so
    // Spin gives both replies time to be dispatched.
    server.Send(std::make_shared<GetCandleShnMasterReply>());
    Spin(200);
    // "01112" is the first product's key ("01"+"1"+"12"); the "13" list sent after the unload
    // never reached the pool.
    EXPECT_TRUE(MasterPool::Current().GetItaMasters()->Contains(QStringLiteral("01112")));
}

// An open chooser takes one list per request: a list the server sends on its own leaves the rows and the
// masters as they were.
TEST_F(ChooserHubTest, OpenChooserTakesNoListItDidNotAskFor)
{
    facade->LoadItaShnMasterWindow();
    auto reply = std::make_shared<GetItaShnMasterReply>();
    reply->SetItaShnMasterDatas({Product<ItaShnMaster>("12", "銀", {"202612"})});
    server.Send(reply);
    ASSERT_TRUE(WaitFor([&] { return Chooser(Family::Ita).Spread().MaxRows() == 2; }));

    auto unasked = std::make_shared<GetItaShnMasterReply>();
    unasked->SetItaShnMasterDatas({Product<ItaShnMaster>("13", "銅", {"202612", "202702"})});
    server.Send(unasked);
    // The wait ends either when the error log names the reply type or when the rows change. The
    // checks that follow then prove that rows and masters are unchanged.
    ASSERT_TRUE(WaitFor([&] {
        return config.ErrorLogs().join(QString()).contains(QStringLiteral("GetItaShnMasterReply"))
               || Chooser(Family::Ita).Spread().MaxRows() != 2;
    }));
    EXPECT_EQ(Chooser(Family::Ita).Spread().GetText(1, 2), QStringLiteral("銀"));
    EXPECT_EQ(Chooser(Family::Ita).Spread().MaxRows(), 2);
    EXPECT_TRUE(MasterPool::Current().GetItaMasters()->Contains(QStringLiteral("01112")));
    EXPECT_EQ(MasterPool::Current().GetItaMasters()->Count(), 1);
}

TEST_F(ChooserHubTest, AppendNoticeClosesTheOpenChoosersAndTheMainWindowClosesTheRest)
{
    facade->LoadItaShnMasterWindow();
    facade->LoadDailyShnMasterWindow();
    Chooser(Family::Daily).Unload();
    ShnMasterWindow* daily = &Chooser(Family::Daily);

    server.Send(std::make_shared<DailyDataAppendedNotify>());
    // The notice unloads the open chooser and drops it from the hub, while the already unloaded
    // Daily chooser keeps the same object.
    ASSERT_TRUE(WaitFor([&] { return Hub().Chooser(Family::Ita) == nullptr; }));
    EXPECT_EQ(Hub().Chooser(Family::Daily), daily) << "a closed chooser stays";

    server.received.clear();
    facade->LoadItaShnMasterWindow();
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(GetItaShnMasterType); })) << "a new chooser asks anew";
    // QPointer becomes null if the chooser is deleted, so the check after UnloadMain never touches
    // a dangling pointer.
    QPointer<ShnMasterWindow> ita = &Chooser(Family::Ita);
    facade->UnloadMain();
    EXPECT_FALSE(LoadedForms::Contains(ita));
    EXPECT_EQ(Hub().Chooser(Family::Ita), nullptr);
}

} // namespace
} // namespace larkspan::test
