// The N-minute candle chart's hot paths: a full redraw of 5,000 one-minute candles at 1920x1080 with volume,
// grids and previous closes; the grid prices over a wide range; a push that updates the live candle up to
// its acknowledgement; and a pointer tick with cross-hair and read-out.
#include "larkspan/charts/common/ChartLayers.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/minute/CandleData.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

using namespace larkspan;

std::size_t allocations = 0;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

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

std::shared_ptr<Candle> Bar(int32_t time, int32_t price)
{
    auto candle = std::make_shared<Candle>();
    candle->CandleTime = time;
    candle->CandleStart = price;
    candle->CandleEnd = price + (time % 7 - 3) * 40;
    candle->CandleHigh = std::max(candle->CandleStart, candle->CandleEnd) + 60;
    candle->CandleLow = std::min(candle->CandleStart, candle->CandleEnd) - 60;
    candle->CandleDeki = time % 97 + 1;
    candle->SerialIndex = time % 20000;
    return candle;
}

void FullRedraw(benchmark::State& state)
{
    Application();
    CandlePool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    for (int32_t i = 0; i < 5000; ++i)
        pool.AppendValue(Bar(9240 - 5000 + i, 2000000 + (i % 300) * 100));
    pool.SetOwarine({1990000, 1995000, 2000000, 2005000, 2010000, 2015000, 2020000});
    pool.AdjustNedanRange();
    CandleDrawMethod method;
    method.SetParamContext(Params(1, 5));
    ChartLayers layers;
    layers.Resize(1920, 1080);
    for (auto _ : state) {
        method.RecalcBase(layers.Secondary, pool, &layers.Temp);
        pool.ClearLastGetPosition();
        method.DrawFrame(layers.Secondary, pool, &layers.Temp);
        method.DrawValue(layers.Secondary, pool, &layers.Temp);
        method.DrawUserLine(layers.Line, layers.LineMask, pool, nullptr, {}, &layers.Temp);
        layers.Compose(false, {});
        benchmark::DoNotOptimize(layers.Chart.Image().constBits());
    }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

void NedanCaption(benchmark::State& state)
{
    CandlePool pool;
    pool.SetAdjustMinNedan(0);
    pool.SetAdjustMaxNedan(3000000);
    CandleDrawMethod method;
    method.SetParamContext(Params(1, 5));
    for (auto _ : state)
        benchmark::DoNotOptimize(method.GetNedanCaption(pool));
}
BENCHMARK(NedanCaption);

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

class StillProbe : public PointerProbe {
public:
    QPoint at{900, 500};
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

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
        Application();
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
        window.RefreshCandleDataForce();
        CandleData snapshot = Push(0, 0);
        QList<int32_t> jikan, price, high, low, deki, serial;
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
    }
    ~OpenChart() { Common::SetConfigFolder({}); }
    // Before the window: a widget needs the application.
    QApplication& application = Application();
    QTemporaryDir folder;
    NullParent parent;
    StillProbe probe;
    CandleChartWindow window;
};

void LiveCandlePush(benchmark::State& state)
{
    OpenChart chart;
    const CandleData push = Push(9239, 2000000 + 299 * 100);
    std::size_t before = allocations;
    for (auto _ : state)
        chart.window.AppendCandleData(push);
    state.counters["allocs/push"] =
        benchmark::Counter(double(allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LiveCandlePush)->Unit(benchmark::kMillisecond);

void PointerTick(benchmark::State& state)
{
    OpenChart chart;
    int step = 0;
    for (auto _ : state) {
        chart.probe.at = QPoint(300 + (++step % 1000), 500);
        chart.window.MouseMoveTick();
    }
}
BENCHMARK(PointerTick)->Unit(benchmark::kMillisecond);

} // namespace

// Counts every allocation, for the allocations of a push.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
