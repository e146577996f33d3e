/*
 * Shows the circuit-breaker states as a grid with one row per product and one cell per contract
 * month, and repaints single cells as pushes arrive. FormLoad builds the pool from the masters and
 * calls ReflectPool. ReflectPool sizes and blanks the grid in FormatGrid, writes each row from
 * AnalizeRow, then widens the grid and the window in FitSpreadWidth. AnalizeRow and ReflectPool
 * record each month's column and each product's row, which UpdUpdateCellValue later uses to find a
 * cell, so the grid must be laid out before any state is painted. ReflectMasters rebuilds the same
 * way, then puts back the states it kept across the rebuild.
 */
#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"

#include "larkspan/circuitbreaker/CircuitBreakerNotifyParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/windowing/WindowSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace larkspan {

namespace {

// Used as the trace name, the window's object name and the config name.
constexpr const char* kName = "CircuitBreakerNotifyWindow";
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// The system colour "grey text".
constexpr uint32_t kGrayText = 0x80000011u;
// Design widths in units of which 83 (the name column and six months) fill the grid's design width.
constexpr int32_t kNameColUnits = 17;
constexpr int32_t kMonthColUnits = 11;
// Height of the one-line header row, in the same units as kRowHeight.
constexpr double kHeaderRowHeight = 12;
// Points: a month cell holds the month and its state on two lines of the 10-point face.
constexpr double kRowHeight = 26;
// Design size of the grid in twips. The width stays the grid's minimum after FitSpreadWidth; the
// height lasts only until the window's height is applied to the grid.
constexpr int32_t kDesignSpreadWidth = 10215;
constexpr int32_t kDesignSpreadHeight = 2175;

// Stripe colour of a grid row: odd rows get kOddBack and even rows kEvenBack. The first product
// row, row 2, is therefore kEvenBack and row 3 is kOddBack.
uint32_t RowBack(int32_t row)
{
    return row % 2 == 1 ? CircuitBreakerNotifyWindow::kOddBack : CircuitBreakerNotifyWindow::kEvenBack;
}

} // namespace

// A tool window whose title bar has no minimise, maximise or close button: CustomizeWindowHint
// turns the default hints off and only the title is asked back. Size and place are set in twips
// before any settings are loaded.
CircuitBreakerNotifyWindow::CircuitBreakerNotifyWindow()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      config_(std::make_unique<ConfigUtil>())
{
    TraceGuard trace(kName, "Form_Initialize");
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("サーキットブレーカー通知"));
    resize(Twips::ToPixels(10215), Twips::ToPixels(3990));
    move(Twips::ToPixels(60), Twips::ToPixels(450));
    platform::WindowSystem::Instance().SetSkipTaskbar(this, true);

    spread_ = new GridControl(this);
    spread_->setObjectName(QStringLiteral("Spread"));
    spread_->SetMaxCols(kDesignCols);
    // Holds only the header row until ReflectPool sizes the grid to the products.
    spread_->SetMaxRows(1);
    spread_->SetDisplayColHeaders(false);
    spread_->SetDisplayRowHeaders(false);
    spread_->SetWidth(kDesignSpreadWidth);
    spread_->SetHeight(kDesignSpreadHeight);
    // The header texts are the grid's design content; the rows below are written at run time.
    spread_->SetText(1, 1, QStringLiteral("銘柄"));
    // FormatGrid later spans this second header cell across all six month columns.
    spread_->SetText(2, 1, QStringLiteral("限月／状況"));
}

CircuitBreakerNotifyWindow::~CircuitBreakerNotifyWindow()
{
    TraceGuard trace(kName, "Form_Terminate");
}

void CircuitBreakerNotifyWindow::SetParent(CircuitBreakerNotifyParent* parent, MasterSource masters)
{
    parent_ = parent;
    // Only stored here; FormLoad calls the source, so the masters are the ones present at load
    // time.
    masters_ = std::move(masters);
}

// ---- Life ---------------------------------------------------------------------------------------------

void CircuitBreakerNotifyWindow::Load()
{
    state_.Load(kName, [this] { FormLoad(); });
}

void CircuitBreakerNotifyWindow::FormLoad()
{
    // Set while loading so that resize events raised during the load do not save settings from
    // FormResize; the load saves once itself at the end.
    isLoading_ = true;
    config_->Load(this);
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    // An empty source, or one with no masters yet, gives null. CreateCircuitBreaker then raises,
    // and the rest of the load does not run.
    const auto masters = masters_ ? masters_() : nullptr;
    pool_.CreateCircuitBreaker(masters.get());
    ReflectPool();
    // With notices off the rows are still built, but the window is neither subscribed nor shown.
    if (NotifyCircuitBreaker) {
        parent_->GetCircuitBreaker();
        show();
    }
    config_->Save(this);
    isLoading_ = false;
}

void CircuitBreakerNotifyWindow::Unload()
{
    state_.Unload(kName, [this] { FormUnload(); });
}

void CircuitBreakerNotifyWindow::FormUnload()
{
    config_->Save(this);
    // Mirrors FormLoad, which subscribes only with notices on.
    if (NotifyCircuitBreaker)
        parent_->EndGetCircuitBreaker();
}

// The window has no close command; a close from the window manager is refused until the hub unloads it.
void CircuitBreakerNotifyWindow::closeEvent(QCloseEvent* event)
{
    state_.FilterClose(event);
}

void CircuitBreakerNotifyWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventBoundary::Run(kName, "Form_Resize", [this] { FormResize(); });
}

void CircuitBreakerNotifyWindow::FormResize()
{
    TolerantBlock block;
    // The window is always as wide as its grid and its border.
    block.Try([this] {
        // Example: a grid of 10215 twips and a border of 120 give a wanted window width of 10335.
        const int32_t wanted = spread_->Width() + GuiLogic::GetBorderWidth(this);
        if (Width() != wanted)
            SetWidth(wanted);
    });
    // The grid fills the window's client height, converted from pixels to twips.
    block.Try([this] { spread_->SetHeight(Twips::FromPixels(height())); });
    block.Try([this] {
        if (Top() < 0)
            SetTop(0);
    });
    block.Try([this] {
        // Skipped during FormLoad, which saves once itself, and before the window is loaded.
        if (!isLoading_ && IsLoaded())
            config_->Save(this);
    });
}

// ---- Grid ---------------------------------------------------------------------------------------------

QString CircuitBreakerNotifyWindow::AnalizeRow(CircuitBreakerShn& product)
{
    TraceGuard trace(kName, "AnalizeRow");
    QString months;
    // Each month's cell is the column it is written to, counted over the months shown, so that an empty
    // master entry before it moves neither.
    int32_t col = 2;
    // Example: months A, B and C give "A", TAB, "B", TAB, "C", TAB and columns 2, 3 and 4. A
    // seventh month gets column 8, past the grid's seven columns, so UpdUpdateCellValue never
    // paints it.
    for (auto& [key, month] : product.GenDatas) {
        months += month->Gen + u'\t';
        month->CurCol = col++;
    }
    // With the name first, the TAB-separated text fills the cells from column 1 on when
    // SetRowValue pastes it.
    return product.ShnMei + u'\t' + months;
}

void CircuitBreakerNotifyWindow::ReflectPool()
{
    TraceGuard trace(kName, "ReflectPool");
    const CircuitBreakerPool::Products* products = pool_.GetCurrentCircuitBreakerDatas();
    // Before the first build there are no products, and the grid keeps only its header row.
    const int32_t n = products ? static_cast<int32_t>(products->Count()) : 0;
    spread_->SetReDraw(false);
    // One header row plus one row per product, so products start at row 2.
    FormatGrid(n + 1);
    for (int32_t i = 0; i < n; ++i) {
        CircuitBreakerShn& product = *products->At(i).second;
        SetRowValue(AnalizeRow(product), i + 2);
        // Recorded after the row is written; AnalizeRow has just set the columns of this product's
        // months.
        product.CurRow = i + 2;
    }
    spread_->SetReDraw(true);
    // Runs once the rows are in, because the grid's auto size depends on their contents.
    FitSpreadWidth();
}

void CircuitBreakerNotifyWindow::FormatGrid(int32_t rows)
{
    constexpr int32_t cols = kDesignCols;
    GridControl& s = *spread_;
    s.SetMaxRows(rows);
    // Turns design units into grid column widths. 10215 twips over 83 units is about 123.07 twips
    // a unit, so the name column gets 2092 twips and each month column 1353 (truncated from
    // 1353.8).
    const auto designWidth = [&s](int32_t units) {
        constexpr double twipsPerUnit = double(kDesignSpreadWidth) / (kNameColUnits + 6 * kMonthColUnits);
        return s.TwipsToColWidth(static_cast<int32_t>(units * twipsPerUnit));
    };
    s.SetColWidth(1, designWidth(kNameColUnits));
    for (int32_t col = 2; col <= cols; ++col)
        s.SetColWidth(col, designWidth(kMonthColUnits));
    s.SetRowHeight(1, kHeaderRowHeight);
    for (int32_t row = 2; row <= rows; ++row)
        s.SetRowHeight(row, kRowHeight);

    // Whole-grid defaults: font, colours, locked cells and grid lines apply to every cell.
    s.SetCol(GridControl::All);
    s.SetRow(GridControl::All);
    s.SetFontName(QStringLiteral("ＭＳ ゴシック"));
    s.SetFontSize(10);
    s.SetFontBold(false);
    s.SetFontItalic(false);
    s.SetFontStrikethru(false);
    s.SetFontUnderline(false);
    s.SetForeColor(kBlack);
    s.SetLock(true);
    s.SetGridColor(kGrayText);
    s.SetGridShowHoriz(true);
    s.SetGridShowVert(true);
    s.SetOddEvenRowColor(kOddBack, kBlack, kEvenBack, kBlack);

    // The settings below go to the range chosen with SetCol, SetCol2, SetRow and SetRow2.
    s.SetBlockMode(true);
    // Rows built before (new masters) lose their texts and state colours.
    for (int32_t row = 2; row <= rows; ++row) {
        s.SetCol(1);
        s.SetCol2(cols);
        s.SetRow(row);
        s.SetRow2(row);
        s.SetText(QString());
        s.SetBackColor(RowBack(row));
    }
    // Name column over all rows, header included: left-aligned.
    s.SetCol(1);
    s.SetCol2(1);
    s.SetRow(1);
    s.SetRow2(rows);
    s.SetTypeHAlign(GridControl::HAlign::Left);
    // Month columns 2 to 7 over the same rows: centred.
    s.SetCol(2);
    s.SetCol2(cols);
    s.SetTypeHAlign(GridControl::HAlign::Center);
    // Then the header row across all columns, since SetCol2 still ends at 7 from the step before:
    // dark background with white centred text.
    s.SetCol(1);
    s.SetRow(1);
    s.SetRow2(1);
    s.SetBackColor(kHeaderBack);
    s.SetForeColor(kWhite);
    s.SetTypeHAlign(GridControl::HAlign::Center);
    s.SetLock(true);
    s.SetBlockMode(false);
    // Row 1 from column 2 spans cols - 1 = 6 columns, so the second header text heads all six
    // months.
    s.AddCellSpan(2, 1, cols - 1, 1);
}

void CircuitBreakerNotifyWindow::FitSpreadWidth()
{
    // The grid holds its columns whole and, beside them, the vertical scroll bar that many products bring.
    spread_->SetAutoSize(true);
    // With auto size on, the grid measures as wide as its columns. The scroll bar's width is added
    // whether or not the bar is visible.
    const int32_t needed =
        spread_->Width() + Twips::FromPixels(spread_->View()->verticalScrollBar()->sizeHint().width());
    spread_->SetAutoSize(false);
    // Never narrower than the design width, so a few narrow products still leave 10215 twips.
    spread_->SetWidth(std::max(kDesignSpreadWidth, needed));
    spread_->SetHeight(Twips::FromPixels(height()));
    // Called directly so that the window follows the new grid width; resizing the child grid does
    // not resize the window.
    FormResize();
}

void CircuitBreakerNotifyWindow::SetRowValue(const QString& value, int32_t row)
{
    TraceGuard trace(kName, "SetRowValue");
    // Selects the row from column 1 to the last column and pastes the TAB-separated text into it
    // as one block.
    spread_->SetCol(1);
    spread_->SetRow(row);
    spread_->SetCol2(spread_->MaxCols());
    spread_->SetRow2(row);
    spread_->SetBlockMode(true);
    spread_->SetClip(value);
    spread_->SetBlockMode(false);
}

void CircuitBreakerNotifyWindow::ReflectAll(const CircuitBreakerDataList* list)
{
    TraceGuard trace(kName, "ReflectAll");
    if (!list)
        return;
    // The pool sets the states; only the months it returns are repainted.
    const QList<CircuitBreakerGen*> touched = pool_.UpdateCircuitBreaker(*list);
    spread_->SetReDraw(false);
    bool inForce = false;
    for (const CircuitBreakerGen* month : touched) {
        UpdUpdateCellValue(*month);
        // A single month put in force makes the whole push count as a notice. A push that touched
        // nothing, or only cleared states, plays the end sound.
        inForce = inForce || !month->Status.isEmpty();
    }
    spread_->SetReDraw(true);
    if (SoundIsOutPut)
        PlayNotice(inForce);
}

void CircuitBreakerNotifyWindow::UpdUpdateCellValue(const CircuitBreakerGen& month)
{
    TraceGuard trace(kName, "UpdUpdateCellValue");
    const int32_t col = month.CurCol;
    // The column comes from AnalizeRow and the row from the month. Either can fall outside the
    // grid, for example for a month past the sixth.
    const int32_t row = month.CurRow().toInt();
    // Only the month's own cell: a month the grid does not show writes nowhere.
    if (col < 2 || col > spread_->MaxCols() || row < 2 || row > spread_->MaxRows())
        return;
    // Month on the first line and state on the second, matching the two-line row height; an empty
    // state leaves the second line blank.
    spread_->SetText(col, row, month.Gen + u'\r' + month.Status);
    spread_->SetCol(col);
    spread_->SetCol2(col);
    spread_->SetRow(row);
    spread_->SetRow2(row);
    spread_->SetBlockMode(true);
    // A cleared state gets its stripe colour back; any non-empty state turns red.
    spread_->SetBackColor(month.Status.isEmpty() ? RowBack(row) : kInForceBack);
    spread_->SetBlockMode(false);
}

void CircuitBreakerNotifyWindow::PlayNotice(bool inForce)
{
    // An empty setting falls back to a fixed name: cbsound01.wav for a notice, cbsound02.wav
    // otherwise.
    QString file = inForce ? CBNotifySoundFile : CBEndNotifySoundFile;
    if (file.isEmpty())
        file = inForce ? QStringLiteral("cbsound01.wav") : QStringLiteral("cbsound02.wav");
    // Always below the program's folder, as the setting names a file there.
    platform::SoundPlayer::Instance().Play(QCoreApplication::applicationDirPath() + u'/' + file);
}

void CircuitBreakerNotifyWindow::ReflectMasters(const CircuitBreakerPool::Masters* masters)
{
    TraceGuard trace(kName, "ReflectMasters");
    // The states by product and raw month, to be given back to the months the new masters still list.
    const auto stateKey = [](const QString& product, const QString& month) {
        // Product key and raw month joined by a TAB and folded like the month keys, so a change of
        // letter case alone does not lose a state.
        return CircuitBreakerShn::Months::FoldKey(QString(product + u'\t' + month));
    };
    // Only months with a state are kept; every other month is blank after the rebuild anyway.
    QHash<QString, QString> states;
    if (const CircuitBreakerPool::Products* products = pool_.GetCurrentCircuitBreakerDatas()) {
        for (const auto& [productKey, product] : *products) {
            for (const auto& [monthKey, month] : product->GenDatas) {
                if (!month->Status.isEmpty())
                    states.insert(stateKey(productKey, monthKey), month->Status);
            }
        }
    }
    // Raises on null masters before anything is rebuilt, leaving the old products and grid in
    // place. Once it returns, the products are non-null, which the loop below relies on.
    pool_.CreateCircuitBreaker(masters);
    // ReflectPool blanks every cell, so each kept state has to be written back and repainted
    // below.
    ReflectPool();
    spread_->SetReDraw(false);
    for (const auto& [productKey, product] : *pool_.GetCurrentCircuitBreakerDatas()) {
        for (const auto& [monthKey, month] : product->GenDatas) {
            // A month or product that the new masters no longer list finds no entry, and its state
            // is dropped.
            const auto kept = states.constFind(stateKey(productKey, monthKey));
            if (kept != states.cend()) {
                month->Status = *kept;
                UpdUpdateCellValue(*month);
            }
        }
    }
    spread_->SetReDraw(true);
}

// ---- Settings -----------------------------------------------------------------------------------------

int32_t CircuitBreakerNotifyWindow::Width() const { return Twips::Width(this); }
void CircuitBreakerNotifyWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t CircuitBreakerNotifyWindow::Height() const { return Twips::Height(this); }
void CircuitBreakerNotifyWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t CircuitBreakerNotifyWindow::Top() const { return Twips::Top(this); }
void CircuitBreakerNotifyWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t CircuitBreakerNotifyWindow::Left() const { return Twips::Left(this); }
void CircuitBreakerNotifyWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString CircuitBreakerNotifyWindow::GetConfigName()
{
    TraceGuard trace(kName, "ConfigTarget_GetConfigName");
    return QString::fromLatin1(kName);
}

QStringList CircuitBreakerNotifyWindow::GetConfigPropertyNames()
{
    TraceGuard trace(kName, "ConfigTarget_GetConfigPropertyNames");
    // Each name is a Q_PROPERTY of this class; Width, Height, Top and Left are in twips.
    return {QStringLiteral("Width"),         QStringLiteral("Height"),
            QStringLiteral("Top"),           QStringLiteral("Left"),
            QStringLiteral("NotifyCircuitBreaker"), QStringLiteral("SoundIsOutPut"),
            QStringLiteral("CBNotifySoundFile"),    QStringLiteral("CBEndNotifySoundFile")};
}

} // namespace larkspan
