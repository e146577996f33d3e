#pragma once

#include <QStyledItemDelegate>
#include <cstdint>

class QTableView;

namespace larkspan {

class GridModel;
struct GridEdge;

// Draws every cell of a grid from the model's cell store (colours, font, text, button, combo and integer
// cells, borders and grid lines) and makes the editors of combo and integer cells. Text is drawn as stored
// and clipped to its cell, never elided: leading blanks are how the windows align their numbers.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridModel* model, QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // An editor's change may raise a host event whose wait runs a nested loop in which the view closes the
    // editor; it is freed only once that loop, and its own key handler, have returned.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    void SetGridLines(uint32_t color, bool horizontal, bool vertical);
    uint32_t GridColor() const { return gridColor_; }
    bool GridShowHoriz() const { return gridHoriz_; }
    bool GridShowVert() const { return gridVert_; }
    // Whether selected cells are drawn marked; a single current cell is not.
    void SetShowSelection(bool on) { showSelection_ = on; }

signals:
    void EditChanged(int32_t col, int32_t row);
    void ComboDroppedDown(int32_t col, int32_t row);
    void ComboClosedUp(int32_t col, int32_t row, bool changed);

private:
    void SetFont(QPainter* painter, uint16_t font, bool emphasis) const;
    void PaintContent(QPainter* painter, const QRect& rect, int32_t col, int32_t row) const;
    void PaintEdges(QPainter* painter, const QRect& rect, int32_t col, int32_t row, int32_t lastCol,
                    int32_t lastRow) const;
    void PaintEdge(QPainter* painter, const GridEdge& edge, QPoint from, QPoint to, bool gridLine) const;

    GridModel* model_;
    QTableView* view_;
    uint32_t gridColor_ = 0xC0C0C0u;
    bool gridHoriz_ = true;
    bool gridVert_ = true;
    bool showSelection_ = false;
    mutable const QPainter* fontPainter_ = nullptr;
    mutable int fontKey_ = -1;
};

} // namespace larkspan
