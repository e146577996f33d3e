// Ten daily-bar charts live through the whole client: the sample information server pushes each chart's newest
// day 10 times a second over the real connection control for 10 s. Reported: the GUI thread's CPU share and
// the daily-bar pushes the client's connection delivered a second.
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace larkspan {
namespace {

constexpr int kCharts = 10;
constexpr int kPushesPerSecond = 10;
constexpr int kSeconds = 10;
const QByteArray kKey = "4c61726b7370616e2044656d6f204b657920323032362121";

class AliveSink : public HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override
    {
        if (event == u"CheckParentAlive" && !args.isEmpty())
            args[0] = true;
        return true;
    }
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

void Burst(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_DailyBarBurst";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);

    QTemporaryDir dir;
    QProcess server;
    server.start(QStringLiteral(LARKSPAN_BINARY_DIR "/tools/infoserver/infoserver"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), QString::fromLatin1(kKey),
                  QStringLiteral("--rate"), QString::number(kPushesPerSecond)});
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
    // Ten products of the sample server's daily-bar masters.
    const char* const codes[kCharts] = {"11", "15", "12", "13", "14", "21", "22", "23", "31", "41"};
    for (const char* code : codes)
        main->DailyBarCharts().AppendInheritanceChartWindowByKey(QStringLiteral("01"), QStringLiteral("1"),
                                                                 QString::fromLatin1(code));
    if (main->DailyBarCharts().Count(DailyBarChartHub::Family::Inheritance) != kCharts) {
        state.SkipWithError("the charts did not open");
        return;
    }
    Spin([] { return false; }, 1000);

    for (auto _ : state) {
        int64_t pushes = 0;
        const auto arrivals = QObject::connect(&main->Connection(), &brindle::TcpControl::DataArrival,
                                               [&](const std::shared_ptr<brindle::StandardData>& message) {
                                                   pushes += dynamic_cast<const InheritanceData*>(message.get())
                                                             != nullptr;
                                               });
        QElapsedTimer clock;
        const int64_t cpuBefore = ThreadCpuNanos();
        clock.start();
        Spin([] { return false; }, kSeconds * 1000);
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = double(ThreadCpuNanos() - cpuBefore) / 1e9;
        QObject::disconnect(arrivals);
        state.counters["gui_cpu_%"] = 100.0 * cpu / wall;
        state.counters["pushes/s"] = double(pushes) / wall;
    }
    facade.UnloadMain();
    server.kill();
    server.waitForFinished();
}
BENCHMARK(Burst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace larkspan
