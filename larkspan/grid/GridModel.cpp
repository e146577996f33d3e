/*
 * Holds a grid's cells, 1-based, in one row-major vector of (cols + 1) × (rows + 1) and shows them
 * to a Qt table view at 0-based indices. SetCols and SetRows wrap Resize in the view's insert or
 * remove notifications, and cells that appear are copied from the row, column or sheet template.
 * Cell, edge and colour edits pass their block to MarkChanged, which unites it into one pending
 * rectangle and, while redraw is on, flushes it as a single dataChanged. SetPressed signals
 * directly instead.
 */
#include "larkspan/grid/GridModel.h"

#include <algorithm>

namespace larkspan {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Builds the single extra cell of an empty grid, so Cell(1, 1) exists before any column or row
    // does.
    Resize(0, 0);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return Cell(index.column() + 1, index.row() + 1).text;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return QString::number(section + 1);
    }
    // Column letters as a spreadsheet names them: A to Z, then AA, AB and so on.
    QString name;
    // Section 27 gives n = 28: (27 % 26) puts 'B', n becomes 1, then 0 % 26 puts 'A' in front, so
    // the 28th column is 'AB'.
    for (int n = section + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell& cell = Cell(index.column() + 1, index.row() + 1);
    // Only types 2 and 3 become editable, and only while unlocked.
    const bool editorType = cell.type == 2 || cell.type == 3;
    if (editorType && !cell.locked) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool GridModel::Contains(int32_t col, int32_t row) const
{
    return col >= 1 && col <= cols_ && row >= 1 && row <= rows_;
}

GridCell GridModel::NewCell(int32_t col, int32_t row) const
{
    GridCell cell = sheetTemplate_;
    // Each later match overwrites cell, so a row template beats a column template, which beats the
    // sheet template.
    if (col >= 1 && col <= int32_t(colTemplates_.size()) && colTemplates_[size_t(col - 1)]) {
        cell = *colTemplates_[size_t(col - 1)];
    }
    if (row >= 1 && row <= int32_t(rowTemplates_.size()) && rowTemplates_[size_t(row - 1)]) {
        cell = *rowTemplates_[size_t(row - 1)];
    }
    // Text and the left and top edges never come from a template.
    cell.text.clear();
    cell.left = {};
    cell.top = {};
    return cell;
}

void GridModel::Resize(int32_t cols, int32_t rows)
{
    std::vector<GridCell> cells;
    cells.reserve(size_t(cols + 1) * size_t(rows + 1));
    // Resized before the loop so NewCell can index the templates of new columns and rows, which
    // resize leaves empty.
    colTemplates_.resize(size_t(cols));
    rowTemplates_.resize(size_t(rows));
    for (int32_t row = 1; row <= rows + 1; ++row) {
        for (int32_t col = 1; col <= cols + 1; ++col) {
            // Offset still uses the old cols_, which changes only after the loop. Only cells
            // inside both sizes are moved; the old extra column and row are rebuilt from templates
            // like every new cell.
            const bool kept = col <= cols_ && row <= rows_;
            cells.push_back(kept ? std::move(cells_[Offset(col, row)]) : NewCell(col, row));
        }
    }
    cells_ = std::move(cells);
    cols_ = cols;
    rows_ = rows;
    // Pending repaints outside the new size are dropped, so Flush never names a missing index.
    pending_ = pending_.intersected(QRect(1, 1, cols_, rows_));
}

void GridModel::SetCols(int32_t cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_) {
        return;
    }
    if (cols > cols_) {
        // Growing from 3 to 5 columns announces 0-based view columns 3 to 4; shrinking from 5 to 3
        // removes the same two.
        beginInsertColumns({}, cols_, cols - 1);
        Resize(cols, rows_);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, cols_ - 1);
        Resize(cols, rows_);
        endRemoveColumns();
    }
}

void GridModel::SetRows(int32_t rows)
{
    rows = std::max(rows, 0);
    if (rows == rows_) {
        return;
    }
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        Resize(cols_, rows);
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
        Resize(cols_, rows);
        endRemoveRows();
    }
}

void GridModel::DeleteCols(int32_t col, int32_t count)
{
    if (col < 1 || col > cols_ || count < 1) {
        return;
    }
    // Deleting 10 columns from column 4 of 6 deletes 3, columns 4 to 6.
    count = std::min(count, cols_ - col + 1);
    // The extra row is included so bottom edges move with their columns; walking left to right
    // reads each source before it is overwritten.
    for (int32_t row = 1; row <= rows_ + 1; ++row) {
        for (int32_t c = col; c <= cols_; ++c) {
            const int32_t from = c + count;
            cells_[Offset(c, row)] = from <= cols_ ? std::move(cells_[Offset(from, row)]) : NewCell(c, row);
        }
    }
    for (int32_t c = col; c <= cols_; ++c) {
        const int32_t from = c + count;
        colTemplates_[size_t(c - 1)] = from <= cols_ ? colTemplates_[size_t(from - 1)] : std::nullopt;
    }
    // Starts at col - 1 because that column draws its right edge from column col's left edges,
    // which moved; the max keeps column 1 in the grid.
    MarkChanged(std::max(col - 1, 1), 1, cols_, rows_);
    emit FontsChanged();
}

void GridModel::SetEdge(int32_t col, int32_t row, bool top, const GridEdge& edge)
{
    GridCell& cell = cells_[Offset(col, row)];
    GridEdge& target = top ? cell.top : cell.left;
    if (target == edge) {
        return;
    }
    target = edge;
    // A cell draws its own right and bottom edges, and the first column and row their left and top ones.
    const int32_t drawCol = top || col == 1 ? col : col - 1;
    const int32_t drawRow = !top || row == 1 ? row : row - 1;
    MarkChanged(drawCol, drawRow, drawCol, drawRow);
}

void GridModel::MarkChanged(int32_t col1, int32_t row1, int32_t col2, int32_t row2)
{
    // Both corners are inclusive, so (2, 3)-(2, 3) is one cell; the extra column and row clip
    // away.
    const QRect changed = QRect(QPoint(col1, row1), QPoint(col2, row2)).intersected(QRect(1, 1, cols_, rows_));
    if (changed.isEmpty()) {
        return;
    }
    // The bounding rectangle: changes at (1, 1) and (9, 9) repaint all 81 cells between them.
    pending_ = pending_.united(changed);
    if (redraw_) {
        Flush();
    }
}

void GridModel::Flush()
{
    if (pending_.isEmpty()) {
        return;
    }
    const QRect changed = pending_;
    // Cleared before the signal, so a change made by a slot of dataChanged starts a fresh pending
    // block.
    pending_ = {};
    emit dataChanged(index(changed.top() - 1, changed.left() - 1), index(changed.bottom() - 1, changed.right() - 1),
                     {Qt::DisplayRole});
}

void GridModel::SetRedraw(bool on)
{
    redraw_ = on;
    if (on) {
        Flush();
    }
}

void GridModel::SetRowColors(uint32_t oddBack, uint32_t oddFore, uint32_t evenBack, uint32_t evenFore)
{
    if (oddBack == oddBack_ && oddFore == oddFore_ && evenBack == evenBack_ && evenFore == evenFore_) {
        return;
    }
    oddBack_ = oddBack;
    oddFore_ = oddFore;
    evenBack_ = evenBack;
    evenFore_ = evenFore;
    MarkChanged(1, 1, cols_, rows_);
}

void GridModel::GetRowColors(uint32_t* oddBack, uint32_t* oddFore, uint32_t* evenBack, uint32_t* evenFore) const
{
    *oddBack = oddBack_;
    *oddFore = oddFore_;
    *evenBack = evenBack_;
    *evenFore = evenFore_;
}

void GridModel::SetPressed(int32_t col, int32_t row)
{
    if (col == pressedCol_ && row == pressedRow_) {
        return;
    }
    const int32_t oldCol = pressedCol_, oldRow = pressedRow_;
    pressedCol_ = col;
    pressedRow_ = row;
    // The press shows at once, whatever the redraw switch of the window says.
    for (const QPoint& cell : {QPoint(oldCol, oldRow), QPoint(col, row)}) {
        if (Contains(cell.x(), cell.y())) {
            const QModelIndex at = index(cell.y() - 1, cell.x() - 1);
            emit dataChanged(at, at, {Qt::DisplayRole});
        }
    }
}

} // namespace larkspan
