/*
 * The spin box of an integer cell, which passes every wheel event on unhandled.
 */
#include "larkspan/grid/GridIntegerEditor.h"

#include <QWheelEvent>

namespace larkspan {

void GridIntegerEditor::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace larkspan
