#include "GridTestSupport.h"

#include "larkspan/foundation/Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

using larkspan::GridControl;
using larkspan::test::ShownGrid;

namespace {

// Texts of the grid, row by row, "." for an empty cell.
QStringList Texts(const GridControl& grid)
{
    QStringList rows;
    for (int32_t row = 1; row <= grid.MaxRows(); ++row) {
        QString line;
        for (int32_t col = 1; col <= grid.MaxCols(); ++col) {
            const QString text = grid.GetText(col, row);
            line += text.isEmpty() ? QStringLiteral(".") : text;
        }
        rows << line;
    }
    return rows;
}

struct TargetCase {
    const char* name;
    bool block;
    int32_t col, row, col2, row2;
    QStringList expected;
};

} // namespace

// Which cells a write through the active cell or the block reaches: -1 spreads to all, the header row and
// column 0 take nothing, a block may be given corner to corner in either order and is cut at the grid's edge.
TEST(GridControlTest, WritesReachTheActiveCellOrTheBlock)
{
    const TargetCase cases[] = {
        {"one cell", false, 2, 3, 0, 0, {"...", "...", ".x."}},
        {"whole row", false, -1, 2, 0, 0, {"...", "xxx", "..."}},
        {"whole column", false, 3, -1, 0, 0, {"..x", "..x", "..x"}},
        {"every cell", false, -1, -1, 0, 0, {"xxx", "xxx", "xxx"}},
        {"header row", false, 2, 0, 0, 0, {"...", "...", "..."}},
        {"header column", false, 0, 2, 0, 0, {"...", "...", "..."}},
        {"past the last row", false, 1, 4, 0, 0, {"...", "...", "..."}},
        {"block", true, 1, 2, 2, 3, {"...", "xx.", "xx."}},
        {"block corners swapped", true, 2, 3, 1, 2, {"...", "xx.", "xx."}},
        {"block from the header", true, 0, 0, 2, 1, {"xx.", "...", "..."}},
        {"block over the edge", true, 2, 2, 9, 9, {"...", ".xx", ".xx"}},
        {"block of whole columns", true, 2, -1, 3, -1, {".xx", ".xx", ".xx"}},
        {"block to the last column", true, 2, 3, -1, 3, {"...", "...", ".xx"}},
        {"block mode off ignores the second corner", false, 1, 1, 3, 3, {"x..", "...", "..."}},
    };
    for (const TargetCase& c : cases) {
        GridControl grid;
        grid.SetMaxCols(3);
        grid.SetMaxRows(3);
        grid.SetBlockMode(c.block);
        grid.SetCol(c.col);
        grid.SetRow(c.row);
        grid.SetCol2(c.col2);
        grid.SetRow2(c.row2);
        grid.SetText(QStringLiteral("x"));
        EXPECT_EQ(Texts(grid), c.expected) << c.name;
    }
}

// A property read on a block reads its first cell; the cell texts are kept verbatim, blanks included.
TEST(GridControlTest, PropertiesReadBackPerCell)
{
    GridControl grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(2);
    grid.SetCol(2);
    grid.SetRow(1);
    grid.SetText(QStringLiteral("   12,345"));
    grid.SetBackColor(0x0080FFu);
    grid.SetForeColor(255u);
    grid.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    grid.SetFontSize(14);
    grid.SetFontBold(true);
    grid.SetFontItalic(true);
    grid.SetFontStrikethru(true);
    grid.SetFontUnderline(true);
    grid.SetTypeHAlign(GridControl::HAlign::Center);
    grid.SetLock(true);
    grid.SetEmphasis(true);

    EXPECT_EQ(grid.Text(), QStringLiteral("   12,345"));
    EXPECT_EQ(grid.BackColor(), 0x0080FFu);
    EXPECT_EQ(grid.ForeColor(), 255u);
    EXPECT_EQ(grid.FontName(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(grid.FontSize(), 14);
    EXPECT_TRUE(grid.FontBold() && grid.FontItalic() && grid.FontStrikethru() && grid.FontUnderline());
    EXPECT_EQ(grid.TypeHAlign(), GridControl::HAlign::Center);
    EXPECT_TRUE(grid.Lock());
    EXPECT_TRUE(grid.Emphasis());

    // Its neighbour kept the defaults, and a font change of one style keeps the others.
    grid.SetCol(3);
    EXPECT_EQ(grid.FontSize(), 9);
    EXPECT_FALSE(grid.FontBold());
    EXPECT_EQ(grid.BackColor(), 0xFFFFFFu);
    grid.SetCol(2);
    grid.SetFontSize(20);
    EXPECT_EQ(grid.FontName(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_TRUE(grid.FontBold());
}

// Cells without colours of their own take the row colours by 1-based parity: row 1 is odd.
TEST(GridControlTest, RowColoursFollowOneBasedParity)
{
    GridControl grid;
    grid.SetMaxCols(1);
    grid.SetMaxRows(2);
    grid.SetOddEvenRowColor(0x111111u, 0x222222u, 0x333333u, 0x444444u);
    uint32_t oddBack = 0, oddFore = 0, evenBack = 0, evenFore = 0;
    grid.GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
    EXPECT_EQ(oddBack, 0x111111u);
    EXPECT_EQ(oddFore, 0x222222u);
    EXPECT_EQ(evenBack, 0x333333u);
    EXPECT_EQ(evenFore, 0x444444u);
    grid.SetCol(1);
    grid.SetRow(1);
    EXPECT_EQ(grid.BackColor(), 0x111111u);
    grid.SetRow(2);
    EXPECT_EQ(grid.ForeColor(), 0x444444u);
}

// The block's texts in one string: TAB between columns, a row end between rows, cut to the block. A row
// text that ends in a TAB leaves the cell after the block untouched.
TEST(GridControlTest, ClipWritesAndReadsTheBlock)
{
    GridControl grid;
    grid.SetMaxCols(4);
    grid.SetMaxRows(3);
    grid.SetText(4, 2, QStringLiteral("keep"));
    grid.SetBlockMode(true);
    grid.SetCol(1);
    grid.SetCol2(3);
    grid.SetRow(2);
    grid.SetRow2(3);
    grid.SetClip(QStringLiteral("a\tb\tc\t\r\nd\te"));
    EXPECT_EQ(Texts(grid), (QStringList{"....", "abckeep", "de.."}));
    EXPECT_EQ(grid.Clip(), QStringLiteral("a\tb\tc\r\nd\te\t"));
}

// Combo cells: writing the text selects that item, an unknown text selects none; the index is 0-based.
// Integer cells read their number, anything else reads 0.
TEST(GridControlTest, ComboAndIntegerCells)
{
    GridControl grid;
    grid.SetMaxCols(5);
    grid.SetMaxRows(2);
    grid.SetCol(5);
    grid.SetRow(1);
    grid.SetCellType(GridControl::CellType::ComboBox);
    for (const char* item : {"FaS", "FaK", "FoK"}) {
        grid.TypeComboBoxAddItem(QString::fromLatin1(item));
    }
    grid.SetText(QStringLiteral("FaK"));
    EXPECT_EQ(grid.TypeComboBoxCurSel(), 1);
    EXPECT_EQ(grid.TypeComboBoxList(), (QStringList{"FaS", "FaK", "FoK"}));
    grid.SetText(QStringLiteral("IOC"));
    EXPECT_EQ(grid.TypeComboBoxCurSel(), -1);
    EXPECT_EQ(grid.Text(), QString());
    grid.SetTypeComboBoxCurSel(2);
    EXPECT_EQ(grid.Text(), QStringLiteral("FoK"));
    grid.SetTypeComboBoxCurSel(3);
    EXPECT_EQ(grid.TypeComboBoxCurSel(), -1);
    grid.TypeComboBoxClear();
    EXPECT_TRUE(grid.TypeComboBoxList().isEmpty());

    grid.SetRow(2);
    grid.SetCellType(GridControl::CellType::Integer);
    grid.SetTypeIntegerMin(1);
    grid.SetTypeIntegerMax(1000);
    grid.SetText(QStringLiteral("25"));
    EXPECT_EQ(grid.GetInteger(5, 2), 25);
    EXPECT_EQ(grid.TypeIntegerMin(), 1);
    EXPECT_EQ(grid.TypeIntegerMax(), 1000);
    grid.SetText(5, 2, QStringLiteral("abc"));
    EXPECT_EQ(grid.GetInteger(5, 2), 0);
    EXPECT_EQ(grid.GetInteger(9, 9), 0);
}

// Styles given to every cell, a whole column or a whole row also reach the rows and columns added later;
// texts do not.
TEST(GridControlTest, NewRowsAndColumnsTakeTheStylesOfTheirLine)
{
    GridControl grid;
    grid.SetMaxCols(2);
    grid.SetMaxRows(1);
    grid.SetCol(-1);
    grid.SetRow(-1);
    grid.SetFontSize(12);
    grid.SetLock(true);
    grid.SetText(QStringLiteral("t"));
    grid.SetBlockMode(true);
    grid.SetCol(2);
    grid.SetCol2(2);
    grid.SetCellType(GridControl::CellType::Button);
    grid.SetTypeButtonText(QStringLiteral("追加"));
    grid.SetBlockMode(false);

    grid.SetMaxRows(3);
    grid.SetMaxCols(3);
    grid.SetCol(2);
    grid.SetRow(3);
    EXPECT_EQ(grid.CellTypeOf(), GridControl::CellType::Button);
    EXPECT_EQ(grid.TypeButtonText(), QStringLiteral("追加"));
    EXPECT_EQ(grid.FontSize(), 12);
    EXPECT_TRUE(grid.Lock());
    EXPECT_EQ(grid.Text(), QString());
    grid.SetCol(3);
    EXPECT_EQ(grid.CellTypeOf(), GridControl::CellType::StaticText);
    EXPECT_EQ(grid.FontSize(), 12);
}

// Deleting a column moves the columns to its right left, texts, styles and widths with them; the column
// count stays and the freed column at the right is new.
TEST(GridControlTest, DeleteColsMovesTheRightColumnsLeft)
{
    GridControl grid;
    grid.SetMaxCols(4);
    grid.SetMaxRows(1);
    for (int32_t col = 1; col <= 4; ++col) {
        grid.SetText(col, 1, QString::number(col));
        grid.SetColWidth(col, 10 + col);
    }
    grid.SetCol(3);
    grid.SetRow(1);
    grid.SetBackColor(0x00FF00u);
    grid.DeleteCols(2, 1);
    EXPECT_EQ(Texts(grid), QStringList{"134."});
    EXPECT_EQ(grid.MaxCols(), 4);
    EXPECT_EQ(grid.ColWidth(2), 13);
    EXPECT_EQ(grid.ColWidth(3), 14);
    EXPECT_EQ(grid.ColWidth(4), 8);
    grid.SetCol(2);
    EXPECT_EQ(grid.BackColor(), 0x00FF00u);
    grid.SetCol(3);
    EXPECT_EQ(grid.BackColor(), 0xFFFFFFu);
}

// Borders are kept as the left and top edge of each cell: a right edge is its neighbour's left edge, so a
// later border wins on a shared edge whichever side wrote it; 16 draws the block's outline only.
TEST(GridControlTest, LaterBordersOverrideSharedEdges)
{
    GridControl grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(3);
    const auto left = [&](int32_t col, int32_t row) { return grid.Model()->Cell(col, row).left; };
    const auto top = [&](int32_t col, int32_t row) { return grid.Model()->Cell(col, row).top; };

    grid.SetCellBorder(2, 1, 2, 3, GridControl::BorderLeft | GridControl::BorderRight, 0xC0C0C0u, 3);
    EXPECT_EQ(left(2, 1).style, 3);
    EXPECT_EQ(left(3, 3).style, 3);
    grid.SetCellBorder(1, 2, 1, 2, GridControl::BorderRight, GridControl::DefaultBorderColor, 1);
    EXPECT_EQ(left(2, 2).style, 1);
    EXPECT_EQ(left(2, 2).color, GridControl::DefaultBorderColor);
    EXPECT_EQ(left(2, 1).style, 3);

    // The right edge of the last column and the bottom of the last row are kept past them.
    grid.SetCellBorder(3, 3, 3, 3, GridControl::BorderRight | GridControl::BorderBottom, 255u, 1);
    EXPECT_EQ(left(4, 3).color, 255u);
    EXPECT_EQ(top(3, 4).color, 255u);

    GridControl outlined;
    outlined.SetMaxCols(3);
    outlined.SetMaxRows(3);
    outlined.SetCellBorder(1, 1, 2, 2, GridControl::BorderOutline, 0u, 1);
    const auto edge = [&](int32_t col, int32_t row, bool isTop) {
        const auto& cell = outlined.Model()->Cell(col, row);
        return (isTop ? cell.top : cell.left).style;
    };
    EXPECT_EQ(edge(1, 1, false), 1);
    EXPECT_EQ(edge(3, 2, false), 1);
    EXPECT_EQ(edge(2, 1, true), 1);
    EXPECT_EQ(edge(2, 3, true), 1);
    EXPECT_EQ(edge(2, 1, false), 0) << "no edge inside the outline";
    EXPECT_EQ(edge(1, 2, true), 0) << "no edge inside the outline";
}

TEST(GridControlTest, SpansAreJoinedOnceAndRemoved)
{
    GridControl grid;
    grid.SetMaxCols(5);
    grid.SetMaxRows(28);
    grid.AddCellSpan(2, 26, 3, 3);
    EXPECT_EQ(grid.View()->columnSpan(25, 1), 3);
    EXPECT_EQ(grid.View()->rowSpan(25, 1), 3);
    grid.AddCellSpan(2, 26, 3, 3);
    EXPECT_EQ(grid.View()->rowSpan(25, 1), 3);
    grid.AddCellSpan(0, 1, 2, 2);
    EXPECT_EQ(grid.View()->columnSpan(0, 0), 1) << "a join on the header does nothing";
    grid.RemoveCellSpan(2, 26);
    EXPECT_EQ(grid.View()->columnSpan(25, 1), 1);
}

// A selection that starts in the header row reads back as whole columns; one that starts in the header
// column as whole rows. A plain block reads its corners.
TEST(GridControlTest, SelectionReadsWholeColumnsAsMinusOne)
{
    struct Case {
        int32_t col, row, col2, row2;
        int32_t selCol, selRow, selCol2, selRow2;
    };
    const Case cases[] = {
        {3, 0, 3, 18, 3, -1, 3, -1},
        {3, -1, 4, -1, 3, -1, 4, -1},
        {0, 2, 0, 4, -1, 2, -1, 4},
        {4, 5, 2, 3, 2, 3, 4, 5},
    };
    GridControl grid;
    grid.SetMaxCols(5);
    grid.SetMaxRows(19);
    for (const Case& c : cases) {
        grid.SetSelection(c.col, c.row, c.col2, c.row2);
        EXPECT_EQ(grid.SelBlockCol(), c.selCol);
        EXPECT_EQ(grid.SelBlockRow(), c.selRow);
        EXPECT_EQ(grid.SelBlockCol2(), c.selCol2);
        EXPECT_EQ(grid.SelBlockRow2(), c.selRow2);
    }
    grid.SetSelection(3, 0, 3, 18);
    EXPECT_TRUE(grid.View()->selectionModel()->isColumnSelected(2, {}));
    grid.ClearSelection();
    EXPECT_EQ(grid.SelBlockCol(), 0);
    EXPECT_FALSE(grid.View()->selectionModel()->hasSelection());
}

// Hidden rows and columns take no room: the hit test skips them and AutoSize leaves them out.
TEST(GridControlTest, HiddenRowsAndColumnsTakeNoRoom)
{
    auto grid = ShownGrid(4, 4);
    grid->SetColHidden(2, true);
    grid->SetRowHidden(1, true);
    EXPECT_TRUE(grid->ColHidden(2));
    EXPECT_TRUE(grid->RowHidden(1));
    EXPECT_FALSE(grid->ColHidden(3));
    int32_t col = 0, row = 0;
    const QPoint origin = grid->View()->viewport()->mapTo(grid.get(), QPoint(1, 1));
    ASSERT_TRUE(grid->GetCellFromScreenCoord(&col, &row, larkspan::Twips::FromPixels(origin.x()),
                                             larkspan::Twips::FromPixels(origin.y())));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);

    grid->SetDisplayColHeaders(false);
    grid->SetDisplayRowHeaders(false);
    grid->SetColWidth(-1, 10);
    grid->SetAutoSize(false);
    grid->SetAutoSize(true);
    const int frame = 2 * grid->View()->frameWidth();
    EXPECT_EQ(grid->width(), frame + 3 * grid->View()->columnWidth(0));
    EXPECT_EQ(grid->height(), frame + 3 * grid->View()->rowHeight(1));
    grid->SetColHidden(-1, false);
    EXPECT_FALSE(grid->ColHidden(2));
}

// AutoSize fits the control exactly to its cells, so nothing scrolls; VisibleRows and VisibleCols limit
// the fit to that many rows and columns.
TEST(GridControlTest, AutoSizeFitsExactly)
{
    auto grid = ShownGrid(5, 28);
    grid->SetDisplayColHeaders(false);
    grid->SetDisplayRowHeaders(false);
    grid->SetAutoSize(false);
    grid->SetAutoSize(true);
    QApplication::processEvents();
    QTableView* view = grid->View();
    EXPECT_EQ(view->viewport()->width(), 5 * view->columnWidth(0));
    EXPECT_EQ(view->viewport()->height(), 28 * view->rowHeight(0));
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    grid->SetVisibleRows(5);
    grid->SetVisibleCols(2);
    grid->SetAutoSize(false);
    grid->SetAutoSize(true);
    QApplication::processEvents();
    EXPECT_EQ(grid->width(), 2 * view->frameWidth() + 2 * view->columnWidth(0));
    EXPECT_EQ(grid->height(), 2 * view->frameWidth() + 5 * view->rowHeight(0));
}

// Placement and size of the control are twips, 15 to a pixel.
TEST(GridControlTest, PlacementIsInTwips)
{
    QWidget window;
    auto* grid = new GridControl(&window);
    grid->SetLeft(150);
    grid->SetTop(300);
    grid->SetWidth(6600);
    grid->SetHeight(2895);
    EXPECT_EQ(grid->pos(), QPoint(10, 20));
    EXPECT_EQ(grid->size(), QSize(440, 193));
    EXPECT_EQ(grid->Left(), 150);
    EXPECT_EQ(grid->Width(), 6600);
    EXPECT_EQ(grid->Height(), 2895);
    grid->SetVisible(false);
    EXPECT_FALSE(grid->Visible());
}

// Widths are character units: what MaxTextColWidth reports, given back to ColWidth, shows the widest text
// whole; a larger font needs more units and a taller row; a column past the last measures 0.
TEST(GridControlTest, MeasuredWidthsFitTheText)
{
    GridControl grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(2);
    grid.SetText(2, 1, QStringLiteral("   12,345"));
    grid.SetText(2, 2, QStringLiteral("1"));
    const double small = grid.MaxTextColWidth(2);
    EXPECT_GT(small, 9.0);
    grid.SetCol(-1);
    grid.SetRow(-1);
    grid.SetFontSize(18);
    EXPECT_GT(grid.MaxTextColWidth(2), 1.8 * small);
    EXPECT_GT(grid.MaxTextRowHeight(1), 18.0);
    EXPECT_GE(grid.RowHeight(1), grid.MaxTextRowHeight(1)) << "rows follow their fonts";
    EXPECT_EQ(grid.MaxTextColWidth(3), 0.0);
    EXPECT_EQ(grid.MaxTextColWidth(9), 0.0);

    grid.SetColWidth(2, grid.MaxTextColWidth(2));
    const QFontMetrics metrics(grid.Model()->Fonts().Font(grid.Model()->Cell(2, 1).font));
    EXPECT_GE(grid.View()->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("   12,345")));
    grid.SetRowHeight(2, 30);
    EXPECT_EQ(grid.RowHeight(2), 30);
    EXPECT_EQ(grid.View()->rowHeight(1), 40);
}

namespace {

// The rows of a painted cell that hold any dark pixel: the height the text covers.
int InkRows(const QImage& picture, const QRect& cell)
{
    int first = -1;
    int last = -1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The middle of the dark pixels of a painted area, across; -1 when it has none.
int InkMiddle(const QImage& picture, const QRect& area)
{
    int first = -1;
    int last = -1;
    for (int x = area.left() + 1; x < area.right(); ++x) {
        for (int y = area.top() + 1; y < area.bottom(); ++y) {
            if (qGray(picture.pixel(x, y)) < 128) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

} // namespace

// A cell's text breaks into lines at CR, LF and CR LF, and an empty last line takes no room; the grid keeps
// the text as written.
TEST(GridControlTest, LineBreaksInACellDrawMoreLines)
{
    auto grid = ShownGrid(6, 1);
    grid->SetRowHeight(1, 60);
    grid->SetColWidth(6, 20);
    const QStringList texts{QStringLiteral("27/02"), QStringLiteral("27/02\r停止"), QStringLiteral("27/02\n停止"),
                            QStringLiteral("27/02\r\n停止"), QStringLiteral("27/02\r")};
    for (int32_t col = 1; col <= 5; ++col)
        grid->SetText(col, 1, texts[col - 1]);
    EXPECT_EQ(grid->GetText(2, 1), texts[1]);
    EXPECT_EQ(grid->GetText(5, 1), texts[4]);
    const QImage picture = grid->View()->viewport()->grab().toImage();
    const auto cell = [&](int32_t col) { return grid->View()->visualRect(grid->Model()->index(0, col - 1)); };
    const int one = InkRows(picture, cell(1));
    ASSERT_GT(one, 0);
    for (int32_t col = 2; col <= 4; ++col)
        EXPECT_GT(InkRows(picture, cell(col)), one * 3 / 2) << col;
    EXPECT_EQ(picture.copy(cell(5)), picture.copy(cell(1))) << "the month alone, where it stands without a break";

    // Each line of a centred cell is centred on its own.
    grid->SetCol(6);
    grid->SetRow(1);
    grid->SetTypeHAlign(GridControl::HAlign::Center);
    grid->SetText(QStringLiteral("1\r2222222222"));
    const QImage centred = grid->View()->viewport()->grab().toImage();
    const QRect both = cell(6);
    const QRect top(both.left(), both.top(), both.width(), both.height() / 2);
    const QRect bottom(both.left(), both.top() + both.height() / 2, both.width(), both.height() / 2);
    EXPECT_NEAR(InkMiddle(centred, top), both.center().x(), 3);
    EXPECT_NEAR(InkMiddle(centred, bottom), both.center().x(), 3);
}
