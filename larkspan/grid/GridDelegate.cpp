/*
 * Paints each grid cell from the model's GridCell data and creates the editors of combo and
 * integer cells. A cell is painted in three steps: its content (background, button or combo arrow,
 * text), a translucent selection mark, then its edges. The font set on the painter is remembered
 * between cells, so runs of cells with the same font skip setFont. Editors write back through
 * commitData and setModelData into the model's Update. They report user actions through the
 * delegate's own signals. SetGridLines supplies the colour and the directions of the grid lines
 * used by every later paint.
 */
#include "larkspan/grid/GridDelegate.h"

#include "larkspan/foundation/OleColor.h"
#include "larkspan/grid/GridComboEditor.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridIntegerEditor.h"
#include "larkspan/grid/GridModel.h"
#include "platform/core/NestedLoop.h"

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <QStyleOptionButton>
#include <QTableView>

namespace larkspan {

namespace {

// Pixels kept free between the text and the cell's left and right sides.
constexpr int TextMargin = 2;

// Any stored value other than Right or Center, out-of-range numbers included, draws left-aligned.
Qt::Alignment AlignmentOf(int16_t align)
{
    switch (static_cast<GridControl::HAlign>(align)) {
    case GridControl::HAlign::Right:
        return Qt::AlignRight;
    case GridControl::HAlign::Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// The text as drawn: a cell's text breaks at CR LF, a lone CR or a lone LF, while QPainter breaks lines at LF
// alone; an empty last line takes no room. Texts without a break (nearly all) are returned as they are.
QString ShownText(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString shown = text;
    // CR LF is replaced first so it becomes one break, not two: "a\r\nb\r" becomes "a\nb\r", then
    // "a\nb\n", then "a\nb" after the trailing breaks are chopped.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown;
}

} // namespace

GridDelegate::GridDelegate(GridModel* model, QTableView* view) : QStyledItemDelegate(view), model_(model), view_(view)
{
}

// Only stored; the values take effect at the next paint, and nothing is repainted here.
void GridDelegate::SetGridLines(uint32_t color, bool horizontal, bool vertical)
{
    gridColor_ = color;
    gridHoriz_ = horizontal;
    gridVert_ = vertical;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Model indexes are 0-based while GridCell coordinates are 1-based.
    const int32_t col = index.column() + 1;
    const int32_t row = index.row() + 1;
    const QRect& rect = option.rect;
    // No save and restore per cell: a restore gives the painter its old font back, and setting a font costs
    // more than drawing a short text, so the font of the last cell stays set when the next one shares it.
    painter->setClipRect(rect);
    PaintContent(painter, rect, col, row);
    // The mark is drawn over the content at alpha 90, so the cell's own colours still show
    // through.
    if (showSelection_ && (option.state & QStyle::State_Selected)) {
        QColor mark = option.palette.color(QPalette::Highlight);
        mark.setAlpha(90);
        painter->fillRect(rect, mark);
    }
    // For a joined cell the far corner lies past the first cell, so its edges are taken from the
    // cell beyond the span. Without a span both spans are 1 and lastCol equals col.
    const int32_t lastCol = col + view_->columnSpan(index.row(), index.column()) - 1;
    const int32_t lastRow = row + view_->rowSpan(index.row(), index.column()) - 1;
    PaintEdges(painter, rect, col, row, lastCol, lastRow);
    // Clipping is turned off so this cell's clip rectangle does not limit whatever is painted
    // next.
    painter->setClipping(false);
}

void GridDelegate::SetFont(QPainter* painter, uint16_t font, bool emphasis) const
{
    // Key of font index and emphasis, e.g. font 3 with emphasis gives 7. Comparing the painter's
    // current font as well catches a font changed by other drawing, such as a button's, since the
    // last call.
    const int key = font * 2 + (emphasis ? 1 : 0);
    if (painter != fontPainter_ || key != fontKey_ || painter->font() != model_->Fonts().Font(font, emphasis)) {
        painter->setFont(model_->Fonts().Font(font, emphasis));
        fontPainter_ = painter;
        fontKey_ = key;
    }
}

void GridDelegate::PaintContent(QPainter* painter, const QRect& rect, int32_t col, int32_t row) const
{
    const GridCell& cell = model_->Cell(col, row);
    // Cells without their own colour (NoColor) take the odd or even row colours from the model.
    const uint32_t back = cell.back == GridCell::NoColor ? model_->RowBack(row) : cell.back;
    const uint32_t fore = cell.fore == GridCell::NoColor ? model_->RowFore(row) : cell.fore;
    painter->fillRect(rect, OleColor::ToQColor(back));
    SetFont(painter, cell.font, cell.emphasis);
    painter->setPen(OleColor::ToQColor(fore));
    QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
    switch (static_cast<GridControl::CellType>(cell.type)) {
    // The button is drawn inset one pixel and sunken while the model reports it pressed. It
    // returns early, so a button cell shows its caption and never its text.
    case GridControl::CellType::Button: {
        QStyleOptionButton button;
        button.rect = rect.adjusted(1, 1, -1, -1);
        button.text = cell.buttonText;
        button.state = QStyle::State_Enabled |
                       (model_->IsPressed(col, row) ? QStyle::State_Sunken : QStyle::State_Raised);
        button.palette = view_->palette();
        button.fontMetrics = model_->Fonts().Metrics(cell.font);
        view_->style()->drawControl(QStyle::CE_PushButton, &button, painter, view_);
        return;
    }
    case GridControl::CellType::ComboBox: {
        // The arrow is at most 16 pixels wide, narrower on lower rows, and the text area ends one
        // pixel before it.
        const int arrow = std::min(rect.height(), 16);
        QStyleOption indicator;
        indicator.rect = QRect(rect.right() - arrow + 1, rect.top(), arrow, rect.height());
        indicator.palette = view_->palette();
        indicator.state = QStyle::State_Enabled;
        view_->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &indicator, painter, view_);
        textRect.setRight(indicator.rect.left() - 1);
        break;
    }
    default:
        break;
    }
    // The background is already filled, so an empty cell needs nothing more.
    if (cell.text.isEmpty()) {
        return;
    }
    const Qt::Alignment align = AlignmentOf(cell.align);
    const QString shown = ShownText(cell.text);
    // Text of several lines (rare) is laid out afresh, each line aligned on its own.
    if (shown.contains(u'\n')) {
        painter->drawText(textRect, align | Qt::AlignVCenter, shown);
        return;
    }
    // The laid-out QStaticText is cached in the cell and prepared again only when the text or the
    // font key changes. Repainting an unchanged cell reuses it.
    const int32_t fontKey = cell.font * 2 + (cell.emphasis ? 1 : 0);
    if (cell.laidOutFont != fontKey || cell.laidOut.text() != shown) {
        cell.laidOut.setTextFormat(Qt::PlainText);
        cell.laidOut.setText(shown);
        cell.laidOut.prepare(QTransform(), model_->Fonts().Font(cell.font, cell.emphasis));
        cell.laidOutFont = fontKey;
    }
    const QSizeF size = cell.laidOut.size();
    qreal x = textRect.left();
    // Centring rounds down: a 50-pixel area and a 21-pixel text give free 29 and move x by 14.
    if (align != Qt::AlignLeft) {
        const qreal free = textRect.width() - size.width();
        x += align == Qt::AlignRight ? free : std::floor(free / 2);
    }
    const qreal y = textRect.top() + std::floor((textRect.height() - size.height()) / 2);
    painter->drawStaticText(QPointF(x, y), cell.laidOut);
}

// Borders are stored as the left and top edges of cells. A cell's right edge is the left of the
// cell after its last column, and its bottom is the top of the row after its last row. Grid lines
// are drawn only on right and bottom edges. The outer left and top edges show only when given a
// border style.
void GridDelegate::PaintEdges(QPainter* painter, const QRect& rect, int32_t col, int32_t row, int32_t lastCol,
                              int32_t lastRow) const
{
    // Each cell draws its right and bottom edges; the first column and row also draw their left and top.
    PaintEdge(painter, model_->Cell(lastCol + 1, row).left, rect.topRight(), rect.bottomRight(), gridVert_);
    PaintEdge(painter, model_->Cell(col, lastRow + 1).top, rect.bottomLeft(), rect.bottomRight(), gridHoriz_);
    if (col == 1) {
        PaintEdge(painter, model_->Cell(1, row).left, rect.topLeft(), rect.bottomLeft(), false);
    }
    if (row == 1) {
        PaintEdge(painter, model_->Cell(col, 1).top, rect.topLeft(), rect.topRight(), false);
    }
}

void GridDelegate::PaintEdge(QPainter* painter, const GridEdge& edge, QPoint from, QPoint to, bool gridLine) const
{
    // Edges are one pixel wide and straight, so they are filled rather than stroked: a stroked line goes
    // through the pen rasteriser, several times slower on a board of a thousand cells.
    if (edge.style == GridControl::BorderStyleNone && !gridLine) {
        return;
    }
    // Grid lines, and borders given DefaultBorderColor, use the grid colour.
    const uint32_t color = edge.style == GridControl::BorderStyleNone || edge.color == GridControl::DefaultBorderColor
                               ? gridColor_
                               : edge.color;
    const QColor shown = OleColor::ToQColor(color);
    const int step = edge.style == GridControl::BorderStyleDot       ? 2
                     : edge.style == GridControl::BorderStyleFineDot ? 4
                                                                     : 0;
    if (step == 0) {
        // from and to share an x or a y, so the rectangle is a one-pixel line.
        painter->fillRect(QRect(from, to), shown);
        return;
    }
    const QPoint delta = from.x() == to.x() ? QPoint(0, step) : QPoint(step, 0);
    // Both ends get a dot: a vertical edge from y 10 to 29 with step 2 gives count 9 and dots at
    // 10, 12 … 28.
    const int count = (from.x() == to.x() ? to.y() - from.y() : to.x() - from.x()) / step;
    for (int i = 0; i <= count; ++i) {
        painter->fillRect(QRect(from + delta * i, QSize(1, 1)), shown);
    }
}

// Only combo and integer cells get an editor; every other type returns null.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int32_t col = index.column() + 1;
    const int32_t row = index.row() + 1;
    const GridCell& cell = model_->Cell(col, row);
    // Editors report back through the delegate's signals; the editor's owner is not const.
    auto* self = const_cast<GridDelegate*>(this);
    if (cell.type == int16_t(GridControl::CellType::ComboBox)) {
        auto* combo = new GridComboEditor(parent);
        combo->addItems(cell.comboItems);
        combo->setFont(model_->Fonts().Font(cell.font));
        // Each change of the chosen item is committed to the model at once. Drop-down and close-up
        // are forwarded with the cell they belong to.
        connect(combo, &QComboBox::currentIndexChanged, self, [self, combo] {
            emit self->commitData(combo);
        });
        connect(combo, &GridComboEditor::DroppedDown, self,
                [self, col, row] { emit self->ComboDroppedDown(col, row); });
        connect(combo, &GridComboEditor::ClosedUp, self,
                [self, col, row](bool changed) { emit self->ComboClosedUp(col, row, changed); });
        return combo;
    }
    if (cell.type == int16_t(GridControl::CellType::Integer)) {
        auto* spin = new GridIntegerEditor(parent);
        // The spin box is bounded by the cell's intMin and intMax, so a typed value stays inside
        // them.
        spin->setRange(cell.intMin, cell.intMax);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setFont(model_->Fonts().Font(cell.font));
        spin->setFrame(false);
        // Every typed change reaches the cell at once: EditChange handlers read the cell's value. Return makes
        // the spin box announce its value again; only a value the cell did not hold yet is a change.
        connect(spin, &QSpinBox::valueChanged, self, [self, spin, col, row] {
            // Contains is checked before each read of the cell, before and after the commit.
            const QString before = self->model_->Contains(col, row) ? self->model_->Cell(col, row).text : QString();
            emit self->commitData(spin);
            if (self->model_->Contains(col, row) && self->model_->Cell(col, row).text != before)
                emit self->EditChanged(col, row);
        });
        return spin;
    }
    return nullptr;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridCell& cell = model_->Cell(index.column() + 1, index.row() + 1);
    // Signals are blocked while the editor is loaded, so setting its value is not committed back
    // and raises no EditChanged.
    const QSignalBlocker quiet(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(cell.comboSel);
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Surrounding spaces are ignored; text that is no number loads as 0.
        spin->setValue(cell.text.trimmed().toInt());
    }
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const
{
    // The editor is removed through NestedLoop's DeleteLater, not deleted immediately.
    platform::NestedLoop::DeleteLater(editor);
}

// The passed model is ignored; writes go to model_->Update, whose change returns whether the cell
// really changed.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const int32_t col = index.column() + 1;
    const int32_t row = index.row() + 1;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A combo cell keeps both the item index and its text.
        const int32_t sel = combo->currentIndex();
        const QString text = combo->currentText();
        model_->Update(col, row, col, row, [&](GridCell& cell) {
            const bool changed = cell.comboSel != sel || cell.text != text;
            cell.comboSel = sel;
            cell.text = text;
            return changed;
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        const QString text = QString::number(spin->value());
        model_->Update(col, row, col, row, [&](GridCell& cell) {
            const bool changed = cell.text != text;
            cell.text = text;
            return changed;
        });
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor is one pixel smaller at the right and bottom, leaving the cell's right and bottom
    // edges visible. Those edges are painted on the rectangle's last pixel column and row.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

} // namespace larkspan
