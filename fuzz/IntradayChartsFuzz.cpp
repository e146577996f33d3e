// The intraday charts' pushes from message bodies to the painted chart: each record is parsed by the
// client's parser and handed, as the intraday hub's rows do, to an exchange or an FX intraday chart of the
// key (one day); an FX push reaches its chart only after the reply to its request. Both charts start each
// input empty and are painted at its end. Input: records as fuzz/PushRecords.h describes.
#include "fuzz/ChartHarness.h"

#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/charts/intraday/IntradayKind.h"

#include <cstdint>
#include <memory>

namespace {

using namespace larkspan;
using chartharness::ChartSlot;
using windowharness::Keyed;

std::unique_ptr<DailyChartWindow> Make(const IntradayKind& kind)
{
    auto window = std::make_unique<DailyChartWindow>(kind);
    window->SetParent(static_cast<DailyChartParent*>(&chartharness::Owner()));
    window->SetParent(static_cast<FxDailyChartParent*>(&chartharness::Owner()));
    chartharness::SetUp(*window, kind.HasGen);
    window->SetNissuu(pushrecords::IntradayDays);
    window->Load();
    return window;
}

struct Charts {
    ChartSlot<DailyChartWindow> exchange{[] { return Make(IntradayKind::Exchange()); }};
    ChartSlot<DailyChartWindow> fx{[] { return Make(IntradayKind::Fx()); }};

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
    for (const pushrecords::Record& record : pushrecords::Read(data, size, pushrecords::IntradayChart)) {
        if (const auto message = windowharness::Parse(record))
            Harness->Apply(message);
    }
    Harness->exchange.Paint();
    Harness->fx.Paint();
    windowharness::DropErrorLogs();
    return 0;
}
