// A trading burst through the whole client: the sample information server pushes price values at 50,000
// fields a second (15 fields a push) for 10 s over the real connection control to a client showing 20
// exchange boards, one favourites board of 60 and 5 FX boards. Reported: the GUI thread's CPU share, the
// paints per board per second (most and fewest of each kind), the worst lateness of a 250 ms timer on the
// GUI thread and the price fields the client's connection delivered a second.
#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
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

constexpr int kFieldsPerPush = 15;
constexpr int kFieldsPerSecond = 50000;
constexpr int kSeconds = 10;
const QByteArray kKey = "4c61726b7370616e2044656d6f204b657920323032362121";

// The host's side: alive, and nothing else answered.
class AliveSink : public HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override
    {
        if (event == u"CheckParentAlive" && !args.isEmpty())
            args[0] = true;
        return true;
    }
};

// Counts the paints of one board's grid.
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

// Runs the event loop until done() holds, checked every 10 ms, or the time is up; it sleeps between events.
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
    static int argc = 1;
    static char name[] = "bench_PriceBurst";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);

    QTemporaryDir dir;
    WriteFixtures(dir.path());
    QProcess server;
    server.start(QStringLiteral(LARKSPAN_BINARY_DIR "/tools/infoserver/infoserver"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), QString::fromLatin1(kKey),
                  QStringLiteral("--rate"), QString::number(kFieldsPerSecond / kFieldsPerPush),
                  QStringLiteral("--fixtures"), dir.path()});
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

    AliveSink sink;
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
    Spin([] { return false; }, 1000);

    for (auto _ : state) {
        for (auto* kind : {&exchange, &fx, &favourites})
            for (auto& count : *kind)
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
        // Every price push the client's connection delivers, counted by its fields.
        int64_t fields = 0;
        const auto arrivals = QObject::connect(&main->Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   if (dynamic_cast<const NedanData*>(message.get())
                                                       || dynamic_cast<const FxNedanData*>(message.get()))
                                                       fields += kFieldsPerPush;
                                               });
        const int64_t cpuBefore = ThreadCpuNanos();
        clock.start();
        tick.start();
        Spin([] { return false; }, kSeconds * 1000);
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = double(ThreadCpuNanos() - cpuBefore) / 1e9;
        QObject::disconnect(arrivals);

        state.counters["gui_cpu_%"] = 100.0 * cpu / wall;
        state.counters["worst_tick_late_ms"] = double(worstLateness) / 1e6;
        state.counters["fields/s"] = double(fields) / wall;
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
    facade.UnloadMain();
    server.kill();
    server.waitForFinished();
}
BENCHMARK(Burst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace larkspan
