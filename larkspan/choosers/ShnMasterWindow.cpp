/*
 * Builds one product-chooser window whose layout, columns, key handling and save policy all come
 * from the style row picked by its family. The constructor lays out the grid with its header row
 * and the wait picture. FormLoad, run through the load state, restores the saved placement, shows
 * the wait picture over an empty list and calls the request hook. Each ReflectAll overload stores
 * a reply in the master pool, turns its records into row texts through ShnMasterRows and hands
 * them to ReflectRows, which rebuilds the grid below the header. A button click passes the row's
 * hidden cells to the choose hook, and the reload key calls the request hook again.
 */
#include "larkspan/choosers/ShnMasterWindow.h"

#include "larkspan/choosers/ShnMasterRows.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/ShortCutKey.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "platform/windowing/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <algorithm>

namespace larkspan {

namespace {

using Style = ShnMasterWindow::Style;

// name, caption, width, height, grid width, wait left, cols, last col, button col, name width, month width,
// key preview, saves while open, wait background
const Style kStyles[] = {
    {"DailyShnMasterWindow", "日中足", 5430, 3315, 5415, 1080, 9, 9, 3, 24, 10, true, true, true},
    {"CandleShnMasterWindow", "ローソク足", 5430, 3315, 5415, 1080, 9, 9, 3, 24, 10, true, false, true},
    {"OneDayShnMasterWindow", "一代足", 5430, 3315, 5415, 1080, 9, 9, 3, 24, 10, true, false, true},
    {"InheritanceShnMasterWindow", "日足", 5730, 3315, 4215, 480, 8, 7, 2, 24, 0, true, false, true},
    {"ItaShnMasterWindow", "板情報", 5460, 3315, 5415, 1080, 9, 8, 3, 24, 10, false, true, true},
    {"ItaSCOShnMasterWindow", "ＳＣＯ板情報", 5460, 3315, 5415, 1080, 10, 9, 3, 20, 14, false, true, false},
    {"NedanShnMasterWindow", "値段表", 4290, 3315, 4215, 600, 8, 7, 2, 24, 0, false, true, true},
    {"FavNedanShnMasterWindow", "お気に入り値段表／商品追加", 5475, 3315, 5415, 1080, 9, 8, 3, 24, 10, false, true,
     true},
};

// The grid's design height in twips; FormResize replaces it with the window's own height on every
// resize.
constexpr int32_t kGridHeight = 1695;
// The button column's width, in the same units as the style's name and month widths.
constexpr double kButtonWidth = 8;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHeaderBack = 0x804000; // RGB(0, 64, 128)
// Used for both the grid cells and the wait caption.
const QString kGridFont = QStringLiteral("ＭＳ ゴシック");

// The extra text of an exchange Nedan row: the record's months joined by commas, so months "A" and
// "B" give "A,B".
QString JoinedGens(const NedanShnMaster& record)
{
    return record.Gens().join(u',');
}

} // namespace

// Indexes kStyles by the enumerator's value, so the table rows must stay in the order of Family,
// from Daily to FavNedan; a new family needs its row at the matching position.
const ShnMasterWindow::Style& ShnMasterWindow::StyleOf(Family family)
{
    return kStyles[static_cast<int>(family)];
}

// style_ binds to a row of the static table, so the reference stays valid for the program's life.
ShnMasterWindow::ShnMasterWindow(Family family, CommonShortCutKeyParent* keys, std::function<void()> request,
                                 Choose choose)
    : family_(family),
      style_(StyleOf(family)),
      keys_(keys),
      request_(std::move(request)),
      choose_(std::move(choose)),
      log_(&Common::WriteErrorLog),
      config_(std::make_unique<ConfigUtil>())
{
    setObjectName(QString::fromLatin1(style_.name));
    setWindowTitle(QString::fromUtf8(style_.caption));
    // No minimise and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Keeps the chooser off the taskbar.
    platform::WindowSystem::Instance().SetSkipTaskbar(this, true);
    // The design place; the saved placement replaces it.
    move(Twips::ToPixels(60), Twips::ToPixels(450));
    // The style gives the size in twips; Qt needs pixels.
    resize(Twips::ToPixels(style_.width), Twips::ToPixels(style_.height));

    spread_ = new GridControl(this);
    spread_->setObjectName(QStringLiteral("Spread"));
    // The grid starts with the header row alone; SetUpGrid regrows it on each refill.
    spread_->SetMaxCols(style_.cols);
    spread_->SetMaxRows(1);
    spread_->SetDisplayColHeaders(false);
    spread_->SetDisplayRowHeaders(false);
    spread_->SetScrollBars(2);
    spread_->SetUserResizeCols(false);
    spread_->SetLeft(0);
    spread_->SetTop(0);
    spread_->SetWidth(style_.gridWidth);
    spread_->SetHeight(kGridHeight);
    spread_->SetColWidth(1, style_.nameWidth);
    // A button column of 3 means column 2 holds the month; the styles with button column 2 have no
    // month column and a month width of 0.
    if (style_.buttonCol == 3)
        spread_->SetColWidth(2, style_.monthWidth);
    spread_->SetColWidth(style_.buttonCol, kButtonWidth);
    // The columns after the button hold the codes a click passes on, so they stay hidden. For
    // Daily (9 columns, button 3), columns 4 to 9 are hidden.
    for (int32_t col = style_.buttonCol + 1; col <= style_.cols; ++col)
        spread_->SetColHidden(col, true);
    // The header row is the grid's own content: a refill drops only the rows below it.
    spread_->SetText(1, 1, QStringLiteral("銘柄"));
    // SetText takes the column first, then the row.
    if (style_.buttonCol == 3)
        spread_->SetText(2, 1, QStringLiteral("限月"));

    // The wait picture covers part of the grid until the reply arrives or the user clicks it.
    picWaitLabel_ = new QWidget(this);
    picWaitLabel_->setObjectName(QStringLiteral("picWaitLabel"));
    picWaitLabel_->setGeometry(Twips::ToPixels(style_.waitLeft), Twips::ToPixels(120), Twips::ToPixels(3135),
                               Twips::ToPixels(1215));
    picWaitLabel_->setAutoFillBackground(true);
    lblCaption_ = new QLabel(QStringLiteral("通　信　中"), picWaitLabel_);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setGeometry(0, Twips::ToPixels(480), Twips::ToPixels(3120), Twips::ToPixels(240));
    lblCaption_->setAlignment(Qt::AlignCenter);
    // The label is translucent, so the tiled background of the picture shows through it.
    lblCaption_->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(kGridFont);
    font.setPointSize(12);
    font.setBold(true);
    lblCaption_->setFont(font);
    // With these filters, a mouse press on the picture or its caption hides the picture (see
    // eventFilter).
    picWaitLabel_->installEventFilter(this);
    lblCaption_->installEventFilter(this);

    // The grid's third argument is ignored; EventBoundary::Run gets the form and event names along
    // with the handler.
    connect(spread_, &GridControl::ButtonClicked, this, [this](int32_t col, int32_t row, int16_t) {
        EventBoundary::Run(style_.name, "Spread_ButtonClicked", [&] { SpreadButtonClicked(col, row); });
    });
    // Only Daily, Candle, OneDay and Inheritance preview keys; the other styles react only to the
    // grid's KeyDown. The filter goes only on the children that exist at this point.
    if (style_.keyPreview) {
        // The window sees every key before the control that has the focus.
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
    } else {
        connect(
            spread_, &GridControl::KeyDown, this,
            [this](int16_t* keyCode, int16_t) {
                // The direct connection runs the handler inside the emit, so the keyCode pointer
                // is read while the grid still holds the value.
                EventBoundary::Run(style_.name, "Spread_KeyDown", [&] { KeyPressed(*keyCode); });
            },
            Qt::DirectConnection);
    }
}

// Defined here, where ConfigUtil is a complete type, as the unique_ptr member needs. The child
// widgets go with their Qt parent.
ShnMasterWindow::~ShnMasterWindow() = default;

// ---- Life ---------------------------------------------------------------------------------------------

void ShnMasterWindow::Load()
{
    // FormLoad is handed to the load state as a callback, labelled with the style's name, rather
    // than called directly.
    state_.Load(style_.name, [this] { FormLoad(); });
}

void ShnMasterWindow::FormLoad()
{
    // While this is set, FormResize does not save, so the placement restored by config_->Load is
    // not written back halfway through.
    loading_ = true;
    // Restores the properties named by GetConfigPropertyNames; the resize this causes still runs
    // FormResize, which forces the width back to the grid's width.
    config_->Load(this);
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    // Only the ItaSCO style leaves the wait picture without its tiled background.
    if (style_.waitBackground)
        GuiLogic::TileFormBackground(picWaitLabel_);
    picWaitLabel_->setVisible(true);
    picWaitLabel_->raise();
    // The list shows empty until the reply; the product masters keep what they hold until then.
    ReflectRows({});
    // The request hook may be empty; the list then stays empty.
    if (request_)
        request_();
    loading_ = false;
    // Saved only after loading_ is cleared, and only for the styles that save while open.
    if (style_.savesWhileOpen)
        config_->Save(this);
}

void ShnMasterWindow::Unload()
{
    // The placement is always saved at unload, whatever the style's savesWhileOpen flag says.
    state_.Unload(style_.name, [this] { config_->Save(this); });
}

void ShnMasterWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted, so Qt hides the window. The object itself remains, and a later Load
    // runs FormLoad again.
    event->accept();
    Unload();
}

// ---- Wait picture -------------------------------------------------------------------------------------

void ShnMasterWindow::ShowWaitLabel()
{
    // Before loading or after unloading, the wait picture is left as it is.
    if (IsLoaded()) {
        picWaitLabel_->setVisible(true);
        picWaitLabel_->raise();
    }
}

void ShnMasterWindow::HideWaitLabel()
{
    if (IsLoaded())
        picWaitLabel_->setVisible(false);
}

bool ShnMasterWindow::IsWaitLabelVisible() const
{
    // isHidden reports the widget's own flag. The picture therefore counts as shown even while the
    // window itself is not on screen.
    return !picWaitLabel_->isHidden();
}

// ---- Lists --------------------------------------------------------------------------------------------

void ShnMasterWindow::ReflectAll(const GetDailyShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    // The exchange contracts, with their months in the dashed form, come first; QStringList's +
    // appends the FX contracts after them.
    ReflectRows(ShnMasterRows::Contracts(reply.DailyShnMasterDatas(), ShnMasterRows::MonthForm::Dashed) +
                ShnMasterRows::FxContracts(reply.FxDailyShnMasterDatas()));
}

void ShnMasterWindow::ReflectAll(const GetCandleShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    ReflectRows(ShnMasterRows::Contracts(reply.CandleShnMasterDatas(), ShnMasterRows::MonthForm::Dashed) +
                ShnMasterRows::FxContracts(reply.FxCandleShnMasterDatas()));
}

void ShnMasterWindow::ReflectAll(const GetOneDayShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    ReflectRows(ShnMasterRows::Contracts(reply.OneDayShnMasterDatas(), ShnMasterRows::MonthForm::Dashed) +
                ShnMasterRows::FxContracts(reply.FxOneDayShnMasterDatas()));
}

void ShnMasterWindow::ReflectAll(const GetInheritanceShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    // A generic lambda, so one selector serves both the exchange and the FX record types.
    const auto kbn = [](const auto& record) { return record.NedanKbn(); };
    ReflectRows(ShnMasterRows::Products(reply.InheritanceShnMasterDatas(), kbn) +
                ShnMasterRows::Products(reply.FxInheritanceShnMasterDatas(), kbn));
}

void ShnMasterWindow::ReflectAll(const GetItaShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    // The order-book chooser lists exchange contracts only, with their months as listed; it has no
    // FX part.
    ReflectRows(ShnMasterRows::Contracts(reply.ItaShnMasterDatas(), ShnMasterRows::MonthForm::AsListed));
}

void ShnMasterWindow::ReflectAll(const GetItaSCOShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    MasterPool::Current().StoreReply(reply);
    // Skipped SCO records are reported through log_. The columns are fitted afterwards because
    // FitTextColumns measures the texts just written.
    ReflectRows(ShnMasterRows::ScoGroups(reply.ItaSCOShnMasterDatas(), log_));
    FitTextColumns();
}

// Our fonts are wider than the design's: the product and month-pair columns take at least the room their
// longest texts need ("2026/12-2027/02", "白金 限月間スプレッド"); the grid has room for that beside the buttons.
void ShnMasterWindow::FitTextColumns()
{
    // Columns only grow: with a name width of 20 and a longest text that needs 26, the column gets
    // 26; a shorter text keeps 20.
    spread_->SetColWidth(1, std::max(style_.nameWidth, spread_->MaxTextColWidth(1)));
    spread_->SetColWidth(2, std::max(style_.monthWidth, spread_->MaxTextColWidth(2)));
}

void ShnMasterWindow::ReflectAll(const GetNedanShnMasterReply& reply)
{
    TraceGuard trace(style_.name, "ReflectAll");
    // FavNedan stores its list only when the reply was analysed, yet it refills the grid either
    // way.
    if (family_ == Family::FavNedan) {
        // The favourites take exchange products only; the FX list stays as it is.
        if (reply.WasAnalized())
            MasterPool::Current().SetNedanMastersArray(reply.NedanShnMasterDatas());
        ReflectRows(ShnMasterRows::Contracts(reply.NedanShnMasterDatas(), ShnMasterRows::MonthForm::AsListed));
        return;
    }
    MasterPool::Current().StoreReply(reply);
    // FX Nedan rows have no months, so their months text is empty.
    ReflectRows(ShnMasterRows::Products(reply.NedanShnMasterDatas(), &JoinedGens) +
                ShnMasterRows::Products(reply.FxNedanShnMasterDatas(), [](const auto&) { return QString(); }));
}

void ShnMasterWindow::ReflectRows(const QStringList& rows)
{
    // Data rows start at grid row 2, below the header; three rows are written to rows 2, 3 and 4.
    const auto n = static_cast<int32_t>(rows.size());
    // Redrawing stays off for the whole rebuild, so the grid is repainted once at the end.
    spread_->SetReDraw(false);
    SetUpGrid(n);
    for (int32_t i = 0; i < n; ++i)
        SetRowValue(rows[i], i + 2);
    spread_->SetReDraw(true);
}

void ShnMasterWindow::SetUpGrid(int32_t rowCount)
{
    GridControl& grid = *spread_;
    // Shrinking to the header first drops every data row, including the button cells that
    // SetRowValue turned into static text. The regrown rows then all take the block formatting
    // below.
    grid.SetMaxRows(1);
    grid.SetMaxRows(rowCount + 1);
    // The whole grid is selected so that the font, white background, static text and lock apply to
    // every cell.
    grid.SetCol(GridControl::All);
    grid.SetRow(GridControl::All);
    grid.SetFontName(kGridFont);
    grid.SetFontSize(9);
    grid.SetFontBold(false);
    grid.SetFontItalic(false);
    grid.SetFontStrikethru(false);
    grid.SetFontUnderline(false);
    grid.SetBackColor(kWhite);
    grid.SetForeColor(0);
    grid.SetCellType(GridControl::CellType::StaticText);
    grid.SetGridColor(0);
    grid.SetGridShowHoriz(true);
    grid.SetGridShowVert(true);
    grid.SetLock(true);

    // In block mode, the Row/Row2 and Col/Col2 pairs select a range: column 1 left-aligned, the
    // month column centred, and the button column made of unlocked "追加" buttons.
    grid.SetBlockMode(true);
    grid.SetRow(GridControl::All);
    grid.SetRow2(GridControl::All);
    grid.SetCol(1);
    grid.SetCol2(1);
    grid.SetTypeHAlign(GridControl::HAlign::Left);
    if (style_.buttonCol == 3) {
        grid.SetCol(2);
        grid.SetCol2(2);
        grid.SetTypeHAlign(GridControl::HAlign::Center);
    }
    grid.SetCol(style_.buttonCol);
    grid.SetCol2(style_.buttonCol);
    grid.SetCellType(GridControl::CellType::Button);
    grid.SetTypeHAlign(GridControl::HAlign::Center);
    grid.SetTypeButtonText(QStringLiteral("追加"));
    grid.SetLock(false);

    // This comes after the button block so that the header row, columns 1 to the button column,
    // loses its buttons and gets the dark header colours.
    grid.SetCol(1);
    grid.SetCol2(style_.buttonCol);
    grid.SetRow(1);
    grid.SetRow2(1);
    grid.SetBackColor(kHeaderBack);
    grid.SetForeColor(kWhite);
    grid.SetCellType(GridControl::CellType::StaticText);
    grid.SetTypeHAlign(GridControl::HAlign::Center);
    grid.SetLock(true);
    // Block mode goes off so that later single-cell calls, as in SetRowValue, address one cell.
    grid.SetBlockMode(false);
}

void ShnMasterWindow::SetRowValue(const QString& rowText, int32_t row)
{
    GridControl& grid = *spread_;
    // The block runs from column 1 to lastCol, so one paste fills both the visible cells and the
    // hidden code cells of the row.
    grid.SetCol(1);
    grid.SetCol2(style_.lastCol);
    grid.SetRow(row);
    grid.SetRow2(row);
    grid.SetBlockMode(true);
    grid.SetClip(rowText);
    grid.SetBlockMode(false);
    // A target that cannot be opened yet offers no button.
    if (offers_ && !offers_(grid.GetText(style_.buttonCol + 1, row) == u"99")) {
        grid.SetCol(style_.buttonCol);
        grid.SetRow(row);
        grid.SetCellType(GridControl::CellType::StaticText);
        grid.SetLock(true);
    }
}

// ---- User actions -------------------------------------------------------------------------------------

void ShnMasterWindow::SpreadButtonClicked(int32_t col, int32_t row)
{
    // Clicks outside the button column, on the header row, or with no choose hook set are ignored.
    if (col != style_.buttonCol || row < 2 || !choose_)
        return;
    spread_->SetBlockMode(false);
    spread_->SetRow(row);
    QStringList cells;
    // For Daily (button 3, last column 9), the cells come from columns 4 to 9: six texts, starting
    // with ToriCD.
    for (int32_t c = style_.buttonCol + 1; c <= style_.lastCol; ++c)
        cells << spread_->GetText(c, row);
    choose_(cells);
}

void ShnMasterWindow::KeyPressed(int32_t keyCode)
{
    // Only the reload key acts, and only when both the key source and the request hook are set.
    if (keys_ && request_ && ShortCutKey::Triggers(keys_->GetReLoadKey(), keyCode))
        request_();
}

bool ShnMasterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The press is swallowed, so it reaches nothing under the picture.
    if ((watched == picWaitLabel_ || watched == lblCaption_) && event->type() == QEvent::MouseButtonPress) {
        picWaitLabel_->setVisible(false);
        return true;
    }
    // The filter sits on the window and on every child, so one key press passes through it once
    // for each widget it propagates to. It is handled only at the first one: with the focus on the
    // grid, when the grid is watched; with the focus outside this window, at the window itself.
    if (style_.keyPreview && event->type() == QEvent::KeyPress) {
        // A key reaches the focused control first and then its parents: act once, where it arrives first.
        const QWidget* focus = QApplication::focusWidget();
        const QObject* first = focus && (focus == this || isAncestorOf(focus)) ? focus : this;
        if (watched == first) {
            const int32_t code = ShortCutKey::FromKeyEvent(static_cast<QKeyEvent*>(event));
            EventBoundary::Run(style_.name, "Form_KeyDown", [&] { KeyPressed(code); });
        }
    }
    // Key events are never consumed here, so the controls still receive them.
    return QWidget::eventFilter(watched, event);
}

// ---- Size and settings --------------------------------------------------------------------------------

void ShnMasterWindow::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; FormResize then corrects the size.
    QWidget::resizeEvent(event);
    FormResize();
}

void ShnMasterWindow::FormResize()
{
    TolerantBlock block;
    // Always exactly as wide as the grid: the user changes only the height.
    block.Try([this] {
        // The resize here raises another resize event, but by then the widths match and nothing
        // changes.
        const int gridWidth = Twips::ToPixels(spread_->Width());
        if (width() != gridWidth)
            resize(gridWidth, height());
    });
    // The grid fills the window's height, converted back to twips.
    block.Try([this] { spread_->SetHeight(Twips::FromPixels(height())); });
    block.Try([this] {
        // A negative top edge is pulled back to 0.
        if (Top() < 0)
            SetTop(0);
    });
    block.Try([this] {
        // No saving during FormLoad or while unloaded, so resizes caused by restoring or closing
        // write nothing.
        if (style_.savesWhileOpen && !loading_ && IsLoaded())
            config_->Save(this);
    });
}

// These twips accessors back the Q_PROPERTY declarations that ConfigUtil reads and writes.
int32_t ShnMasterWindow::Width() const
{
    return Twips::Width(this);
}
void ShnMasterWindow::SetWidth(int32_t twips)
{
    Twips::SetWidth(this, twips);
}
int32_t ShnMasterWindow::Height() const
{
    return Twips::Height(this);
}
void ShnMasterWindow::SetHeight(int32_t twips)
{
    Twips::SetHeight(this, twips);
}
int32_t ShnMasterWindow::Top() const
{
    return Twips::Top(this);
}
void ShnMasterWindow::SetTop(int32_t twips)
{
    Twips::SetTop(this, twips);
}
int32_t ShnMasterWindow::Left() const
{
    return Twips::Left(this);
}
void ShnMasterWindow::SetLeft(int32_t twips)
{
    Twips::SetLeft(this, twips);
}

// The settings section is the style's name, for example "DailyShnMasterWindow".
QString ShnMasterWindow::GetConfigName()
{
    return QString::fromLatin1(style_.name);
}

// These names must match the Q_PROPERTY declarations, as the values are read and written through
// them.
QStringList ShnMasterWindow::GetConfigPropertyNames()
{
    return {QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left")};
}

} // namespace larkspan
