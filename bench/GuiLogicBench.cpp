// Axis labels as the chart draw methods place them on every repaint: one row of time captions fed back
// through the avoid variant, on a 32-bit layer in the substituted fixed-pitch font.
#include "bench/BenchApplication.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/PainterDeviceContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void LabelRow(benchmark::State& state, const QString& label)
{
    BenchApplication::Get();
    QImage layer(800, 400, QImage::Format_RGB32);
    layer.fill(Qt::white);
    QPainter painter(&layer);
    painter.setFont(larkspan::FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9));
    larkspan::PainterDeviceContext dc(painter);
    for (auto _ : state) {
        larkspan::GdiRect last{};
        for (int x = 40; x < 780; x += 20)
            last = larkspan::GuiLogic::DrawTextCenteredAvoid(label, x, 390, dc, last);
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * 37);
}

void BM_AsciiTimeLabels(benchmark::State& state) { LabelRow(state, QStringLiteral("10:30")); }
void BM_JapaneseLabels(benchmark::State& state) { LabelRow(state, QStringLiteral("前場引")); }

} // namespace

BENCHMARK(BM_AsciiTimeLabels);
BENCHMARK(BM_JapaneseLabels);
