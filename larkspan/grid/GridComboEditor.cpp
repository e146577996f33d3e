/*
 * Remembers the selection when the list opens, so that closing reports whether it changed, and
 * only once per opening.
 */
#include "larkspan/grid/GridComboEditor.h"

namespace larkspan {

void GridComboEditor::showPopup()
{
    openedWith_ = currentIndex();
    open_ = true;
    emit DroppedDown();
    QComboBox::showPopup();
}

void GridComboEditor::hidePopup()
{
    QComboBox::hidePopup();
    if (open_) {
        open_ = false;
        emit ClosedUp(currentIndex() != openedWith_);
    }
}

} // namespace larkspan
