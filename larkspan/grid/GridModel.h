#pragma once

#include "larkspan/grid/GridCell.h"
#include "larkspan/grid/GridFontPool.h"

#include <QAbstractTableModel>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

namespace larkspan {

// The cells of a grid (1-based, as the windows count them) and the batching of their repaints.
// Cells are kept for one column and one row past the last, whose left and top edges are the right and bottom
// edges of the last column and row. A change marks the changed cells; with redraw on the model signals them
// at once (one cell: one cell's rectangle), with redraw off it gathers them and signals them all in one
// dataChanged when redraw comes back on. Writes are compared first, so a write that changes nothing signals
// nothing.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int32_t Cols() const { return cols_; }
    int32_t Rows() const { return rows_; }
    void SetCols(int32_t cols);
    void SetRows(int32_t rows);

    // (col, row) from 1 to Cols() + 1 and Rows() + 1.
    const GridCell& Cell(int32_t col, int32_t row) const { return cells_[Offset(col, row)]; }
    bool Contains(int32_t col, int32_t row) const;

    // Runs change over every cell of the block (inclusive, already clipped) and signals the cells it
    // reports changed. change(GridCell&) returns true when it changed the cell.
    template <typename Change>
    void Update(int32_t col1, int32_t row1, int32_t col2, int32_t row2, Change&& change);
    // The same for the templates new cells are made from: the whole grid, a whole column or a whole row.
    template <typename Change>
    void UpdateTemplates(int32_t col, int32_t row, Change&& change);

    // Moves the cells right of col + count - 1 left by count columns; the freed columns at the right
    // become new cells.
    void DeleteCols(int32_t col, int32_t count);

    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);

    GridFontPool& Fonts() { return fonts_; }
    const GridFontPool& Fonts() const { return fonts_; }

    // Row colours of the cells without colours of their own: odd rows and even rows, 1-based.
    uint32_t RowBack(int32_t row) const { return row % 2 ? oddBack_ : evenBack_; }
    uint32_t RowFore(int32_t row) const { return row % 2 ? oddFore_ : evenFore_; }
    void SetRowColors(uint32_t oddBack, uint32_t oddFore, uint32_t evenBack, uint32_t evenFore);
    void GetRowColors(uint32_t* oddBack, uint32_t* oddFore, uint32_t* evenBack, uint32_t* evenFore) const;

    // The button cell drawn pressed, (0, 0) for none.
    void SetPressed(int32_t col, int32_t row);
    bool IsPressed(int32_t col, int32_t row) const { return col == pressedCol_ && row == pressedRow_; }

    // Marks the cells of the block changed (clipped to the grid).
    void MarkChanged(int32_t col1, int32_t row1, int32_t col2, int32_t row2);
    // Sets the left (or, with top, the top) edge of (col, row), col and row up to one past the last.
    void SetEdge(int32_t col, int32_t row, bool top, const GridEdge& edge);

signals:
    // A font changed somewhere, so rows that follow their fonts may need another height.
    void FontsChanged();

private:
    size_t Offset(int32_t col, int32_t row) const { return size_t(row - 1) * size_t(cols_ + 1) + size_t(col - 1); }
    GridCell NewCell(int32_t col, int32_t row) const;
    void Resize(int32_t cols, int32_t rows);
    void Flush();

    int32_t cols_ = 0;
    int32_t rows_ = 0;
    std::vector<GridCell> cells_;
    GridCell sheetTemplate_;
    std::vector<std::optional<GridCell>> colTemplates_;
    std::vector<std::optional<GridCell>> rowTemplates_;
    GridFontPool fonts_;
    bool redraw_ = true;
    QRect pending_;
    uint32_t oddBack_ = 0xFFFFFFu;
    uint32_t oddFore_ = 0;
    uint32_t evenBack_ = 0xFFFFFFu;
    uint32_t evenFore_ = 0;
    int32_t pressedCol_ = 0;
    int32_t pressedRow_ = 0;
};

template <typename Change>
void GridModel::Update(int32_t col1, int32_t row1, int32_t col2, int32_t row2, Change&& change)
{
    int32_t minCol = INT32_MAX, minRow = INT32_MAX, maxCol = 0, maxRow = 0;
    bool fontChanged = false;
    for (int32_t row = row1; row <= row2; ++row) {
        for (int32_t col = col1; col <= col2; ++col) {
            GridCell& cell = cells_[Offset(col, row)];
            const uint16_t font = cell.font;
            if (!change(cell)) {
                continue;
            }
            fontChanged = fontChanged || cell.font != font;
            minCol = std::min(minCol, col);
            minRow = std::min(minRow, row);
            maxCol = std::max(maxCol, col);
            maxRow = std::max(maxRow, row);
        }
    }
    if (maxCol > 0) {
        MarkChanged(minCol, minRow, maxCol, maxRow);
    }
    if (fontChanged) {
        emit FontsChanged();
    }
}

template <typename Change>
void GridModel::UpdateTemplates(int32_t col, int32_t row, Change&& change)
{
    auto apply = [&](std::optional<GridCell>& slot) {
        if (!slot) {
            slot = sheetTemplate_;
        }
        change(*slot);
    };
    if (col < 0 && row < 0) {
        change(sheetTemplate_);
        for (auto& slot : colTemplates_) {
            if (slot) change(*slot);
        }
        for (auto& slot : rowTemplates_) {
            if (slot) change(*slot);
        }
    } else if (row < 0 && col >= 1 && col <= cols_) {
        apply(colTemplates_[size_t(col - 1)]);
    } else if (col < 0 && row >= 1 && row <= rows_) {
        apply(rowTemplates_[size_t(row - 1)]);
    }
}

} // namespace larkspan
