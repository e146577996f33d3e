/*
 * Base class for price-board windows. It builds the grid, the top-most check box with its
 * clickable caption, a paint timer and an owner timer. Their events are routed through
 * EventBoundary::Run to virtual hooks such as LoadData, UnloadData, DiscardData, PaintTick,
 * ResizeSpread and SpreadDblClick. Load runs FormLoad inside state_, and loading_ holds back
 * settings saves until the subclass data is in. Unload and Discard stop both timers first. While
 * the window is open, its three codes stay listed under listKey_ in the main settings.
 */
#include "larkspan/boards/PriceBoardWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/ShortCutKey.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <cmath>

namespace larkspan {

namespace {

// The main-settings section that holds the open-window lists.
const QString kMainSection = QStringLiteral("MainWindow");
// Compared against NowEpochMillis differences: the paint timer keeps ticking until the last
// arrival is 3000 × 10000 milliseconds old.
constexpr int64_t kPaintFor = 3000LL * 10000;

} // namespace

// Sizes come in twips and are converted to pixels; cols and rows set only the grid's starting
// size, which a subclass may grow.
PriceBoardWindow::PriceBoardWindow(const char* name, QString listKey, int32_t widthTwips, int32_t heightTwips,
                                   int32_t cols, int32_t rows)
    : name_(name), config_(std::make_unique<ConfigUtil>()), listKey_(std::move(listKey))
{
    setObjectName(QString::fromLatin1(name_));
    setWindowTitle(QStringLiteral("値段表"));
    resize(Twips::ToPixels(widthTwips), Twips::ToPixels(heightTwips));
    // Settings live under this window's name unless UseMainSettingsFile replaces config_.
    config_->SetPath(QString::fromLatin1(name_));

    sprNedan_ = new GridControl(this);
    sprNedan_->setObjectName(QStringLiteral("sprNedan"));
    sprNedan_->SetMaxCols(cols);
    sprNedan_->SetMaxRows(rows);
    sprNedan_->SetDisplayColHeaders(false);
    sprNedan_->SetDisplayRowHeaders(false);
    sprNedan_->SetScrollBars(0);
    sprNedan_->SetUserResizeCols(false);
    sprNedan_->SetOddEvenRowColor(0xFFFFFF, 0, 0xF0F0F0, 0);
    // Viewport mouse tracking delivers moves with no button pressed, which the hover highlight
    // needs.
    sprNedan_->View()->viewport()->setMouseTracking(true);

    chkTopMost_ = new QCheckBox(this);
    chkTopMost_->setObjectName(QStringLiteral("chkTopMost"));
    chkTopMost_->resize(Twips::ToPixels(210), Twips::ToPixels(210));
    lblChkCaption_ = new QLabel(QStringLiteral("   最前面表示"), this);
    lblChkCaption_->setObjectName(QStringLiteral("lblChkCaption"));
    // The caption sits over the box, and its clicks reach eventFilter, which toggles the box.
    lblChkCaption_->setAttribute(Qt::WA_TranslucentBackground);
    lblChkCaption_->adjustSize();
    lblChkCaption_->installEventFilter(this);

    tmrPaint_.setInterval(250);
    tmrSetParent_.setInterval(1000);
    connect(&tmrPaint_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(name_, "tmrPaint_Timer", [this] {
            // The timer stops once the last push is older than kPaintFor, but this tick still
            // paints, so the final state gets drawn.
            if (GuiLogic::NowEpochMillis() - lastArrival_ > kPaintFor)
                tmrPaint_.stop();
            PaintTick();
        });
    });
    connect(&tmrSetParent_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(name_, "tmrSetParent_Timer",
                           [this] { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    });
    connect(chkTopMost_, &QCheckBox::clicked, this,
            [this] { EventBoundary::Run(name_, "chkTopMost_Click", [this] { TopMostClicked(); }); });
    connect(sprNedan_, &GridControl::MouseMove, this, [this](int16_t, int16_t, int32_t x, int32_t y) {
        EventBoundary::Run(name_, "sprNedan_MouseMove", [&] { SpreadMouseMove(x, y); });
    });
    connect(sprNedan_, &GridControl::DblClick, this, [this](int32_t col, int32_t row) {
        EventBoundary::Run(name_, "sprNedan_DblClick", [&] { SpreadDblClick(col, row); });
    });
    // Key preview: the window sees every key of its controls before the one that has the focus.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; children created later, such as in a
    // subclass constructor, do not.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

PriceBoardWindow::~PriceBoardWindow() = default;

void PriceBoardWindow::UseMainSettingsFile()
{
    // A ConfigUtil without the SetPath call made in the constructor; all later loads and saves go
    // through it.
    config_ = std::make_unique<ConfigUtil>();
}

// ---- Life ---------------------------------------------------------------------------------------------

std::optional<platform::NumberedError> PriceBoardWindow::Load()
{
    std::optional<platform::NumberedError> failure;
    // failure stays empty when FormLoad returns normally. On an exception, loading_ is reset so
    // that later SaveSettings calls are not blocked.
    state_.Load(name_, [&] {
        try {
            FormLoad();
        } catch (...) {
            loading_ = false;
            failure = EventBoundary::ToNumberedError(std::current_exception());
        }
    });
    return failure;
}

void PriceBoardWindow::FormLoad()
{
    // loading_ blocks SaveSettings while settings are applied and resizes fire, so settings are
    // saved once, after LoadData.
    loading_ = true;
    ApendShowIni();
    config_->Load(this, SettingsEntry());
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    LoadData();
    loading_ = false;
    config_->Save(this, SettingsEntry());
    SaveData();
    tmrSetParent_.start();
}

void PriceBoardWindow::Unload()
{
    state_.Unload(name_, [this] { FormUnload(); });
}

void PriceBoardWindow::FormUnload()
{
    // Timers stop before the data is released, so no tick paints or reparents a window that is
    // half torn down.
    tmrPaint_.stop();
    tmrSetParent_.stop();
    UnloadData();
    ReMoveShowIni();
    config_->Save(this, SettingsEntry());
    SaveData();
}

void PriceBoardWindow::Discard()
{
    tmrPaint_.stop();
    tmrSetParent_.stop();
    // Each cleanup step is tried on its own, and unlike FormUnload, no settings are saved.
    TolerantBlock block;
    DiscardData(block);
    block.Try([this] { ReMoveShowIni(); });
    state_.Unload();
}

void PriceBoardWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void PriceBoardWindow::ApendShowIni()
{
    if (listKey_.isEmpty())
        return;
    ConfigUtil main;
    const QString list = main.GetKeyProperty(listKey_, kMainSection);
    const QStringList codes{ToriCD, ShiCD, ShnCD};
    // Entries are read as groups of three codes and appended only when absent, so reopening never
    // adds a duplicate.
    if (!OpenWindowList::Entries(list, 3).contains(codes))
        main.SaveKeyProperty(OpenWindowList::Append(list, codes), listKey_, kMainSection);
}

void PriceBoardWindow::ReMoveShowIni()
{
    if (!listKey_.isEmpty())
        OpenWindowList::RemoveSaved(listKey_, {ToriCD, ShiCD, ShnCD});
}

void PriceBoardWindow::SaveSettings()
{
    // Skipped during FormLoad and before the window is loaded, while position and flags are not
    // yet final.
    if (!loading_ && IsLoaded()) {
        config_->Save(this, SettingsEntry());
        SaveData();
    }
}

// ---- Data and painting --------------------------------------------------------------------------------

void PriceBoardWindow::StartPaintTimer()
{
    StartPaintTimer(GuiLogic::NowEpochMillis());
}

void PriceBoardWindow::StartPaintTimer(int64_t now)
{
    // Starting an active QTimer restarts its interval, so under steady pushes the ticks would
    // never come; the timer is started only when idle.
    lastArrival_ = now;
    if (!tmrPaint_.isActive())
        tmrPaint_.start();
    UpdateCaption(now);
}

void PriceBoardWindow::UpdateCaption()
{
    UpdateCaption(GuiLogic::NowEpochMillis());
}

void PriceBoardWindow::UpdateCaption(int64_t now)
{
    // The time changes once a second at most, so within a second only a new title makes a new caption;
    // setting the same caption again would be a window-system round trip.
    const bool newTime = captionClock_.Advance(now);
    const QString title = CaptionTitle();
    if (!newTime && title == captionTitle_)
        return;
    captionTitle_ = title;
    // Set with setWindowTitle only when the text differs from the last caption set.
    const QString caption = title + QStringLiteral(" - ") + captionClock_.Text() + QStringLiteral("更新");
    if (caption != caption_) {
        caption_ = caption;
        setWindowTitle(caption);
    }
}

void PriceBoardWindow::SetTextValue(const QString& text, int64_t stamp, uint32_t base)
{
    // The colour comes from the value's stamp against now and the row's base colour; both calls
    // act on the cell chosen by ActivateCell.
    sprNedan_->SetForeColor(BoardCell::TextColor(stamp, GuiLogic::NowEpochMillis(), base));
    sprNedan_->SetText(BoardCell::Text(text));
}

void PriceBoardWindow::ActivateCell(int32_t col, int32_t row)
{
    sprNedan_->SetCol(col);
    sprNedan_->SetRow(row);
}

// ---- Layout -------------------------------------------------------------------------------------------

int32_t PriceBoardWindow::Round(double value)
{
    // nearbyint follows the current rounding mode, which by default sends ties to even: 2.5 gives
    // 2, and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

void PriceBoardWindow::SpreadArea(int32_t& W, int32_t& H, int32_t& bw, int32_t& bh) const
{
    const QRect frame = frameGeometry();
    W = Round(Twips::FromPixels(frame.width()) - 10.0);
    H = Round(Twips::FromPixels(frame.height()) - 800.0);
    bw = 0;
    bh = 0;
    GuiLogic::GetBorderSize(this, bw, bh);
}

void PriceBoardWindow::PlaceSpread(int32_t W, int32_t H, int32_t bw, int32_t firstCol, int32_t lastCol)
{
    // Hidden so the moves and width changes are not shown one by one.
    sprNedan_->SetVisible(false);
    sprNedan_->SetLeft(0);
    sprNedan_->SetTop(0);
    int32_t widest = 0;
    // Every column gets the width of the widest text among firstCol..lastCol.
    for (int32_t col = firstCol; col <= lastCol; ++col)
        widest = std::max(widest, Round(sprNedan_->MaxTextColWidth(col)));
    sprNedan_->SetColWidth(GridControl::All, widest);
    sprNedan_->SetReDraw(true);
    sprNedan_->SetAutoSize(false);
    // Redraw is on and auto size is switched off and on again before Width and Height are read for
    // centring.
    sprNedan_->SetAutoSize(true);
    // Centred; a grid taller or wider than the window keeps its top left corner in view.
    sprNedan_->SetLeft(std::max(0, (W - sprNedan_->Width() - bw) / 2));
    sprNedan_->SetTop(std::max(0, (H - sprNedan_->Height()) / 2));
    sprNedan_->SetReDraw(false);
    sprNedan_->SetVisible(true);
}

void PriceBoardWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventBoundary::Run(name_, "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
    // FormResize has its own TolerantBlock, so a failing step does not stop the others.
    FormResize();
}

void PriceBoardWindow::FormResize()
{
    TolerantBlock block;
    block.Try([this] {
        // The box sits 1500 twips left of the window's right edge, and the caption takes the box's
        // x.
        chkTopMost_->move(Twips::ToPixels(Width() - 1500), chkTopMost_->y());
        lblChkCaption_->move(chkTopMost_->x(), lblChkCaption_->y());
        // The window height less the border height, a 100-twip margin and the box height, all in
        // twips before conversion.
        const int32_t top =
            Height() - (GuiLogic::GetBorderHeight(this) + 100) - Twips::FromPixels(chkTopMost_->height());
        chkTopMost_->move(chkTopMost_->x(), Twips::ToPixels(top));
        lblChkCaption_->move(lblChkCaption_->x(), chkTopMost_->y());
    });
    block.Try([this] { ResizeSpread(); });
    block.Try([this] { SaveSettings(); });
}

// ---- User actions -------------------------------------------------------------------------------------

void PriceBoardWindow::SpreadMouseMove(int32_t x, int32_t y)
{
    int32_t col = 0;
    int32_t row = 0;
    if (!sprNedan_->GetCellFromScreenCoord(&col, &row, x, y))
        return;
    // Moving within the same cell, or onto a cell IsHoverCell rejects, leaves the highlight where
    // it is.
    if ((col == lastCol_ && row == lastRow_) || !IsHoverCell(col, row))
        return;
    sprNedan_->SetReDraw(false);
    uint32_t oddBack = 0, oddFore = 0, evenBack = 0, evenFore = 0;
    sprNedan_->GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
    // Zero marks that nothing was hovered yet; otherwise the previous cell gets its odd or even
    // row colour back.
    if (lastCol_ > 0 && lastRow_ > 0) {
        ActivateCell(lastCol_, lastRow_);
        sprNedan_->SetBackColor(RestingBackColor(lastRow_, oddBack, evenBack));
    }
    ActivateCell(col, row);
    sprNedan_->SetBackColor(selectBackColor_);
    lastCol_ = col;
    lastRow_ = row;
    sprNedan_->SetReDraw(true);
}

bool PriceBoardWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the caption acts like a click on the box and is consumed.
    if (watched == lblChkCaption_ && event->type() == QEvent::MouseButtonRelease) {
        EventBoundary::Run(name_, "lblChkCaption_Click", [this] {
            chkTopMost_->setChecked(!chkTopMost_->isChecked());
            TopMostClicked();
        });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // A key not taken reaches the focused control's parents as well: act once, where it arrives first.
        const QWidget* focus = QApplication::focusWidget();
        // A key is handled only where watched is the focus widget inside this window, or the
        // window itself when focus is outside; the event still passes on.
        const QObject* first = focus && (focus == this || isAncestorOf(focus)) ? focus : this;
        if (watched == first) {
            const int32_t code = ShortCutKey::FromKeyEvent(static_cast<QKeyEvent*>(event));
            EventBoundary::Run(name_, "Form_KeyDown", [&] { FormKeyDown(code); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PriceBoardWindow::FormKeyDown(int32_t keyCode)
{
    // keys_ stays null until SetParent, and until then no shortcut fires.
    if (keys_ && ShortCutKey::Triggers(keys_->GetShnLoadKey(), keyCode))
        LoadShnMasterWindow();
}

void PriceBoardWindow::TopMostClicked()
{
    // The box is the source of the flag, so SetTopMost sets the box and then takes this same path,
    // which also saves.
    topMost_ = chkTopMost_->isChecked();
    GuiLogic::SetTopMost(this, topMost_);
    SaveSettings();
}

void PriceBoardWindow::SetTopMost(bool on)
{
    chkTopMost_->setChecked(on);
    TopMostClicked();
}

// ---- Settings -----------------------------------------------------------------------------------------

int32_t PriceBoardWindow::Width() const { return Twips::Width(this); }
void PriceBoardWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t PriceBoardWindow::Height() const { return Twips::Height(this); }
void PriceBoardWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t PriceBoardWindow::Top() const { return Twips::Top(this); }
void PriceBoardWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t PriceBoardWindow::Left() const { return Twips::Left(this); }
void PriceBoardWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString PriceBoardWindow::GetConfigName()
{
    return QString::fromLatin1(name_);
}

QStringList PriceBoardWindow::GetConfigPropertyNames()
{
    // The first four names match the twips accessors above; TopMost matches the check box flag.
    return {QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left"),
            QStringLiteral("TopMost")};
}

} // namespace larkspan
