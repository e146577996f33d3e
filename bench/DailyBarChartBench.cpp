// The daily-bar chart's hot paths: an applied push of the live day (decode, pool, drawing, composition,
// acknowledgement and the shown window's repaint) at two chart sizes with and without 50 pen lines, counting
// heap allocations; a pointer tick at 1920x1080 and 3840x2160; the contract-life chart's push over 133 days
// and its pointer tick with 20 pen lines at 1920x1080; and the price ladder over a narrow and a very wide range.
#include "bench/BenchApplication.h"
#include "bench/PaintCount.h"
#include "bench/AllocationCounter.h"
#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/charts/dailybar/DailyBarDrawMethod.h"
#include "larkspan/charts/dailybar/DailyBarPool.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace larkspan;

class CountingParent : public DailyBarChartParent {
public:
    int acknowledged = 0;
    void GetData(const QString&, const QString&, const QString&, const QString&, int32_t, int16_t) override {}
    void EndGetData(const QString&, const QString&, const QString&, const QString&, int32_t) override {}
    void RemoveChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void DataExecutedNotify(const QString&, const QString&, const QString&, const QString&, int32_t) override
    {
        ++acknowledged;
    }
    void LoadShnMasterWindow() override {}
    void AppendSiblingChartWindow(Sibling, const QString&, const QString&, const QString&, const QString&) override
    {
    }
};

class MovingProbe : public PointerProbe {
public:
    QPoint at{900, 300};
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

// Days from slot `from` to 132 at prices around 20000, dated over six months.
template <typename M = InheritanceData>
M Push(int32_t from, int32_t tick)
{
    M push;
    if constexpr (requires { push.SetGen(QString()); })
        push.SetGen(QStringLiteral("202412"));
    push.SetToriCD(QStringLiteral("01"));
    push.SetShiCD(QStringLiteral("1"));
    push.SetShnCD(QStringLiteral("11"));
    push.SetUnit(1);
    push.SetRange(6);
    QList<int32_t> jikan, high, low, start, end, deki;
    QList<int16_t> hiduke;
    for (int32_t slot = from; slot <= DailyBarKind::LastSlot; ++slot) {
        const int32_t open = 20000 + (slot * 37) % 23 * 50;
        const int32_t close = open + ((slot * 17 + tick) % 9 - 4) * 40;
        jikan << slot;
        start << open;
        end << close;
        high << std::max(open, close) + 60;
        low << std::min(open, close) - 60;
        deki << slot * 7 % 500 + 10;
        hiduke << int16_t((7 + slot / 22) * 100 + slot % 22 + 1);
    }
    push.SetJikan(jikan);
    push.SetHighNedan(high);
    push.SetLowNedan(low);
    push.SetStartNedan(start);
    push.SetEndNedan(end);
    push.SetDeki(deki);
    push.SetHiduke(hiduke);
    return push;
}

// A loaded, shown and painted window whose chart has the given size, holding 132 days and the given number
// of pen lines.
struct OpenChart {
    OpenChart(int width, int height, int penLines, const DailyBarKind& kind = DailyBarKind::Inheritance())
        : window(kind)
    {
        Common::SetConfigFolder(folder.path() + u'/');
        window.SetParent(&parent);
        window.SetPointerProbe(&probe);
        window.ToriCD = QStringLiteral("01");
        window.ShiCD = QStringLiteral("1");
        window.ShnCD = QStringLiteral("11");
        window.NedanKbn = QStringLiteral("2");
        window.SetRange(6);
        window.Load();
        window.show();
        if (&kind == &DailyBarKind::OneDay())
            window.AppendOneDayData(Push<OneDayData>(0, 0));
        else
            window.AppendInheritanceData(Push(1, 0));
        for (int i = 0; i < penLines; ++i) {
            window.AppendTempLine(i * 2, 19000 + i * 30);
            window.AppendLine(i * 2 + 40, 21000 - i * 20);
        }
        // The window takes its placement once the loading's posted events have run; then it grows until its
        // frame and bottom band leave the chart the asked size, and is shown and painted.
        QCoreApplication::processEvents();
        box = window.findChild<ChartPictureBox*>();
        window.resize(window.size() + QSize(width, height) - box->size());
        counter = std::make_unique<PaintCount>(box);
        QElapsedTimer waited;
        waited.start();
        while (counter->paints == 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ~OpenChart() { Common::SetConfigFolder({}); }
    // Delivers the posted update requests: the window paints what the last push marked.
    static void Repaint() { QCoreApplication::sendPostedEvents(); }
    // Refuses a case whose chart is not the asked size or whose pushes were not each repainted once.
    bool Check(benchmark::State& state, int width, int height, int64_t paintsBefore) const
    {
        if (box->size() != QSize(width, height)) {
            state.SkipWithError("the chart is not of the asked size");
            return false;
        }
        if (counter->paints - paintsBefore != int64_t(state.iterations())) {
            state.SkipWithError("a push was not repainted once");
            return false;
        }
        return true;
    }
    QApplication& application = BenchApplication::Get();  // before the window
    QTemporaryDir folder;
    CountingParent parent;
    MovingProbe probe;
    DailyBarChartWindow window;
    ChartPictureBox* box = nullptr;
    std::unique_ptr<PaintCount> counter;
};

void AppliedPush(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    OpenChart chart(width, height, int(state.range(2)));
    // The live day's close moves back and forth within its day's range, as a trading day's pushes do.
    QByteArray bodies[2];
    for (int tick = 0; tick < 2; ++tick) {
        InheritanceData source = Push(DailyBarKind::LastSlot, 1 + tick);
        source.Build();
        bodies[tick] = source.GetSource();
    }
    InheritanceData push;
    const int acknowledged = chart.parent.acknowledged;
    const int64_t paints = chart.counter->paints;
    const uint64_t allocations = AllocationCounter::Count();
    const uint64_t big = AllocationCounter::BigCount();
    int tick = 0;
    for (auto _ : state) {
        push.SetSource(bodies[++tick % 2]);
        push.Analize();
        chart.window.AppendInheritanceData(push);
        OpenChart::Repaint();
    }
    if (!chart.Check(state, width, height, paints))
        return;
    if (chart.parent.acknowledged - acknowledged != int(state.iterations()))
        state.SkipWithError("a push went unacknowledged");
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["1MiB+/push"] =
        benchmark::Counter(double(AllocationCounter::BigCount() - big), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AppliedPush)
    ->Args({800, 500, 0})
    ->Args({800, 500, 50})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 50})
    ->Unit(benchmark::kMillisecond);

// One pointer tick over the chart: the cross-hair and read-out composed up to the repaint the chart asks for,
// which is not run here (no event loop turns in the timed loop), so no paint is measured.
void PointerRepaint(benchmark::State& state)
{
    OpenChart chart(int(state.range(0)), int(state.range(1)), 20);
    int step = 0;
    for (auto _ : state) {
        chart.probe.at = QPoint(100 + (++step % 600), 300);
        chart.window.MouseMoveTick();
    }
}
BENCHMARK(PointerRepaint)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The contract-life chart at 1920x1080 with every one of the 133 slots held: the newest day again, decoded
// and applied (pool, drawing, temporary layer, composition, acknowledgement, repaint).
void ContractLifePush(benchmark::State& state)
{
    OpenChart chart(1920, 1080, 0, DailyBarKind::OneDay());
    QByteArray bodies[2];
    for (int tick = 0; tick < 2; ++tick) {
        OneDayData source = Push<OneDayData>(DailyBarKind::LastSlot, 1 + tick);
        source.Build();
        bodies[tick] = source.GetSource();
    }
    OneDayData push;
    const int acknowledged = chart.parent.acknowledged;
    const int64_t paints = chart.counter->paints;
    const uint64_t allocations = AllocationCounter::Count();
    const uint64_t big = AllocationCounter::BigCount();
    int tick = 0;
    for (auto _ : state) {
        push.SetSource(bodies[++tick % 2]);
        push.Analize();
        chart.window.AppendOneDayData(push);
        OpenChart::Repaint();
    }
    if (chart.parent.acknowledged - acknowledged != int(state.iterations()))
        state.SkipWithError("a push went unacknowledged");
    if (!chart.Check(state, 1920, 1080, paints))
        return;
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["1MiB+/push"] =
        benchmark::Counter(double(AllocationCounter::BigCount() - big), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ContractLifePush)->Unit(benchmark::kMillisecond);

// One pointer tick over the chart: the cross-hair and read-out composed up to the repaint the chart asks for,
// which is not run here (no event loop turns in the timed loop), so no paint is measured.
void ContractLifePointer(benchmark::State& state)
{
    OpenChart chart(1920, 1080, 20, DailyBarKind::OneDay());
    int step = 0;
    for (auto _ : state) {
        chart.probe.at = QPoint(100 + (++step % 600), 300);
        chart.window.MouseMoveTick();
    }
}
BENCHMARK(ContractLifePointer)->Unit(benchmark::kMillisecond);

void NedanLadder(benchmark::State& state)
{
    DailyBarPool pool;
    pool.SetAdjustMinNedan(0);
    pool.SetAdjustMaxNedan(int32_t(state.range(0)));
    DailyBarDrawMethod method;
    ChartDrawMethod::ParamContext context;
    const std::pair<const char*, const char*> values[] = {
        {"UNIT", "1"}, {"RANGE", "6"}, {"NEDANLINECOLOR", "&HFF0000"}, {"DEKILINECOLOR", "&H009900"},
        {"PENLINECOLOR", "&H0000FF"}, {"NEDANSHOW", "True"}, {"DEKISHOW", "True"}, {"PENSHOW", "True"},
        {"NEDANLINEWIDTH", "1"}, {"DEKILINEWIDTH", "2"}, {"PENLINEWIDTH", "1"}, {"NEDANKBN", "2"}};
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), QString::fromLatin1(value));
    method.SetParamContext(context);
    for (auto _ : state)
        benchmark::DoNotOptimize(method.GetNedanCaption(pool));
}
BENCHMARK(NedanLadder)->Arg(2000)->Arg(10000000);

} // namespace
