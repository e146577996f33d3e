#pragma once

#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <memory>

namespace larkspan::test {

// A shown grid of the given size, as a window holds one.
inline std::unique_ptr<GridControl> ShownGrid(int32_t cols, int32_t rows)
{
    auto grid = std::make_unique<GridControl>();
    grid->SetMaxCols(cols);
    grid->SetMaxRows(rows);
    grid->resize(640, 480);
    grid->show();
    QApplication::processEvents();
    return grid;
}

inline QPoint CellCentre(const GridControl& grid, int32_t col, int32_t row)
{
    return grid.View()->visualRect(grid.Model()->index(row - 1, col - 1)).center();
}

// A raw mouse event on the grid's viewport at a point of it.
inline void SendMouse(GridControl& grid, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* viewport = grid.View()->viewport();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      modifiers);
    QApplication::sendEvent(viewport, &event);
}

inline void SendClick(GridControl& grid, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(grid, QEvent::MouseButtonPress, at, button);
    SendMouse(grid, QEvent::MouseButtonRelease, at, button);
}

// What the platform delivers for a double click: press, release, double-click press, release.
inline void SendDoubleClick(GridControl& grid, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    SendClick(grid, at, button);
    SendMouse(grid, QEvent::MouseButtonDblClick, at, button);
    SendMouse(grid, QEvent::MouseButtonRelease, at, button);
}

} // namespace larkspan::test
