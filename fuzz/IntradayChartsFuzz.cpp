// The intraday charts' pushes from message bodies to the painted chart: each record is parsed by the
// client's parser and handed, as the intraday hub's rows do, to an exchange or an FX intraday chart of the
// key (one day); an FX push reaches its chart only after the reply to its request. Both charts start each
// input empty, and each push paints its chart. Input: records as fuzz/PushRecords.h describes.
#include "fuzz/ChartHarness.h"

#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/charts/intraday/IntradayKind.h"

#include <cstdint>
#include <memory>

namespace {

using namespace larkspan;
using chartharness::ChartSlot;
using windowharness::Keyed;

ChartSlot<DailyChartWindow> Slot(const IntradayKind& kind)
{
    return ChartSlot<DailyChartWindow>([&kind] {
        return chartharness::Load<DailyChartParent, FxDailyChartParent>(
            std::make_unique<DailyChartWindow>(kind), kind.HasGen,
            [](DailyChartWindow& window) { window.SetNissuu(pushrecords::IntradayDays); });
    });
}

struct Charts {
    ChartSlot<DailyChartWindow> exchange = Slot(IntradayKind::Exchange());
    ChartSlot<DailyChartWindow> fx = Slot(IntradayKind::Fx());

    void Apply(const std::shared_ptr<brindle::StandardData>& message)
    {
        if (auto* push = Keyed<DailyData>(message)) {
            exchange.Append([push](DailyChartWindow& window) { window.AppendDailyData(*push); });
        } else if (auto* reply = Keyed<GetDailyReply>(message)) {
            exchange.Reply([reply](DailyChartWindow& window) { window.SetOwari(*reply); });
        } else if (Keyed<GetFxDailyReply>(message)) {
            fx.Reply([](DailyChartWindow& window) { window.StartDraw(); });
        } else if (auto* fxPush = Keyed<FxDailyData>(message)) {
            if (fx.Window() && fx.Window()->CanDraw())
                fx.Append([fxPush](DailyChartWindow& window) { window.AppendFxDailyData(*fxPush); });
        }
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
    return Target::TestOneInput(data, size, pushrecords::IntradayChart);
}
