#pragma once

#include "larkspan/grid/GridControl.h"

#include <QEvent>
#include <QTableView>
#include <QWidget>
#include <cstdint>

namespace larkspan {

// Counts the paints of one widget: a grid's viewport, or a chart's picture box, so that a timed case can show
// that it repainted.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    explicit PaintCount(GridControl& grid) : PaintCount(grid.View()->viewport()) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t paints = 0;
};

} // namespace larkspan
