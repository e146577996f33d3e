// The candle charts' pushes from message bodies to the painted chart: each record is parsed by the client's
// parser and handed, as the candle hubs' rows do, to an exchange candle chart or an FX candle chart of the
// key (5-minute candles over one day); both start each input empty, and each push paints its chart. Input:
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

template <typename W, typename Parent>
ChartSlot<W> Slot(bool withGen)
{
    return ChartSlot<W>([withGen] {
        return chartharness::Load<Parent>(std::make_unique<W>(), withGen, [](W& window) {
            window.SetUnit(pushrecords::CandleUnit);
            window.SetRange(pushrecords::CandleRange);
        });
    });
}

struct Charts {
    ChartSlot<CandleChartWindow> exchange = Slot<CandleChartWindow, CandleChartParent>(true);
    ChartSlot<FxCandleChartWindow> fx = Slot<FxCandleChartWindow, FxCandleChartParent>(false);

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

    template <typename F>
    void Each(F f)
    {
        f(exchange);
        f(fx);
    }
};

using Target = chartharness::ChartTarget<Charts>;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return Target::Initialize(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Target::TestOneInput(data, size, pushrecords::CandleChart);
}
