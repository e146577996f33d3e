// The intraday chart's hot paths in a shown 1920x1080 window: a full redraw of 20,000 and 100,000 points at
// 100 % and 300 % up to the chart's repaint; a live push of 1 or 100 points that moves no extreme, from its
// wire body to its acknowledgement and repaint, with its heap allocations; a pointer tick with 20 pen lines;
// one pan step of a drag at 300 %.
#include "bench/BenchApplication.h"
#include "bench/PaintCount.h"
#include "bench/AllocationCounter.h"
#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/ChartZoom.h"
#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/intraday/DailyChartParent.h"
#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/charts/intraday/DailyData.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace larkspan;

constexpr int32_t FrameEnd = 554400;
constexpr int32_t Today = 6 * 79200;

class NullParent : public DailyChartParent {
public:
    int64_t acknowledged = 0;
    void TileDailyChartWindow() override {}
    void GetDaily(const QString&, const QString&, const QString&, const QString&, int16_t) override {}
    void EndGetDaily(const QString&, const QString&, const QString&, const QString&) override {}
    void DailyDataExecutedNotify(const QString&, const QString&, const QString&, const QString&) override
    {
        ++acknowledged;
    }
    void RemoveDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void LoadDailyShnMasterWindow() override {}
    void AppendCandleChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendOneDayChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
};

class StillProbe : public PointerProbe {
public:
    QPoint at{900, 500};
    bool IsOver(const QWidget*) const override { return true; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return false; }
};

// count points spread over the five days shown, between the prices 3,700,000 and 3,900,000.
DailyData Points(int32_t count, int32_t first, int32_t last, int32_t priceSpread = 200000)
{
    DailyData push;
    push.SetToriCD(QStringLiteral("01"));
    push.SetNissuu(5);
    QList<int32_t> jikan, nedan, deki;
    for (int32_t i = 0; i < count; ++i) {
        jikan << first + int32_t(int64_t(last - first) * i / std::max(count - 1, 1));
        nedan << 3700000 + (i * 7919) % (priceSpread + 1);
        deki << i % 97 + 1;
    }
    push.SetJikan(jikan);
    push.SetNedan(nedan);
    push.SetDeki(deki);
    return push;
}

// A loaded 1920x1080 exchange chart of five days holding `count` points.
struct OpenChart {
    explicit OpenChart(int32_t count, int32_t ratio = 100) : ratio(ratio)
    {
        Common::SetConfigFolder(folder.path() + u'/');
        window.SetParent(&parent);
        window.SetPointerProbe(&probe);
        window.ToriCD = QStringLiteral("01");
        window.NedanKbn = QStringLiteral("2");
        window.SetNissuu(5);
        window.Load();
        window.show();
        // The window's design size applies once it is shown; the benchmark's size goes after it.
        QCoreApplication::processEvents();
        window.resize(1920, 1080 + 75);
        window.AppendDailyData(Points(count, 2 * 79200, Today + 39600));
        for (int32_t r = 100; r < ratio; r += 100)
            window.ChangeEnlargeRatio(100);
        Repaint();
        paints = std::make_unique<PaintCount>(window.findChild<ChartPictureBox*>());
        if (window.ChartImage().size() != QSize(1920, 1080))
            qFatal("the chart is %dx%d, not 1920x1080 (window %dx%d)", window.ChartImage().width(), window.ChartImage().height(), window.width(), window.height());
    }
    // Runs the paints the drawing asked for: the chart's to the window's backing store and its flush.
    void Repaint() { QCoreApplication::processEvents(); }
    // Whether the chart is at the asked zoom: one that cannot be drawn enlarged falls back to 100 %, which
    // would pass for a fast enlarged chart, so the case is refused then.
    bool AtTheAskedZoom(benchmark::State& state) const
    {
        if (window.Zoom().EnlargeRatio() == ratio)
            return true;
        state.SkipWithError("the chart is not at the asked zoom");
        return false;
    }
    const int32_t ratio;
    ~OpenChart() { Common::SetConfigFolder({}); }
    QApplication& application = BenchApplication::Get();  // before the window
    QTemporaryDir folder;
    NullParent parent;
    StillProbe probe;
    DailyChartWindow window;
    std::unique_ptr<PaintCount> paints;
};

void FullRedraw(benchmark::State& state)
{
    OpenChart chart(int32_t(state.range(0)), int32_t(state.range(1)));
    if (!chart.AtTheAskedZoom(state))
        return;
    for (auto _ : state) {
        chart.window.RefreshDailyDataForce();
        chart.Repaint();
        if (!chart.paints->Repainted(state))
            break;
    }
    if (!chart.AtTheAskedZoom(state))
        return;
    state.counters["paints"] = benchmark::Counter(double(chart.paints->paints), benchmark::Counter::kAvgIterations);
    state.counters["points"] = double(chart.window.Pool()->GetCurSize());
    state.counters["width"] = chart.window.ChartImage().width();
    state.counters["height"] = chart.window.ChartImage().height();
}
BENCHMARK(FullRedraw)->Args({20000, 100})->Args({100000, 100})->Args({20000, 300})->Args({100000, 300})
    ->Unit(benchmark::kMillisecond);

// A push as the server sends it, decoded and applied up to its acknowledgement. Its points lie inside the
// price range already drawn, so only they are drawn.
void LivePush(benchmark::State& state)
{
    OpenChart chart(20000);
    const int32_t count = int32_t(state.range(0));
    DailyData wire = Points(count, Today + 39600, Today + 39600 + count, 1000);
    wire.Build();
    const QByteArray body = wire.GetSource();
    const uint64_t before = AllocationCounter::Count();
    const int64_t acknowledgedBefore = chart.parent.acknowledged;
    for (auto _ : state) {
        DailyData push;
        push.SetSource(body);
        push.Analize();
        chart.window.AppendDailyData(push);
        chart.Repaint();
        if (!chart.paints->Repainted(state))
            break;
    }
    state.counters["allocs/push"] =
        benchmark::Counter(double(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(double(chart.paints->paints), benchmark::Counter::kAvgIterations);
    if (chart.parent.acknowledged - acknowledgedBefore != int64_t(state.iterations()))
        state.SkipWithError("a push was not acknowledged");
}
BENCHMARK(LivePush)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// One pointer tick over the chart: the cross-hair and read-out composed up to the repaint the chart asks for,
// which is not run here (no event loop turns in the timed loop), so no paint is measured.
void PointerTick(benchmark::State& state)
{
    OpenChart chart(20000);
    for (int i = 0; i < 20; ++i) {
        chart.window.Pens().AppendTempLine(Today - 30000 * i, 3700000 + i * 5000);
        chart.window.Pens().AppendLine(Today + 30000, 3900000 - i * 5000);
    }
    int step = 0;
    for (auto _ : state) {
        chart.probe.at = QPoint(300 + (++step % 1000), 500);
        chart.window.MouseMoveTick();
    }
}
BENCHMARK(PointerTick)->Unit(benchmark::kMicrosecond);

// One pan step of a drag at 300 % with 100,000 points, up to the chart's repaint: the view moves 40 pixels
// across and 20 down (back at the edges), the enlarged picture is drawn where the view newly shows it and
// the shown chart is composed again.
void PanStep(benchmark::State& state)
{
    OpenChart chart(100000, 300);
    if (!chart.AtTheAskedZoom(state))
        return;
    auto* box = chart.window.findChild<ChartPictureBox*>();
    QPoint by(-40, -20);
    int step = 0;
    for (auto _ : state) {
        const ChartZoom& zoom = chart.window.Zoom();
        const QPoint before(zoom.ViewX(), zoom.ViewTop());
        // A release where the last one was does not pan: each drag starts a pixel further on.
        const QPoint press(900 + step % 100, 500 + step % 100);
        ++step;
        box->MouseDown(Qt::LeftButton, press.x(), press.y());
        box->MouseUp(Qt::LeftButton, press.x() + by.x(), press.y() + by.y());
        if (zoom.ViewX() == before.x())
            by.rx() = -by.x();
        if (zoom.ViewTop() == before.y())
            by.ry() = -by.y();
        chart.Repaint();
        if (!chart.paints->Repainted(state))
            break;
    }
    if (!chart.AtTheAskedZoom(state))
        return;
    state.counters["paints"] = benchmark::Counter(double(chart.paints->paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PanStep)->Unit(benchmark::kMicrosecond);

} // namespace
