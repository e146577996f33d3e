/*
 * Shows the favourite contracts as columns of a price grid: column 1 holds the row labels, and
 * each favourite with a pool record takes the next column in list order. LoadData reads the list
 * from the settings, gives each favourite an empty pool record and subscribes it through the
 * parent. Pushes update only records already in the pool, and PaintTick redraws the columns from
 * the pool. Adding, moving, deleting and resizing change favorites_ and, once the window is
 * loaded, save the settings and the list.
 */
#include "larkspan/boards/FavNedanWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/NarrowText.h"
#include "larkspan/foundation/OleColor.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <array>
#include <charconv>

namespace larkspan {

namespace {

constexpr const char* kName = "FavNedanWindow";
const QString kListSection = QStringLiteral("FavNedanList");
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kLightYellow = 0x80FFFF;
constexpr uint32_t kGridLine = 0xFFFFFFFF;
// Border sides as bit flags; kLeftRight is kLeft and kRight together.
constexpr int16_t kLeft = 1;
constexpr int16_t kRight = 2;
constexpr int16_t kLeftRight = 3;
constexpr int16_t kTop = 4;
constexpr int16_t kBottom = 8;
// Widths from the settings file and font sizes from the host are outside numbers: beyond these, far past
// any screen, the grid could no longer lay its cells out in pixels.
constexpr double kMaxColWidth = 1000;
constexpr double kMaxFontSize = 1000;

struct ValueRow {
    int32_t row;
    NedanValue value;
};
// Rows 3 to 15; rows 9 and 15 carry a sign.
constexpr std::array<ValueRow, 13> kValueRows{{
    {3, NedanValue::Zenjitsu},
    {4, NedanValue::Hajimari},
    {5, NedanValue::HajimariAsa},
    {6, NedanValue::Taka},
    {7, NedanValue::Yasu},
    {8, NedanValue::Genzai},
    {9, NedanValue::Zenjituhi},
    {10, NedanValue::UriKehai},
    {11, NedanValue::KaiKehai},
    {12, NedanValue::Kijyun},
    {13, NedanValue::Deki},
    {14, NedanValue::Tyouire},
    {15, NedanValue::Zenjituhiritu},
}};

constexpr std::array<const char16_t*, 15> kLabels{u"銘柄", u"限月", u"前引", u"始値", u"朝始", u"高値", u"安値", u"現値",
                                                  u"前比", u"売気", u"買気", u"基準", u"出来", u"帳入", u"比率"};

bool IsTinted(int32_t row)
{
    // The two rows that InitColumn paints light yellow.
    return row == 3 || row == 8;
}

// The ratio in its shortest form with a "+" unless it is negative or zero: a rise below 1 ("0.5") is a rise.
QString SignedRatio(const QString& ratio)
{
    // DecimalText runs first so that the sign test sees the normalised text: "0.50" becomes "0.5"
    // and then "+0.5", and "0.00" becomes "0" and stays unsigned.
    const QString text = BoardCell::DecimalText(ratio);
    if (text.startsWith(u'-') || text == u"0")
        return text;
    return u'+' + text;
}

QString WidthText(double units)
{
    char buffer[64];
    // Shortest fixed form, so a width of 12.0 is stored as "12" and 12.5 as "12.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

FavNedanWindow::FavNedanWindow()
    : PriceBoardWindow(kName, QString(), 15300, 8160, 1, kRows),
      pool_(std::make_unique<NedanPool>()),
      backColor_(static_cast<int32_t>(OleColor::ButtonFace))
{
    UseMainSettingsFile();
    SetPaintInterval(500);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 12));
    // The check box's caption keeps the small face of the other boards, not the form's.
    lblChkCaption_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    lblChkCaption_->adjustSize();
    sprNedan_->SetScrollBars(3);
    sprNedan_->SetUserResizeCols(true);
    ActivateCell(1, 1);
    // Read before DesignSpread, which sets every cell back to this size at this point and on each
    // later load.
    designFontSize_ = sprNedan_->FontSize();
    DesignSpread();

    mnuOperation_ = new QMenu(QStringLiteral("操作"), this);
    // Each menu action runs inside EventBoundary on menuCol_, the column SpreadRightClick saved
    // when it opened the menu.
    const auto add = [this](const char16_t* caption, void (FavNedanWindow::*action)(int32_t), const char* event) {
        connect(mnuOperation_->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                [this, action, event] { EventBoundary::Run(kName, event, [&] { (this->*action)(menuCol_); }); });
    };
    add(u"板情報", &FavNedanWindow::ShowItaWindow, "mnuIta_Click");
    add(u"日中足", &FavNedanWindow::ShowDailyChartWindow, "mnuDailyChart_Click");
    add(u"列を挿入", &FavNedanWindow::InsertBefore, "mnuShowMaster_Click");
    add(u"削除", &FavNedanWindow::DeleteColumn, "mnuDel_Click");

    connect(sprNedan_, &GridControl::RightClick, this, [this](int16_t clickType, int32_t col, int32_t, int32_t, int32_t) {
        EventBoundary::Run(kName, "sprNedan_RightClick", [&] { SpreadRightClick(clickType, col); });
    });
    // Dragging a column's edge stores the new widths in the list and saves it.
    connect(sprNedan_, &GridControl::ColWidthChange, this, [this](int32_t col1, int32_t col2) {
        EventBoundary::Run(kName, "sprNedan_ColWidthChange", [&] { ColWidthChanged(col1, col2); });
    });
}

FavNedanWindow::~FavNedanWindow() = default;

void FavNedanWindow::SetParent(NedanParent* parent, CommonShortCutKeyParent* keys)
{
    // parent_ may be null; every call through it is then skipped.
    parent_ = parent;
    keys_ = keys;
}

// ---- Life ---------------------------------------------------------------------------------------------

void FavNedanWindow::LoadData()
{
    // The order matters: the grid returns to its design first, then a fresh pool and list are
    // filled by LoadFavorite, so each favourite has its record before the font is fitted and the
    // subscriptions start.
    DesignSpread();
    pool_ = std::make_unique<NedanPool>();
    favorites_ = FavNedanList();
    LoadFavorite();
    QString fontName = sprNedan_->FontName();
    QString fontSize;
    // Without a parent the size stays empty, and SetSpreadFont keeps the design font.
    if (parent_)
        parent_->GetFavNedanWindowSpreadFont(fontName, fontSize);
    SetSpreadFont(fontName, fontSize);
    UpdateCaption();
    // Drawing stays off until the next PaintSpread turns it back on.
    sprNedan_->SetReDraw(false);
    for (const FavNedanEntry& entry : favorites_.Entries())
        Subscribe(entry, true);
}

void FavNedanWindow::LoadFavorite()
{
    const auto stored = config_->LoadList(kListSection);
    QStringList values;
    // Only the stored values are kept, in the order the settings list them.
    for (qsizetype i = 0; i < stored.Count(); ++i)
        values.push_back(stored.At(i).second);
    // Damaged, repeated and over-limit values go to the error log and are dropped.
    favorites_ = FavNedanList::Read(values, [](const QString& line) { Common::WriteErrorLog(line); });
    // Gives each favourite its pool record, which ShowNedanData needs before it stores any push.
    for (const FavNedanEntry& entry : favorites_.Entries())
        ShowEmpty(entry);
}

void FavNedanWindow::SaveData()
{
    config_->SaveList(kListSection, favorites_.Values());
}

void FavNedanWindow::UnloadData()
{
    // The settings and the list are saved after this; the next load reads them afresh.
    for (const FavNedanEntry& entry : favorites_.Entries())
        Subscribe(entry, false);
    // The list stays; only the records and the subscriptions go.
    pool_ = std::make_unique<NedanPool>();
}

void FavNedanWindow::DiscardData(TolerantBlock& block)
{
    // Each end runs in its own Try, so one failing subscription does not keep the others open.
    for (const FavNedanEntry& entry : favorites_.Entries())
        block.Try([&] { Subscribe(entry, false); });
    pool_ = std::make_unique<NedanPool>();
    // Unlike UnloadData, this empties the list as well.
    favorites_ = FavNedanList();
}

void FavNedanWindow::closeEvent(QCloseEvent* event)
{
    // The signal goes out before the base class handles the close.
    emit UserClosed();
    PriceBoardWindow::closeEvent(event);
}

void FavNedanWindow::Subscribe(const FavNedanEntry& entry, bool on)
{
    if (!parent_)
        return;
    // The window itself is handed to the parent as the receiver of the contract's pushes.
    if (on)
        parent_->GetNedan(entry.ToriCD, entry.ShiCD, entry.ShnCD, entry.Gen, *this);
    else
        parent_->EndGetNedan(entry.ToriCD, entry.ShiCD, entry.ShnCD, entry.Gen, *this);
}

// ---- Data ---------------------------------------------------------------------------------------------

// Every favourite has its record from the moment it is listed, so a push for another key costs one look-up.
void FavNedanWindow::ShowNedanData(const std::shared_ptr<NedanData>& data)
{
    ShowNedanData(data, MessageKey(*data));
}

void FavNedanWindow::ShowNedanData(const std::shared_ptr<NedanData>& data, const MessageKey& key)
{
    const Nedan* record = pool_->Find(key);
    // A push for a contract that is not listed finds no record and is dropped.
    if (!record)
        return;
    // The record's stored name is passed on with the push.
    StorePush(*pool_, *data, key, record->ShnMei);
}

void FavNedanWindow::ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data)
{
    EventBoundary::Run(kName, "NedanClient_ShowNedanDataFromCache", [&] { ShowNedanData(data); });
}

// An empty push of the favourite's codes: its column shows, blank, before any data.
void FavNedanWindow::ShowEmpty(const FavNedanEntry& entry)
{
    NedanData empty;
    empty.SetToriCD(entry.ToriCD);
    empty.SetShiCD(entry.ShiCD);
    empty.SetShnCD(entry.ShnCD);
    empty.SetGen(entry.Gen);
    // UpdateNedan with no values creates the record under the favourite's name.
    pool_->UpdateNedan(empty, entry.ShnMei);
    StartPaintTimer();
}

bool FavNedanWindow::AddNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                              const QString& ShnMei)
{
    qsizetype before = 0;
    // When both selection rows are -1, the contract goes before the selected column's favourite:
    // grid column 4 holds favourite 3, so before is 3. Otherwise before stays 0 and the contract
    // is appended.
    if (sprNedan_->SelBlockRow() == -1 && sprNedan_->SelBlockRow2() == -1)
        before = sprNedan_->SelBlockCol() - 1;
    // The result reports only whether the list had room: a contract already listed, given no
    // position, stays where it is and still counts as added.
    bool added = favorites_.Count() < FavNedanList::Limit;
    const FavNedanEntry fresh{ToriCD, ShiCD, ShnCD, Gen, ShnMei, QString::fromUtf16(FavNedanEntry::DefaultWidth)};
    const qsizetype at = favorites_.IndexOf(fresh.Key());
    if (added && !(at > 0 && before < 1)) {
        // A move ends the old subscription before Add, and the moved entry is subscribed again
        // below.
        if (at > 0)
            Subscribe(favorites_.Entries()[at - 1], false);
        favorites_.Add(fresh, before);
        // Looked up again because the move decides the position; a moved entry keeps its old name
        // and width.
        const FavNedanEntry& placed = favorites_.Entries()[favorites_.IndexOf(fresh.Key()) - 1];
        ShowEmpty(placed);
        Subscribe(placed, true);
    }
    // Saving happens on every call, whether or not anything was added, but only once loading is
    // over.
    if (!IsLoading() && IsLoaded()) {
        config_->Save(this);
        SaveData();
    }
    return added;
}

// ---- Painting -----------------------------------------------------------------------------------------

void FavNedanWindow::PaintTick()
{
    PaintSpread();
    UpdateCaption();
}

void FavNedanWindow::PaintSpread()
{
    // One column per pool record plus the label column; the columns are rebuilt and reformatted
    // only when that count changes.
    const int32_t needed = static_cast<int32_t>(pool_->GetCurrentNedan().Count()) + 1;
    const bool rebuild = sprNedan_->MaxCols() != needed;
    sprNedan_->SetReDraw(false);
    if (rebuild)
        sprNedan_->SetMaxCols(needed);
    int32_t col = 1;
    QString previousShnCD;
    for (const FavNedanEntry& entry : favorites_.Entries()) {
        // A favourite without a pool record takes no column, but its product code still counts for
        // the next column's border.
        if (const Nedan* record = pool_->Find(entry.Key())) {
            ++col;
            if (rebuild)
                InitColumn(col);
            PaintColumn(col, *record);
            SetSeparatBorder(col, previousShnCD, record->ShnCD);
            // The stored width read as a number and clamped: "abc" gives 0 and "5000" gives 1000.
            sprNedan_->SetColWidth(col, std::clamp(nedan_store::LeadingDecimal(entry.Width), 0.0, kMaxColWidth));
        }
        previousShnCD = entry.ShnCD;
    }
    sprNedan_->SetReDraw(true);
}

void FavNedanWindow::PaintColumn(int32_t col, const Nedan& record)
{
    // An empty name leaves the cell's earlier text in place.
    if (!record.ShnMei.isEmpty())
        sprNedan_->SetText(col, 1, NarrowText::Convert(record.ShnMei));
    sprNedan_->SetText(col, 2, BoardCell::MonthHeader(record.Gen));
    // One clock reading serves the whole column, so every cell's red test uses the same time.
    const int64_t now = GuiLogic::NowEpochMillis();
    for (const ValueRow& row : kValueRows) {
        QString text = record.Value(row.value);
        if (row.value == NedanValue::Zenjituhi)
            text = BoardCell::SignedChange(text);
        else if (row.value == NedanValue::Zenjituhiritu)
            text = SignedRatio(text);
        ActivateCell(col, row.row);
        sprNedan_->SetForeColor(BoardCell::TextColor(record.Stamp(row.value), now, BoardCell::Black));
        // Padded to 9 bytes first; Text trims the blanks before its zero test, so a padded "0"
        // still shows empty.
        sprNedan_->SetText(BoardCell::Text(Common::PadLeftBytes(text, 9, QStringLiteral(" "))));
    }
    // The codes go into the hidden rows, where CodesOf reads them back for the menu and the
    // double-click.
    sprNedan_->SetText(col, kCodeRow, record.ToriCD);
    sprNedan_->SetText(col, kCodeRow + 1, record.ShiCD);
    sprNedan_->SetText(col, kCodeRow + 2, record.ShnCD);
    sprNedan_->SetText(col, kCodeRow + 3, record.Gen);
}

// The grid as designed: the label column alone, every cell, size and font as the grid makes them. Each load
// starts from it, so that the font fit at load measures the label column only and the stored widths stay.
void FavNedanWindow::DesignSpread()
{
    sprNedan_->ClearSelection();
    // Setting zero rows and columns first clears every cell and its formatting before the sizes
    // come back.
    sprNedan_->SetMaxRows(0);
    sprNedan_->SetMaxCols(0);
    sprNedan_->SetMaxCols(1);
    sprNedan_->SetMaxRows(kRows);
    ActivateCell(GridControl::All, GridControl::All);
    sprNedan_->SetFontSize(designFontSize_);
    for (size_t i = 0; i < kLabels.size(); ++i)
        sprNedan_->SetText(1, static_cast<int32_t>(i) + 1, QString::fromUtf16(kLabels[i]));
    for (int32_t row = kCodeRow; row <= kRows; ++row)
        sprNedan_->SetRowHidden(row, true);
    // The label column takes the data columns' format first, then its own left alignment below.
    InitColumn(1);
    sprNedan_->SetCol(1);
    sprNedan_->SetRow(GridControl::All);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Left);
}

void FavNedanWindow::InitColumn(int32_t col)
{
    sprNedan_->SetColWidth(col, 12);
    sprNedan_->SetCol(col);
    sprNedan_->SetCol2(col);
    sprNedan_->SetRow(1);
    sprNedan_->SetRow2(2);
    // In block mode the grey covers rows 1 and 2; widening the block to row 17 then centres the
    // whole column.
    sprNedan_->SetBlockMode(true);
    sprNedan_->SetBackColor(kGrey);
    sprNedan_->SetRow2(17);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Center);
    sprNedan_->SetBlockMode(false);
    sprNedan_->SetCellBorder(col, 2, col, 17, kTop, kGrey, 11);
    // Top edges mark the groups of value rows that start at rows 3, 9, 10, 12 and 15.
    for (int32_t row : {3, 9, 10, 12, 15})
        sprNedan_->SetCellBorder(col, row, col, row, kTop, kGridLine, 1);
    sprNedan_->SetCellBorder(col, 1, col, 17, kLeftRight, kGridLine, 3);
    sprNedan_->SetCellBorder(col, 2, col, 2, kTop, kGrey, 1);
    sprNedan_->SetCellBorder(col, 1, col, 1, kBottom, kGrey, 1);
    for (int32_t row : {3, 8}) {
        ActivateCell(col, row);
        sprNedan_->SetBackColor(kLightYellow);
    }
}

// A new product starts with a solid line, another month of the same product with a lighter one; the last
// column closes with a solid right edge.
void FavNedanWindow::SetSeparatBorder(int32_t col, const QString& previousShnCD, const QString& thisShnCD)
{
    // A column without a product code gets no separating edge.
    if (thisShnCD.isEmpty())
        return;
    sprNedan_->SetCellBorder(col, 1, col, 16, kLeft, kGridLine, thisShnCD != previousShnCD ? 1 : 3);
    if (col >= sprNedan_->MaxCols())
        sprNedan_->SetCellBorder(col, 1, col, 16, kRight, kGridLine, 1);
}

QString FavNedanWindow::CaptionTitle() const
{
    return QStringLiteral("お気に入り値段表");
}

bool FavNedanWindow::IsHoverCell(int32_t col, int32_t row) const
{
    // Only value cells of favourite columns count; the label column and rows 1 and 2 do not.
    return col >= 2 && row >= 3 && col <= sprNedan_->MaxCols() && row <= sprNedan_->MaxRows();
}

uint32_t FavNedanWindow::RestingBackColor(int32_t row, uint32_t oddBack, uint32_t evenBack) const
{
    // Tinted rows keep their yellow instead of the base class's alternating colours.
    return IsTinted(row) ? kLightYellow : PriceBoardWindow::RestingBackColor(row, oddBack, evenBack);
}

// ---- Font and widths ----------------------------------------------------------------------------------

void FavNedanWindow::SetSpreadFont(const QString&, const QString& FontSize)
{
    // An empty size leaves the current font and widths as they are.
    if (FontSize.isEmpty())
        return;
    SpreadFontChange(FontSize);
    StartPaintTimer();
}

void FavNedanWindow::SpreadFontChange(const QString& size)
{
    sprNedan_->SetReDraw(false);
    ActivateCell(GridControl::All, GridControl::All);
    // The size is read from the parent's text: "abc" reads 0, and anything above 1000 is cut to
    // 1000.
    sprNedan_->SetFontSize(std::clamp(nedan_store::LeadingDecimal(size), 0.0, kMaxFontSize));
    double height = 0;
    // Every row takes the tallest text height found in any row, so all rows stay the same height.
    for (int32_t row = 1; row <= sprNedan_->MaxRows(); ++row)
        height = std::max(height, sprNedan_->MaxTextRowHeight(row));
    sprNedan_->SetRowHeight(GridControl::All, height);
    for (int32_t col = 1; col <= sprNedan_->MaxCols(); ++col)
        sprNedan_->SetColWidth(col, sprNedan_->MaxTextColWidth(col));
    // The fitted widths of the favourite columns become their stored widths.
    ColWidthChanged(2, sprNedan_->MaxCols());
    sprNedan_->SetReDraw(true);
}

void FavNedanWindow::ColWidthChanged(int32_t col1, int32_t col2)
{
    // Grid column c holds favourite c-1; the label column is skipped, and columns past the list
    // are ignored.
    for (int32_t col = std::max(col1, 2); col <= col2 && col - 1 <= favorites_.Count(); ++col)
        favorites_.SetWidth(col - 1, WidthText(sprNedan_->ColWidth(col)));
    if (!IsLoading() && IsLoaded()) {
        config_->Save(this);
        SaveData();
    }
}

// ---- Layout -------------------------------------------------------------------------------------------

void FavNedanWindow::ResizeSpread()
{
    const int32_t inner = Twips::FromPixels(height());
    // Height() - b equals the client height less 120, so the grid gets that space less the check
    // box's height.
    const int32_t b = Height() - inner + 120;
    const int32_t boxHeight = Twips::FromPixels(chkTopMost_->height());
    sprNedan_->SetLeft(0);
    sprNedan_->SetTop(0);
    sprNedan_->SetWidth(Twips::FromPixels(width()));
    sprNedan_->SetHeight(std::max(0, Height() - b - boxHeight));
    // The check box sits right under the grid, and its caption label follows it.
    chkTopMost_->move(chkTopMost_->x(), Twips::ToPixels(Height() - b - boxHeight));
    lblChkCaption_->move(lblChkCaption_->x(), chkTopMost_->y());
}

// ---- User actions -------------------------------------------------------------------------------------

FavNedanEntry FavNedanWindow::CodesOf(int32_t col) const
{
    // The name and the width stay empty; callers use only the codes and Key.
    return FavNedanEntry{sprNedan_->GetText(col, kCodeRow), sprNedan_->GetText(col, kCodeRow + 1),
                         sprNedan_->GetText(col, kCodeRow + 2), sprNedan_->GetText(col, kCodeRow + 3), {}, {}};
}

void FavNedanWindow::SpreadDblClick(int32_t col, int32_t row)
{
    // The name and month rows open the daily chart, and the value rows open the board.
    if (row == 1 || row == 2)
        ShowDailyChartWindow(col);
    else if (row >= 3)
        ShowItaWindow(col);
}

void FavNedanWindow::SpreadRightClick(int16_t clickType, int32_t col)
{
    // Only click type 0 on a favourite column opens the menu.
    if (col <= 1 || clickType != 0)
        return;
    menuCol_ = col;
    mnuOperation_->popup(QCursor::pos());
}

void FavNedanWindow::ShowItaWindow(int32_t col)
{
    const FavNedanEntry codes = CodesOf(col);
    if (parent_)
        parent_->AppendItaWindow(codes.ToriCD, codes.ShiCD, codes.ShnCD, codes.Gen);
}

void FavNedanWindow::ShowDailyChartWindow(int32_t col)
{
    const FavNedanEntry codes = CodesOf(col);
    if (parent_)
        parent_->AppendDailyChartWindow(codes.ToriCD, codes.ShiCD, codes.ShnCD, GuiLogic::DashesToZeros(codes.Gen));
}

void FavNedanWindow::InsertBefore(int32_t col)
{
    // Marks the column as the selection before the master window opens.
    sprNedan_->SetSelection(col, 0, col, 18);
    LoadShnMasterWindow();
}

void FavNedanWindow::DeleteColumn(int32_t col)
{
    // The codes are read before the grid column is deleted.
    const FavNedanEntry codes = CodesOf(col);
    // Each step has its own Try, so a failure in the grid does not leave the list, pool,
    // subscription or settings untouched.
    TolerantBlock block;
    block.Try([&] {
        sprNedan_->DeleteCols(col, 1);
        sprNedan_->SetMaxCols(sprNedan_->MaxCols() - 1);
        const QString left = col > 2 ? sprNedan_->GetText(col - 1, kCodeRow + 2) : QString();
        // col now holds the column that was to its right, and its left edge is redrawn against its
        // new neighbour. Next to the label column (col 2), the neighbour counts as a new product.
        SetSeparatBorder(col, left, sprNedan_->GetText(col, kCodeRow + 2));
    });
    block.Try([&] {
        // A key that is not listed gives -1, which RemoveAt ignores.
        favorites_.RemoveAt(favorites_.IndexOf(codes.Key()));
        pool_->Remove(codes.Key());
    });
    block.Try([&] { Subscribe(codes, false); });
    block.Try([&] {
        if (!IsLoading() && IsLoaded()) {
            config_->Save(this);
            SaveData();
        }
    });
}

void FavNedanWindow::LoadShnMasterWindow()
{
    if (parent_)
        parent_->LoadFavNedanShnMasterWindow();
}

// ---- Settings -----------------------------------------------------------------------------------------

QString FavNedanWindow::GetConfigName()
{
    return QString::fromLatin1(kName);
}

QStringList FavNedanWindow::GetConfigPropertyNames()
{
    // Three colour properties of this window, added to the base class's names.
    return QStringList{QStringLiteral("SpreadSelectForeColor"), QStringLiteral("SpreadSelectBackColor"),
                       QStringLiteral("BackColor")}
           + PriceBoardWindow::GetConfigPropertyNames();
}

} // namespace larkspan
