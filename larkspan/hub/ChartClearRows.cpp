/*
 * Registers one dispatcher row for each of the three clear notices. Each row restarts several
 * chart hubs in turn, reaching them through the main window. A single notice therefore covers
 * every chart kind it affects.
 */
#include "larkspan/hub/ChartClearRows.h"

#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/FxCandleChartHub.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"

namespace larkspan {

void ChartClearRows::Add(MessageDispatcher& dispatcher, MainWindow& main)
{
    using Family = DailyBarChartHub::Family;
    // Intraday, N-minute, contract-life and daily-bar charts, each registry in its own order.
    dispatcher.Add<DailyDataClearNotify>([&main](const DailyDataClearNotify&) {
        main.IntradayCharts().ClearCharts();
        main.CandleCharts().ClearCharts();
        main.DailyBarCharts().ClearCharts(Family::OneDay);
        main.DailyBarCharts().ClearCharts(Family::Inheritance);
    });
    // The FX trading day's hours first, so that every FX chart restarts on the new day.
    dispatcher.Add<FxDailyDataClearNotify>([&main](const FxDailyDataClearNotify& notice) {
        main.Session().SetFxPreCondition(notice.FxStartTime());
        main.IntradayCharts().ClearFxCharts();
        main.FxCandleCharts().ClearCharts();
        main.DailyBarCharts().ClearCharts(Family::FxOneDay);
        main.DailyBarCharts().ClearCharts(Family::FxInheritance);
    });
    // A contract-life clear restarts only the domestic one-day and inheritance families of the
    // daily-bar charts. The intraday and N-minute charts are not touched here.
    dispatcher.Add<OneDayDataClearNotify>([&main](const OneDayDataClearNotify&) {
        main.DailyBarCharts().ClearCharts(Family::OneDay);
        main.DailyBarCharts().ClearCharts(Family::Inheritance);
    });
}

} // namespace larkspan
