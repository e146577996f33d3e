#pragma once

#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"

#include <QApplication>
#include <QEvent>
#include <QTableView>

namespace larkspan::test {

// Counts what one board paint costs the grid: the model's change signals (cells, layout or reset) and
// the paints of the grid's viewport once the event loop has delivered them.
class BoardPaintProbe : public QObject {
public:
    explicit BoardPaintProbe(GridControl& grid)
    {
        QAbstractItemModel* model = grid.Model();
        const auto count = [this] { ++signals_; };
        connect(model, &QAbstractItemModel::dataChanged, this, count);
        connect(model, &QAbstractItemModel::layoutChanged, this, count);
        connect(model, &QAbstractItemModel::modelReset, this, count);
        grid.View()->viewport()->installEventFilter(this);
    }

    // Delivers what is pending, then starts counting afresh.
    void Settle()
    {
        Deliver();
        signals_ = 0;
        paints_ = 0;
    }
    int Signals() const { return signals_; }
    int Paints()
    {
        Deliver();
        return paints_;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    static void Deliver()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    int signals_ = 0;
    int paints_ = 0;
};

} // namespace larkspan::test
