// The FX candle chart's pointer tick: with the read-out following the pointer, every step of the 16 ms timer
// runs the full repaint (newest candle, line layers by mask and XOR, composition) at 1920x1080.
#include "bench/BenchApplication.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/minute/FxCandleChartParent.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace larkspan;

// Each callback the window makes to its parent does nothing, so fetch, tile and remove requests
// cost nothing while the benchmark runs.
class NullParent : public FxCandleChartParent {
public:
    void TileFxCandleChartWindow() override {}
    void GetFxCandle(const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetFxCandle(const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveFxCandleChartWindow(const QString&, const QString&, const QString&) override {}
    void FxCandleDataExecutedNotify(const QString&, const QString&, const QString&, int32_t) override {}
    void LoadCandleShnMasterWindow() override {}
    void AppendFxDailyChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxOneDayChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
};

// Reports the pointer as always over the window, with the left button up, at whatever position the
// loop last stored in `at`.
class MovingProbe : public PointerProbe {
public:
    QPoint at{900, 500};
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

void FxPointerTick(benchmark::State& state)
{
    BenchApplication::Get();
    QTemporaryDir folder;
    // The temporary folder's path, with a trailing slash, is cleared again at the end, before
    // `folder` removes the directory.
    Common::SetConfigFolder(folder.path() + u'/');
    Common::SetFxDayHours(7);
    NullParent parent;
    MovingProbe probe;
    FxCandleChartWindow window;
    window.SetParent(&parent);
    window.SetPointerProbe(&probe);
    window.ToriCD = QStringLiteral("99");
    window.NedanKbn = QStringLiteral("5");
    window.SetUnit(1);
    window.SetRange(5);
    window.Load();
    window.resize(1920, 1080 + 75);
    window.show();
    FxCandleData snapshot;
    snapshot.SetUnit(1);
    snapshot.SetRange(5);
    QList<int32_t> jikan, open, close, high, low;
    // Builds 5000 candles timed 2200 to 7199. Prices repeat every 300 candles in steps of 10. For
    // example, i = 0 gives open 150000, close 150010, high 150030 and low 149970.
    for (int32_t i = 0; i < 5000; ++i) {
        jikan << 7200 - 5000 + i;
        open << 150000 + (i % 300) * 10;
        close << 150000 + ((i + 1) % 300) * 10;
        high << 150000 + (i % 300) * 10 + 30;
        low << 150000 + (i % 300) * 10 - 30;
    }
    snapshot.SetJikan(jikan);
    snapshot.SetStartNedan(open);
    snapshot.SetEndNedan(close);
    snapshot.SetHighNedan(high);
    snapshot.SetLowNedan(low);
    window.AppendFxCandleData(snapshot);
    int step = 0;
    for (auto _ : state) {
        // The x coordinate runs 301 to 1299 and then wraps to 300, with y fixed at 500, so each
        // tick sees the pointer at a new position.
        probe.at = QPoint(300 + (++step % 1000), 500);
        // Calling the tick directly times one repaint per iteration without waiting on the 16 ms
        // timer.
        window.MouseMoveTick();
    }
    window.close();
    Common::SetConfigFolder({});
}
// Each tick repaints a 1920x1080 window, so results are reported in milliseconds.
BENCHMARK(FxPointerTick)->Unit(benchmark::kMillisecond);

} // namespace
