#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

class QMouseEvent;
class QTableView;

namespace larkspan {

class GridModel;
class GridDelegate;
struct GridCell;

// The spreadsheet-like grid every table window draws in: one widget over a QTableView with our own model and
// one delegate. It is driven the way the windows were written against it: an active cell (Col, Row) or, with
// BlockMode on, a block (Col, Row, Col2, Row2) takes what the property setters write. Rows and columns count
// from 1; -1 in Col or Row stands for all columns or all rows. Row or column 0 is the grid's own header:
// writes there do nothing. Colours are 0x00BBGGRR values; positions and sizes of the control are twips;
// column widths are character units (fractions allowed), row heights points.
//
// Redraw: with ReDraw off every change is kept and nothing is repainted for it; turning it on again sends one
// model signal and one viewport update for all that changed. An exposed grid always paints its current cells.
// With ReDraw on, one cell change repaints that cell's rectangle only.
//
// Events are signals named after the grid's events, built from the raw mouse and key events of the view.
// X and Y are twips relative to the control. KeyDown's code is a Windows virtual-key code passed by pointer
// (connect directly): a handler that sets it to 0 swallows the key.
class GridControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t All = -1;

    enum class CellType : int16_t { StaticText = 0, Button = 1, ComboBox = 2, Integer = 3 };
    enum class HAlign : int16_t { Left = 0, Right = 1, Center = 2 };

    // Side mask of SetCellBorder.
    static constexpr int16_t BorderLeft = 1;
    static constexpr int16_t BorderRight = 2;
    static constexpr int16_t BorderTop = 4;
    static constexpr int16_t BorderBottom = 8;
    static constexpr int16_t BorderOutline = 16;
    // Colour of SetCellBorder that means the grid-line colour.
    static constexpr uint32_t DefaultBorderColor = 0xFFFFFFFFu;
    // Border styles: none, solid; 3 and 11 are lighter (dotted) lines.
    static constexpr int16_t BorderStyleNone = 0;
    static constexpr int16_t BorderStyleSolid = 1;
    static constexpr int16_t BorderStyleDot = 3;
    static constexpr int16_t BorderStyleFineDot = 11;

    // MousePointer: 0 the grid's default, 1 the standard pointer, 2 the arrow.
    static constexpr int16_t PointerDefault = 0;
    static constexpr int16_t PointerStandard = 1;
    static constexpr int16_t PointerArrow = 2;

    // Mouse buttons and shift state of the mouse and key events.
    static constexpr int16_t LeftButton = 1;
    static constexpr int16_t RightButton = 2;
    static constexpr int16_t MiddleButton = 4;
    static constexpr int16_t ShiftMask = 1;
    static constexpr int16_t CtrlMask = 2;
    static constexpr int16_t AltMask = 4;

    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    // --- Active cell and block -------------------------------------------------------------------------
    int32_t Col() const;
    void SetCol(int32_t col);
    int32_t Row() const;
    void SetRow(int32_t row);
    int32_t Col2() const;
    void SetCol2(int32_t col);
    int32_t Row2() const;
    void SetRow2(int32_t row);
    bool BlockMode() const;
    void SetBlockMode(bool on);

    // Text of the active cell; written to every cell of the block in block mode. A combo cell selects the
    // item of that text; an integer cell takes the number.
    QString Text() const;
    void SetText(const QString& text);
    // The block's texts as one string: columns separated by TAB, rows by CR LF (a lone CR or LF also ends
    // a row). Written from the block's top left corner, clipped to the block.
    QString Clip() const;
    void SetClip(const QString& text);

    uint32_t BackColor() const;
    void SetBackColor(uint32_t color);
    uint32_t ForeColor() const;
    void SetForeColor(uint32_t color);
    QString FontName() const;
    void SetFontName(const QString& face);
    double FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool on);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool on);
    bool FontUnderline() const;
    void SetFontUnderline(bool on);
    CellType CellTypeOf() const;
    void SetCellType(CellType type);
    HAlign TypeHAlign() const;
    void SetTypeHAlign(HAlign align);
    bool Lock() const;
    void SetLock(bool locked);
    // Emphasis draws the text bold over whatever font the cell has.
    bool Emphasis() const;
    void SetEmphasis(bool on);

    // Button cells.
    QString TypeButtonText() const;
    void SetTypeButtonText(const QString& caption);
    // Combo cells: the list, filled item by item, and the chosen item as a 0-based index (-1 none).
    QStringList TypeComboBoxList() const;
    void TypeComboBoxClear();
    void TypeComboBoxAddItem(const QString& item);
    int32_t TypeComboBoxCurSel() const;
    void SetTypeComboBoxCurSel(int32_t index);
    // Integer cells: the bounds a typed value is kept within.
    int32_t TypeIntegerMin() const;
    void SetTypeIntegerMin(int32_t value);
    int32_t TypeIntegerMax() const;
    void SetTypeIntegerMax(int32_t value);

    // --- Size ------------------------------------------------------------------------------------------
    int32_t MaxRows() const;
    void SetMaxRows(int32_t rows);
    int32_t MaxCols() const;
    void SetMaxCols(int32_t cols);
    // Width of a column in character units; -1 sets every column.
    double ColWidth(int32_t col) const;
    void SetColWidth(int32_t col, double units);
    // A width given in twips as character units of this grid.
    double TwipsToColWidth(int32_t twips) const;
    // The width the widest text of the column needs, in character units.
    double MaxTextColWidth(int32_t col) const;
    // Height of a row in points; -1 sets every row.
    double RowHeight(int32_t row) const;
    void SetRowHeight(int32_t row, double points);
    // The height the tallest text of the row needs, in points.
    double MaxTextRowHeight(int32_t row) const;
    // Deletes count columns from col on; the columns to their right move left. The column count stays.
    void DeleteCols(int32_t col, int32_t count);
    bool ColHidden(int32_t col) const;
    void SetColHidden(int32_t col, bool hidden);
    bool RowHidden(int32_t row) const;
    void SetRowHidden(int32_t row, bool hidden);
    // Rows and columns AutoSize fits the control to (0: all of them).
    int32_t VisibleRows() const;
    void SetVisibleRows(int32_t rows);
    int32_t VisibleCols() const;
    void SetVisibleCols(int32_t cols);
    // Turning AutoSize on sizes the control to exactly its visible rows and columns, headers and frame.
    bool AutoSize() const;
    void SetAutoSize(bool on);

    // Placement of the control in its parent, twips.
    int32_t Left() const;
    void SetLeft(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Width() const;
    void SetWidth(int32_t twips);
    int32_t Height() const;
    void SetHeight(int32_t twips);
    bool Visible() const;
    void SetVisible(bool visible);

    // --- Look ------------------------------------------------------------------------------------------
    bool DisplayColHeaders() const;
    void SetDisplayColHeaders(bool on);
    bool DisplayRowHeaders() const;
    void SetDisplayRowHeaders(bool on);
    uint32_t GridColor() const;
    void SetGridColor(uint32_t color);
    bool GridShowHoriz() const;
    void SetGridShowHoriz(bool on);
    bool GridShowVert() const;
    void SetGridShowVert(bool on);
    // 0 none, 1 horizontal, 2 vertical, 3 both (shown as needed).
    int16_t ScrollBars() const;
    void SetScrollBars(int16_t bars);
    // Lets the user drag column edges (also with the column header hidden); raises ColWidthChange.
    bool UserResizeCols() const;
    void SetUserResizeCols(bool on);
    int16_t MousePointer() const;
    void SetMousePointer(int16_t pointer);
    // The row colours cells show unless given their own: odd rows and even rows (1-based).
    void SetOddEvenRowColor(uint32_t oddBack, uint32_t oddFore, uint32_t evenBack, uint32_t evenFore);
    void GetOddEvenRowColor(uint32_t* oddBack, uint32_t* oddFore, uint32_t* evenBack, uint32_t* evenFore) const;

    // Borders of the block (col, row)-(col2, row2), -1 for all: side is a mask of the Border* values, 15 every
    // cell edge; a later border overrides an earlier one on the same edge, shared edges included.
    void SetCellBorder(int32_t col, int32_t row, int32_t col2, int32_t row2, int16_t side, uint32_t color,
                       int16_t style);
    // Joins numCols x numRows cells from (col, row) into one; a join already there is kept.
    void AddCellSpan(int32_t col, int32_t row, int32_t numCols, int32_t numRows);
    void RemoveCellSpan(int32_t col, int32_t row);

    // --- Redraw ----------------------------------------------------------------------------------------
    bool ReDraw() const;
    void SetReDraw(bool on);

    // --- Cells without moving the active cell -----------------------------------------------------------
    QString GetText(int32_t col, int32_t row) const;
    void SetText(int32_t col, int32_t row, const QString& text);
    // The integer value of (col, row), the open editor's when it is being typed; 0 when it is no number.
    int32_t GetInteger(int32_t col, int32_t row) const;
    void SetActiveCell(int32_t col, int32_t row);
    int32_t ActiveCol() const;
    int32_t ActiveRow() const;
    // The widget that receives the grid's window messages (for event filters and focus).
    QWidget* hWnd() const;
    // The cell under (x, y), twips relative to the control; false (and 0, 0) when no cell is there.
    bool GetCellFromScreenCoord(int32_t* col, int32_t* row, int32_t x, int32_t y) const;

    // --- Selection -------------------------------------------------------------------------------------
    // Selects the block as the user's selection; a row of 0 or less selects whole columns, a column of 0 or
    // less whole rows.
    void SetSelection(int32_t col, int32_t row, int32_t col2, int32_t row2);
    void ClearSelection();
    // The selection's corners; -1 for rows (columns) when whole columns (rows) are selected, 0 when there is
    // no selection.
    int32_t SelBlockCol() const;
    int32_t SelBlockRow() const;
    int32_t SelBlockCol2() const;
    int32_t SelBlockRow2() const;

    // For tests and benchmarks: the view and the model underneath.
    QTableView* View() const;
    GridModel* Model() const;

signals:
    void Click(int32_t col, int32_t row);
    void DblClick(int32_t col, int32_t row);
    // clickType 0 for a single click, 1 for a double click.
    void RightClick(int16_t clickType, int32_t col, int32_t row, int32_t mouseX, int32_t mouseY);
    void MouseDown(int16_t button, int16_t shift, int32_t x, int32_t y);
    void MouseMove(int16_t button, int16_t shift, int32_t x, int32_t y);
    void ButtonClicked(int32_t col, int32_t row, int16_t buttonDown);
    void KeyDown(int16_t* keyCode, int16_t shift);
    void ComboDropDown(int32_t col, int32_t row);
    void ComboCloseUp(int32_t col, int32_t row, int16_t selChange);
    void EditChange(int32_t col, int32_t row);
    void ColWidthChange(int32_t col1, int32_t col2);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The cells a property write reaches: the active cell or the block, -1 spread to all, header cut off.
    struct Block {
        int32_t col1 = 1, row1 = 1, col2 = 0, row2 = 0;
        bool allCols = false, allRows = false;
        bool Empty() const { return col1 > col2 || row1 > row2; }
    };
    Block Target() const;
    const GridCell* TargetCell() const;
    // Writes change to the target cells; style writes also reach the templates of new rows and columns.
    template <typename Change>
    void Write(Change&& change, bool style);
    template <typename Edit>
    void WriteFont(Edit&& edit);
    template <typename Value>
    void WriteField(Value GridCell::*field, Value value);

    int ColPixels(int32_t col) const;
    int RowPixels(int32_t row) const;
    void ApplySizes();
    void FitToCells();
    bool CellAt(QPoint viewportPos, int32_t* col, int32_t* row) const;
    QPoint ToTwips(QPoint viewportPos) const;
    int32_t EdgeColAt(QPoint viewportPos) const;
    void OnUserSelection();
    bool ViewportEvent(QEvent* event);
    bool KeyEvent(QEvent* event);
    void MousePress(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);

    GridModel* model_;
    QTableView* view_;
    GridDelegate* delegate_;
    int32_t col_ = 1, row_ = 1, col2_ = 1, row2_ = 1;
    bool blockMode_ = false;
    std::vector<double> colUnits_;
    std::vector<double> rowPoints_;
    bool sizesPending_ = false;
    double unitPixels_ = 6.0;
    int32_t visibleRows_ = 0, visibleCols_ = 0;
    bool autoSize_ = false;
    int16_t scrollBars_ = 3;
    bool userResizeCols_ = false;
    int16_t mousePointer_ = PointerDefault;
    int32_t selCol_ = 0, selRow_ = 0, selCol2_ = 0, selRow2_ = 0;
    bool selecting_ = false;
    int32_t pressCol_ = 0, pressRow_ = 0;
    bool afterDouble_ = false;
    int32_t dragCol_ = 0;
    int dragStartX_ = 0, dragStartWidth_ = 0;
};

} // namespace larkspan
