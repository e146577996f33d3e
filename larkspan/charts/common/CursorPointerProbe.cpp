/*
 * Answers pointer queries for a widget from the global cursor position and the mouse buttons Qt
 * reports as held.
 */
#include "larkspan/charts/common/CursorPointerProbe.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace larkspan {

bool CursorPointerProbe::IsOver(const QWidget* widget) const
{
    // The comparison is with the topmost widget at the cursor, so a child widget under the cursor
    // makes this false.
    return widget && QApplication::widgetAt(QCursor::pos()) == widget;
}

QPoint CursorPointerProbe::Position(const QWidget* widget) const
{
    return widget ? widget->mapFromGlobal(QCursor::pos()) : QPoint();
}

bool CursorPointerProbe::IsLeftButtonDown() const
{
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

} // namespace larkspan
