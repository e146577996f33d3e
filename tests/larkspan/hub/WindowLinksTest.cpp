/*
 * Runs a MainWindow against FakeInfoServer and checks the links between chart windows. Chooser
 * rows, buttons on charts and openers in each hub must open the window of one kind for one
 * product, and a chart's chooser key must open the chooser of its kind. FillMasters decides what
 * the server lists, and Find looks a window up in the hub that holds its kind. Click and
 * PressChooserKey drive a window as a user would. Each test starts from a freshly loaded main
 * window and a config folder tied to the fake server's port.
 */
#include "HubTestSupport.h"

#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/choosers/ShnMasterWindow.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/FxCandleChartHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "platform/dialogs/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using Family = ShnMasterWindow::Family;

// The exchange product 01:1:11 (month 202612) and the FX product 99:1:USDJPY. GBPJPY is listed by the FX
// intraday masters only, so its other chart kinds have nothing to open.
template <typename Record>
std::shared_ptr<Record> Product(const char* ToriCD, const char* ShnCD)
{
    // One master record with ShiCD 1 and a name built from ShnCD, so records differ only in their
    // exchange and product codes.
    auto record = std::make_shared<Record>();
    record->SetToriCD(QString::fromLatin1(ToriCD));
    record->SetShiCD(QStringLiteral("1"));
    record->SetShnCD(QString::fromLatin1(ShnCD));
    record->SetShnMei(QStringLiteral("銘柄") + QString::fromLatin1(ShnCD));
    record->SetNedanKbn(QStringLiteral("2"));
    // Only record types that have SetGens get a month; the check is made at compile time, so the
    // same template also serves records without it.
    if constexpr (requires { record->SetGens(QStringList()); })
        record->SetGens({QStringLiteral("202612")});
    return record;
}

// The exchange product goes into the three exchange masters and USDJPY into all four FX ones;
// GBPJPY goes into FxDailyShnMaster alone.
void FillMasters(GetAllMasterReply& reply)
{
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>("01", "11")});
    reply.SetCandleShnMasterDatas({Product<CandleShnMaster>("01", "11")});
    reply.SetInheritanceShnMasterDatas({Product<InheritanceShnMaster>("01", "11")});
    reply.SetFxDailyShnMasterDatas(
        {Product<FxDailyShnMaster>("99", "USDJPY"), Product<FxDailyShnMaster>("99", "GBPJPY")});
    reply.SetFxCandleShnMasterDatas({Product<FxCandleShnMaster>("99", "USDJPY")});
    reply.SetFxOneDayShnMasterDatas({Product<FxOneDayShnMaster>("99", "USDJPY")});
    reply.SetFxInheritanceShnMasterDatas({Product<FxInheritanceShnMaster>("99", "USDJPY")});
}

// The codes FillMasters lists: FX lookups use Fx with Usd or Gbp, and exchange lookups use T, S, N
// and, for intraday and candle windows, the month G.
const QString T = QStringLiteral("01");
const QString Fx = QStringLiteral("99");
const QString S = QStringLiteral("1");
const QString N = QStringLiteral("11");
const QString Usd = QStringLiteral("USDJPY");
const QString Gbp = QStringLiteral("GBPJPY");
const QString G = QStringLiteral("202612");

// Where a window of each chart kind is looked up, for the exchange product or for an FX one.
enum class Target { Intraday, FxIntraday, Candle, FxCandle, Inheritance, FxInheritance, FxOneDay };

// Returns the open window of the given kind for the fixture's product, or null; exchange windows
// are keyed by T, S, N (plus G where the kind has months), FX windows by Fx, S and fxShnCD.
QWidget* Find(MainWindow& m, Target target, const QString& fxShnCD = Usd)
{
    switch (target) {
    case Target::Intraday:
        return m.IntradayCharts().GetDailyChartWindow(T, S, N, G);
    case Target::FxIntraday:
        return m.IntradayCharts().GetFxDailyChartWindow(Fx, S, fxShnCD);
    case Target::Candle:
        return m.CandleCharts().GetCandleChartWindow(T, S, N, G);
    case Target::FxCandle:
        return m.FxCandleCharts().GetFxCandleChartWindow(Fx, S, fxShnCD);
    case Target::Inheritance:
        return m.DailyBarCharts().GetInheritanceChartWindow(T, S, N);
    case Target::FxInheritance:
        return m.DailyBarCharts().GetFxInheritanceChartWindow(Fx, S, fxShnCD);
    case Target::FxOneDay:
        return m.DailyBarCharts().GetFxOneDayChartWindow(Fx, S, fxShnCD);
    }
    // Reached only for a value outside the enum, since every case returns.
    return nullptr;
}

// Clicks the first QPushButton under window whose text matches caption exactly; with no match it
// adds a non-fatal failure and the test goes on.
void Click(QWidget* window, const QString& caption)
{
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// F5, as the chooser key is set below.
void PressChooserKey(QWidget* window)
{
    // The key goes to the focused widget when it lies inside window, else to window itself;
    // sendEvent delivers it directly, without the event loop.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && window->isAncestorOf(focus) ? focus : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Each test gets its own fake server, config folder and main window; server is declared first
// because config reads its port.
class WindowLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every message box is answered Ok, so none blocks the test.
        platform::MessageBox::SetAutoAnswer(
            [](const platform::MessageBox::Request&) { return platform::MessageBox::Answer::Ok; });
        // Set before LoadMain, so the masters reply the main window loads holds the products
        // above.
        server.fillMasters = FillMasters;
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        // Tests begin only after the host has seen exactly one InfoLoadEnd.
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
    }
    void TearDown() override
    {
        // The facade is destroyed while message boxes are still auto-answered.
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }

    FakeInfoServer server;
    ConfigFolder config{server.Port(), TestKeyText()};
    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

// Each chooser row, chart button and opener reaches the window of the right kind for the right product, and
// nothing opens in the kinds it should not reach.
TEST_F(WindowLinksTest, ChooserRowsAndSiblingButtonsOpenTheRightChart)
{
    // Each case pairs an opener with the one kind it must open.
    const struct {
        const char* what;
        std::function<void(MainWindow&)> act;
        Target opens;
    } cases[] = {
        {"FX candle chooser row", [](MainWindow& m) { m.Choosers().AppendFxCandleChartWindow(Fx, S, Usd, Usd, "2", 1); },
         Target::FxCandle},
        {"daily-bar chooser row",
         [](MainWindow& m) { m.Choosers().AppendInheritanceChartWindow(T, S, N, N, "2", 3); }, Target::Inheritance},
        {"FX daily-bar chooser row",
         [](MainWindow& m) { m.Choosers().AppendFxInheritanceChartWindow(Fx, S, Usd, Usd, "2", 3); },
         Target::FxInheritance},
        {"FX contract-life chooser row",
         [](MainWindow& m) { m.Choosers().AppendFxOneDayChartWindow(Fx, S, Usd, Usd, "2", 3); }, Target::FxOneDay},
        {"N-minute 日中足", [](MainWindow& m) { m.CandleCharts().AppendDailyChartWindow(T, S, N, G); },
         Target::Intraday},
        {"N-minute 日足", [](MainWindow& m) { m.CandleCharts().AppendInheritanceChartWindow(T, S, N); },
         Target::Inheritance},
        {"FX N-minute 日中足", [](MainWindow& m) { m.FxCandleCharts().AppendFxDailyChartWindow(Fx, S, Usd); },
         Target::FxIntraday},
        {"FX N-minute 一代足", [](MainWindow& m) { m.FxCandleCharts().AppendFxOneDayChartWindow(Fx, S, Usd); },
         Target::FxOneDay},
        {"FX N-minute 日足", [](MainWindow& m) { m.FxCandleCharts().AppendFxInheritanceChartWindow(Fx, S, Usd); },
         Target::FxInheritance},
        {"intraday 日足", [](MainWindow& m) { m.IntradayCharts().AppendInheritanceChartWindow(T, S, N); },
         Target::Inheritance},
        {"FX intraday N分足", [](MainWindow& m) { m.IntradayCharts().AppendFxCandleChartWindow(Fx, S, Usd); },
         Target::FxCandle},
        {"FX intraday 一代足", [](MainWindow& m) { m.IntradayCharts().AppendFxOneDayChartWindow(Fx, S, Usd); },
         Target::FxOneDay},
        {"FX intraday 日足", [](MainWindow& m) { m.IntradayCharts().AppendFxInheritanceChartWindow(Fx, S, Usd); },
         Target::FxInheritance},
    };
    // Every kind is checked after each case, so an opener that also opens a second kind fails, as
    // does one that opens the wrong kind.
    constexpr Target all[] = {Target::Intraday,    Target::FxIntraday,    Target::Candle,  Target::FxCandle,
                              Target::Inheritance, Target::FxInheritance, Target::FxOneDay};
    for (const auto& c : cases) {
        c.act(*main);
        for (const Target target : all)
            EXPECT_EQ(Find(*main, target) != nullptr, target == c.opens) << c.what << " / kind " << int(target);
        // Every hub is cleared, FX and exchange alike, so the next case starts with no chart
        // windows.
        main->CandleCharts().CloseAll();
        main->FxCandleCharts().CloseAll();
        main->IntradayCharts().CloseAll();
        main->IntradayCharts().CloseAllFx();
        for (auto kind : {DailyBarChartHub::Family::Inheritance, DailyBarChartHub::Family::FxInheritance,
                          DailyBarChartHub::Family::FxOneDay})
            main->DailyBarCharts().CloseAll(kind);
        // The opened window must be gone before the next case, or a leftover would count as opened
        // by it.
        ASSERT_TRUE(WaitFor([&] { return Find(*main, c.opens) == nullptr; })) << c.what;
    }
}

// The FX contract-life chart's own buttons open the product's other FX charts; a product the target's masters
// do not list opens nothing.
TEST_F(WindowLinksTest, FxContractLifeButtonsOpenTheOtherFxChartsOfListedProducts)
{
    const struct {
        const char* caption;
        Target opens;
    } cases[] = {{"日足", Target::FxInheritance}, {"日中足", Target::FxIntraday}, {"N分足", Target::FxCandle}};
    // Both products get an FX contract-life window, although only USDJPY is in the FX one-day
    // masters.
    DailyBarChartHub& bars = main->DailyBarCharts();
    bars.AppendFxOneDayChartWindow(Fx, S, Usd, Usd, QStringLiteral("2"), 3);
    bars.AppendFxOneDayChartWindow(Fx, S, Gbp, Gbp, QStringLiteral("2"), 3);
    QWidget* listed = bars.GetFxOneDayChartWindow(Fx, S, Usd);
    QWidget* unlisted = bars.GetFxOneDayChartWindow(Fx, S, Gbp);
    ASSERT_TRUE(listed && unlisted);
    // Each button of the listed window opens its kind for USDJPY; windows from earlier clicks stay
    // open.
    for (const auto& c : cases) {
        Click(listed, QString::fromUtf8(c.caption));
        EXPECT_NE(Find(*main, c.opens, Usd), nullptr) << c.caption;
    }
    // GBPJPY has no FX daily-bar or FX candle master, so these clicks open nothing.
    Click(unlisted, QStringLiteral("日足"));
    Click(unlisted, QStringLiteral("N分足"));
    EXPECT_EQ(Find(*main, Target::FxInheritance, Gbp), nullptr);
    EXPECT_EQ(Find(*main, Target::FxCandle, Gbp), nullptr);
    Click(unlisted, QStringLiteral("日中足"));
    EXPECT_NE(Find(*main, Target::FxIntraday, Gbp), nullptr) << "the FX intraday masters list it";
}

// The chooser key of each chart opens the chooser of its kind: the FX kinds share the exchange choosers.
TEST_F(WindowLinksTest, ChartChooserKeysOpenTheirKindsChooser)
{
    // The fifth value is the chooser key that PressChooserKey sends; the other four share one
    // value.
    main->Settings().SetFunctionKey(124, 124, 124, 124, 116);
    const struct {
        const char* what;
        std::function<QWidget*(MainWindow&)> open;
        Family chooser;
    } cases[] = {
        {"FX N-minute",
         [](MainWindow& m) -> QWidget* {
             m.FxCandleCharts().AppendFxCandleChartWindow(Fx, S, Usd, Usd, "2", 1);
             return m.FxCandleCharts().GetFxCandleChartWindow(Fx, S, Usd);
         },
         Family::Candle},
        {"daily bars",
         [](MainWindow& m) -> QWidget* {
             m.DailyBarCharts().AppendInheritanceChartWindow(T, S, N, N, "2", 3);
             return m.DailyBarCharts().GetInheritanceChartWindow(T, S, N);
         },
         Family::Inheritance},
        {"FX daily bars",
         [](MainWindow& m) -> QWidget* {
             m.DailyBarCharts().AppendFxInheritanceChartWindow(Fx, S, Usd, Usd, "2", 3);
             return m.DailyBarCharts().GetFxInheritanceChartWindow(Fx, S, Usd);
         },
         Family::Inheritance},
        {"FX contract life",
         [](MainWindow& m) -> QWidget* {
             m.DailyBarCharts().AppendFxOneDayChartWindow(Fx, S, Usd, Usd, "2", 3);
             return m.DailyBarCharts().GetFxOneDayChartWindow(Fx, S, Usd);
         },
         Family::OneDay},
    };
    // The chooser is unloaded after each case, so the second Inheritance case must open it anew
    // rather than find it already loaded.
    ChooserHub& choosers = main->Choosers();
    for (const auto& c : cases) {
        QWidget* chart = c.open(*main);
        ASSERT_NE(chart, nullptr) << c.what;
        PressChooserKey(chart);
        ASSERT_NE(choosers.Chooser(c.chooser), nullptr) << c.what;
        EXPECT_TRUE(choosers.Chooser(c.chooser)->IsLoaded()) << c.what;
        choosers.Chooser(c.chooser)->Unload();
    }
}

} // namespace
} // namespace larkspan::test
