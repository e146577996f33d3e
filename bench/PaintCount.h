#pragma once

#include "larkspan/grid/GridControl.h"

#include <QEvent>
#include <QTableView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace larkspan {

// Counts the paints of one widget: a grid's viewport, or a chart's picture box, so that a timed case can show
// that it repainted.
class PaintCount : public QObject {
public:
    // Whether the widget painted since the last call (or since counting began); a timed iteration that
    // must repaint and did not would pass for a faster one, so the case is refused then.
    bool Repainted(benchmark::State& state)
    {
        if (paints > checked_) {
            checked_ = paints;
            return true;
        }
        state.SkipWithError("an iteration did not repaint");
        return false;
    }
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    explicit PaintCount(GridControl& grid) : PaintCount(grid.View()->viewport()) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t paints = 0;

private:
    int64_t checked_ = 0;
};

} // namespace larkspan
