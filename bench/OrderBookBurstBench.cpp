// The order book under a trading burst: the sample information server pushes 2,000 order-book snapshots a
// second for 10 s over the real connection control to a client showing 20 order books. Reported: the GUI
// thread's CPU share, the paints per book per second (most and fewest), the worst lateness of a 250 ms timer
// on the GUI thread and the snapshots the client's connection delivered a second. A second benchmark times
// one snapshot's decode and store (parse, hand-over to the book's store, copy into the painted record) with
// its heap allocations.
#include "bench/AllocationCounter.h"
#include "bench/MarketPushes.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaPool.h"
#include "larkspan/orderbook/ItaWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <memory>

namespace larkspan {
namespace {

constexpr int kSnapshotsPerSecond = 2000;
constexpr int kSeconds = 10;
constexpr int kBooks = 20;
const QByteArray kKey = "4c61726b7370616e2044656d6f204b657920323032362121";

// The host's side: alive, quantities of 1, and every event taken.
class HostAnswers : public HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override
    {
        if (event == u"CheckParentAlive" && !args.isEmpty())
            args[0] = true;
        return true;
    }
};

class PaintCount : public QObject {
public:
    explicit PaintCount(GridControl& grid) { grid.View()->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t paints = 0;
};

int64_t ThreadCpuNanos()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Spin(const std::function<bool()>& done, int milliseconds)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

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
    static int argc = 1;
    static char name[] = "bench_OrderBookBurst";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);

    QTemporaryDir dir;
    WriteFixtures(dir.path());
    QProcess server;
    server.start(QStringLiteral(LARKSPAN_BINARY_DIR "/tools/infoserver/infoserver"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), QString::fromLatin1(kKey),
                  QStringLiteral("--rate"), QString::number(kSnapshotsPerSecond), QStringLiteral("--fixtures"),
                  dir.path()});
    QByteArray listening;
    Spin([&] { return (listening += server.readAllStandardOutput()).contains('\n'); }, 10000);
    const QByteArray port = listening.mid(listening.indexOf(' ') + 1).trimmed();
    if (port.isEmpty()) {
        state.SkipWithError("the information server did not start");
        return;
    }
    QFile settings(dir.path() + QStringLiteral("/Larkspan_.exe.dat"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[MainWindow]\r\nHostAddress=127.0.0.1\r\nHostPort=" + port + "\r\nCryptKey=" + kKey + "\r\n");
    settings.close();

    HostAnswers sink;
    InfoFacade facade(&sink);
    facade.SetExitFunction([] {});
    facade.SetConfigPath(dir.path());
    facade.LoadMain(QStringLiteral("0012345"), QStringLiteral("DEMO"));
    Spin([] {
        auto* main = InfoFacade::FindLoadedMainWindow();
        return main && main->IsReady();
    }, 20000);
    MainWindow* main = InfoFacade::FindLoadedMainWindow();
    if (!main || !main->IsReady()) {
        state.SkipWithError("the client did not get ready");
        return;
    }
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
    Spin([] { return false; }, 1000);

    for (auto _ : state) {
        for (auto& count : counts)
            count->paints = 0;
        QElapsedTimer clock;
        int64_t lastTick = 0;
        int64_t worstLateness = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(250);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const int64_t now = clock.nsecsElapsed();
            if (lastTick > 0)
                worstLateness = std::max(worstLateness, now - lastTick - 250000000);
            lastTick = now;
        });
        int64_t snapshots = 0;
        const auto arrivals = QObject::connect(&main->Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   snapshots += dynamic_cast<const ItaData*>(message.get()) != nullptr;
                                               });
        const int64_t cpuBefore = ThreadCpuNanos();
        clock.start();
        tick.start();
        Spin([] { return false; }, kSeconds * 1000);
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = double(ThreadCpuNanos() - cpuBefore) / 1e9;
        QObject::disconnect(arrivals);

        int64_t most = 0, fewest = INT64_MAX;
        for (const auto& count : counts) {
            most = std::max(most, count->paints);
            fewest = std::min(fewest, count->paints);
        }
        state.counters["gui_cpu_%"] = 100.0 * cpu / wall;
        state.counters["worst_tick_late_ms"] = double(worstLateness) / 1e6;
        state.counters["snapshots/s"] = double(snapshots) / wall;
        state.counters["paints/book/s_max"] = double(most) / wall;
        state.counters["paints/book/s_min"] = double(fewest) / wall;
    }
    facade.UnloadMain();
    server.kill();
    server.waitForFinished();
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
