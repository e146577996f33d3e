/*
 * Runs the information server as a child process with port 0, reads its port from the server's
 * first output line, writes a client settings file aimed at it and loads the real main window
 * through InfoFacade, with each wait going through Spin. Start must succeed before Main or Measure
 * is used, since main_ stays null otherwise.
 */
#include "bench/BurstClient.h"


#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace larkspan {

namespace {

const QByteArray kKey = "4c61726b7370616e2044656d6f204b657920323032362121";

// The host's side: alive, and every other event taken without an answer.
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

} // namespace

void BurstClient::Spin(const std::function<bool()>& done, int milliseconds)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    // Tied to loop, so when done() ends the wait early, this pending time-out is dropped along
    // with loop instead of firing later.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

BurstClient::BurstClient() : sink_(std::make_unique<AliveSink>()) {}

BurstClient::~BurstClient()
{
    // The client is unloaded while the server still runs; the server is then killed and waited
    // for, so it does not outlive the object.
    if (facade_)
        facade_->UnloadMain();
    server_.kill();
    server_.waitForFinished();
}

bool BurstClient::Start(benchmark::State& state, const QStringList& serverArguments, bool ownFixtures)
{
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"),
                          QString::fromLatin1(kKey)};
    arguments += serverArguments;
    if (ownFixtures)
        arguments += {QStringLiteral("--fixtures"), dir_.path()};
    // The server logs every frame it sends on its error channel. Read here, that log would cost this process
    // a pipe wake-up per few lines, counted in the GUI thread's share as if the client spent it.
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(QStringLiteral(LARKSPAN_BINARY_DIR "/tools/infoserver/infoserver"), arguments);
    QByteArray listening;
    // Output accumulates until a whole line arrives, for at most 10 s. The port is what follows
    // that output's first space, and an empty result skips the benchmark.
    Spin([&] { return (listening += server_.readAllStandardOutput()).contains('\n'); }, 10000);
    const QByteArray port = listening.mid(listening.indexOf(' ') + 1).trimmed();
    if (port.isEmpty()) {
        state.SkipWithError("the information server did not start");
        return false;
    }
    // Uses the same key the server got, in the folder that is handed to the facade below.
    QFile settings(dir_.path() + QStringLiteral("/Larkspan_.exe.dat"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[MainWindow]\r\nHostAddress=127.0.0.1\r\nHostPort=" + port + "\r\nCryptKey=" + kKey + "\r\n");
    settings.close();

    facade_ = std::make_unique<InfoFacade>(sink_.get());
    facade_->SetExitFunction([] {});
    facade_->SetConfigPath(dir_.path());
    facade_->LoadMain(QStringLiteral("0012345"), QStringLiteral("DEMO"));
    Spin([] {
        auto* main = InfoFacade::FindLoadedMainWindow();
        return main && main->IsReady();
    }, 20000);
    // Looked up again because Spin keeps no result; after a time-out it may be null or not ready.
    main_ = InfoFacade::FindLoadedMainWindow();
    if (!main_ || !main_->IsReady()) {
        state.SkipWithError("the client did not get ready");
        return false;
    }
    return true;
}

BurstClient::Figures BurstClient::Measure(int seconds)
{
    QElapsedTimer clock;
    int64_t lastTick = 0;
    Figures figures;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int64_t now = clock.nsecsElapsed();
        // Lateness is measured from the second tick on: ticks at 250 ms and 503.2 ms after the
        // start give 3.2 ms. Early ticks come out negative and never raise the maximum above 0.
        if (lastTick > 0)
            figures.WorstTickLate = std::max(figures.WorstTickLate, now - lastTick - 250000000);
        lastTick = now;
    });
    const int64_t cpuBefore = ThreadCpuNanos();
    clock.start();
    tick.start();
    Spin([] { return false; }, seconds * 1000);
    figures.Wall = double(clock.nsecsElapsed()) / 1e9;
    // The CPU clock belongs to the calling thread, so this measures the GUI thread only when
    // Measure runs on that thread.
    figures.Cpu = double(ThreadCpuNanos() - cpuBefore) / 1e9;
    return figures;
}

void BurstClient::Report(benchmark::State& state, const Figures& figures, bool tick)
{
    state.counters["gui_cpu_%"] = 100.0 * figures.Cpu / figures.Wall;
    if (tick)
        state.counters["worst_tick_late_ms"] = double(figures.WorstTickLate) / 1e6;
}

} // namespace larkspan
