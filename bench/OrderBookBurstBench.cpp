// The order book under a trading burst: the sample information server pushes 2,000 order-book snapshots a
// second for 10 s over the real connection control to a client showing 20 order books. Reported: the GUI
// thread's CPU share, the paints per book per second (most and fewest), the worst lateness of a 250 ms timer
// on the GUI thread and the snapshots the client's connection delivered a second. A second benchmark times
// one snapshot's decode and store (parse, hand-over to the book's store, copy into the painted record) with
// its heap allocations.
#include "bench/BenchApplication.h"
#include "bench/AllocationCounter.h"
#include "bench/BurstClient.h"
#include "bench/MarketPushes.h"
#include "bench/PaintCount.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaPool.h"
#include "larkspan/orderbook/ItaWindow.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

namespace larkspan {
namespace {

constexpr int kSnapshotsPerSecond = 2000;
constexpr int kSeconds = 10;
constexpr int kBooks = 20;

void WriteFixtures(const QString& folder)
{
    QFile books(folder + QStringLiteral("/ItaShnMaster.txt"));
    books.open(QIODevice::WriteOnly);
    books.write("# ToriCD|ShiCD|ShnCD|ShnMei|Gens\n");
    for (int product = 0; product < kBooks; ++product)
        books.write(QStringLiteral("01|1|%1|品%1|202612\n").arg(11 + product).toUtf8());
}

void OrderBookBurst(benchmark::State& state)
{
    BenchApplication::Get();
    BurstClient client;
    WriteFixtures(client.Folder());
    if (!client.Start(state, {QStringLiteral("--rate"), QString::number(kSnapshotsPerSecond)}, true))
        return;
    MainWindow* main = &client.Main();
    std::vector<std::unique_ptr<PaintCount>> counts;
    for (int product = 0; product < kBooks; ++product) {
        const QString code = QString::number(11 + product);
        main->OrderBooks().LoadItaWindowByKey(QStringLiteral("01"), QStringLiteral("1"), code, QStringLiteral("202612"));
        ItaWindow* book =
            main->OrderBooks().GetItaWindow(QStringLiteral("01"), QStringLiteral("1"), code, QStringLiteral("202612"));
        if (!book) {
            state.SkipWithError("an order book did not open");
            return;
        }
        counts.push_back(std::make_unique<PaintCount>(book->Ladder()));
    }
    BurstClient::Spin([] { return false; }, 1000);

    for (auto _ : state) {
        for (auto& count : counts)
            count->paints = 0;
        int64_t snapshots = 0;
        const auto arrivals = QObject::connect(&main->Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   snapshots += dynamic_cast<const ItaData*>(message.get()) != nullptr;
                                               });
        const BurstClient::Figures figures = client.Measure(kSeconds);
        const double wall = figures.Wall;
        QObject::disconnect(arrivals);

        int64_t most = 0, fewest = INT64_MAX;
        for (const auto& count : counts) {
            most = std::max(most, count->paints);
            fewest = std::min(fewest, count->paints);
        }
        BurstClient::Report(state, figures);
        state.counters["snapshots/s"] = double(snapshots) / wall;
        state.counters["paints/book/s_max"] = double(most) / wall;
        state.counters["paints/book/s_min"] = double(fewest) / wall;
    }
}
BENCHMARK(OrderBookBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One snapshot from its body to the painted record: parse, hand-over, copy with change marks.
void ItaDataDecodeAndStore(benchmark::State& state)
{
    constexpr int Bodies = 64;
    std::vector<QByteArray> bodies;
    for (int i = 0; i < Bodies; ++i)
        bodies.push_back(MarketPushes::ItaBody(i));
    InfoDataParser parser;
    ItaPool pool;
    pool.SetMode(ItaPool::Follow);
    int64_t stored = 0;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        auto message = parser.Parse(bodies[size_t(stored % Bodies)]);
        pool.UpdateIta(std::static_pointer_cast<const ItaData>(message));
        benchmark::DoNotOptimize(pool.GetCurrentIta().Genzai);
        ++stored;
    }
    state.counters["allocs/snapshot"] = double(AllocationCounter::Count() - before) / double(stored);
    state.SetItemsProcessed(stored);
}
BENCHMARK(ItaDataDecodeAndStore);

} // namespace
} // namespace larkspan
