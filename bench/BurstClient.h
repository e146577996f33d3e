#pragma once

#include "larkspan/hub/HostSink.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

class InfoFacade;
class MainWindow;

// The scaffold of the burst benchmarks: the sample information server of this build started with the burst's
// options, a client logged in to it through the real connection control in this process, and the GUI thread
// measured while the pushes run. The server and the client end with the object.
class BurstClient {
public:
    // What one measured stretch cost the GUI thread.
    struct Figures {
        double Wall = 0;             // seconds
        double Cpu = 0;              // seconds of the GUI thread's CPU
        int64_t WorstTickLate = 0;   // nanoseconds a 250 ms timer on the GUI thread fired late, at worst
    };

    // Runs the event loop until done() holds, checked every 10 ms, or the time is up; it sleeps between events.
    static void Spin(const std::function<bool()>& done, int milliseconds);

    BurstClient();
    ~BurstClient();

    // The folder the server reads its fixtures from when Start is told to use it; write them before Start.
    QString Folder() const { return dir_.path(); }
    // Starts the server with `serverArguments` after its port and key (with "--fixtures" and the folder when
    // `ownFixtures`), writes the client's settings for it and logs the client in. On failure the benchmark is
    // skipped with the reason and false is returned.
    bool Start(benchmark::State& state, const QStringList& serverArguments, bool ownFixtures);
    MainWindow& Main() const { return *main_; }

    // Runs the event loop for `seconds` while a 250 ms timer measures its own lateness.
    Figures Measure(int seconds);
    // The GUI thread's CPU share and, when asked, the worst tick lateness, as the benchmark's counters.
    static void Report(benchmark::State& state, const Figures& figures, bool tick = true);

private:
    QTemporaryDir dir_;
    QProcess server_;
    std::unique_ptr<HostSink> sink_;
    std::unique_ptr<InfoFacade> facade_;
    MainWindow* main_ = nullptr;
};

} // namespace larkspan
