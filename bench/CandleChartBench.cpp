// The N-minute candle chart's hot paths in a shown 1920x1080 window holding 5,000 one-minute candles with
// volume, grids, both moving averages and Ichimoku: a full redraw up to the chart's repaint; the grid prices
// over a wide range; a push that updates the live candle up to its acknowledgement and repaint; and a pointer
// tick with cross-hair and read-out.
#include "bench/AllocationCounter.h"
#include "bench/BenchApplication.h"
#include "bench/PaintCount.h"
#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace larkspan;

// Builds the drawing parameters for the given unit and range, with fixed values for the NEDAN,
// DEKI and PEN line settings; each key is added once, in list order.
ChartDrawMethod::ParamContext Params(int unit, int range)
{
    ChartDrawMethod::ParamContext context;
    const std::pair<const char*, QString> values[] = {
        {"UNIT", QString::number(unit)}, {"RANGE", QString::number(range)}, {"NEDANLINECOLOR", "&HFF0000"},
        {"DEKILINECOLOR", "&H009900"}, {"PENLINECOLOR", "&H0000FF"}, {"NEDANSHOW", "True"}, {"DEKISHOW", "True"},
        {"PENSHOW", "True"}, {"NEDANLINEWIDTH", "1"}, {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"},
        {"NEDANKBN", "2"}};
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), value);
    return context;
}

void NedanCaption(benchmark::State& state)
{
    CandlePool pool;
    // A price range from 0 to 3,000,000 gives the caption a wide span to produce grid prices over.
    pool.SetAdjustMinNedan(0);
    pool.SetAdjustMaxNedan(3000000);
    CandleDrawMethod method;
    method.SetParamContext(Params(1, 5));
    for (auto _ : state)
        benchmark::DoNotOptimize(method.GetNedanCaption(pool));
}
BENCHMARK(NedanCaption);

// Answers every request from the window with nothing, and counts the calls to
// CandleDataExecutedNotify so a benchmark can check that each push got one.
class NullParent : public CandleChartParent {
public:
    int acknowledged = 0;
    void TileCandleChartWindow() override {}
    void GetCandle(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetCandle(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveCandleChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void CandleDataExecutedNotify(const QString&, const QString&, const QString&, const QString&, int32_t) override
    {
        ++acknowledged;
    }
    void LoadCandleShnMasterWindow() override {}
    void AppendDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendOneDayChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
    void GetCandlePre(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void CandlePreDataExecutedNotify(const QString&, const QString&, const QString&, const QString&,
                                     int32_t) override
    {
    }
    void EndGetCandlePre(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
};

// Reports the pointer as always over the chart, at a position the benchmark sets, with the left
// button up, so a tick needs no real mouse.
class StillProbe : public PointerProbe {
public:
    QPoint at{900, 500};
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

// Builds a one-candle push at the given time: high and low 60 either side of the open price, close
// 10 above it, volume 5, and a serial index of time modulo 20000, so 9239 gives 9239.
CandleData Push(int32_t time, int32_t price)
{
    CandleData push;
    push.SetUnit(1);
    push.SetRange(5);
    push.SetJikan({time});
    push.SetHighNedan({price + 60});
    push.SetLowNedan({price - 60});
    push.SetStartNedan({price});
    push.SetEndNedan({price + 10});
    push.SetDeki({5});
    push.SetSerialIndex({time % 20000});
    return push;
}

// A loaded 1920x1080 window holding 5,000 candles.
struct OpenChart {
    OpenChart()
    {
        BenchApplication::Get();
        Common::SetConfigFolder(folder.path() + u'/');
        window.SetParent(&parent);
        window.SetPointerProbe(&probe);
        window.ToriCD = QStringLiteral("01");
        window.NedanKbn = QStringLiteral("2");
        window.SetUnit(1);
        window.SetRange(5);
        window.Load();
        window.show();
        // The window's design size applies once it is shown; the benchmark's size goes after it.
        QCoreApplication::processEvents();
        // The 75 extra pixels of height lie outside the chart image, which the check below
        // requires to be exactly 1920x1080.
        window.resize(1920, 1080 + 75);
        GetCandlePreReply start;
        start.SetUnit(1);
        start.SetCalcStartSerialIndex(52);
        window.SetCandleStartIndex(start);
        for (const char* box : {"chkShowMovingAverage", "chkShowIchimoku"})
            window.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
        window.RefreshCandleDataForce();
        // Starts from a one-candle push so its unit and range carry over, then replaces every list
        // with the 5,000 candles.
        CandleData snapshot = Push(0, 0);
        QList<int32_t> jikan, price, high, low, deki, serial;
        // Times run from 4240 to 9239. Prices cycle through 300 levels, 100 apart, from 2,000,000
        // to 2,029,900, with high and low 60 either side and volume from 1 to 97.
        for (int32_t i = 0; i < 5000; ++i) {
            jikan << 9240 - 5000 + i;
            price << 2000000 + (i % 300) * 100;
            high << 2000000 + (i % 300) * 100 + 60;
            low << 2000000 + (i % 300) * 100 - 60;
            deki << i % 97 + 1;
            serial << i;
        }
        snapshot.SetJikan(jikan);
        snapshot.SetStartNedan(price);
        snapshot.SetEndNedan(price);
        snapshot.SetHighNedan(high);
        snapshot.SetLowNedan(low);
        snapshot.SetDeki(deki);
        snapshot.SetSerialIndex(serial);
        window.AppendCandleData(snapshot);
        // Painted before the counter exists, so the first paints are never counted by any
        // benchmark.
        Repaint();
        paints = std::make_unique<PaintCount>(window.findChild<ChartPictureBox*>());
        // Ends the whole run rather than measure a chart of the wrong size, or one whose indicator
        // pool "1" holds fewer than 4,000 entries.
        if (window.ChartImage().size() != QSize(1920, 1080) || !window.IndicatorPool(QStringLiteral("0"))
            || !window.IndicatorPool(QStringLiteral("1"))
            || window.IndicatorPool(QStringLiteral("1"))->GetCurSize() < 4000)
            qFatal("the chart is not 1920x1080 with both indicators");
    }
    // Runs the paints the drawing asked for: the chart's to the window's backing store and its flush.
    void Repaint() { QCoreApplication::processEvents(); }
    // Clears the configuration folder so that nothing afterwards points at the temporary folder
    // being removed.
    ~OpenChart() { Common::SetConfigFolder({}); }
    // Before the window: a widget needs the application.
    QApplication& application = BenchApplication::Get();
    // Members are destroyed in reverse order, so the folder outlives the window and the paint
    // counter goes first.
    QTemporaryDir folder;
    NullParent parent;
    StillProbe probe;
    CandleChartWindow window;
    std::unique_ptr<PaintCount> paints;
};

void FullRedraw(benchmark::State& state)
{
    OpenChart chart;
    for (auto _ : state) {
        chart.window.RefreshCandleDataForce();
        chart.Repaint();
        // Leaves the loop as soon as Repainted returns false, so no later iteration is timed.
        if (!chart.paints->Repainted(state))
            break;
    }
    // kAvgIterations divides by the iteration count: 200 paints over 100 iterations reports 2.
    state.counters["paints"] = benchmark::Counter(double(chart.paints->paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

void LiveCandlePush(benchmark::State& state)
{
    OpenChart chart;
    // Time 9239 is the last held candle's (9240 - 5000 + 4999), so the push lands on the live
    // candle. Its price of 2,029,900 is the snapshot's top level, so the push's high and low stay
    // within the range already held.
    const CandleData push = Push(9239, 2000000 + 299 * 100);
    // Both baselines are read after setup, so only the pushes' allocations and acknowledgements
    // are counted.
    const uint64_t before = AllocationCounter::Count();
    const int acknowledged = chart.parent.acknowledged;
    for (auto _ : state) {
        chart.window.AppendCandleData(push);
        chart.Repaint();
        if (!chart.paints->Repainted(state))
            break;
    }
    // For example, 3,000 allocations over 1,000 pushes would report 3 per push.
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(double(chart.paints->paints), benchmark::Counter::kAvgIterations);
    // Every iteration must have produced exactly one CandleDataExecutedNotify; a missing or extra
    // one skips the result.
    if (chart.parent.acknowledged - acknowledged != int(state.iterations()))
        state.SkipWithError("a push was not acknowledged");
}
BENCHMARK(LiveCandlePush)->Unit(benchmark::kMillisecond);

// One pointer tick over the chart: the cross-hair and read-out composed up to the repaint the chart asks for,
// which is not run here (no event loop turns in the timed loop), so no paint is measured.
void PointerTick(benchmark::State& state)
{
    OpenChart chart;
    int step = 0;
    for (auto _ : state) {
        // x runs from 301 to 1299, then 300, and around again, so no two ticks in a row see the
        // same position.
        chart.probe.at = QPoint(300 + (++step % 1000), 500);
        chart.window.MouseMoveTick();
    }
}
BENCHMARK(PointerTick)->Unit(benchmark::kMillisecond);

} // namespace
