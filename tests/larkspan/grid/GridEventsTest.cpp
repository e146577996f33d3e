#include "GridTestSupport.h"

#include "larkspan/grid/GridComboEditor.h"
#include "larkspan/grid/GridIntegerEditor.h"
#include "platform/core/NestedLoop.h"
#include "tests/support/EventLoopWait.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>

using larkspan::GridControl;
using larkspan::test::CellCentre;
using larkspan::test::SendClick;
using larkspan::test::SendDoubleClick;
using larkspan::test::SendMouse;
using larkspan::test::ShownGrid;

namespace {

// The grid's click events, one line each, in the order raised.
struct EventLog {
    explicit EventLog(GridControl& grid)
    {
        QObject::connect(&grid, &GridControl::Click,
                         [this](int32_t c, int32_t r) { lines << QStringLiteral("Click %1,%2").arg(c).arg(r); });
        QObject::connect(&grid, &GridControl::DblClick,
                         [this](int32_t c, int32_t r) { lines << QStringLiteral("DblClick %1,%2").arg(c).arg(r); });
        QObject::connect(&grid, &GridControl::RightClick, [this](int16_t type, int32_t c, int32_t r, int32_t, int32_t) {
            lines << QStringLiteral("RightClick %1 %2,%3").arg(type).arg(c).arg(r);
        });
        QObject::connect(&grid, &GridControl::MouseDown, [this](int16_t button, int16_t shift, int32_t, int32_t) {
            lines << QStringLiteral("MouseDown %1 %2").arg(button).arg(shift);
        });
    }
    QStringList lines;
};

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
}

} // namespace

// A left click is one MouseDown and one Click; a double click is one Click and then one DblClick, each
// acting on its own; right clicks are RightClick only (single 0, double 1), never Click or DblClick, and
// leave the current cell and the selection alone.
TEST(GridEventsTest, ClicksFromRawMouseEvents)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        bool twice;
        QStringList expected;
    };
    const Case cases[] = {
        {"left click", Qt::LeftButton, false, {"MouseDown 1 0", "Click 3,2"}},
        {"left double click", Qt::LeftButton, true, {"MouseDown 1 0", "Click 3,2", "DblClick 3,2"}},
        {"right click", Qt::RightButton, false, {"MouseDown 2 0", "RightClick 0 3,2"}},
        {"right double click", Qt::RightButton, true, {"MouseDown 2 0", "RightClick 0 3,2", "RightClick 1 3,2"}},
    };
    for (const Case& c : cases) {
        auto grid = ShownGrid(4, 4);
        EventLog log(*grid);
        grid->SetActiveCell(1, 1);
        const QPoint at = CellCentre(*grid, 3, 2);
        if (c.twice) {
            SendDoubleClick(*grid, at, c.button);
        } else {
            SendClick(*grid, at, c.button);
        }
        EXPECT_EQ(log.lines, c.expected) << c.name;
        if (c.button == Qt::RightButton) {
            EXPECT_EQ(grid->ActiveCol(), 1) << c.name;
            EXPECT_EQ(grid->SelBlockCol(), 0) << c.name;
        } else {
            EXPECT_EQ(grid->ActiveCol(), 3) << c.name;
        }
    }
}

// Every completed press of a button cell is one ButtonClicked, the second press of a double click too;
// a press released elsewhere and a locked button raise none.
TEST(GridEventsTest, ButtonCellsCountEveryPress)
{
    auto grid = ShownGrid(3, 3);
    grid->SetCol(2);
    grid->SetRow(-1);
    grid->SetCellType(GridControl::CellType::Button);
    grid->SetTypeButtonText(QStringLiteral("追加"));
    grid->SetRow(3);
    grid->SetLock(true);
    int32_t clicked = 0;
    QObject::connect(grid.get(), &GridControl::ButtonClicked, [&](int32_t col, int32_t row, int16_t) {
        EXPECT_EQ(col, 2);
        EXPECT_EQ(row, 1);
        ++clicked;
    });

    SendDoubleClick(*grid, CellCentre(*grid, 2, 1));
    EXPECT_EQ(clicked, 2);
    EXPECT_FALSE(grid->Model()->IsPressed(2, 1));

    SendMouse(*grid, QEvent::MouseButtonPress, CellCentre(*grid, 2, 1), Qt::LeftButton);
    EXPECT_TRUE(grid->Model()->IsPressed(2, 1)) << "a held button is drawn pressed";
    SendMouse(*grid, QEvent::MouseButtonRelease, CellCentre(*grid, 1, 1), Qt::LeftButton);
    SendClick(*grid, CellCentre(*grid, 2, 3));
    EXPECT_EQ(clicked, 2);
}

// MouseMove reports the pointer in twips relative to the control, which the hit test turns back into the
// cell under it; Shift and Control come as the shift mask.
TEST(GridEventsTest, MouseMoveInTwipsFindsTheCell)
{
    auto grid = ShownGrid(7, 16);
    int32_t x = -1, y = -1;
    int16_t shift = -1;
    QObject::connect(grid.get(), &GridControl::MouseMove, [&](int16_t, int16_t s, int32_t mx, int32_t my) {
        shift = s;
        x = mx;
        y = my;
    });
    const QPoint at = CellCentre(*grid, 5, 9);
    SendMouse(*grid, QEvent::MouseMove, at, Qt::NoButton, Qt::ShiftModifier | Qt::ControlModifier);
    const QPoint inControl = grid->View()->viewport()->mapTo(grid.get(), at);
    EXPECT_EQ(x, inControl.x() * 15);
    EXPECT_EQ(y, inControl.y() * 15);
    EXPECT_EQ(shift, GridControl::ShiftMask | GridControl::CtrlMask);
    int32_t col = 0, row = 0;
    ASSERT_TRUE(grid->GetCellFromScreenCoord(&col, &row, x, y));
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 9);
    EXPECT_FALSE(grid->GetCellFromScreenCoord(&col, &row, 15 * grid->width() - 15, 15 * grid->height() - 15));
    EXPECT_EQ(col, 0);
}

// KeyDown carries Windows virtual-key codes; a handler that sets the code to 0 keeps the key from the grid.
TEST(GridEventsTest, KeyDownCarriesVirtualKeyCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int16_t code;
        int16_t shift;
    };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_F12, Qt::ShiftModifier, 123, GridControl::ShiftMask},
        {Qt::Key_A, Qt::NoModifier, 65, 0},
        {Qt::Key_5, Qt::KeypadModifier, 101, 0},
        {Qt::Key_Down, Qt::ControlModifier, 40, GridControl::CtrlMask},
    };
    auto grid = ShownGrid(3, 3);
    int16_t code = 0, shift = -1;
    QObject::connect(grid.get(), &GridControl::KeyDown, [&](int16_t* keyCode, int16_t s) {
        code = *keyCode;
        shift = s;
    });
    for (const Case& c : cases) {
        SendKey(grid->View(), c.key, c.modifiers);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(shift, c.shift);
    }

    GridControl swallowing;
    swallowing.SetMaxCols(3);
    swallowing.SetMaxRows(3);
    swallowing.SetActiveCell(1, 1);
    QObject::connect(&swallowing, &GridControl::KeyDown, [](int16_t* keyCode, int16_t) { *keyCode = 0; });
    SendKey(swallowing.View(), Qt::Key_Down);
    EXPECT_EQ(swallowing.ActiveRow(), 1);
}

// ColWidthChange comes from the user dragging a column edge only, never from widths the program sets.
TEST(GridEventsTest, ColWidthChangeOnlyFromTheUsersDrag)
{
    auto grid = ShownGrid(4, 3);
    grid->SetDisplayColHeaders(false);
    grid->SetUserResizeCols(true);
    QApplication::processEvents();
    std::vector<std::pair<int32_t, int32_t>> changes;
    QObject::connect(grid.get(), &GridControl::ColWidthChange,
                     [&](int32_t c1, int32_t c2) { changes.push_back({c1, c2}); });
    grid->SetColWidth(2, 15);
    grid->SetColWidth(-1, 12);
    EXPECT_TRUE(changes.empty());

    QTableView* view = grid->View();
    const int edge = view->columnViewportPosition(1) + view->columnWidth(1);
    const int y = view->rowViewportPosition(1) + 3;
    const double before = grid->ColWidth(2);
    SendMouse(*grid, QEvent::MouseButtonPress, QPoint(edge, y), Qt::LeftButton);
    QMouseEvent drag(QEvent::MouseMove, QPoint(edge + 30, y), view->viewport()->mapToGlobal(QPoint(edge + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    SendMouse(*grid, QEvent::MouseButtonRelease, QPoint(edge + 30, y), Qt::LeftButton);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(2, 2));
    EXPECT_GT(grid->ColWidth(2), before);
    EXPECT_EQ(view->columnWidth(1), grid->View()->columnWidth(0) + 30);
}

// A combo cell's editor raises ComboDropDown and ComboCloseUp (with whether the choice changed); the
// choice reaches the cell as a 0-based index and as its text.
TEST(GridEventsTest, ComboEditorReportsItsList)
{
    auto grid = ShownGrid(5, 5);
    grid->SetCol(5);
    grid->SetRow(1);
    grid->SetCellType(GridControl::CellType::ComboBox);
    for (const char* item : {"FaS", "FaK", "FoK"}) {
        grid->TypeComboBoxAddItem(QString::fromLatin1(item));
    }
    grid->SetText(QStringLiteral("FaS"));
    QStringList log;
    QObject::connect(grid.get(), &GridControl::ComboDropDown,
                     [&](int32_t c, int32_t r) { log << QStringLiteral("DropDown %1,%2").arg(c).arg(r); });
    QObject::connect(grid.get(), &GridControl::ComboCloseUp, [&](int32_t c, int32_t r, int16_t changed) {
        log << QStringLiteral("CloseUp %1,%2 %3 %4").arg(c).arg(r).arg(changed).arg(grid->TypeComboBoxCurSel());
    });

    SendClick(*grid, CellCentre(*grid, 5, 1));
    auto* combo = grid->View()->viewport()->findChild<larkspan::GridComboEditor*>();
    ASSERT_NE(combo, nullptr) << "a click on a combo cell opens its editor";
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->showPopup();
    combo->setCurrentIndex(2);
    combo->hidePopup();
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(log, (QStringList{"DropDown 5,1", "CloseUp 5,1 1 2", "DropDown 5,1", "CloseUp 5,1 0 2"}));
    EXPECT_EQ(grid->GetText(5, 1), QStringLiteral("FoK"));
}

// A shown 5 x 5 grid whose cell (5, 4), the current one, is an integer cell from 1 to 1000 holding 1.
std::unique_ptr<GridControl> IntegerCellGrid()
{
    auto grid = ShownGrid(5, 5);
    grid->SetCol(5);
    grid->SetRow(4);
    grid->SetCellType(GridControl::CellType::Integer);
    grid->SetTypeIntegerMin(1);
    grid->SetTypeIntegerMax(1000);
    grid->SetText(QStringLiteral("1"));
    return grid;
}

// Typing into an integer cell raises EditChange with the typed value already in the cell, so a handler
// reading GetInteger sees it; the wheel never steps the editor.
TEST(GridEventsTest, IntegerEditorCommitsEveryKeystroke)
{
    auto grid = IntegerCellGrid();
    std::vector<int32_t> seen;
    QObject::connect(grid.get(), &GridControl::EditChange,
                     [&](int32_t c, int32_t r) { seen.push_back(grid->GetInteger(c, r)); });

    SendClick(*grid, CellCentre(*grid, 5, 4));
    auto* spin = grid->View()->viewport()->findChild<larkspan::GridIntegerEditor*>();
    ASSERT_NE(spin, nullptr);
    QLineEdit* line = spin->findChild<QLineEdit*>();
    line->selectAll();
    SendKey(line, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    SendKey(line, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 25}));

    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_EQ(grid->GetInteger(5, 4), 25);
    EXPECT_EQ(seen.size(), 2u);
}

namespace {

// The keys that end an edit of an integer cell.
struct EndingKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};
constexpr EndingKey EndingKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
};

} // namespace

// The keys that end an edit reach an integer editor whose EditChange handler has waited for a slow host in a
// nested loop, as the order panel's quantity does. The host hears the typed value once: Return makes the spin
// box announce its value again, which is no change.
TEST(GridEventsTest, KeysEndingAnEditWhileTheChangeWaitsForTheHost)
{
    for (const EndingKey& c : EndingKeys) {
        SCOPED_TRACE(c.name);
        auto grid = IntegerCellGrid();
        std::vector<int32_t> told;
        QObject::connect(grid.get(), &GridControl::EditChange, [&](int32_t col, int32_t row) {
            told.push_back(grid->GetInteger(col, row));
            const platform::NestedLoop::Scope hostWait;
            QEventLoop wait;
            QTimer::singleShot(30, &wait, &QEventLoop::quit);
            wait.exec();
        });
        SendClick(*grid, CellCentre(*grid, 5, 4));
        QPointer<larkspan::GridIntegerEditor> spin = grid->View()->viewport()->findChild<larkspan::GridIntegerEditor*>();
        ASSERT_NE(spin, nullptr);
        spin->setFocus();
        spin->findChild<QLineEdit*>()->selectAll();
        SendKey(spin, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        SendKey(spin, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(told, std::vector<int32_t>{5});
        EXPECT_EQ(grid->GetInteger(5, 4), 5);
        // The editor closes once nothing waits any more.
        for (int i = 0; i < 20 && spin; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        EXPECT_TRUE(spin.isNull());
    }
}

// The key ending the edit arrives while the EditChange handler still waits for the host, as when the user goes
// on typing: the view closes the editor inside that wait, on top of the handler and of the editor's own key
// handler, both of which go on using the editor once the wait returns. The editor outlives the wait, though
// the wait delivers deferred deletions after the close, and goes once nothing waits any more.
TEST(GridEventsTest, EditorClosedInsideTheHostsWaitOutlivesIt)
{
    for (const EndingKey& c : EndingKeys) {
        SCOPED_TRACE(c.name);
        auto grid = IntegerCellGrid();
        SendClick(*grid, CellCentre(*grid, 5, 4));
        QPointer<larkspan::GridIntegerEditor> spin = grid->View()->viewport()->findChild<larkspan::GridIntegerEditor*>();
        ASSERT_NE(spin, nullptr);
        std::vector<int32_t> told;
        bool closedInWait = false;
        QObject::connect(grid.get(), &GridControl::EditChange, [&](int32_t col, int32_t row) {
            told.push_back(grid->GetInteger(col, row));
            const platform::NestedLoop::Scope hostWait;
            QEventLoop wait;
            QObject::connect(grid->View()->itemDelegate(), &QAbstractItemDelegate::closeEditor, &wait, [&] {
                closedInWait = true;
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                wait.quit();
            }, Qt::QueuedConnection);
            QTimer::singleShot(5000, &wait, &QEventLoop::quit);
            QApplication::postEvent(spin, new QKeyEvent(QEvent::KeyPress, c.key, c.modifiers));
            wait.exec();
            EXPECT_FALSE(spin.isNull()) << "the editor was freed under the handler that still uses it";
        });
        spin->setFocus();
        spin->findChild<QLineEdit*>()->selectAll();
        SendKey(spin, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        EXPECT_TRUE(closedInWait) << "the view closes the editor inside the wait";
        EXPECT_EQ(told, std::vector<int32_t>{5});
        EXPECT_EQ(grid->GetInteger(5, 4), 5);
        EXPECT_TRUE(larkspan::test::WaitFor([&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return spin.isNull();
        }));
    }
}
