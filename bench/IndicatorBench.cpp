// The indicators' hot paths on the N-minute candle chart: a full redraw of 5,000 one-minute candles at
// 1920x1080 with both indicators (two averages, five Ichimoku lines and the cloud); a live push with both
// shown, from push to acknowledgement, with its allocations; and a pre-history push that recomputes both
// indicators over 20,000 pre-values.
#include "larkspan/charts/common/ChartLayers.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/indicators/CandleIchimokuDrawMethod.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverageDrawMethod.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"

#include "bench/BenchApplication.h"
#include "bench/AllocationCounter.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace larkspan;

// Builds a draw-method parameter set from literal key/value pairs, converting each key from
// Latin-1 and adding the pairs in the order given.
ChartDrawMethod::ParamContext Context(std::initializer_list<std::pair<const char*, QString>> values)
{
    ChartDrawMethod::ParamContext context;
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), value);
    return context;
}

// A repeatable price pattern: a sawtooth climbing 100 per step for 300 steps above 2,000,000, plus
// a ripple of period 7 from -120 to +120. For example, i = 0 gives 1,999,880, and i = 301 gives
// 2,000,000 + 100 - 120 = 1,999,980.
int32_t PriceAt(int32_t i)
{
    return 2000000 + (i % 300) * 100 + (i % 7 - 3) * 40;
}

// The open is the price of this serial and the close the price of the next, so each bar's close
// equals the following bar's open. High and low sit 60 beyond the body, and the volume cycles from
// 1 to 97.
std::shared_ptr<Candle> Bar(int32_t serial, int32_t time)
{
    auto candle = std::make_shared<Candle>();
    candle->CandleTime = time;
    candle->CandleStart = PriceAt(serial);
    candle->CandleEnd = PriceAt(serial + 1);
    candle->CandleHigh = std::max(candle->CandleStart, candle->CandleEnd) + 60;
    candle->CandleLow = std::min(candle->CandleStart, candle->CandleEnd) - 60;
    candle->CandleDeki = serial % 97 + 1;
    candle->SerialIndex = serial;
    return candle;
}

// The setup computes both indicators once, so the timed loop holds only drawing and composition.
void FullRedrawWithIndicators(benchmark::State& state)
{
    BenchApplication::Get();
    CandlePool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    // 52 bars before the first one shown, for the longest look-back.
    for (int32_t i = 0; i < 5052; ++i) {
        // Times run from 9240 - 5052 = 4188 for i = 0 up to 9239 for the last bar.
        const auto bar = Bar(i, 9240 - 5052 + i);
        if (i < 52)
            pool.AppendPreValue(bar);
        else
            pool.AppendValue(bar);
    }
    CandleDrawMethod method;
    method.SetParamContext(Context({{"UNIT", "1"}, {"RANGE", "5"}, {"NEDANLINECOLOR", "&HFF0000"},
                                    {"DEKILINECOLOR", "&H009900"}, {"PENLINECOLOR", "&H0000FF"}, {"NEDANSHOW", "True"},
                                    {"DEKISHOW", "True"}, {"PENSHOW", "True"}, {"NEDANLINEWIDTH", "1"},
                                    {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"}, {"NEDANKBN", "2"}}));
    CandleMovingAveragePool averages;
    averages.SetParamContext(Context({{"TERM1", "12"}, {"TERM2", "48"}}));
    CandleIchimokuPool ichimoku;
    ichimoku.SetParamContext(Context({{"TENKANTERM", "9"}, {"KIJUNTERM", "26"}, {"SENKOTERM", "52"},
                                      {"CHIKOINTERVAL", "26"}, {"SENKOINTERVAL", "26"}}));
    CandleMovingAverageDrawMethod averageDrawer;
    averageDrawer.SetParamContext(Context({{"COLOR1", "3937500"}, {"COLOR2", "8388608"}}));
    CandleIchimokuDrawMethod ichimokuDrawer;
    ichimokuDrawer.SetParamContext(Context({{"KIJUNCOLOR", "3937500"}, {"TENKANCOLOR", "8388608"},
                                            {"CHIKOCOLOR", "2263842"}, {"KUMOCOLOR", "8421504"}}));
    // Each indicator pool is paired with its draw method, so the setup and the timed loop treat
    // both indicators the same way.
    const std::pair<TechnicalChartPool*, TechnicalChartDrawMethod*> indicators[] = {{&averages, &averageDrawer},
                                                                                   {&ichimoku, &ichimokuDrawer}};
    for (const auto& [indicator, drawer] : indicators) {
        // Each indicator takes the candle pool as its source. The start position 52 equals the
        // number of pre-values appended above.
        indicator->SetPrePool(&pool);
        indicator->SetStartPosition(52);
        indicator->InitPool();
        indicator->CalcTechnicalChartData();
        drawer->SetParentChartDrawMethod(&method);
    }
    // The price ranges are fitted once, after the indicator data exists, and are not recomputed
    // inside the loop.
    pool.AdjustNedanRange();
    pool.AdjustTechnicalNedanRange();
    ChartLayers layers;
    layers.Resize(1920, 1080);
    // One full redraw: recalculate the base, then draw the indicator frames, the candle frame, the
    // candle values, the indicator values and the user lines, then compose. The indicators'
    // temporary layer is cleared again between their frame and value passes.
    for (auto _ : state) {
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        layers.TechnicalChart.Clear();
        layers.TechnicalChartTemp.Clear();
        for (const auto& [indicator, drawer] : indicators) {
            indicator->ClearLastGetPosition();
            drawer->DrawFrame(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        }
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        layers.TechnicalChartTemp.Clear();
        for (const auto& [indicator, drawer] : indicators)
            drawer->DrawValue(layers.TechnicalChart, *indicator, layers.TechnicalChartTemp);
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr, {}, &layers.Temp);
        layers.Compose(true, {});
        // Touching the composed image's bits keeps the composition from being optimised away.
        benchmark::DoNotOptimize(layers.Chart.Image().constBits());
    }
}
BENCHMARK(FullRedrawWithIndicators)->Unit(benchmark::kMillisecond);

// Every parent callback does nothing, so the window runs without a host.
class NullParent : public CandleChartParent {
public:
    void TileCandleChartWindow() override {}
    void GetCandle(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetCandle(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveCandleChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void CandleDataExecutedNotify(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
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

// The pointer is never over the chart and no button is down, so no hover drawing enters the
// measurement.
class StillProbe : public PointerProbe {
public:
    bool IsOver(const QWidget*) const override { return false; }
    QPoint Position(const QWidget*) const override { return {}; }
    bool IsLeftButtonDown() const override { return false; }
};

// Times wrap inside the exchange time map.
template <typename Push>
Push Bars(int32_t firstSerial, int32_t count, int32_t firstTime)
{
    Push push;
    push.SetUnit(1);
    push.SetRange(5);
    // Parallel lists, with entry i of each describing bar i.
    QList<int32_t> jikan, start, end, high, low, deki, serial;
    for (int32_t i = 0; i < count; ++i) {
        // For example, the pre-history Bars(1, 14999, 0) runs through times 0 to 9239 and then
        // starts again at 0 for i = 9240.
        const auto bar = Bar(firstSerial + i, (firstTime + i) % 9240);
        jikan << bar->CandleTime;
        start << bar->CandleStart;
        end << bar->CandleEnd;
        high << bar->CandleHigh;
        low << bar->CandleLow;
        deki << bar->CandleDeki;
        serial << bar->SerialIndex;
    }
    push.SetJikan(jikan);
    push.SetStartNedan(start);
    push.SetEndNedan(end);
    push.SetHighNedan(high);
    push.SetLowNedan(low);
    push.SetDeki(deki);
    push.SetSerialIndex(serial);
    return push;
}

// A loaded 1920x1080 window with both indicators over 15,000 pre-history bars and 5,000 candles.
struct OpenChart {
    OpenChart()
    {
        BenchApplication::Get();
        // Points the configuration at a temporary directory that is removed with the object. The
        // destructor resets the setting.
        Common::SetConfigFolder(folder.path() + u'/');
        window.SetParent(&parent);
        window.SetPointerProbe(&probe);
        window.ToriCD = QStringLiteral("01");
        window.NedanKbn = QStringLiteral("2");
        window.SetUnit(1);
        window.SetRange(5);
        window.Load();
        window.resize(1920, 1080 + 75);
        window.show();
        // Both indicators are switched on before any data arrives.
        window.findChild<QCheckBox*>(QStringLiteral("chkShowMovingAverage"))->setChecked(true);
        window.findChild<QCheckBox*>(QStringLiteral("chkShowIchimoku"))->setChecked(true);
        // Pre-history serials 1 to 14,999 come first, then candles 15,000 to 19,999 at times 4240
        // to 9239, so the serials run on without a gap.
        window.AppendCandlePreData(Pre);
        window.AppendCandleData(Bars<CandleData>(15000, 5000, 9240 - 5000));
    }
    ~OpenChart() { Common::SetConfigFolder({}); }
    // Before the window: a widget needs the application.
    QApplication& application = BenchApplication::Get();
    // Members initialise in declaration order, so the application and Pre exist before the
    // constructor body uses them.
    const CandlePreData Pre = Bars<CandlePreData>(1, 14999, 0);
    QTemporaryDir folder;
    NullParent parent;
    StillProbe probe;
    // Declared last, the window is destroyed first, before the parent and probe it points to.
    CandleChartWindow window;
};

void LivePushWithIndicators(benchmark::State& state)
{
    OpenChart chart;
    // Serial 19,999 at time 9239 repeats the last loaded candle, so every iteration sends the same
    // one-bar push.
    const CandleData push = Bars<CandleData>(19999, 1, 9239);
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state)
        chart.window.AppendCandleData(push);
    // The allocation count taken around the whole loop is averaged over the iterations.
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LivePushWithIndicators)->Unit(benchmark::kMillisecond);

void PreHistoryRecalculation(benchmark::State& state)
{
    OpenChart chart;
    // Each iteration sends one more pre-history bar, serial 1 at time 0. The counter reports the
    // pool's pre-value count once the run ends.
    const CandlePreData push = Bars<CandlePreData>(1, 1, 0);
    for (auto _ : state)
        chart.window.AppendCandlePreData(push);
    state.counters["pre-values"] = double(chart.window.Pool()->GetPreCurSize());
}
BENCHMARK(PreHistoryRecalculation)->Unit(benchmark::kMillisecond);

// The pools alone: InitPool and one pass of each over 20,000 pre-values.
void PoolsOverPreValues(benchmark::State& state)
{
    CandlePool pool;
    // 20,000 pre-values with serials 1 to 20,000 and times wrapped at 9240.
    for (int32_t i = 1; i <= 20000; ++i)
        pool.AppendPreValue(Bar(i, i % 9240));
    CandleMovingAveragePool averages;
    averages.SetParamContext(Context({{"TERM1", "12"}, {"TERM2", "48"}}));
    CandleIchimokuPool ichimoku;
    ichimoku.SetParamContext(Context({{"TENKANTERM", "9"}, {"KIJUNTERM", "26"}, {"SENKOTERM", "52"},
                                      {"CHIKOINTERVAL", "26"}, {"SENKOINTERVAL", "26"}}));
    // The casts give the braced list one element type, since the two pools are different classes.
    for (TechnicalChartPool* indicator : {static_cast<TechnicalChartPool*>(&averages),
                                          static_cast<TechnicalChartPool*>(&ichimoku)})
        indicator->SetPrePool(&pool);
    for (auto _ : state) {
        for (TechnicalChartPool* indicator : {static_cast<TechnicalChartPool*>(&averages),
                                              static_cast<TechnicalChartPool*>(&ichimoku)}) {
            // Every pass starts again from InitPool, so each iteration recomputes the whole
            // history rather than adding to it.
            indicator->InitPool();
            indicator->CalcTechnicalChartData();
        }
        benchmark::DoNotOptimize(ichimoku.GetCurSize());
    }
}
BENCHMARK(PoolsOverPreValues)->Unit(benchmark::kMillisecond);

} // namespace
