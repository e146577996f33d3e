/*
 * Checks that every way of opening a window from inside the client stops working once the main
 * window is marked as ending, and that a window already open is still brought forward then. Each
 * Opener row reaches one entry point through a MainWindow accessor cast to a concrete parent type,
 * and calls it with the shared codes below. The first suite runs each row before and after
 * MarkEnding. It compares three counts taken just before the call: loaded forms, events in the
 * sink and requests the server received. The second suite pairs a row with a finder, opens the
 * window, puts it away, marks the ending and calls the same opener again.
 */
#include "HubTestSupport.h"

#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/FxNedanParent.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/choosers/CandleShnMasterParent.h"
#include "larkspan/choosers/DailyShnMasterParent.h"
#include "larkspan/choosers/InheritanceShnMasterParent.h"
#include "larkspan/choosers/ItaSCOShnMasterParent.h"
#include "larkspan/choosers/ItaShnMasterParent.h"
#include "larkspan/choosers/NedanShnMasterParent.h"
#include "larkspan/choosers/OneDayShnMasterParent.h"
#include "larkspan/choosers/ShnMasterWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/FxCandleChartHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/orderbook/ItaParent.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "larkspan/scobook/ItaSCOParent.h"
#include "larkspan/scobook/ItaSCOWindow.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The finders in OpenWindows look windows up by these same values, so a change here changes both
// the window an opener asks for and the one the second suite expects to find.
const QString T = u"01"_s;
const QString S = u"1"_s;
const QString N = u"11"_s;
const QString G = u"202612"_s;
const QString Fx = u"99"_s;
const QString Usd = u"USDJPY"_s;
const QString Mei = u"銘柄11"_s;

// One way a window opens from inside the client: a board's or a book's link, a chooser's row or key, a chart's
// sibling button, a saved list, a single window's loader.
struct Opener {
    // Serves as the prefix of the test name and as the key BringingForwardTest looks rows up by.
    // It must stay unique and be made only of letters, digits and underscores, as GoogleTest
    // requires of parameter names.
    const char* name;
    // Gets the loaded main window and does the opening itself; the tests judge it only by its
    // effect on forms, events and requests.
    std::function<void(MainWindow&)> open;
};

// Lets GoogleTest print a row by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const Opener& opener, std::ostream* out)
{
    *out << opener.name;
}

// Each lambda downcasts the accessor's result with static_cast, which the language does not check
// at run time, so a row holds only while that accessor returns an object of the named parent type.
const Opener Openers[] = {
    {"BoardMonthToBook", [](MainWindow& m) { static_cast<NedanParent&>(m.Boards()).AppendItaWindow(T, S, N, G); }},
    {"BoardToIntraday",
     [](MainWindow& m) { static_cast<NedanParent&>(m.Boards()).AppendDailyChartWindow(T, S, N, G); }},
    {"BoardChooserKey", [](MainWindow& m) { static_cast<NedanParent&>(m.Boards()).LoadNedanShnMasterWindow(); }},
    {"BoardFavouritesChooser",
     [](MainWindow& m) { static_cast<NedanParent&>(m.Boards()).LoadFavNedanShnMasterWindow(); }},
    {"FxBoardToFxIntraday",
     [](MainWindow& m) { static_cast<FxNedanParent&>(m.Boards()).AppendFxDailyChartWindow(Fx, S, Usd); }},
    {"BookHeaderToIntraday",
     [](MainWindow& m) { static_cast<ItaParent&>(m.OrderBooks()).AppendDailyChartWindow(T, S, N, G); }},
    {"BookChooserKey", [](MainWindow& m) { static_cast<ItaParent&>(m.OrderBooks()).LoadItaShnMasterWindow(); }},
    {"ScoBookChooserKey",
     [](MainWindow& m) { static_cast<ItaSCOParent&>(m.ScoOrderBooks()).LoadItaSCOShnMasterWindow(); }},
    {"ChooserRowToBook",
     [](MainWindow& m) { static_cast<ItaShnMasterParent&>(m.Choosers()).AppendItaWindow(T, S, N, G, Mei); }},
    {"ChooserRowToScoBook",
     [](MainWindow& m) {
         // The two extra strings here are repeated verbatim in the ChooserRowToScoBook finder
         // below; if the two copies differ, the second suite's lookup returns nullptr and its
         // assertion stops the test.
         static_cast<ItaSCOShnMasterParent&>(m.Choosers()).AppendItaSCOWindow(T, S, N, u"S1"_s, u"202612202702"_s, Mei);
     }},
    {"ChooserRowToBoard",
     [](MainWindow& m) { static_cast<NedanShnMasterParent&>(m.Choosers()).AppendNedanWindow(T, S, N, Mei, G); }},
    {"ChooserRowToFavourites",
     [](MainWindow& m) { static_cast<NedanShnMasterParent&>(m.Choosers()).AppendFavNedan(T, S, N, G, Mei); }},
    {"ChooserRowToFxBoard",
     [](MainWindow& m) { static_cast<NedanShnMasterParent&>(m.Choosers()).AppendFxNedanWindow(Fx, S, Usd, Usd); }},
    {"ChooserRowToIntraday",
     [](MainWindow& m) {
         static_cast<DailyShnMasterParent&>(m.Choosers()).AppendDailyChartWindow(T, S, N, G, Mei, u"2"_s, 1);
     }},
    {"ChooserRowToFxIntraday",
     [](MainWindow& m) {
         static_cast<DailyShnMasterParent&>(m.Choosers()).AppendFxDailyChartWindow(Fx, S, Usd, Usd, u"2"_s, 1);
     }},
    {"ChooserRowToCandles",
     [](MainWindow& m) {
         static_cast<CandleShnMasterParent&>(m.Choosers()).AppendCandleChartWindow(T, S, N, G, Mei, u"2"_s, 1);
     }},
    {"ChooserRowToFxCandles",
     [](MainWindow& m) {
         static_cast<CandleShnMasterParent&>(m.Choosers()).AppendFxCandleChartWindow(Fx, S, Usd, Usd, u"2"_s, 1);
     }},
    {"ChooserRowToContractLife",
     [](MainWindow& m) {
         static_cast<OneDayShnMasterParent&>(m.Choosers()).AppendOneDayChartWindow(T, S, N, G, Mei, u"2"_s, 3);
     }},
    {"ChooserRowToFxContractLife",
     [](MainWindow& m) {
         static_cast<OneDayShnMasterParent&>(m.Choosers()).AppendFxOneDayChartWindow(Fx, S, Usd, Usd, u"2"_s, 3);
     }},
    {"ChooserRowToDailyBars",
     [](MainWindow& m) {
         static_cast<InheritanceShnMasterParent&>(m.Choosers()).AppendInheritanceChartWindow(T, S, N, Mei, u"2"_s, 3);
     }},
    {"ChooserRowToFxDailyBars",
     [](MainWindow& m) {
         static_cast<InheritanceShnMasterParent&>(m.Choosers())
             .AppendFxInheritanceChartWindow(Fx, S, Usd, Usd, u"2"_s, 3);
     }},
    {"CandleSiblingToContractLife",
     [](MainWindow& m) { static_cast<CandleChartParent&>(m.CandleCharts()).AppendOneDayChartWindow(T, S, N, G); }},
    {"CandleSiblingToDailyBars",
     [](MainWindow& m) { static_cast<CandleChartParent&>(m.CandleCharts()).AppendInheritanceChartWindow(T, S, N); }},
    {"CandleChooserKey",
     [](MainWindow& m) { static_cast<CandleChartParent&>(m.CandleCharts()).LoadCandleShnMasterWindow(); }},
    {"SavedBooks", [](MainWindow& m) { m.OrderBooks().Reopen(u"01:1:11:202612,"_s); }},
    {"SavedBoards", [](MainWindow& m) { m.Boards().ReopenNedanWindows(u"01:1:11,"_s); }},
    {"SavedCandles", [](MainWindow& m) { m.CandleCharts().ReopenSaved(u"01:1:11:202612,"_s); }},
    {"SavedFavourites",
     [](MainWindow& m) {
         // The setting is made before the reopen is asked for, so the reopen already sees
         // ShowFavNedan as true.
         m.Settings().setProperty("ShowFavNedan", true);
         m.Boards().ReopenFavNedanWindow();
     }},
    {"TilingRectangle", [](MainWindow& m) { m.LoadTileRectWindow(); }},
};

// Before the end every opener opens its window (so a refusal below is the end's doing); once the end is asked
// for, none loads a window, raises an event to the host or sends the server a request.
class WindowOpeningTest : public EveryFamilyClientTest,
                          public testing::WithParamInterface<std::tuple<Opener, bool>> {};

// Runs once per pair of opener and flag. With ending false it only proves the opener works, so a
// quiet result with ending true can be put down to the end and not to a broken opener.
TEST_P(WindowOpeningTest, NoWindowOpensOnceTheEndIsAskedFor)
{
    const auto& [opener, ending] = GetParam();
    facade.LoadMain(u"C"_s, u"A"_s);
    // Waits until the sink has seen exactly one InfoLoadEnd, so the main window exists before it
    // is looked up.
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    MainWindow* main = InfoFacade::FindLoadedMainWindow();
    ASSERT_NE(main, nullptr);
    // The pause comes before MarkEnding and before the three counts, so whatever it lets finish
    // from the load belongs to the baseline and is not charged to the opener.
    Spin(50);
    if (ending)
        main->MarkEnding();
    // The baselines are taken after MarkEnding and just before the opener, so only what the opener
    // causes shows up in the tails compared below.
    const qsizetype forms = LoadedForms::Forms().size();
    const qsizetype events = sink.events.size();
    const qsizetype requests = server.received.size();
    opener.open(*main);
    // Gives queued work started by the opener time to run before anything is counted.
    Spin(100);
    if (!ending) {
        // The Before case checks only that a form was added; events and requests are not compared
        // there, because a real opening is expected to produce them.
        EXPECT_GT(LoadedForms::Forms().size(), forms) << "the opener opens its window";
        return;
    }
    EXPECT_EQ(LoadedForms::Forms().size(), forms);
    // mid(events) keeps only the entries added after the baseline, and comparing with an empty
    // list makes GoogleTest print those unexpected entries on failure.
    EXPECT_EQ(sink.events.mid(events), QStringList());
    EXPECT_EQ(server.received.mid(requests), QList<int32_t>());
}

// Combine pairs each of the 29 Openers rows with false and with true, giving 58 cases.
INSTANTIATE_TEST_SUITE_P(Openers, WindowOpeningTest, testing::Combine(testing::ValuesIn(Openers), testing::Bool()),
                         [](const testing::TestParamInfo<WindowOpeningTest::ParamType>& info) {
                             // Builds names such as SavedBooks_Before and SavedBooks_Ending from
                             // the row name and the flag.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_Ending" : "_Before");
                         });

// An opener called for a window that is already open brings that window forward. That is no opening, so it
// still works once the end is asked for (a click on a chooser's row that the unload's pass over the pending
// events delivers, say) and it loads nothing, tells the host nothing and asks the server nothing.
//
// A window kept per product comes back from minimised. A single window (a chooser, the favourites board, the
// tiling rectangle) is brought to the front and shown as it is, so the test hides it instead and sees it shown.
enum class Away { Minimised, Hidden };

struct OpenWindow {
    // Matched against Opener::name by content; a name with no matching row stops the test at its
    // first assertion.
    const char* opener;   // the name of a row of Openers
    // Looks the window up through the hub's getter with the same codes the opener used. It is
    // called again after the second opening to check that it still returns the same pointer.
    std::function<QWidget*(MainWindow&)> find;
    // The test waits for this request before marking the ending, so the window's own opening
    // traffic cannot land among the requests counted afterwards.
    int32_t lastRequest;   // the last request the window sends the server as it opens; 0 when it sends none
    Away away = Away::Minimised;
};

void PrintTo(const OpenWindow& window, std::ostream* out)
{
    *out << window.opener;
}

// Fourteen rows of Openers, each with the finder for the window its opener leaves open and the
// request type that window sends last.
const OpenWindow OpenWindows[] = {
    {"ChooserRowToBook", [](MainWindow& m) -> QWidget* { return m.OrderBooks().GetItaWindow(T, S, N, G); },
     GetIta::kDataType},
    {"ChooserRowToScoBook",
     [](MainWindow& m) -> QWidget* { return m.ScoOrderBooks().GetItaSCOWindow(T, S, N, u"S1"_s, u"202612202702"_s); },
     GetItaSCO::kDataType},
    {"ChooserRowToBoard", [](MainWindow& m) -> QWidget* { return m.Boards().GetNedanWindow(T, S, N); },
     GetNedan::kDataType},
    {"ChooserRowToFxBoard", [](MainWindow& m) -> QWidget* { return m.Boards().GetFxNedanWindow(Fx, S, Usd); },
     GetFxNedan::kDataType},
    {"ChooserRowToCandles",
     [](MainWindow& m) -> QWidget* { return m.CandleCharts().GetCandleChartWindow(T, S, N, G); },
     GetCandle::kDataType},
    {"ChooserRowToFxCandles",
     [](MainWindow& m) -> QWidget* { return m.FxCandleCharts().GetFxCandleChartWindow(Fx, S, Usd); },
     GetFxCandle::kDataType},
    {"ChooserRowToIntraday",
     [](MainWindow& m) -> QWidget* { return m.IntradayCharts().GetDailyChartWindow(T, S, N, G); },
     GetDaily::kDataType},
    {"ChooserRowToContractLife",
     [](MainWindow& m) -> QWidget* { return m.DailyBarCharts().GetOneDayChartWindow(T, S, N, G); },
     GetOneDay::kDataType},
    {"ChooserRowToFxContractLife",
     [](MainWindow& m) -> QWidget* { return m.DailyBarCharts().GetFxOneDayChartWindow(Fx, S, Usd); },
     GetFxOneDay::kDataType},
    {"ChooserRowToDailyBars",
     [](MainWindow& m) -> QWidget* { return m.DailyBarCharts().GetInheritanceChartWindow(T, S, N); },
     GetInheritance::kDataType},
    {"ChooserRowToFxDailyBars",
     [](MainWindow& m) -> QWidget* { return m.DailyBarCharts().GetFxInheritanceChartWindow(Fx, S, Usd); },
     GetFxInheritance::kDataType},
    {"BookChooserKey", [](MainWindow& m) -> QWidget* { return m.Choosers().Chooser(ChooserHub::Family::Ita); },
     GetItaShnMaster::kDataType, Away::Hidden},
    {"SavedFavourites", [](MainWindow& m) -> QWidget* { return m.Boards().GetFavNedanWindow(); }, 0, Away::Hidden},
    {"TilingRectangle", [](MainWindow& m) -> QWidget* { return m.TileRectangleWindow(); }, 0, Away::Hidden},
};

void PutAway(QWidget& window, Away away)
{
    // setWindowState replaces the whole state with minimised rather than adding the flag, so a
    // maximised window loses that state here.
    if (away == Away::Minimised)
        window.setWindowState(Qt::WindowMinimized);
    else
        window.hide();
}

bool InSight(const QWidget& window)
{
    // A minimised window still reports isVisible as true in Qt, so both checks are needed before
    // the result can mean the window can be seen.
    return window.isVisible() && !window.windowState().testFlag(Qt::WindowMinimized);
}

class BringingForwardTest : public EveryFamilyClientTest, public testing::WithParamInterface<OpenWindow> {};

// Opens the window once while the main window is live, then repeats the same opener after
// MarkEnding and expects the old window back in sight with nothing new loaded, raised or sent.
TEST_P(BringingForwardTest, AnOpenWindowComesForwardOnceTheEndIsAskedFor)
{
    const OpenWindow& row = GetParam();
    // Compares by string content through string_view, since row.opener and o.name are separate
    // char pointers.
    const auto opener =
        std::ranges::find_if(Openers, [&](const Opener& o) { return std::string_view(o.name) == row.opener; });
    ASSERT_NE(opener, std::end(Openers));
    facade.LoadMain(u"C"_s, u"A"_s);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    MainWindow* main = InfoFacade::FindLoadedMainWindow();
    ASSERT_NE(main, nullptr);
    opener->open(*main);
    QWidget* window = row.find(*main);
    ASSERT_NE(window, nullptr);
    if (row.lastRequest != 0) {
        ASSERT_TRUE(WaitFor([&] { return server.received.contains(row.lastRequest); }));
    }
    PutAway(*window, row.away);
    // Proves the window really left view; without this check, the later InSight check could pass
    // with no bringing forward at all.
    ASSERT_FALSE(InSight(*window));

    // The baselines below are taken after MarkEnding, so the first opening and its waits lie
    // wholly outside them.
    main->MarkEnding();
    const qsizetype forms = LoadedForms::Forms().size();
    const qsizetype events = sink.events.size();
    const qsizetype requests = server.received.size();
    opener->open(*main);
    Spin(100);
    EXPECT_TRUE(InSight(*window)) << "brought forward";
    // The getter still returning the same pointer shows that the call reused the window rather
    // than replacing it with a new one.
    EXPECT_EQ(row.find(*main), window);
    EXPECT_EQ(LoadedForms::Forms().size(), forms);
    EXPECT_EQ(sink.events.mid(events), QStringList());
    QList<int32_t> sent = server.received.mid(requests);
    // Pings sent during the pause are dropped; any other request after the baseline fails the
    // test.
    sent.removeAll(PingInfo::kDataType);
    EXPECT_EQ(sent, QList<int32_t>()) << "nothing but the session's pings";
}

// Names each case after its opener row, with no suffix, so the names line up with the first
// suite's row names.
INSTANTIATE_TEST_SUITE_P(OpenWindows, BringingForwardTest, testing::ValuesIn(OpenWindows),
                         [](const testing::TestParamInfo<OpenWindow>& info) { return std::string(info.param.opener); });

} // namespace
} // namespace larkspan::test
