#include "larkspan/grid/GridControl.h"

#include <QTableView>

namespace larkspan {

GridControl::GridControl(QWidget* parent) : QWidget(parent), model_(nullptr), delegate_(nullptr), view_(new QTableView(this)) {}

GridControl::~GridControl() = default;

int32_t GridControl::Col() const
{
    return {};
}

void GridControl::SetCol(int32_t col)
{
    
}

int32_t GridControl::Row() const
{
    return {};
}

void GridControl::SetRow(int32_t row)
{
    
}

int32_t GridControl::Col2() const
{
    return {};
}

void GridControl::SetCol2(int32_t col)
{
    
}

int32_t GridControl::Row2() const
{
    return {};
}

void GridControl::SetRow2(int32_t row)
{
    
}

bool GridControl::BlockMode() const
{
    return false;
}

void GridControl::SetBlockMode(bool on)
{
    
}

QString GridControl::Text() const
{
    return {};
}

void GridControl::SetText(const QString& text)
{
    
}

QString GridControl::Clip() const
{
    return {};
}

void GridControl::SetClip(const QString& text)
{
    
}

uint32_t GridControl::BackColor() const
{
    return {};
}

void GridControl::SetBackColor(uint32_t color)
{
    
}

uint32_t GridControl::ForeColor() const
{
    return {};
}

void GridControl::SetForeColor(uint32_t color)
{
    
}

QString GridControl::FontName() const
{
    return {};
}

void GridControl::SetFontName(const QString& face)
{
    
}

double GridControl::FontSize() const
{
    return 0;
}

void GridControl::SetFontSize(double points)
{
    
}

bool GridControl::FontBold() const
{
    return false;
}

void GridControl::SetFontBold(bool on)
{
    
}

bool GridControl::FontItalic() const
{
    return false;
}

void GridControl::SetFontItalic(bool on)
{
    
}

bool GridControl::FontStrikethru() const
{
    return false;
}

void GridControl::SetFontStrikethru(bool on)
{
    
}

bool GridControl::FontUnderline() const
{
    return false;
}

void GridControl::SetFontUnderline(bool on)
{
    
}

GridControl::CellType GridControl::CellTypeOf() const
{
    return {};
}

void GridControl::SetCellType(CellType type)
{
    
}

GridControl::HAlign GridControl::TypeHAlign() const
{
    return {};
}

void GridControl::SetTypeHAlign(HAlign align)
{
    
}

bool GridControl::Lock() const
{
    return false;
}

void GridControl::SetLock(bool locked)
{
    
}

bool GridControl::Emphasis() const
{
    return false;
}

void GridControl::SetEmphasis(bool on)
{
    
}

QString GridControl::TypeButtonText() const
{
    return {};
}

void GridControl::SetTypeButtonText(const QString& caption)
{
    
}

QStringList GridControl::TypeComboBoxList() const
{
    return {};
}

void GridControl::TypeComboBoxClear()
{
    
}

void GridControl::TypeComboBoxAddItem(const QString& item)
{
    
}

int32_t GridControl::TypeComboBoxCurSel() const
{
    return {};
}

void GridControl::SetTypeComboBoxCurSel(int32_t index)
{
    
}

int32_t GridControl::TypeIntegerMin() const
{
    return {};
}

void GridControl::SetTypeIntegerMin(int32_t value)
{
    
}

int32_t GridControl::TypeIntegerMax() const
{
    return {};
}

void GridControl::SetTypeIntegerMax(int32_t value)
{
    
}

int32_t GridControl::MaxRows() const
{
    return {};
}

void GridControl::SetMaxRows(int32_t rows)
{
    
}

int32_t GridControl::MaxCols() const
{
    return {};
}

void GridControl::SetMaxCols(int32_t cols)
{
    
}

double GridControl::ColWidth(int32_t col) const
{
    return 0;
}

void GridControl::SetColWidth(int32_t col, double units)
{
    
}

double GridControl::MaxTextColWidth(int32_t col) const
{
    return 0;
}

double GridControl::RowHeight(int32_t row) const
{
    return 0;
}

void GridControl::SetRowHeight(int32_t row, double points)
{
    
}

double GridControl::MaxTextRowHeight(int32_t row) const
{
    return 0;
}

void GridControl::DeleteCols(int32_t col, int32_t count)
{
    
}

bool GridControl::ColHidden(int32_t col) const
{
    return false;
}

void GridControl::SetColHidden(int32_t col, bool hidden)
{
    
}

bool GridControl::RowHidden(int32_t row) const
{
    return false;
}

void GridControl::SetRowHidden(int32_t row, bool hidden)
{
    
}

int32_t GridControl::VisibleRows() const
{
    return {};
}

void GridControl::SetVisibleRows(int32_t rows)
{
    
}

int32_t GridControl::VisibleCols() const
{
    return {};
}

void GridControl::SetVisibleCols(int32_t cols)
{
    
}

bool GridControl::AutoSize() const
{
    return false;
}

void GridControl::SetAutoSize(bool on)
{
    
}

int32_t GridControl::Left() const
{
    return {};
}

void GridControl::SetLeft(int32_t twips)
{
    
}

int32_t GridControl::Top() const
{
    return {};
}

void GridControl::SetTop(int32_t twips)
{
    
}

int32_t GridControl::Width() const
{
    return {};
}

void GridControl::SetWidth(int32_t twips)
{
    
}

int32_t GridControl::Height() const
{
    return {};
}

void GridControl::SetHeight(int32_t twips)
{
    
}

bool GridControl::Visible() const
{
    return false;
}

void GridControl::SetVisible(bool visible)
{
    
}

bool GridControl::DisplayColHeaders() const
{
    return false;
}

void GridControl::SetDisplayColHeaders(bool on)
{
    
}

bool GridControl::DisplayRowHeaders() const
{
    return false;
}

void GridControl::SetDisplayRowHeaders(bool on)
{
    
}

uint32_t GridControl::GridColor() const
{
    return {};
}

void GridControl::SetGridColor(uint32_t color)
{
    
}

bool GridControl::GridShowHoriz() const
{
    return false;
}

void GridControl::SetGridShowHoriz(bool on)
{
    
}

bool GridControl::GridShowVert() const
{
    return false;
}

void GridControl::SetGridShowVert(bool on)
{
    
}

int16_t GridControl::ScrollBars() const
{
    return {};
}

void GridControl::SetScrollBars(int16_t bars)
{
    
}

bool GridControl::UserResizeCols() const
{
    return false;
}

void GridControl::SetUserResizeCols(bool on)
{
    
}

int16_t GridControl::MousePointer() const
{
    return {};
}

void GridControl::SetMousePointer(int16_t pointer)
{
    
}

void GridControl::SetOddEvenRowColor(uint32_t oddBack, uint32_t oddFore, uint32_t evenBack, uint32_t evenFore)
{
    
}

void GridControl::GetOddEvenRowColor(uint32_t* oddBack, uint32_t* oddFore, uint32_t* evenBack, uint32_t* evenFore) const
{
    
}

void GridControl::SetCellBorder(int32_t col, int32_t row, int32_t col2, int32_t row2, int16_t side, uint32_t color,
                       int16_t style)
{
    
}

void GridControl::AddCellSpan(int32_t col, int32_t row, int32_t numCols, int32_t numRows)
{
    
}

void GridControl::RemoveCellSpan(int32_t col, int32_t row)
{
    
}

bool GridControl::ReDraw() const
{
    return false;
}

void GridControl::SetReDraw(bool on)
{
    
}

QString GridControl::GetText(int32_t col, int32_t row) const
{
    return {};
}

void GridControl::SetText(int32_t col, int32_t row, const QString& text)
{
    
}

int32_t GridControl::GetInteger(int32_t col, int32_t row) const
{
    return {};
}

void GridControl::SetActiveCell(int32_t col, int32_t row)
{
    
}

int32_t GridControl::ActiveCol() const
{
    return {};
}

int32_t GridControl::ActiveRow() const
{
    return {};
}

QWidget* GridControl::hWnd() const
{
    return view_;
}

bool GridControl::GetCellFromScreenCoord(int32_t* col, int32_t* row, int32_t x, int32_t y) const
{
    return false;
}

void GridControl::SetSelection(int32_t col, int32_t row, int32_t col2, int32_t row2)
{
    
}

void GridControl::ClearSelection()
{
    
}

int32_t GridControl::SelBlockCol() const
{
    return {};
}

int32_t GridControl::SelBlockRow() const
{
    return {};
}

int32_t GridControl::SelBlockCol2() const
{
    return {};
}

int32_t GridControl::SelBlockRow2() const
{
    return {};
}

QTableView* GridControl::View() const
{
    return view_;
}

GridModel* GridControl::Model() const
{
    return model_;
}

bool GridControl::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

} // namespace larkspan
