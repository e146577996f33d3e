// The grid under the price boards' paint ticks: one cell changed and repainted; an exchange board of six
// months (7 columns, 16 rows) rewritten under redraw off and painted once; a favourites board of 60 columns
// (19 rows) rewritten with its column widths. Each reports the model signals and viewport paints per
// iteration and, for the single cell, the share of the viewport repainted.
#include "bench/BenchApplication.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Counts the model's change signals and the viewport's paints with the area they covered.
class Counter : public QObject {
public:
    explicit Counter(larkspan::GridControl& grid)
    {
        grid.View()->viewport()->installEventFilter(this);
        connect(grid.Model(), &QAbstractItemModel::dataChanged, this, [this] { ++modelSignals; });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            paintedPixels += double(area.width()) * area.height();
        }
        return false;
    }

    int64_t modelSignals = 0;
    int64_t paints = 0;
    double paintedPixels = 0;
};

std::unique_ptr<larkspan::GridControl> Board(int32_t cols, int32_t rows)
{
    BenchApplication::Get();
    auto grid = std::make_unique<larkspan::GridControl>();
    grid->SetMaxCols(cols);
    grid->SetMaxRows(rows);
    grid->SetDisplayColHeaders(false);
    grid->SetDisplayRowHeaders(false);
    grid->SetColWidth(-1, 12);
    grid->SetAutoSize(false);
    grid->SetAutoSize(true);
    grid->show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    return grid;
}

void Report(benchmark::State& state, const Counter& counter)
{
    const double n = double(state.iterations());
    state.counters["signals_per_paint"] = double(counter.modelSignals) / n;
    state.counters["paints_per_paint"] = double(counter.paints) / n;
}

// Texts of a tick: with every = 1 each tick changes every value (the worst case); with every = 10 one
// value in ten changes, as on a board between pushes.
QString Value(int64_t tick, int32_t col, int32_t row, int every = 1)
{
    const bool changes = (col * 19 + row) % every == 0;
    return QStringLiteral("%1").arg((changes && tick % 2 ? 12000 : 13000) + col * 10 + row, 9);
}

void BM_OneCellUpdate(benchmark::State& state)
{
    auto grid = Board(7, 16);
    Counter counter(*grid);
    int64_t tick = 0;
    for (auto _ : state) {
        grid->SetText(4, 7, Value(++tick, 4, 7));
        QApplication::processEvents();
    }
    Report(state, counter);
    const QRect cell = grid->View()->visualRect(grid->Model()->index(6, 3));
    state.counters["painted_cells"] = counter.paintedPixels / counter.paints / (cell.width() * cell.height());
}

// One board paint: redraw off, every value cell written with its colour, redraw on, painted.
void PaintBoard(benchmark::State& state, int32_t cols, int32_t rows, bool widths, int every)
{
    auto grid = Board(cols, rows);
    Counter counter(*grid);
    int64_t tick = 0;
    for (auto _ : state) {
        ++tick;
        grid->SetReDraw(false);
        for (int32_t col = 2; col <= cols; ++col) {
            grid->SetCol(col);
            for (int32_t row = 2; row <= rows; ++row) {
                grid->SetRow(row);
                grid->SetForeColor(row % 3 == 0 ? 255u : 0u);
                grid->SetText(Value(tick, col, row, every));
            }
            if (widths)
                grid->SetColWidth(col, 12);
        }
        grid->SetReDraw(true);
        QApplication::processEvents();
    }
    Report(state, counter);
}

void BM_ExchangeBoardSixMonths(benchmark::State& state) { PaintBoard(state, 7, 16, false, 1); }
void BM_FavouritesBoardSixty(benchmark::State& state) { PaintBoard(state, 61, 19, true, 1); }
void BM_ExchangeBoardSixMonthsTenthChanged(benchmark::State& state) { PaintBoard(state, 7, 16, false, 10); }
void BM_FavouritesBoardSixtyTenthChanged(benchmark::State& state) { PaintBoard(state, 61, 19, true, 10); }

// A chooser's refill: every row dropped, n rows made, the whole grid styled, each row written as one block
// text, then shown.
void BM_ChooserRefill(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0));
    auto grid = Board(9, 2);
    for (auto _ : state) {
        grid->SetReDraw(false);
        grid->SetMaxRows(1);
        grid->SetMaxRows(rows + 1);
        grid->SetCol(-1);
        grid->SetRow(-1);
        grid->SetFontName(QStringLiteral("ＭＳ ゴシック"));
        grid->SetFontSize(9);
        grid->SetBackColor(0xFFFFFFu);
        grid->SetForeColor(0);
        grid->SetLock(true);
        grid->SetBlockMode(true);
        grid->SetCol(1);
        grid->SetCol2(9);
        for (int32_t row = 2; row <= rows + 1; ++row) {
            grid->SetRow(row);
            grid->SetRow2(row);
            grid->SetClip(QStringLiteral("日経225先物\t2025/03\t\t10\t01\t1001\t202503\t日経225先物\t1\t"));
        }
        grid->SetBlockMode(false);
        grid->SetReDraw(true);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_ChooserRefill)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCellUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangeBoardSixMonths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FavouritesBoardSixty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExchangeBoardSixMonthsTenthChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FavouritesBoardSixtyTenthChanged)->Unit(benchmark::kMicrosecond);
