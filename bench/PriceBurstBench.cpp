// A trading burst through the whole client: the sample information server pushes price values at 50,000
// pushes a second, in turn over the 65 subscribed contracts (the 20 exchange boards' 60 contract months and
// the 5 FX products), for 10 s over the real connection control to a client showing 20 exchange boards, one
// favourites board of 60 and 5 FX boards. Reported: the GUI thread's CPU share, the paints per board per
// second (most and fewest of each kind), the worst lateness of a 250 ms timer on the GUI thread and the
// price pushes the client's connection delivered a second.
#include "bench/BenchApplication.h"
#include "bench/BurstClient.h"
#include "bench/PaintCount.h"
#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

namespace larkspan {
namespace {

constexpr int kPushesPerSecond = 50000;
constexpr int kSeconds = 10;

// 20 products of three months each, and the five FX products.
void WriteFixtures(const QString& folder)
{
    QFile exchange(folder + QStringLiteral("/NedanShnMaster.txt"));
    exchange.open(QIODevice::WriteOnly);
    exchange.write("# ToriCD|ShiCD|ShnCD|ShnMei|Gens\n");
    for (int product = 0; product < 20; ++product)
        exchange.write(QStringLiteral("01|1|%1|品%1|202612,202702,202704\n").arg(11 + product).toUtf8());
    QFile fx(folder + QStringLiteral("/FxNedanShnMaster.txt"));
    fx.open(QIODevice::WriteOnly);
    fx.write("# ToriCD|ShiCD|ShnCD|ShnMei\n");
    for (const char* pair : {"USDJPY", "EURJPY", "EURUSD", "GBPJPY", "AUDJPY"})
        fx.write(QByteArray("99|1|") + pair + "|" + pair + "\n");
}

void Burst(benchmark::State& state)
{
    BenchApplication::Get();
    BurstClient client;
    WriteFixtures(client.Folder());
    if (!client.Start(state, {QStringLiteral("--rate"), QString::number(kPushesPerSecond)}, true))
        return;
    MainWindow* main = &client.Main();
    NedanHub& boards = main->Boards();
    std::vector<std::unique_ptr<PaintCount>> exchange, fx, favourites;
    for (int product = 0; product < 20; ++product) {
        const QString code = QString::number(11 + product);
        boards.AppendNedanWindowByKey(QStringLiteral("01"), QStringLiteral("1"), code);
        exchange.push_back(std::make_unique<PaintCount>(
            boards.GetNedanWindow(QStringLiteral("01"), QStringLiteral("1"), code)->Spread()));
        for (const char* gen : {"202612", "202702", "202704"})
            boards.AppendFavNedan(QStringLiteral("01"), QStringLiteral("1"), code, QString::fromLatin1(gen), code);
    }
    favourites.push_back(std::make_unique<PaintCount>(boards.GetFavNedanWindow()->Spread()));
    for (const char* pair : {"USDJPY", "EURJPY", "EURUSD", "GBPJPY", "AUDJPY"}) {
        boards.AppendFxNedanWindowByKey(QStringLiteral("99"), QStringLiteral("1"), QString::fromLatin1(pair));
        fx.push_back(std::make_unique<PaintCount>(
            boards.GetFxNedanWindow(QStringLiteral("99"), QStringLiteral("1"), QString::fromLatin1(pair))->Spread()));
    }
    BurstClient::Spin([] { return false; }, 1000);

    for (auto _ : state) {
        for (auto* kind : {&exchange, &fx, &favourites})
            for (auto& count : *kind)
                count->paints = 0;
        // Every price push the client's connection delivers.
        int64_t pushes = 0;
        const auto arrivals = QObject::connect(&main->Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   if (dynamic_cast<const NedanData*>(message.get())
                                                       || dynamic_cast<const FxNedanData*>(message.get()))
                                                       ++pushes;
                                               });
        const BurstClient::Figures figures = client.Measure(kSeconds);
        QObject::disconnect(arrivals);

        BurstClient::Report(state, figures);
        const double wall = figures.Wall;
        state.counters["pushes/s"] = double(pushes) / wall;
        const auto rates = [&](const char* label, const std::vector<std::unique_ptr<PaintCount>>& counts) {
            int64_t most = 0, fewest = INT64_MAX;
            for (const auto& count : counts) {
                most = std::max(most, count->paints);
                fewest = std::min(fewest, count->paints);
            }
            state.counters[std::string(label) + "_paints/s_max"] = double(most) / wall;
            state.counters[std::string(label) + "_paints/s_min"] = double(fewest) / wall;
        };
        rates("exchange", exchange);
        rates("fav", favourites);
        rates("fx", fx);
    }
}
BENCHMARK(Burst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace larkspan
