#include "GridTestSupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>

using larkspan::GridControl;
using larkspan::test::ShownGrid;

namespace {

// The viewport's paints and the region each covered.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* target) { target->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }

    std::vector<QRegion> regions;
};

// The model's dataChanged signals, each as the block of (col, row) cells it covered.
struct ChangeLog {
    explicit ChangeLog(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& tl, const QModelIndex& br) {
            blocks.push_back(QRect(QPoint(tl.column() + 1, tl.row() + 1), QPoint(br.column() + 1, br.row() + 1)));
        });
    }
    size_t size() const { return blocks.size(); }
    QRect takeFirst()
    {
        const QRect first = blocks.front();
        blocks.erase(blocks.begin());
        return first;
    }
    std::vector<QRect> blocks;
};

void SettlePaints()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

} // namespace

// With redraw on, one cell change is one signal for that cell; a write that changes nothing signals
// nothing; a block write signals the cells it changed as one rectangle.
TEST(GridRedrawTest, OneChangeSignalsItsCellOnly)
{
    GridControl grid;
    grid.SetMaxCols(7);
    grid.SetMaxRows(16);
    grid.SetCol(3);
    grid.SetRow(5);
    grid.SetForeColor(0);
    ChangeLog changed(grid.Model());

    grid.SetText(3, 5, QStringLiteral("  12,345"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.takeFirst(), QRect(3, 5, 1, 1));

    grid.SetText(3, 5, QStringLiteral("  12,345"));
    grid.SetForeColor(0);
    grid.SetFontSize(9);
    grid.SetColWidth(3, 8);
    grid.SetCellBorder(3, 5, 3, 5, 0, 0, 0);
    grid.AddCellSpan(1, 1, 1, 1);
    EXPECT_EQ(changed.size(), 0u) << "writes of what the cells already hold";

    grid.SetBlockMode(true);
    grid.SetCol(2);
    grid.SetCol2(6);
    grid.SetRow(-1);
    grid.SetText(QStringLiteral("x"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.takeFirst(), QRect(2, 1, 5, 16));
}

// With redraw off nothing is signalled; turning it on signals everything changed meanwhile at once, and
// a second "on" with nothing changed signals nothing.
TEST(GridRedrawTest, RedrawOffGathersChangesIntoOneSignal)
{
    GridControl grid;
    grid.SetMaxCols(7);
    grid.SetMaxRows(16);
    ChangeLog changed(grid.Model());

    grid.SetReDraw(false);
    for (int32_t col = 2; col <= 4; ++col) {
        for (int32_t row = 2; row <= 15; ++row) {
            grid.SetText(col, row, QString::number(col * 100 + row));
            grid.SetCol(col);
            grid.SetRow(row);
            grid.SetForeColor(255);
        }
    }
    grid.SetCellBorder(6, 3, 6, 3, GridControl::BorderTop, 0, 1);
    EXPECT_EQ(changed.size(), 0u);
    EXPECT_FALSE(grid.ReDraw());

    grid.SetReDraw(true);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.takeFirst(), QRect(QPoint(2, 2), QPoint(6, 15)));
    grid.SetReDraw(true);
    EXPECT_EQ(changed.size(), 0u);
}

// What the viewport paints: one cell change repaints that cell's rectangle; changes under redraw off
// paint nothing until redraw comes on, which paints once.
TEST(GridRedrawTest, ViewportRepaintsOnlyWhatChanged)
{
    auto grid = ShownGrid(7, 16);
    SettlePaints();
    PaintCounter paints(grid->View()->viewport());

    grid->SetText(4, 7, QStringLiteral("  12,345"));
    SettlePaints();
    ASSERT_EQ(paints.regions.size(), 1u);
    const QRect cell = grid->View()->visualRect(grid->Model()->index(6, 3));
    EXPECT_TRUE(QRegion(cell).contains(paints.regions[0].boundingRect())) << "no whole-grid repaint for one cell";

    paints.regions.clear();
    grid->SetReDraw(false);
    for (int32_t row = 2; row <= 15; ++row) {
        grid->SetText(3, row, QString::number(row));
    }
    grid->SetColWidth(3, 12);
    SettlePaints();
    EXPECT_TRUE(paints.regions.empty());
    grid->SetReDraw(true);
    SettlePaints();
    EXPECT_EQ(paints.regions.size(), 1u);
}

// Redraw off never blanks an exposed grid: a paint while it is off (an expose, a resize) shows the cells
// as they are. Sizes set meanwhile wait for redraw to come on, but read back at once.
TEST(GridRedrawTest, ExposedGridPaintsItsCellsWhileRedrawIsOff)
{
    auto grid = ShownGrid(3, 3);
    grid->SetReDraw(false);
    grid->SetCol(2);
    grid->SetRow(2);
    grid->SetBackColor(0x0000FFu);
    const int widthBefore = grid->View()->columnWidth(0);
    grid->SetColWidth(1, 20);
    EXPECT_EQ(grid->ColWidth(1), 20);
    EXPECT_EQ(grid->View()->columnWidth(0), widthBefore);
    grid->SetMaxRows(4);
    grid->SetMaxCols(4);
    EXPECT_EQ(grid->View()->rowHeight(3), grid->View()->rowHeight(0)) << "a new row shows at the default height";
    EXPECT_EQ(grid->View()->columnWidth(3), widthBefore) << "a new column shows at the default width";

    const QImage shot = grid->grab().toImage();
    const QRect cell = grid->View()->visualRect(grid->Model()->index(1, 1));
    const QPoint inShot = grid->View()->viewport()->mapTo(grid.get(), cell.center());
    EXPECT_EQ(shot.pixelColor(inShot), QColor(255, 0, 0));

    grid->SetReDraw(true);
    EXPECT_GT(grid->View()->columnWidth(0), widthBefore);
}
