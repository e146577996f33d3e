// Ten daily-bar charts live through the whole client: the sample information server pushes each chart's newest
// day 10 times a second over the real connection control for 10 s. Reported: the GUI thread's CPU share and
// the daily-bar pushes the client's connection delivered a second.
#include "bench/BenchApplication.h"
#include "bench/BurstClient.h"
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"

#include <benchmark/benchmark.h>

namespace larkspan {
namespace {

constexpr int kCharts = 10;
constexpr int kPushesPerSecond = 10;
constexpr int kSeconds = 10;

void Burst(benchmark::State& state)
{
    BenchApplication::Get();
    BurstClient client;
    if (!client.Start(state, {QStringLiteral("--rate"), QString::number(kPushesPerSecond)}, false))
        return;
    MainWindow& main = client.Main();
    // Ten products of the sample server's daily-bar masters.
    const char* const codes[kCharts] = {"11", "15", "12", "13", "14", "21", "22", "23", "31", "41"};
    for (const char* code : codes)
        main.DailyBarCharts().AppendInheritanceChartWindowByKey(QStringLiteral("01"), QStringLiteral("1"),
                                                                QString::fromLatin1(code));
    if (main.DailyBarCharts().Count(DailyBarChartHub::Family::Inheritance) != kCharts) {
        state.SkipWithError("the charts did not open");
        return;
    }
    BurstClient::Spin([] { return false; }, 1000);

    for (auto _ : state) {
        int64_t pushes = 0;
        const auto arrivals = QObject::connect(&main.Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   pushes += dynamic_cast<const InheritanceData*>(message.get())
                                                             != nullptr;
                                               });
        const BurstClient::Figures figures = client.Measure(kSeconds);
        QObject::disconnect(arrivals);
        BurstClient::Report(state, figures, false);
        state.counters["pushes/s"] = double(pushes) / figures.Wall;
    }
}
BENCHMARK(Burst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace larkspan
