#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableView>
#include <QWidget>
#include <utility>
#include <vector>

#include "larkspan/grid/GridControl.h"
#include "tests/support/EventLoopWait.h"

namespace larkspan::test {

// The controls of a board that can hold the focus, and the board itself, by name.
inline std::vector<std::pair<const char*, QWidget*>> FocusTargets(QWidget& board, GridControl& grid)
{
    return {{"grid", grid.View()}, {"check box", board.findChild<QCheckBox*>(QStringLiteral("chkTopMost"))},
            {"window", &board}};
}

// Presses a key as the user does with the focus on one control of a shown, active board: the key goes to
// the control that has the focus.
inline void PressKey(QWidget& board, QWidget& focus, int qtKey)
{
    board.show();
    board.activateWindow();
    WaitFor([&] { return QApplication::activeWindow() == &board; });
    focus.setFocus();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &focus;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

} // namespace larkspan::test
