// The candle charts' pushes from message bodies to the painted chart: each record is parsed by the client's
// parser and handed, as the candle hubs' rows do, to an exchange candle chart or an FX candle chart of the
// key (5-minute candles over one day); both start each input empty and are painted at its end. Input:
// records as fuzz/PushRecords.h describes.
#include "fuzz/ChartHarness.h"

#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"

#include <cstdint>
#include <memory>

namespace {

using namespace larkspan;
using chartharness::ChartSlot;
using windowharness::Keyed;

struct Charts {
    ChartSlot<CandleChartWindow> exchange{[] {
        auto window = std::make_unique<CandleChartWindow>();
        window->SetParent(static_cast<CandleChartParent*>(&chartharness::Owner()));
        chartharness::SetUp(*window, true);
        window->SetUnit(pushrecords::CandleUnit);
        window->SetRange(pushrecords::CandleRange);
        window->Load();
        return window;
    }};
    ChartSlot<FxCandleChartWindow> fx{[] {
        auto window = std::make_unique<FxCandleChartWindow>();
        window->SetParent(static_cast<FxCandleChartParent*>(&chartharness::Owner()));
        chartharness::SetUp(*window, false);
        window->SetUnit(pushrecords::CandleUnit);
        window->SetRange(pushrecords::CandleRange);
        window->Load();
        return window;
    }};

    void Apply(const std::shared_ptr<brindle::StandardData>& message)
    {
        if (auto* push = Keyed<CandleData>(message))
            exchange.Append([push](CandleChartWindow& window) { window.AppendCandleData(*push); });
        else if (auto* pre = Keyed<CandlePreData>(message))
            exchange.Append([pre](CandleChartWindow& window) { window.AppendCandlePreData(*pre); });
        else if (auto* reply = Keyed<GetCandleReply>(message))
            exchange.Reply([reply](CandleChartWindow& window) { window.SetOwari(*reply); });
        else if (auto* start = Keyed<GetCandlePreReply>(message))
            exchange.Reply([start](CandleChartWindow& window) { window.SetCandleStartIndex(*start); });
        else if (auto* fxPush = Keyed<FxCandleData>(message))
            fx.Append([fxPush](FxCandleChartWindow& window) { window.AppendFxCandleData(*fxPush); });
    }
};

Charts* Harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    windowharness::Start(argc, argv);
    Harness = new Charts;
    // The charts are made before the first input, which would otherwise pay for them.
    Harness->exchange.Start();
    Harness->fx.Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness->exchange.Start();
    Harness->fx.Start();
    for (const pushrecords::Record& record : pushrecords::Read(data, size, pushrecords::CandleChart)) {
        if (const auto message = windowharness::Parse(record))
            Harness->Apply(message);
    }
    Harness->exchange.Paint();
    Harness->fx.Paint();
    windowharness::DropErrorLogs();
    return 0;
}
