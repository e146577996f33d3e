#pragma once

#include "larkspan/grid/GridControl.h"

#include <QEvent>
#include <QTableView>
#include <cstdint>

namespace larkspan {

// Counts the paints of one window's grid.
class PaintCount : public QObject {
public:
    explicit PaintCount(GridControl& grid) { grid.View()->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int64_t paints = 0;
};

} // namespace larkspan
