/*
 * Wraps a QTableView over a GridModel and a GridDelegate as a grid addressed by 1-based columns
 * and rows, where All (-1) stands for every column or row. Most cell properties act on the block
 * that Col, Row, Col2, Row2 and BlockMode describe. Target turns these into a clipped range,
 * getters read its top-left cell, and setters pass a change lambda through Write to the model.
 * Write also gives style changes on whole columns or rows to the model's templates. Column widths
 * are kept in units of the width of a '0' in font 0 and row heights in points; ApplySizes turns
 * both into header section sizes and waits while redraw is off. Event filters on the view and its
 * viewport turn mouse and key input into signals with twips coordinates, and run a drag on a
 * column's right edge that resizes the column.
 */
#include "larkspan/grid/GridControl.h"

#include "larkspan/foundation/ShortCutKey.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridDelegate.h"
#include "larkspan/grid/GridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace larkspan {

namespace {

// Width in units of unitPixels_, the advance of a '0' in font 0: with a 7-pixel digit a default
// column is 56 pixels wide.
constexpr double DefaultColWidth = 8.0;
// Marks a row with no height of its own. RowPixels treats any stored value of 0 or more as a given
// height, so only a negative value lets the row follow its fonts.
constexpr double AutoRowHeight = -1.0;
// Pixels left blank on each side of a cell's text; MaxTextColWidth counts it twice.
constexpr int TextMargin = 2;
// How many pixels on either side of a column's right edge the pointer may be and still grab that
// edge for resizing.
constexpr int EdgeGrip = 2;

// Converts at 96 pixels and 72 points to the inch, rounding to the nearest pixel: 9 points gives
// 12 pixels.
int PointsToPixels(double points)
{
    return int(std::nearbyint(points * 96.0 / 72.0));
}

// The inverse of PointsToPixels, without rounding: 17 pixels gives 12.75 points.
double PixelsToPoints(int pixels)
{
    return pixels * 72.0 / 96.0;
}

// Maps the single button of a press or release to the control's code; any other button gives 0.
int16_t ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return GridControl::LeftButton;
    case Qt::RightButton:
        return GridControl::RightButton;
    case Qt::MiddleButton:
        return GridControl::MiddleButton;
    default:
        return 0;
    }
}

// ORs the codes of every held button, so left and right held together give LeftButton |
// RightButton.
int16_t ButtonsOf(Qt::MouseButtons buttons)
{
    return int16_t((buttons & Qt::LeftButton ? GridControl::LeftButton : 0) |
                   (buttons & Qt::RightButton ? GridControl::RightButton : 0) |
                   (buttons & Qt::MiddleButton ? GridControl::MiddleButton : 0));
}

// Builds the modifier mask from Shift, Ctrl and Alt only; other modifiers are dropped.
int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return int16_t((modifiers & Qt::ShiftModifier ? GridControl::ShiftMask : 0) |
                   (modifiers & Qt::ControlModifier ? GridControl::CtrlMask : 0) |
                   (modifiers & Qt::AltModifier ? GridControl::AltMask : 0));
}

// A combo cell shows the item its text names; an integer or text cell keeps the text.
bool AssignText(GridCell& cell, const QString& text)
{
    // A text that names no item clears both the selection and the text, so a combo cell never
    // shows text outside its list.
    if (cell.type == int16_t(GridControl::CellType::ComboBox)) {
        const int32_t sel = int32_t(cell.comboItems.indexOf(text));
        const QString shown = sel >= 0 ? text : QString();
        // The change counts if either the selection or the shown text moved, e.g. when a cell's
        // items are reordered so the same text now sits at another index.
        const bool changed = cell.comboSel != sel || cell.text != shown;
        cell.comboSel = sel;
        cell.text = shown;
        return changed;
    }
    // An equal text is reported as no change.
    if (cell.text == text) {
        return false;
    }
    cell.text = text;
    return true;
}

} // namespace

GridControl::GridControl(QWidget* parent)
    : QWidget(parent), model_(new GridModel(this)), view_(new QTableView(this)),
      delegate_(new GridDelegate(model_, view_))
{
    // The delegate was built with the model and view above, so it must be created after both of
    // them.
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    // Grid lines come from the delegate's SetGridLines settings, not from the view.
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideNone);
    // Only one rectangular block can be selected; OnUserSelection reads just the first range.
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Editing starts when the current cell moves, on a click on a selected cell, on a double click
    // and on any key press.
    view_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        // Section sizes change only through ApplySizes; a minimum of 0 lets a column of width 0 or
        // a row of height 0 collapse completely.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
    }
    // Without tracking no MouseMove arrives while no button is held, so neither the split cursor
    // nor the MouseMove signal would follow the pointer.
    view_->viewport()->setMouseTracking(true);
    // The viewport gets the mouse events and the view itself the key presses, both routed through
    // eventFilter.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    // At least 1, so that the divisions by unitPixels_ in MaxTextColWidth, TwipsToColWidth and the
    // edge drag never divide by zero.
    unitPixels_ = std::max(1, model_->Fonts().Metrics(0).horizontalAdvance(QLatin1Char('0')));
    // Rows and columns added under redraw off show at their default size before their sizes are applied.
    view_->horizontalHeader()->setDefaultSectionSize(ColPixels(0));
    view_->verticalHeader()->setDefaultSectionSize(RowPixels(0));

    // Rows with no height of their own follow their fonts, so a font change has to reapply the
    // sizes.
    connect(model_, &GridModel::FontsChanged, this, &GridControl::ApplySizes);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridControl::OnUserSelection);
    connect(delegate_, &GridDelegate::EditChanged, this, &GridControl::EditChange);
    connect(delegate_, &GridDelegate::ComboDroppedDown, this, &GridControl::ComboDropDown);
    // The signal carries the changed flag as 1 or 0 rather than as a bool.
    connect(delegate_, &GridDelegate::ComboClosedUp, this,
            [this](int32_t col, int32_t row, bool changed) { emit ComboCloseUp(col, row, changed ? 1 : 0); });
}

GridControl::~GridControl() = default;

// --- Active cell and block ------------------------------------------------------------------------------

int32_t GridControl::Col() const { return col_; }
// These setters only store the values; Target reads all of them on every property access, so the
// order in which Col, Col2 and BlockMode are set does not matter.
void GridControl::SetCol(int32_t col) { col_ = col; }
int32_t GridControl::Row() const { return row_; }
void GridControl::SetRow(int32_t row) { row_ = row; }
int32_t GridControl::Col2() const { return col2_; }
void GridControl::SetCol2(int32_t col) { col2_ = col; }
int32_t GridControl::Row2() const { return row2_; }
void GridControl::SetRow2(int32_t row) { row2_ = row; }
bool GridControl::BlockMode() const { return blockMode_; }
void GridControl::SetBlockMode(bool on) { blockMode_ = on; }

GridControl::Block GridControl::Target() const
{
    // -1 in Col or Row takes every column or row; -1 only in Col2 or Row2 runs the block to the last one.
    const int32_t c1 = col_, r1 = row_;
    // Outside block mode the block is just Col, Row. For example, in block mode with Row 2, Row2
    // All and 10 rows, the rows run from 2 to 10.
    const int32_t c2 = !blockMode_ ? col_ : col2_ == All ? model_->Cols() : col2_;
    const int32_t r2 = !blockMode_ ? row_ : row2_ == All ? model_->Rows() : row2_;
    Block block;
    block.allCols = c1 == All;
    block.allRows = r1 == All;
    // The ends are sorted and clipped to the grid: Col 3, Col2 1 with 5 columns gives columns 1 to
    // 3. Col 0 outside block mode gives col1 1 and col2 0, an inverted range.
    block.col1 = block.allCols ? 1 : std::max(std::min(c1, c2), 1);
    block.col2 = block.allCols ? model_->Cols() : std::min(std::max(c1, c2), model_->Cols());
    block.row1 = block.allRows ? 1 : std::max(std::min(r1, r2), 1);
    block.row2 = block.allRows ? model_->Rows() : std::min(std::max(r1, r2), model_->Rows());
    return block;
}

// Gives the top-left cell of the block, or null when the block is empty; every getter reads only
// this one cell.
const GridCell* GridControl::TargetCell() const
{
    const Block block = Target();
    return block.Empty() ? nullptr : &model_->Cell(block.col1, block.row1);
}

// Applies the change to every cell of the block. Style writes (style true) on whole columns or
// rows also go to the model's templates: one call for All, All, or one per column or row. Text and
// combo selection pass false and never reach the templates.
template <typename Change>
void GridControl::Write(Change&& change, bool style)
{
    const Block block = Target();
    if (block.Empty()) {
        return;
    }
    // The change lambda returns whether the cell changed; the model receives that result for each
    // cell.
    model_->Update(block.col1, block.row1, block.col2, block.row2, change);
    if (!style || !(block.allCols || block.allRows)) {
        return;
    }
    if (block.allCols && block.allRows) {
        model_->UpdateTemplates(All, All, change);
    } else if (block.allRows) {
        for (int32_t col = block.col1; col <= block.col2; ++col) {
            model_->UpdateTemplates(col, All, change);
        }
    } else {
        for (int32_t row = block.row1; row <= block.row2; ++row) {
            model_->UpdateTemplates(All, row, change);
        }
    }
}

// A setter for one field of each cell in the block; a cell that already holds the value reports no
// change.
template <typename Value>
void GridControl::WriteField(Value GridCell::*field, Value value)
{
    Write(
        [&](GridCell& cell) {
            if (cell.*field == value) {
                return false;
            }
            cell.*field = value;
            return true;
        },
        true);
}

// A font is an index into the model's font pool, so an edit builds the new style from the cell's
// old one and looks up its index.
template <typename Edit>
void GridControl::WriteFont(Edit&& edit)
{
    // Cells share few fonts: each old font maps to its new one once per write.
    std::vector<std::pair<uint16_t, uint16_t>> mapped;
    GridFontPool& fonts = model_->Fonts();
    Write(
        [&](GridCell& cell) {
            // For example, 100 cells that use only fonts 0 and 3 cost two Style and Index lookups;
            // every other cell reuses a pair already mapped.
            auto found =
                std::find_if(mapped.begin(), mapped.end(), [&](auto& pair) { return pair.first == cell.font; });
            if (found == mapped.end()) {
                GridFontStyle style = fonts.Style(cell.font);
                edit(style);
                found = mapped.insert(mapped.end(), {cell.font, fonts.Index(style)});
            }
            const bool changed = cell.font != found->second;
            cell.font = found->second;
            return changed;
        },
        true);
}

// The text of the block's top-left cell, or an empty string when the block is empty.
QString GridControl::Text() const
{
    const GridCell* cell = TargetCell();
    return cell ? cell->text : QString();
}

// Writes the same text to every cell of the block, but not to the templates; combo cells go
// through AssignText's item lookup.
void GridControl::SetText(const QString& text)
{
    Write([&](GridCell& cell) { return AssignText(cell, text); }, false);
}

// Fields are joined with tabs and rows with CRLF, so a 2 by 2 block gives "a\tb\r\nc\td".
QString GridControl::Clip() const
{
    const Block block = Target();
    QStringList rows;
    for (int32_t row = block.row1; row <= block.row2; ++row) {
        QStringList fields;
        for (int32_t col = block.col1; col <= block.col2; ++col) {
            fields << model_->Cell(col, row).text;
        }
        rows << fields.join(u'\t');
    }
    return rows.join(QStringLiteral("\r\n"));
}

// Pastes tab- and line-separated text from the block's top-left cell. Lines and fields beyond the
// block are dropped, and cells beyond a short line or a short text are left alone.
void GridControl::SetClip(const QString& text)
{
    const Block block = Target();
    if (block.Empty()) {
        return;
    }
    static const QRegularExpression rowEnd(QStringLiteral("\r\n|\r|\n"));
    // Any of CRLF, CR or LF ends a row, so a trailing line end adds one empty row, which writes an
    // empty text into that row's first cell.
    const QStringList rows = text.split(rowEnd);
    const int32_t lastRow = std::min(block.row2, block.row1 + int32_t(rows.size()) - 1);
    for (int32_t row = block.row1; row <= lastRow; ++row) {
        const QStringList fields = rows[row - block.row1].split(u'\t');
        const int32_t lastCol = std::min(block.col2, block.col1 + int32_t(fields.size()) - 1);
        // A counter captured by reference; each call of the lambda takes the next field of the
        // line.
        qsizetype field = 0;
        model_->Update(block.col1, row, lastCol, row,
                       [&](GridCell& cell) { return AssignText(cell, fields[field++]); });
    }
}

// A cell without a colour of its own shows its row's parity colour. An empty block still answers
// with a row at least 1.
uint32_t GridControl::BackColor() const
{
    const GridCell* cell = TargetCell();
    return !cell || cell->back == GridCell::NoColor ? model_->RowBack(std::max(Target().row1, 1)) : cell->back;
}

// Like the other WriteField setters this is a style write: it also reaches the templates when the
// block covers whole columns or rows.
void GridControl::SetBackColor(uint32_t color) { WriteField(&GridCell::back, color); }

uint32_t GridControl::ForeColor() const
{
    const GridCell* cell = TargetCell();
    return !cell || cell->fore == GridCell::NoColor ? model_->RowFore(std::max(Target().row1, 1)) : cell->fore;
}

void GridControl::SetForeColor(uint32_t color) { WriteField(&GridCell::fore, color); }

// Without a target cell the font getters describe font 0.
QString GridControl::FontName() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).face;
}

void GridControl::SetFontName(const QString& face)
{
    // Only the face changes; each cell keeps its own size, weight and other font attributes.
    WriteFont([&](GridFontStyle& style) { style.face = face; });
}

double GridControl::FontSize() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).size;
}

void GridControl::SetFontSize(double points)
{
    WriteFont([&](GridFontStyle& style) { style.size = points; });
}

bool GridControl::FontBold() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).bold;
}

void GridControl::SetFontBold(bool on)
{
    WriteFont([&](GridFontStyle& style) { style.bold = on; });
}

bool GridControl::FontItalic() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).italic;
}

void GridControl::SetFontItalic(bool on)
{
    WriteFont([&](GridFontStyle& style) { style.italic = on; });
}

bool GridControl::FontStrikethru() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).strikethru;
}

void GridControl::SetFontStrikethru(bool on)
{
    WriteFont([&](GridFontStyle& style) { style.strikethru = on; });
}

bool GridControl::FontUnderline() const
{
    const GridCell* cell = TargetCell();
    return model_->Fonts().Style(cell ? cell->font : 0).underline;
}

void GridControl::SetFontUnderline(bool on)
{
    WriteFont([&](GridFontStyle& style) { style.underline = on; });
}

// Without a target cell this answers StaticText.
GridControl::CellType GridControl::CellTypeOf() const
{
    const GridCell* cell = TargetCell();
    return cell ? CellType(cell->type) : CellType::StaticText;
}

void GridControl::SetCellType(CellType type) { WriteField(&GridCell::type, int16_t(type)); }

GridControl::HAlign GridControl::TypeHAlign() const
{
    const GridCell* cell = TargetCell();
    return cell ? HAlign(cell->align) : HAlign::Left;
}

void GridControl::SetTypeHAlign(HAlign align) { WriteField(&GridCell::align, int16_t(align)); }

bool GridControl::Lock() const
{
    const GridCell* cell = TargetCell();
    return cell && cell->locked;
}

void GridControl::SetLock(bool locked) { WriteField(&GridCell::locked, locked); }

bool GridControl::Emphasis() const
{
    const GridCell* cell = TargetCell();
    return cell && cell->emphasis;
}

void GridControl::SetEmphasis(bool on) { WriteField(&GridCell::emphasis, on); }

QString GridControl::TypeButtonText() const
{
    const GridCell* cell = TargetCell();
    return cell ? cell->buttonText : QString();
}

void GridControl::SetTypeButtonText(const QString& caption) { WriteField(&GridCell::buttonText, caption); }

QStringList GridControl::TypeComboBoxList() const
{
    const GridCell* cell = TargetCell();
    return cell ? cell->comboItems : QStringList();
}

// Empties the list and the selection but leaves each cell's text as it was.
void GridControl::TypeComboBoxClear()
{
    Write(
        [](GridCell& cell) {
            const bool changed = !cell.comboItems.isEmpty() || cell.comboSel != -1;
            cell.comboItems.clear();
            cell.comboSel = -1;
            return changed;
        },
        true);
}

void GridControl::TypeComboBoxAddItem(const QString& item)
{
    Write(
        [&](GridCell& cell) {
            // Adding an item is reported as no change, since the shown text and the selection stay
            // the same.
            cell.comboItems.append(item);
            return false;
        },
        true);
}

int32_t GridControl::TypeComboBoxCurSel() const
{
    const GridCell* cell = TargetCell();
    return cell ? cell->comboSel : -1;
}

void GridControl::SetTypeComboBoxCurSel(int32_t index)
{
    Write(
        [&](GridCell& cell) {
            // An index outside the cell's list gives no selection and an empty text: with 3 items,
            // index 5 clears the cell.
            const int32_t sel = index >= 0 && index < cell.comboItems.size() ? index : -1;
            const QString text = sel >= 0 ? cell.comboItems[sel] : QString();
            const bool changed = cell.comboSel != sel || cell.text != text;
            cell.comboSel = sel;
            cell.text = text;
            return changed;
        },
        false);
}

int32_t GridControl::TypeIntegerMin() const
{
    const GridCell* cell = TargetCell();
    // Without a target cell this answers the default that a fresh GridCell holds.
    return cell ? cell->intMin : GridCell().intMin;
}

void GridControl::SetTypeIntegerMin(int32_t value) { WriteField(&GridCell::intMin, value); }

int32_t GridControl::TypeIntegerMax() const
{
    const GridCell* cell = TargetCell();
    return cell ? cell->intMax : GridCell().intMax;
}

void GridControl::SetTypeIntegerMax(int32_t value) { WriteField(&GridCell::intMax, value); }

// --- Size -----------------------------------------------------------------------------------------------

int32_t GridControl::MaxRows() const { return model_->Rows(); }

// The row heights follow the model's row count after SetRows, and new rows start with automatic
// height.
void GridControl::SetMaxRows(int32_t rows)
{
    model_->SetRows(rows);
    rowPoints_.resize(size_t(model_->Rows()), AutoRowHeight);
    ApplySizes();
}

int32_t GridControl::MaxCols() const { return model_->Cols(); }

// New columns start at DefaultColWidth; the stored widths follow the model's column count after
// SetCols.
void GridControl::SetMaxCols(int32_t cols)
{
    model_->SetCols(cols);
    colUnits_.resize(size_t(model_->Cols()), DefaultColWidth);
    ApplySizes();
}

double GridControl::ColWidth(int32_t col) const
{
    // A column outside the grid answers the default width.
    return col >= 1 && col <= model_->Cols() ? colUnits_[size_t(col - 1)] : DefaultColWidth;
}

// A negative width becomes 0. All sets every column; an unchanged or out-of-range single column
// returns without reapplying the sizes.
void GridControl::SetColWidth(int32_t col, double units)
{
    units = std::max(units, 0.0);
    if (col == All) {
        std::fill(colUnits_.begin(), colUnits_.end(), units);
    } else if (col >= 1 && col <= model_->Cols() && colUnits_[size_t(col - 1)] != units) {
        colUnits_[size_t(col - 1)] = units;
    } else {
        return;
    }
    ApplySizes();
}

// The width in units that the widest text in the column needs, margins included; button cells are
// measured by their caption, and empty cells are skipped.
double GridControl::MaxTextColWidth(int32_t col) const
{
    if (col < 1 || col > model_->Cols()) {
        return 0.0;
    }
    int widest = 0;
    for (int32_t row = 1; row <= model_->Rows(); ++row) {
        const GridCell& cell = model_->Cell(col, row);
        const QString& text = cell.type == int16_t(CellType::Button) ? cell.buttonText : cell.text;
        if (!text.isEmpty()) {
            widest = std::max(widest, model_->Fonts().Metrics(cell.font).horizontalAdvance(text) + 2 * TextMargin);
        }
    }
    return widest / unitPixels_;
}

double GridControl::RowHeight(int32_t row) const
{
    // Rows outside the grid answer the automatic height of font 0.
    return row >= 1 && row <= model_->Rows() ? PixelsToPoints(RowPixels(row)) : PixelsToPoints(RowPixels(0));
}

// A negative height becomes 0, so this never returns a row to automatic height. All sets every
// row.
void GridControl::SetRowHeight(int32_t row, double points)
{
    points = std::max(points, 0.0);
    if (row == All) {
        std::fill(rowPoints_.begin(), rowPoints_.end(), points);
    } else if (row >= 1 && row <= model_->Rows()) {
        rowPoints_[size_t(row - 1)] = points;
    } else {
        return;
    }
    ApplySizes();
}

// The tallest font used in the row plus 2 pixels, in points. Unlike RowPixels this does not start
// from font 0, so a grid with no columns gives 2 pixels, which is 1.5 points.
double GridControl::MaxTextRowHeight(int32_t row) const
{
    if (row < 1 || row > model_->Rows()) {
        return 0.0;
    }
    int tallest = 0;
    for (int32_t col = 1; col <= model_->Cols(); ++col) {
        tallest = std::max(tallest, model_->Fonts().Metrics(model_->Cell(col, row).font).height());
    }
    return PixelsToPoints(tallest + 2);
}

// Removes count columns starting at col; count is cut to the columns that exist.
void GridControl::DeleteCols(int32_t col, int32_t count)
{
    const int32_t cols = model_->Cols();
    if (col < 1 || col > cols || count < 1) {
        return;
    }
    count = std::min(count, cols - col + 1);
    auto first = colUnits_.begin() + (col - 1);
    // The widths after the removed run move left and the freed tail gets the default: widths a b c
    // d e with columns 2 and 3 removed become a d e 8 8.
    std::rotate(first, first + count, colUnits_.end());
    std::fill(colUnits_.end() - count, colUnits_.end(), DefaultColWidth);
    for (int32_t c = col; c <= cols; ++c) {
        // Hidden flags move left the same way, and the columns freed at the end are shown again.
        view_->setColumnHidden(c - 1, c + count <= cols && view_->isColumnHidden(c + count - 1));
    }
    model_->DeleteCols(col, count);
    ApplySizes();
}

// Converts to the view's 0-based column; All is not handled here.
bool GridControl::ColHidden(int32_t col) const { return view_->isColumnHidden(col - 1); }

void GridControl::SetColHidden(int32_t col, bool hidden)
{
    // All covers every column; a column outside the grid is skipped because the loop is clipped to
    // 1 and Cols.
    const int32_t first = col == All ? 1 : col, last = col == All ? model_->Cols() : col;
    for (int32_t c = std::max(first, 1); c <= std::min(last, model_->Cols()); ++c) {
        view_->setColumnHidden(c - 1, hidden);
    }
}

bool GridControl::RowHidden(int32_t row) const { return view_->isRowHidden(row - 1); }

void GridControl::SetRowHidden(int32_t row, bool hidden)
{
    const int32_t first = row == All ? 1 : row, last = row == All ? model_->Rows() : row;
    for (int32_t r = std::max(first, 1); r <= std::min(last, model_->Rows()); ++r) {
        view_->setRowHidden(r - 1, hidden);
    }
}

int32_t GridControl::VisibleRows() const { return visibleRows_; }
// A negative count becomes 0, which FitToCells reads as no limit.
void GridControl::SetVisibleRows(int32_t rows) { visibleRows_ = std::max(rows, 0); }
int32_t GridControl::VisibleCols() const { return visibleCols_; }
void GridControl::SetVisibleCols(int32_t cols) { visibleCols_ = std::max(cols, 0); }
bool GridControl::AutoSize() const { return autoSize_; }

// The control fits its cells only when AutoSize goes from off to on; later changes to sizes do not
// refit it here.
void GridControl::SetAutoSize(bool on)
{
    const bool turnedOn = on && !autoSize_;
    autoSize_ = on;
    if (turnedOn) {
        FitToCells();
    }
}

double GridControl::TwipsToColWidth(int32_t twips) const
{
    // Twips become pixels through Twips::PerPixel, and pixels become width units through
    // unitPixels_.
    return double(twips) / Twips::PerPixel / unitPixels_;
}

// Column 0 or a column outside the grid gives the default width; the constructor uses this for the
// header's default section size.
int GridControl::ColPixels(int32_t col) const
{
    const double units = col >= 1 && col <= model_->Cols() ? colUnits_[size_t(col - 1)] : DefaultColWidth;
    return int(std::nearbyint(units * unitPixels_));
}

int GridControl::RowPixels(int32_t row) const
{
    // A row with a height of its own is converted from points.
    if (row >= 1 && row <= model_->Rows() && rowPoints_[size_t(row - 1)] >= 0) {
        return PointsToPixels(rowPoints_[size_t(row - 1)]);
    }
    // A row without a height of its own follows its tallest font.
    int tallest = model_->Fonts().Metrics(0).height();
    for (int32_t col = 1; row >= 1 && row <= model_->Rows() && col <= model_->Cols(); ++col) {
        tallest = std::max(tallest, model_->Fonts().Metrics(model_->Cell(col, row).font).height());
    }
    return tallest + 2;
}

void GridControl::ApplySizes()
{
    // While redraw is off the sizes are only marked as pending; SetReDraw applies them once redraw
    // is turned back on.
    if (!model_->Redraw()) {
        sizesPending_ = true;
        return;
    }
    sizesPending_ = false;
    // The view would repaint each resized section later from a timer of its own; with the headers quiet it
    // is told once, and the repaint joins the one of the cell changes.
    bool resized = false;
    QHeaderView* cols = view_->horizontalHeader();
    QHeaderView* rows = view_->verticalHeader();
    const QSignalBlocker quietCols(cols);
    const QSignalBlocker quietRows(rows);
    // Only sections whose size differs are resized, so reapplying unchanged sizes does nothing.
    for (int32_t col = 1; col <= model_->Cols(); ++col) {
        if (cols->sectionSize(col - 1) != ColPixels(col)) {
            cols->resizeSection(col - 1, ColPixels(col));
            resized = true;
        }
    }
    for (int32_t row = 1; row <= model_->Rows(); ++row) {
        if (rows->sectionSize(row - 1) != RowPixels(row)) {
            rows->resizeSection(row - 1, RowPixels(row));
            resized = true;
        }
    }
    if (resized) {
        // updateGeometries is a protected slot of the view, reached through the meta-object; it
        // lays out the headers and scroll range for the new sizes.
        QMetaObject::invokeMethod(view_, "updateGeometries", Qt::DirectConnection);
        view_->viewport()->update();
    }
}

// Resizes the control to its frame, its headers and the shown columns and rows. Hidden ones are
// skipped, and a nonzero VisibleCols or VisibleRows counts only that many shown ones.
void GridControl::FitToCells()
{
    int width = 2 * view_->frameWidth();
    int height = 2 * view_->frameWidth();
    int shown = 0;
    // For example, with VisibleCols 2, a 1-pixel frame and columns of 56 and 70 pixels, the width
    // is 128 plus the row header's width.
    for (int32_t col = 1; col <= model_->Cols() && (visibleCols_ == 0 || shown < visibleCols_); ++col) {
        if (!view_->isColumnHidden(col - 1)) {
            width += ColPixels(col);
            ++shown;
        }
    }
    shown = 0;
    for (int32_t row = 1; row <= model_->Rows() && (visibleRows_ == 0 || shown < visibleRows_); ++row) {
        if (!view_->isRowHidden(row - 1)) {
            height += RowPixels(row);
            ++shown;
        }
    }
    if (!view_->verticalHeader()->isHidden()) {
        width += view_->verticalHeader()->sizeHint().width();
    }
    if (!view_->horizontalHeader()->isHidden()) {
        height += view_->horizontalHeader()->sizeHint().height();
    }
    resize(width, height);
}

// Position and size are given in twips; the Twips helpers convert them to and from the widget's
// pixels.
int32_t GridControl::Left() const { return Twips::FromPixels(x()); }
void GridControl::SetLeft(int32_t twips) { move(Twips::ToPixels(twips), y()); }
int32_t GridControl::Top() const { return Twips::FromPixels(y()); }
void GridControl::SetTop(int32_t twips) { move(x(), Twips::ToPixels(twips)); }
int32_t GridControl::Width() const { return Twips::FromPixels(width()); }
void GridControl::SetWidth(int32_t twips) { resize(Twips::ToPixels(twips), height()); }
int32_t GridControl::Height() const { return Twips::FromPixels(height()); }
void GridControl::SetHeight(int32_t twips) { resize(width(), Twips::ToPixels(twips)); }
bool GridControl::Visible() const { return !isHidden(); }
void GridControl::SetVisible(bool visible) { setVisible(visible); }

// --- Look -----------------------------------------------------------------------------------------------

bool GridControl::DisplayColHeaders() const { return !view_->horizontalHeader()->isHidden(); }
void GridControl::SetDisplayColHeaders(bool on) { view_->horizontalHeader()->setVisible(on); }
bool GridControl::DisplayRowHeaders() const { return !view_->verticalHeader()->isHidden(); }
void GridControl::SetDisplayRowHeaders(bool on) { view_->verticalHeader()->setVisible(on); }
uint32_t GridControl::GridColor() const { return delegate_->GridColor(); }

void GridControl::SetGridColor(uint32_t color)
{
    // The grid line settings change for the whole grid at once, so every cell is marked changed to
    // be painted again.
    delegate_->SetGridLines(color, delegate_->GridShowHoriz(), delegate_->GridShowVert());
    model_->MarkChanged(1, 1, model_->Cols(), model_->Rows());
}

bool GridControl::GridShowHoriz() const { return delegate_->GridShowHoriz(); }

void GridControl::SetGridShowHoriz(bool on)
{
    delegate_->SetGridLines(delegate_->GridColor(), on, delegate_->GridShowVert());
    model_->MarkChanged(1, 1, model_->Cols(), model_->Rows());
}

bool GridControl::GridShowVert() const { return delegate_->GridShowVert(); }

void GridControl::SetGridShowVert(bool on)
{
    delegate_->SetGridLines(delegate_->GridColor(), delegate_->GridShowHoriz(), on);
    model_->MarkChanged(1, 1, model_->Cols(), model_->Rows());
}

int16_t GridControl::ScrollBars() const { return scrollBars_; }

void GridControl::SetScrollBars(int16_t bars)
{
    scrollBars_ = bars;
    // Bit 1 allows the horizontal scroll bar and bit 2 the vertical one; 3 allows both and 0
    // neither.
    view_->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool GridControl::UserResizeCols() const { return userResizeCols_; }
void GridControl::SetUserResizeCols(bool on) { userResizeCols_ = on; }
int16_t GridControl::MousePointer() const { return mousePointer_; }

// Setting the same value again does nothing. Any value other than the standard and arrow pointers
// leaves the cursor to the viewport, which ViewportEvent sets to the split cursor near column
// edges only for PointerDefault.
void GridControl::SetMousePointer(int16_t pointer)
{
    if (pointer == mousePointer_) {
        return;
    }
    mousePointer_ = pointer;
    if (pointer == PointerStandard) {
        view_->viewport()->setCursor(Qt::ArrowCursor);
    } else if (pointer == PointerArrow) {
        view_->viewport()->setCursor(Qt::UpArrowCursor);
    } else {
        view_->viewport()->unsetCursor();
    }
}

void GridControl::SetOddEvenRowColor(uint32_t oddBack, uint32_t oddFore, uint32_t evenBack, uint32_t evenFore)
{
    // The model keeps the parity colours that cells with NoColor show.
    model_->SetRowColors(oddBack, oddFore, evenBack, evenFore);
}

void GridControl::GetOddEvenRowColor(uint32_t* oddBack, uint32_t* oddFore, uint32_t* evenBack,
                                     uint32_t* evenFore) const
{
    model_->GetRowColors(oddBack, oddFore, evenBack, evenFore);
}

void GridControl::SetCellBorder(int32_t col, int32_t row, int32_t col2, int32_t row2, int16_t side, uint32_t color,
                                int16_t style)
{
    // The block is sorted and clipped like Target's; All in col or row covers every column or row,
    // whatever col2 or row2 is.
    const int32_t c1 = col == All ? 1 : std::max(std::min(col, col2), 1);
    const int32_t c2 = col == All ? model_->Cols() : std::min(std::max(col, col2), model_->Cols());
    const int32_t r1 = row == All ? 1 : std::max(std::min(row, row2), 1);
    const int32_t r2 = row == All ? model_->Rows() : std::min(std::max(row, row2), model_->Rows());
    if (c1 > c2 || r1 > r2) {
        return;
    }
    const GridEdge edge{color, style};
    // Sides are bits. Outline sets only the block's outer edges, while Left, Right, Top and Bottom
    // set that side on every cell of the block.
    const bool outline = side & BorderOutline;
    for (int32_t r = r1; r <= r2; ++r) {
        for (int32_t c = c1; c <= c2; ++c) {
            if (side & BorderLeft || (outline && c == c1)) model_->SetEdge(c, r, false, edge);
            // A cell keeps only its left and top edges, so a right edge is stored as the left edge
            // of column c + 1 and a bottom edge as the top edge of row r + 1; a later border wins
            // on a shared edge.
            if (side & BorderRight || (outline && c == c2)) model_->SetEdge(c + 1, r, false, edge);
            if (side & BorderTop || (outline && r == r1)) model_->SetEdge(c, r, true, edge);
            if (side & BorderBottom || (outline && r == r2)) model_->SetEdge(c, r + 1, true, edge);
        }
    }
}

// Spans live in the view and go in as rows, columns, row count, column count. Giving the span a
// cell already has does nothing.
void GridControl::AddCellSpan(int32_t col, int32_t row, int32_t numCols, int32_t numRows)
{
    if (!model_->Contains(col, row) || numCols < 1 || numRows < 1) {
        return;
    }
    if (view_->columnSpan(row - 1, col - 1) == numCols && view_->rowSpan(row - 1, col - 1) == numRows) {
        return;
    }
    view_->setSpan(row - 1, col - 1, numRows, numCols);
}

void GridControl::RemoveCellSpan(int32_t col, int32_t row)
{
    // Only a cell that spans more than one column or row is reset to a single cell.
    if (model_->Contains(col, row) &&
        (view_->columnSpan(row - 1, col - 1) > 1 || view_->rowSpan(row - 1, col - 1) > 1)) {
        view_->setSpan(row - 1, col - 1, 1, 1);
    }
}

// --- Redraw ---------------------------------------------------------------------------------------------

bool GridControl::ReDraw() const { return model_->Redraw(); }

void GridControl::SetReDraw(bool on)
{
    // Turning redraw on applies sizes that were held back while it was off.
    model_->SetRedraw(on);
    if (on && sizesPending_) {
        ApplySizes();
    }
}

// --- Cells without moving the active cell ---------------------------------------------------------------

QString GridControl::GetText(int32_t col, int32_t row) const
{
    // Reads by coordinates and leaves the active cell and block alone; a cell outside the grid
    // answers an empty text.
    return model_->Contains(col, row) ? model_->Cell(col, row).text : QString();
}

void GridControl::SetText(int32_t col, int32_t row, const QString& text)
{
    if (model_->Contains(col, row)) {
        model_->Update(col, row, col, row, [&](GridCell& cell) { return AssignText(cell, text); });
    }
}

int32_t GridControl::GetInteger(int32_t col, int32_t row) const
{
    // Leading and trailing space is dropped and a text that is not a whole number gives 0: " 42 "
    // gives 42, "4a" gives 0.
    return model_->Contains(col, row) ? model_->Cell(col, row).text.trimmed().toInt() : 0;
}

// Moves the view's current cell without touching the selection. Because the view edits on
// CurrentChanged, this can also open the cell's editor.
void GridControl::SetActiveCell(int32_t col, int32_t row)
{
    if (model_->Contains(col, row)) {
        view_->selectionModel()->setCurrentIndex(model_->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    }
}

int32_t GridControl::ActiveCol() const
{
    const QModelIndex current = view_->currentIndex();
    // Both of these answer 0 when the view has no current cell.
    return current.isValid() ? current.column() + 1 : 0;
}

int32_t GridControl::ActiveRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

QWidget* GridControl::hWnd() const { return view_->viewport(); }

// x and y are twips relative to the control's own top-left corner; they are turned into viewport
// pixels before the lookup.
bool GridControl::GetCellFromScreenCoord(int32_t* col, int32_t* row, int32_t x, int32_t y) const
{
    const QPoint inControl(Twips::ToPixels(x), Twips::ToPixels(y));
    return CellAt(view_->viewport()->mapFrom(this, inControl), col, row);
}

bool GridControl::CellAt(QPoint viewportPos, int32_t* col, int32_t* row) const
{
    // Off any cell both outputs are 0 and the result is false.
    const QModelIndex at = view_->indexAt(viewportPos);
    *col = at.isValid() ? at.column() + 1 : 0;
    *row = at.isValid() ? at.row() + 1 : 0;
    return at.isValid();
}

// --- Selection ------------------------------------------------------------------------------------------

void GridControl::SetSelection(int32_t col, int32_t row, int32_t col2, int32_t row2)
{
    // A row below 1 selects whole columns and a column below 1 selects whole rows. For example,
    // (2, 0, 3, 5) selects columns 2 and 3 over all rows, and SelBlockRow and SelBlockRow2 then
    // answer All.
    const bool wholeCols = std::min(row, row2) < 1;
    const bool wholeRows = std::min(col, col2) < 1;
    const int32_t c1 = wholeRows ? 1 : std::min(col, col2), c2 = wholeRows ? model_->Cols() : std::max(col, col2);
    const int32_t r1 = wholeCols ? 1 : std::min(row, row2), r2 = wholeCols ? model_->Rows() : std::max(row, row2);
    selCol_ = wholeRows ? All : c1;
    selCol2_ = wholeRows ? All : c2;
    selRow_ = wholeCols ? All : r1;
    selRow2_ = wholeCols ? All : r2;
    // selecting_ keeps OnUserSelection from overwriting the stored block with the clipped range
    // while the selection model reports this change.
    selecting_ = true;
    const QItemSelection block(model_->index(r1 - 1, c1 - 1), model_->index(std::min(r2, model_->Rows()) - 1,
                                                                             std::min(c2, model_->Cols()) - 1));
    view_->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
    // A single-cell selection is not drawn; only a block larger than one cell, or whole columns or
    // rows, is.
    delegate_->SetShowSelection(c1 != c2 || r1 != r2 || wholeCols || wholeRows);
    view_->viewport()->update();
}

void GridControl::ClearSelection()
{
    // Every SelBlock getter answers 0 after this.
    selCol_ = selRow_ = selCol2_ = selRow2_ = 0;
    selecting_ = true;
    view_->selectionModel()->clearSelection();
    selecting_ = false;
    delegate_->SetShowSelection(false);
    view_->viewport()->update();
}

// Stores the block the user selected in the view, in 1-based numbers. An empty selection zeroes
// the block; changes made by SetSelection or ClearSelection are skipped.
void GridControl::OnUserSelection()
{
    if (selecting_) {
        return;
    }
    const QItemSelection selection = view_->selectionModel()->selection();
    if (selection.isEmpty()) {
        selCol_ = selRow_ = selCol2_ = selRow2_ = 0;
        delegate_->SetShowSelection(false);
        return;
    }
    const QItemSelectionRange& range = selection.first();
    selCol_ = range.left() + 1;
    selCol2_ = range.right() + 1;
    selRow_ = range.top() + 1;
    selRow2_ = range.bottom() + 1;
    delegate_->SetShowSelection(selCol_ != selCol2_ || selRow_ != selRow2_);
}

int32_t GridControl::SelBlockCol() const { return selCol_; }
int32_t GridControl::SelBlockRow() const { return selRow_; }
int32_t GridControl::SelBlockCol2() const { return selCol2_; }
int32_t GridControl::SelBlockRow2() const { return selRow2_; }

QTableView* GridControl::View() const { return view_; }
GridModel* GridControl::Model() const { return model_; }

// --- Events ---------------------------------------------------------------------------------------------

bool GridControl::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events of the viewport and key presses of the view are handled here; a true result
    // consumes the event.
    if (watched == view_->viewport()) {
        return ViewportEvent(event);
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        return KeyEvent(event);
    }
    return QWidget::eventFilter(watched, event);
}

// The view fills the control exactly, whatever size the control is given: no layout minimum applies.
void GridControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
}

// Viewport pixels are mapped into the control first, so mouse signals use the same twips as
// GetCellFromScreenCoord.
QPoint GridControl::ToTwips(QPoint viewportPos) const
{
    const QPoint inControl = view_->viewport()->mapTo(this, viewportPos);
    return {Twips::FromPixels(inControl.x()), Twips::FromPixels(inControl.y())};
}

int32_t GridControl::EdgeColAt(QPoint viewportPos) const
{
    // The column whose right edge is under the pointer: the one under it or its left neighbour.
    const int under = view_->columnAt(viewportPos.x());
    // The left neighbour is checked too because just right of an edge the pointer is already over
    // the next column. With columns of 56 pixels, x 57 lies over column 2 but within 1 pixel of
    // column 1's edge, so the answer is 1.
    for (int col : {under, under - 1}) {
        if (col < 0) {
            continue;
        }
        const int right = view_->columnViewportPosition(col) + view_->columnWidth(col);
        if (std::abs(viewportPos.x() - right) <= EdgeGrip) {
            return col + 1;
        }
    }
    return 0;
}

bool GridControl::ViewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        // During an edge drag the width is the start width plus the pointer's travel, never below
        // 0. It is stored in units and applied at once, and the view does not see the move.
        if (dragCol_ != 0) {
            const int pixels = std::max(0, dragStartWidth_ + pos.x() - dragStartX_);
            colUnits_[size_t(dragCol_ - 1)] = pixels / unitPixels_;
            ApplySizes();
            return true;
        }
        // The split cursor is shown only when the pointer is left to the control, so a chosen
        // pointer is never replaced.
        if (userResizeCols_ && mousePointer_ == PointerDefault) {
            if (EdgeColAt(pos) != 0) {
                view_->viewport()->setCursor(Qt::SplitHCursor);
            } else {
                view_->viewport()->unsetCursor();
            }
        }
        const QPoint twips = ToTwips(pos);
        emit MouseMove(ButtonsOf(mouse->buttons()), ShiftOf(mouse->modifiers()), twips.x(), twips.y());
        // The move still goes on to the view, so its own drag selection keeps working.
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint twips = ToTwips(mouse->position().toPoint());
        emit MouseDown(ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()), twips.x(), twips.y());
        // A left press near a column's right edge starts a drag and is consumed, so it neither
        // selects nor edits. MouseDown has already been sent.
        const bool canDrag = userResizeCols_ && mouse->button() == Qt::LeftButton;
        const int32_t edge = canDrag ? EdgeColAt(mouse->position().toPoint()) : 0;
        if (edge != 0 && edge <= model_->Cols()) {
            dragCol_ = edge;
            dragStartX_ = mouse->position().toPoint().x();
            dragStartWidth_ = view_->columnWidth(edge - 1);
            return true;
        }
        MousePress(mouse);
        // The right button neither moves the current cell nor touches the selection.
        return mouse->button() != Qt::LeftButton;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int32_t col = 0, row = 0;
        const bool onCell = CellAt(mouse->position().toPoint(), &col, &row);
        // A right double click reports RightClick with 1 as the first argument, where a single
        // right press gives 0; the view never sees it.
        if (mouse->button() == Qt::RightButton) {
            const QPoint twips = ToTwips(mouse->position().toPoint());
            if (onCell) {
                emit RightClick(1, col, row, twips.x(), twips.y());
            }
            return true;
        }
        if (mouse->button() != Qt::LeftButton) {
            return true;
        }
        // The second press of a double click: a button cell takes it as a press of its own.
        MousePress(mouse);
        // Marks the press as the second of a double click, so the coming release sends no Click.
        afterDouble_ = true;
        if (onCell) {
            emit DblClick(col, row);
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        return MouseRelease(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

// Remembers which cell the left button went down on, so that MouseRelease can tell a click from a
// drag to another cell. An unlocked button cell is shown pressed.
void GridControl::MousePress(QMouseEvent* event)
{
    int32_t col = 0, row = 0;
    const bool onCell = CellAt(event->position().toPoint(), &col, &row);
    if (event->button() == Qt::RightButton) {
        if (onCell) {
            const QPoint twips = ToTwips(event->position().toPoint());
            emit RightClick(0, col, row, twips.x(), twips.y());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A press off every cell stores 0, 0, which can never match a cell on release.
    pressCol_ = col;
    pressRow_ = row;
    afterDouble_ = false;
    if (onCell) {
        const GridCell& cell = model_->Cell(col, row);
        if (cell.type == int16_t(CellType::Button) && !cell.locked) {
            model_->SetPressed(col, row);
        }
    }
}

bool GridControl::MouseRelease(QMouseEvent* event)
{
    // Ending a column drag reports the column as both the first and the last changed column, and
    // the release goes no further.
    if (dragCol_ != 0) {
        const int32_t col = dragCol_;
        dragCol_ = 0;
        emit ColWidthChange(col, col);
        return true;
    }
    if (event->button() != Qt::LeftButton) {
        // A right release is consumed, like the right press; other buttons go on to the view.
        return event->button() == Qt::RightButton;
    }
    int32_t col = 0, row = 0;
    const bool onCell = CellAt(event->position().toPoint(), &col, &row);
    const bool samePlace = onCell && col == pressCol_ && row == pressRow_;
    // pressCol_ 0 means the press was off every cell, so no button counts as pressed.
    const bool buttonPressed = model_->IsPressed(pressCol_, pressRow_) && pressCol_ != 0;
    // The pressed look ends on every left release, whether or not the pointer came back to the
    // button.
    model_->SetPressed(0, 0);
    if (samePlace && buttonPressed) {
        emit ButtonClicked(col, row, 0);
    }
    if (samePlace && !afterDouble_) {
        emit Click(col, row);
    }
    afterDouble_ = false;
    return false;
}

bool GridControl::KeyEvent(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that ShortCutKey does not map give 0 and go on to the view untouched.
    const int32_t code = ShortCutKey::FromKeyEvent(key);
    if (code == 0) {
        return false;
    }
    int16_t keyCode = int16_t(code);
    emit KeyDown(&keyCode, ShiftOf(key->modifiers()));
    // A KeyDown handler can set the code to 0 to swallow the key; any other value lets the view
    // handle the key as usual.
    return keyCode == 0;
}

} // namespace larkspan
