// The daily-bar charts' pushes from message bodies to the painted chart: each record is parsed by the
// client's parser and handed, as the daily-bar hub's rows do, to the chart of its kind (exchange and FX
// daily bars, exchange and FX contract life) of the key; every chart starts each input empty, and each push
// paints its chart. Input: records as fuzz/PushRecords.h describes.
#include "fuzz/ChartHarness.h"

#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"

#include <cstdint>
#include <memory>

namespace {

using namespace larkspan;
using chartharness::ChartSlot;
using windowharness::Keyed;

ChartSlot<DailyBarChartWindow> Slot(const DailyBarKind& kind)
{
    return ChartSlot<DailyBarChartWindow>([&kind] {
        return chartharness::Load<DailyBarChartParent>(
            std::make_unique<DailyBarChartWindow>(kind), kind.HasGen,
            [](DailyBarChartWindow& window) { window.SetRange(pushrecords::DailyBarRange); });
    });
}

struct Charts {
    ChartSlot<DailyBarChartWindow> inheritance = Slot(DailyBarKind::Inheritance());
    ChartSlot<DailyBarChartWindow> fxInheritance = Slot(DailyBarKind::FxInheritance());
    ChartSlot<DailyBarChartWindow> oneDay = Slot(DailyBarKind::OneDay());
    ChartSlot<DailyBarChartWindow> fxOneDay = Slot(DailyBarKind::FxOneDay());

    void Apply(const std::shared_ptr<brindle::StandardData>& message)
    {
        if (auto* push = Keyed<InheritanceData>(message))
            inheritance.Append([push](DailyBarChartWindow& window) { window.AppendInheritanceData(*push); });
        else if (auto* fxPush = Keyed<FxInheritanceData>(message))
            fxInheritance.Append([fxPush](DailyBarChartWindow& window) { window.AppendFxInheritanceData(*fxPush); });
        else if (auto* life = Keyed<OneDayData>(message))
            oneDay.Append([life](DailyBarChartWindow& window) { window.AppendOneDayData(*life); });
        else if (auto* fxLife = Keyed<FxOneDayData>(message))
            fxOneDay.Append([fxLife](DailyBarChartWindow& window) { window.AppendFxOneDayData(*fxLife); });
    }

    template <typename F>
    void Each(F f)
    {
        f(inheritance);
        f(fxInheritance);
        f(oneDay);
        f(fxOneDay);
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
    return Target::TestOneInput(data, size, pushrecords::DailyBarChart);
}
