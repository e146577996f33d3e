/*
 * Runs the window shared by the ladder books. It builds two grids, the ladder and the order panel,
 * along with the scroll, order, expand and cancel buttons, the two option boxes and the refusal
 * line. Each user gesture goes through Handle to LadderActions (for ladder cells) or to the panel,
 * and both call back into this window as their order target. Load runs FormLoad, which calls the
 * subclass hooks InitResource and then RequestData; Unload runs FormUnload, which calls EndData,
 * ReleaseResource and then RemoveFromOwner. Paints come from timers: PaintRecord draws the rows,
 * and the painter's out-of-range bounds are then handed to the actions. Layout is done in twips:
 * ResizeForm places the bottom controls, then ResizeSpread lets the wide or narrow layout size
 * both grids and places the buttons around them.
 */
#include "larkspan/orderbook/LadderBookWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/NarrowText.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/ShortCutKey.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderPool.h"
#include "larkspan/orderbook/ItaResizeMethod.h"
#include "platform/core/NestedLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <cmath>

namespace larkspan {

namespace {

// The section of the main configuration that holds each kind's list of open windows.
const QString kMainSection = QStringLiteral("MainWindow");
// The paint timer stops once Now() is more than this far past the last StartPaint, measured in the
// units of the clock in use.
constexpr int64_t kPaintFor = 3000LL * 10000;
constexpr uint32_t kBlue = 16711680;
constexpr uint32_t kRedBack = 255;
// Back color of the title row.
constexpr uint32_t kTitleGrey = 12632256;
// Pixels between the refusal line and the window's left edge and the order button.
constexpr int kRefusedMargin = 4;

} // namespace

// painter_, actions_ and panel_ bind to the grids created earlier in this list. actions_ and
// panel_ take this window as the target of the orders and refusals they raise.
LadderBookWindow::LadderBookWindow(Kind kind)
    : sprIta_(new GridControl(this)),
      sprIta2_(new GridControl(this)),
      kind_(std::move(kind)),
      clock_(&GuiLogic::NowMonotonicMillis),
      config_(std::make_unique<ConfigUtil>()),
      painter_(*sprIta_, kind_.painter),
      actions_(*sprIta_, *sprIta2_, *this, kind_.actions),
      panel_(*sprIta2_, *this)
{
    setObjectName(QString::fromLatin1(kind_.name));
    setWindowTitle(kind_.designTitle);
    // The design size is given in twips and converted to pixels for the initial size.
    resize(Twips::ToPixels(kind_.designWidth), Twips::ToPixels(kind_.designHeight));
    // Settings are stored under the kind's name, and each window's entry within it is picked out
    // by Key().
    config_->SetPath(QString::fromLatin1(kind_.name));
    BuildControls();
}

LadderBookWindow::~LadderBookWindow() = default;

void LadderBookWindow::SetClock(Clock clock)
{
    // An empty clock falls back to the monotonic millisecond clock, so Now() always has a source.
    clock_ = clock ? std::move(clock) : Clock(&GuiLogic::NowMonotonicMillis);
}

// handlerDepth_ counts nested gestures. Only the outermost one clears the shown refusal, so a
// refusal raised by an inner handler survives until the outer gesture's next turn.
template <typename F>
void LadderBookWindow::Handle(const char* procedure, F&& body)
{
    // A gesture replaces the reason the last one sent nothing.
    if (handlerDepth_ == 0)
        ShowRefusal(QString());
    ++handlerDepth_;
    EventBoundary::Run(kind_.name, procedure, std::forward<F>(body));
    --handlerDepth_;
}

void LadderBookWindow::Release()
{
    // Deletion is deferred through the nested loop rather than done at once.
    platform::NestedLoop::DeleteLater(this);
}

// ---- Controls -----------------------------------------------------------------------------------------

void LadderBookWindow::BuildControls()
{
    sprIta_->setObjectName(QStringLiteral("sprIta"));
    sprIta2_->setObjectName(QStringLiteral("sprIta2"));
    // Both grids get no headers, no scroll bars and fixed column widths. A filter on their
    // viewports lets eventFilter see wheel turns over them.
    for (GridControl* grid : {sprIta_, sprIta2_}) {
        grid->SetDisplayColHeaders(false);
        grid->SetDisplayRowHeaders(false);
        grid->SetScrollBars(0);
        grid->SetUserResizeCols(false);
        grid->SetOddEvenRowColor(0xFFFFFF, 0, kind_.evenRowBack, 0);
        grid->View()->viewport()->installEventFilter(this);
    }
    // Without tracking, MouseMove would arrive only while a button is held, and the hover frame
    // would not follow the pointer.
    sprIta_->View()->viewport()->setMouseTracking(true);
    InitLadder();
    panel_.InitPanel(1, kind_.maxQuantity);

    // Index i maps in ScrollButton to skip up, scroll up, scroll down and skip down. Only buttons
    // 0 and 3, the skips, take the kind's own height.
    static const char* const kScroll[] = {"▲▲", "▲", "▼", "▼▼"};
    for (int i = 0; i < 4; ++i) {
        cmdScroll_[size_t(i)] = new QPushButton(QString::fromUtf8(kScroll[i]), this);
        const bool skip = i == 0 || i == 3;
        cmdScroll_[size_t(i)]->resize(Twips::ToPixels(375), Twips::ToPixels(skip ? kind_.skipButtonHeight : 375));
        connect(cmdScroll_[size_t(i)], &QPushButton::clicked, this,
                [this, i] { Handle("cmdScroll_Click", [&] { ScrollButton(i); }); });
    }
    cmdExpand_ = new QPushButton(QStringLiteral("▼"), this);
    cmdExpand_->setObjectName(QStringLiteral("cmdExpand"));
    cmdExpand_->resize(Twips::ToPixels(375), Twips::ToPixels(255));
    // The expand button toggles the bottom row of controls and lays the window out again. It is
    // not routed through Handle, so a shown refusal stays.
    connect(cmdExpand_, &QPushButton::clicked, this, [this] {
        EventBoundary::Run(kind_.name, "cmdExpand_Click", [this] {
            showBottomButton_ = !showBottomButton_;
            TolerantBlock block;
            block.Try([this] { ResizeForm(); });
        });
    });
    cmdOrder_ = new QPushButton(QStringLiteral("発注"), this);
    cmdOrder_->resize(Twips::ToPixels(kind_.orderWidth), Twips::ToPixels(kind_.orderHeight));
    connect(cmdOrder_, &QPushButton::clicked, this,
            [this] { Handle("cmdOrder_Click", [this] { panel_.OrderButtonClick(); }); });
    // Side codes by button: "" cancels both sides, "1" the side of ladder columns 1–2, and "2" the
    // side of columns 4–5. These match KeyDown and the order of the captions set in
    // SetFunctionKeyCaption.
    static const char* const kSides[] = {"", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        cmdCancel_[size_t(i)] = new QPushButton(this);
        cmdCancel_[size_t(i)]->resize(Twips::ToPixels(600), Twips::ToPixels(255));
        const QString side = QString::fromLatin1(kSides[i]);
        connect(cmdCancel_[size_t(i)], &QPushButton::clicked, this, [this, side] {
            Handle("cmdCancel_Click", [&] { OrderCancelFromButton(side); });
        });
    }
    lblCancel_ = new QLabel(QStringLiteral("注 文 取 消"), this);
    chkTopMost_ = new QCheckBox(this);
    lblChkCaption_ = new QLabel(QStringLiteral("   最前面表示"), this);
    chkViewUncontract_ = new QCheckBox(this);
    lblChkCaption2_ = new QLabel(QStringLiteral("   未約定表示"), this);
    // The captions' three leading blanks make room for their boxes in a fixed-pitch face.
    const QFont gothic = FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9);
    // The refusal line lets clicks through, so it never blocks the panel or the button under it.
    lblRefused_ = new QLabel(this);
    lblRefused_->setObjectName(QStringLiteral("lblRefused"));
    lblRefused_->setFont(gothic);
    lblRefused_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette red = lblRefused_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblRefused_->setPalette(red);
    lblRefused_->setAttribute(Qt::WA_TranslucentBackground);
    lblRefused_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblRefused_->hide();
    // The boxes are their indicators only (the captions lie over them); a box of a widget's default height
    // would reach up under the expand button, whose place counts from the box's top.
    for (QCheckBox* box : {chkTopMost_, chkViewUncontract_})
        box->resize(box->sizeHint());
    // Each caption carries a filter so that a release on it toggles its box (see eventFilter).
    for (QLabel* label : {lblChkCaption_, lblChkCaption2_}) {
        label->setFont(gothic);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
        label->installEventFilter(this);
    }
    // A change of the tick, by the user or by code, runs the box's handling.
    connect(chkTopMost_, &QCheckBox::toggled, this, [this](bool on) {
        EventBoundary::Run(kind_.name, "chkTopMost_Click", [&] {
            GuiLogic::SetTopMost(this, on);
            topMost_ = on;
            SaveSettings();
        });
    });
    connect(chkViewUncontract_, &QCheckBox::toggled, this, [this](bool on) {
        EventBoundary::Run(kind_.name, "chkViewUncontract_Click", [&] {
            viewUncontract_ = on;
            TolerantBlock block;
            block.Try([this] { ResizeSpread(); });
            SaveSettings();
        });
    });

    connect(sprIta_, &GridControl::Click, this, [this](int32_t col, int32_t row) {
        Handle("sprIta_Click", [&] { actions_.Click(col, row); });
    });
    connect(sprIta_, &GridControl::DblClick, this, [this](int32_t col, int32_t row) {
        Handle("sprIta_DblClick", [&] { actions_.DblClick(col, row); });
    });
    // Only a click of type 0 frames the cell and acts; LadderActions ignores other types too.
    connect(sprIta_, &GridControl::RightClick, this, [this](int16_t type, int32_t col, int32_t row, int32_t, int32_t) {
        Handle("sprIta_RightClick", [&] {
            if (type == 0)
                HoverFrame(col, row, true);
            actions_.RightClick(type, col, row);
        });
    });
    connect(sprIta_, &GridControl::MouseMove, this, [this](int16_t, int16_t, int32_t x, int32_t y) {
        EventBoundary::Run(kind_.name, "sprIta_MouseMove", [&] { SpreadMouseMove(x, y); });
    });
    // A press on the ladder takes the focus away from a panel cell being edited, so the panel no
    // longer claims keys or wheel turns.
    connect(sprIta_, &GridControl::MouseDown, this, [this](int16_t, int16_t, int32_t, int32_t) {
        if (sprIta2_->isAncestorOf(QApplication::focusWidget()))
            sprIta_->setFocus();
    });
    connect(sprIta2_, &GridControl::Click, this, [this](int32_t col, int32_t row) {
        Handle("sprIta2_Click", [&] { panel_.Click(col, row); });
    });
    connect(sprIta2_, &GridControl::EditChange, this, [this](int32_t col, int32_t row) {
        Handle("sprIta2_EditChange", [&] { panel_.EditChange(col, row); });
    });
    // While a panel list is open the window has no owner, and it gets the host back as owner when
    // the list closes.
    connect(sprIta2_, &GridControl::ComboDropDown, this,
            [this](int32_t, int32_t) { GuiLogic::SetOwnerWindow(0, this); });
    connect(sprIta2_, &GridControl::ComboCloseUp, this,
            [this](int32_t, int32_t, int16_t) { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    // The window sees every key before the control that has the focus, the ones made later (the grids'
    // editors) included.
    WatchKeys(this);

    // Intervals are in milliseconds: paints and the pending list check run every 250, the owner
    // reassertion every 1000.
    tmrPaint_.setInterval(250);
    tmrUncontract_.setInterval(250);
    tmrSetParent_.setInterval(1000);
    connect(&tmrPaint_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(kind_.name, "tmrPaint_Timer", [this] {
            // An unshowable window skips the tick without stopping the timer, so painting resumes
            // when it becomes showable again.
            if (!IsShowable())
                return;
            // The tick that finds the time is up still paints once more before the timer rests.
            if (Now() - paintStartTime_ > kPaintFor)
                tmrPaint_.stop();
            PaintSpread();
        });
    });
    connect(&tmrUncontract_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(kind_.name, "tmrUncontract_Timer", [this] {
            // SetUncontractList only raises PaintFlg. This tick turns any number of list updates
            // within 250 ms into one StartPaint.
            if (PaintFlg) {
                PaintFlg = false;
                StartPaint();
            }
        });
    });
    connect(&tmrSetParent_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(kind_.name, "tmrSetParent_Timer",
                           [this] { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    });
}

// The design content of the ladder, there at every load.
void LadderBookWindow::InitLadder()
{
    // Columns 1 to 5 follow LadderActions::SideOf: 1–2 are one side, 3 holds the price, and 4–5
    // are the other side.
    sprIta_->SetMaxCols(5);
    sprIta_->SetMaxRows(kind_.rows);
    sprIta_->SetCol(GridControl::All);
    sprIta_->SetRow(GridControl::All);
    // Every cell is locked, so clicks only select; no ladder cell is edited.
    sprIta_->SetLock(true);
    sprIta_->SetTypeHAlign(GridControl::HAlign::Right);
    static const char* const kOut[] = {"未", "売", "値段", "買", "未"};
    for (int32_t col = 1; col <= 5; ++col) {
        sprIta_->SetText(col, LadderActions::UpperRow, QString::fromUtf8(kOut[col - 1]));
        sprIta_->SetText(col, LadderActions::LowerRow, QString::fromUtf8(kOut[col - 1]));
        // The market row reads 成行 in the order columns. Column 3 is the follow/fix toggle that
        // Click routes to SwitchFollowMode.
        sprIta_->SetText(col, LadderActions::MarketRow, col == 3 ? QStringLiteral("固定する") : QStringLiteral("成行"));
    }
    // Row 1 becomes a single title cell across all five columns; ResizeSpread writes the name and
    // months into it.
    sprIta_->AddCellSpan(1, 1, 5, 1);
    sprIta_->SetCol(1);
    sprIta_->SetRow(1);
    sprIta_->SetBackColor(kTitleGrey);
    sprIta_->SetTypeHAlign(GridControl::HAlign::Left);
    for (int32_t col : {1, 2, 4, 5}) {
        sprIta_->SetCol(col);
        sprIta_->SetRow(LadderActions::MarketRow);
        // Columns 1–2 get one back color and 4–5 the other, both with white text.
        sprIta_->SetBackColor(col <= 2 ? kBlue : kRedBack);
        sprIta_->SetForeColor(LadderPainter::White);
    }
    // The row is still MarketRow from the loop, so this greys the toggle cell.
    sprIta_->SetCol(3);
    sprIta_->SetBackColor(LadderPainter::Grey);
}

// ---- Life ---------------------------------------------------------------------------------------------

bool LadderBookWindow::Load()
{
    // ok is true only if FormLoad ran to its end. loading_ is cleared here whatever happened,
    // since FormLoad clears it only at its end.
    bool ok = false;
    state_.Load(kind_.name, [&] {
        FormLoad();
        ok = true;
    });
    loading_ = false;
    return ok;
}

void LadderBookWindow::FormLoad()
{
    // While set, this keeps the toggles fired by config_->Load and by ResizeForm from saving
    // half-loaded settings.
    loading_ = true;
    // The window is recorded in the open list before the subclass hooks run.
    ApendShowIni();
    InitResource();
    // Stored properties are applied only after InitResource, so the subclass's resources exist by
    // then.
    config_->Load(this, Key());
    GuiLogic::NormalizeFormPosition(this);
    UpdateCaption();
    SetFunctionKeyCaption();
    sprIta_->SetReDraw(false);
    sprIta2_->SetReDraw(false);
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    // Fills the panel's lists from the subclass's PanelLists before data is requested.
    SetMaisu();
    RequestData();
    sprIta_->setFocus();
    loading_ = false;
    // Store() is used unchecked here, so InitResource or RequestData must have created it.
    Store()->SetMode(LadderPool::Follow);
    // Saved once loading_ is off, so the stored settings reflect the normalized position and the
    // layout.
    config_->Save(this, Key());
    tmrUncontract_.start();
    tmrSetParent_.start();
}

void LadderBookWindow::SetMarketCells(const QString& caption)
{
    // An empty caption greys both market cells. Since LadderActions sends no market order while
    // column 1 of that row is empty, this also disables market orders. A non-empty caption does
    // not restore the colors.
    for (int32_t col : {1, 4}) {
        sprIta_->SetCol(col);
        sprIta_->SetRow(LadderActions::MarketRow);
        sprIta_->SetText(caption);
        if (caption.isEmpty())
            sprIta_->SetBackColor(LadderPainter::Grey);
    }
}

void LadderBookWindow::Unload()
{
    state_.Unload(kind_.name, [this] { FormUnload(); });
}

void LadderBookWindow::FormUnload()
{
    // The timers stop first, so no paint or owner reassertion runs while the data and resources
    // are torn down.
    tmrPaint_.stop();
    tmrUncontract_.stop();
    tmrSetParent_.stop();
    EndData();
    ReleaseResource();
    uncontract_ = UncontractList();
    RemoveFromOwner();
    ReMoveShowIni();
    config_->Save(this, Key());
}

void LadderBookWindow::closeEvent(QCloseEvent* event)
{
    // The close is accepted whatever Unload does.
    event->accept();
    Unload();
}

void LadderBookWindow::ApendShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kind_.showListKey, kMainSection);
    const QStringList codes = KeyCodes();
    // Entries are groups of as many codes as KeyCodes gives. The window is appended only if an
    // equal group is not yet listed, so reopening adds no duplicate.
    if (!OpenWindowList::Entries(list, codes.size()).contains(codes))
        main.SaveKeyProperty(OpenWindowList::Append(list, codes), kind_.showListKey, kMainSection);
}

void LadderBookWindow::ReMoveShowIni()
{
    OpenWindowList::RemoveSaved(kind_.showListKey, KeyCodes());
}

void LadderBookWindow::SaveSettings()
{
    // Nothing is saved while loading or before the form is loaded.
    if (!loading_ && IsLoaded())
        config_->Save(this, Key());
}

bool LadderBookWindow::IsShowable() const
{
    return Common::FindMainWindow() != nullptr && Common::IsFormLoaded(this);
}

// ---- Data ---------------------------------------------------------------------------------------------

void LadderBookWindow::StartPaint()
{
    // Every call extends the paint period. The timer is started only when idle, so a running one
    // keeps its phase.
    paintStartTime_ = Now();
    if (!tmrPaint_.isActive())
        tmrPaint_.start();
    UpdateCaption();
}

void LadderBookWindow::UpdateCaption()
{
    // The caption has whole-second resolution, so the title is set at most once per second change.
    const QString caption = ShnMei + u' ' + MonthsText() + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                            QStringLiteral("更新");
    if (caption != caption_) {
        caption_ = caption;
        setWindowTitle(caption);
    }
}

void LadderBookWindow::PaintSpread()
{
    if (!Store())
        return;
    // Own orders are shown only while the window is showable.
    PaintRecord(IsShowable(), Now());
    // Set after the paint, so a cancel from rows 3 and 24 uses the same bounds the shown sums were
    // computed with.
    actions_.SetOutRange(painter_.TopText, painter_.BottomText);
    ReportTick();
}

// A tick that prices no row is a fault of the data: it is written to the error log once, until a paint
// prices the rows again.
void LadderBookWindow::ReportTick()
{
    const std::optional<QString>& tick = painter_.UnusableTick();
    if (tick && !tickReported_)
        Common::WriteErrorLog(
            Key() + QStringLiteral(": 値段単位 \"%1\" では値段を並べられないため、値段の行を空けました。").arg(*tick));
    // Rearmed by any paint without a bad tick. For example, bad, bad, good, bad writes the log on
    // the first and fourth paints.
    tickReported_ = tick.has_value();
}

void LadderBookWindow::SetUncontractList(const QString& list)
{
    uncontract_ = UncontractList::Parse(list);
    // The repaint waits for the next tmrUncontract_ tick.
    PaintFlg = true;
}

void LadderBookWindow::SetMaisu()
{
    panel_.SetMaisu(PanelLists());
}

bool LadderBookWindow::IsMarketOrderExchange(const QString& toriCD)
{
    // Only exchange codes "10", "11" and "20" answer true; any other text, the empty one included,
    // answers false.
    return toriCD == u"10" || toriCD == u"11" || toriCD == u"20";
}

// ---- Mode, scrolling, keys ----------------------------------------------------------------------------

void LadderBookWindow::SetFixed()
{
    sprIta_->SetCol(3);
    sprIta_->SetRow(LadderActions::MarketRow);
    sprIta_->SetBackColor(0x00FFFF);
    // Marks the toggle cell as fixed. The mode is set only if a store exists, but the cell is
    // marked in any case.
    sprIta_->SetText(QStringLiteral("固定中"));
    if (Store())
        Store()->SetMode(LadderPool::Fixed);
}

void LadderBookWindow::ScrollButton(int index)
{
    // Indexed by the scroll button's number, which must be 0 to 3.
    static constexpr LadderPainter::Request kRequests[] = {
        LadderPainter::Request::SkipUp, LadderPainter::Request::ScrollUp, LadderPainter::Request::ScrollDown,
        LadderPainter::Request::SkipDown};
    painter_.SetRequest(kRequests[index]);
    // A scroll fixes the ladder first, so the follow mode does not pull it back to the center
    // before the paint.
    SetFixed();
    PaintSpread();
}

void LadderBookWindow::SwitchFollowMode()
{
    LadderPool* store = Store();
    if (!store)
        return;
    sprIta_->SetCol(3);
    sprIta_->SetRow(LadderActions::MarketRow);
    // Going back to follow mode also resets the painter's center. Either way a paint period
    // starts.
    if (store->GetMode() == LadderPool::Fixed) {
        store->SetMode(LadderPool::Follow);
        sprIta_->SetBackColor(LadderPainter::Grey);
        sprIta_->SetText(QStringLiteral("固定する"));
        painter_.ResetCenter();
    } else {
        SetFixed();
    }
    StartPaint();
}

void LadderBookWindow::Wheel(int32_t delta, bool overPanel)
{
    // The panel gets the raw delta and does its own counting.
    if (overPanel) {
        panel_.Wheel(delta);
        return;
    }
    // Whole notches only: touchpads and fine wheels add up until a notch is complete.
    wheelRest_ += delta;
    // Division truncates toward zero, so the remainder keeps the sign of the turn. Three turns of
    // a third of a notch make one notch; a turn of 2.5 notches sends one request and keeps half a
    // notch. Any number of notches sends a single request.
    const int32_t notches = wheelRest_ / OrderPanel::WheelNotch;
    wheelRest_ -= notches * OrderPanel::WheelNotch;
    if (notches == 0)
        return;
    painter_.SetRequest(notches > 0 ? LadderPainter::Request::WheelUp : LadderPainter::Request::WheelDown);
    SetFixed();
    PaintSpread();
}

void LadderBookWindow::KeyDown(int32_t keyCode)
{
    // Only codes 1 to 123 act, and only with a key set. When two bindings share a code, the
    // earlier test below wins.
    if (!keys_ || keyCode > 123 || keyCode <= 0)
        return;
    if (keyCode == keys_->GetShnLoadKey()) {
        LoadShnMasterWindow();
    } else if (keyCode == keys_->GetItaKeyUri()) {
        OrderCancelFromButton(QStringLiteral("1"));
    } else if (keyCode == keys_->GetItaKeyKai()) {
        OrderCancelFromButton(QStringLiteral("2"));
    } else if (keyCode == keys_->GetItaKeyZen()) {
        OrderCancelFromButton(QString());
    }
}

void LadderBookWindow::SetFunctionKeyCaption()
{
    // Codes up to 123 get an F number counted from 111: 112 reads F1 and 123 reads F12. Higher
    // codes show the word alone.
    const bool use = keys_ && keys_->UseFunctionKey();
    lblCancel_->setVisible(use && showBottomButton_);
    const int32_t codes[] = {keys_ ? keys_->GetItaKeyZen() : 0, keys_ ? keys_->GetItaKeyUri() : 0,
                             keys_ ? keys_->GetItaKeyKai() : 0};
    static const char* const kWords[] = {"全", "売", "買"};
    for (int i = 0; i < 3; ++i) {
        const QString word = QString::fromUtf8(kWords[i]);
        cmdCancel_[size_t(i)]->setText(codes[i] > 123 ? word
                                                      : word + QStringLiteral(" F") + QString::number(codes[i] - 111));
        cmdCancel_[size_t(i)]->setVisible(use && showBottomButton_);
    }
}

void LadderBookWindow::ChangeFunctionKeyCaption()
{
    SetFunctionKeyCaption();
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
}

// ---- Hover frame --------------------------------------------------------------------------------------

void LadderBookWindow::SpreadMouseMove(int32_t x, int32_t y)
{
    int32_t col = 0, row = 0;
    // A point over no cell does nothing.
    if (!sprIta_->GetCellFromScreenCoord(&col, &row, x, y))
        return;
    MouseMoveOver(col, row);
}

void LadderBookWindow::MouseMoveOver(int32_t col, int32_t row)
{
    if (row < 1 || row > kind_.rows)
        return;
    int16_t pointer = GridControl::PointerDefault;
    if (row == 1 || row >= 25)
        pointer = GridControl::PointerStandard;
    else if (row == 2 || row == 3)
        pointer = GridControl::PointerArrow;
    else if (row >= 4 && row <= 23)
        pointer = col == 3 ? GridControl::PointerStandard : GridControl::PointerArrow;
    sprIta_->SetMousePointer(pointer);
    // Moving within the cell framed last changes nothing more.
    if (col == framedCol_ && row == framedRow_)
        return;
    HoverFrame(col, row, false);
    // A price cell, once reset, stays so until the pointer leaves it.
    if ((row >= 4 && row <= 23) || (row == 3 && (col == 1 || col == 5))) {
        framedCol_ = col;
        framedRow_ = row;
    }
}

// Frames the cell's span black after resetting the ladder's borders; a price cell only resets them. The
// reset reaches the top border of row 25 only on a ladder that has one.
void LadderBookWindow::HoverFrame(int32_t col, int32_t row, bool rightClick)
{
    // Only order cells of the price rows (not column 3) and the out-of-range cells of row 3 in
    // columns 1 and 5 can be framed. A price-column cell only resets the borders.
    const bool priceRow = row >= 4 && row <= 23;
    const bool frameable = (priceRow && col != 3) || (row == 3 && (col == 1 || col == 5));
    if (!frameable && !(priceRow && col == 3))
        return;
    sprIta_->SetReDraw(false);
    // Moving onto the price column resets through row 24; a frame or a right click resets through
    // row 23 only.
    const int32_t lastReset = frameable || rightClick ? 23 : 24;
    sprIta_->SetCellBorder(1, 3, 5, lastReset, 15, LadderPainter::Grey, 1);
    if (kind_.rows >= 25)
        sprIta_->SetCellBorder(1, 25, 5, 25, GridControl::BorderTop, LadderPainter::Grey, 1);
    if (frameable) {
        // Column 2 frames columns 2–3, column 4 frames 3–4, and any other column itself. For
        // example, column 2 at row 10 outlines columns 2–3 of row 10, draws the left edge of
        // column 4 in row 10, and draws the top edge of columns 2–3 in row 11.
        const int32_t first = col == 4 ? 3 : col;
        const int32_t last = col == 2 ? 3 : col;
        if (last < 5)
            sprIta_->SetCellBorder(last + 1, row, last + 1, row, GridControl::BorderLeft, 0, 1);
        sprIta_->SetCellBorder(first, row + 1, last, row + 1, GridControl::BorderTop, 0, 1);
        sprIta_->SetCellBorder(first, row, last, row, GridControl::BorderOutline, 0, 1);
        framedCol_ = col;
        framedRow_ = row;
    }
    sprIta_->SetReDraw(true);
}

// ---- Layout -------------------------------------------------------------------------------------------

void LadderBookWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The background is tiled under the event boundary, while the layout runs in its own tolerant
    // block.
    EventBoundary::Run(kind_.name, "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
}

void LadderBookWindow::ResizeForm()
{
    // All positions here are in twips, measured from the client's foot less the border.
    const int32_t B = GuiLogic::GetBorderHeight(this);
    const int32_t W = Width();
    const int32_t H = Height();
    auto place = [](QWidget* w, int32_t left, int32_t top) { w->move(Twips::ToPixels(left), Twips::ToPixels(top)); };
    const int32_t expandHeight = Twips::FromPixels(cmdExpand_->height());
    if (showBottomButton_) {
        // With the bottom row shown, the expand button sits 300 twips above the option boxes.
        // Otherwise it sits 50 twips above the foot.
        place(cmdExpand_, W - 550, H - (B + 400) - expandHeight - 300);
        const int32_t topMostTop = H - (B + 400) - Twips::FromPixels(chkTopMost_->height());
        place(chkTopMost_, W - 1400, topMostTop);
        place(chkViewUncontract_, W - 1400, topMostTop + 250);
        // Each caption is placed exactly over its box; the second row is 250 twips lower.
        place(lblChkCaption_, W - 1400, topMostTop);
        place(lblChkCaption2_, W - 1400, topMostTop + 250);
        // Lefts, counted back from the right edge, of the cancel buttons for both sides, the first
        // side and the second side.
        static const int32_t kLefts[] = {3800, 4400, 3200};
        for (int i = 0; i < 3; ++i)
            place(cmdCancel_[size_t(i)], W - kLefts[i], topMostTop + 250);
        place(lblCancel_, W - 4400, topMostTop);
    } else {
        place(cmdExpand_, W - 550, H - B - expandHeight - 50);
    }
    ResizeSpread();
    SaveSettings();
}

void LadderBookWindow::ResizeSpread()
{
    const QRect frame = frameGeometry();
    const int32_t width = Twips::FromPixels(frame.width());
    // The bottom row takes 1000 twips of height when shown, 400 when hidden.
    const int32_t height = Twips::FromPixels(frame.height()) - (showBottomButton_ ? 1000 : 400);
    int32_t bw = 0, bh = 0;
    GuiLogic::GetBorderSize(this, bw, bh);
    // Everything is hidden while the layout sizes the grids, then shown again below.
    for (QWidget* w : std::initializer_list<QWidget*>{sprIta_, sprIta2_, cmdExpand_, cmdOrder_, chkTopMost_,
                                                      chkViewUncontract_, lblChkCaption_, lblChkCaption2_})
        w->hide();
    for (QPushButton* b : cmdCancel_)
        b->hide();
    sprIta_->SetText(1, 1, {});
    if (kind_.rows >= 25)
        sprIta_->SetText(1, 25, {});
    std::unique_ptr<ItaResizeMethod> layout;
    // The layout follows the box's current tick, not viewUncontract_. The toggle handler sets both
    // before it calls this.
    if (chkViewUncontract_->isChecked())
        layout = std::make_unique<ItaResizeWide>();
    else
        layout = std::make_unique<ItaResizeNarrow>();
    layout->ResizeSpread(*sprIta_, *sprIta2_, width, height, bw, bh);

    // R is the mean row height. Top + 3R is the top of row 4 and Top + 23R the foot of row 23, so
    // the ▲ buttons meet at the first price row and the ▼ buttons at the last.
    const int32_t R = sprIta_->Height() / kind_.rows;
    const int32_t right = sprIta_->Left() + sprIta_->Width();
    auto place = [](QWidget* w, int32_t left, int32_t top) { w->move(Twips::ToPixels(left), Twips::ToPixels(top)); };
    place(cmdScroll_[1], right, sprIta_->Top() + 3 * R);
    place(cmdScroll_[0], right, sprIta_->Top() + 3 * R - Twips::FromPixels(cmdScroll_[0]->height()));
    place(cmdScroll_[2], right, sprIta_->Top() + 23 * R - Twips::FromPixels(cmdScroll_[2]->height()));
    place(cmdScroll_[3], right, sprIta_->Top() + 23 * R);
    // The order button sits right-aligned just under the panel.
    place(cmdOrder_, sprIta2_->Left() + sprIta2_->Width() - Twips::FromPixels(cmdOrder_->width()),
          sprIta2_->Top() + sprIta2_->Height());
    // The reason a gesture sent nothing reads from the left edge of the window up to the order button.
    lblRefused_->setGeometry(kRefusedMargin, cmdOrder_->y(), std::max(0, cmdOrder_->x() - 2 * kRefusedMargin),
                             cmdOrder_->height());
    // Elides the kept reason again to the line's new width.
    ShowRefusal(refusal_);

    // Record layout needs a store, so a window without data keeps the design layout.
    if (Store())
        LayoutRecord();
    sprIta_->SetText(1, 1, NarrowText::Convert(ShnMei) + QStringLiteral(" - ") + MonthsText());
    sprIta_->show();
    sprIta2_->show();
    cmdExpand_->show();
    cmdOrder_->show();
    const bool use = keys_ && keys_->UseFunctionKey();
    for (QWidget* w : std::initializer_list<QWidget*>{chkTopMost_, chkViewUncontract_, lblChkCaption_, lblChkCaption2_})
        w->setVisible(showBottomButton_);
    lblCancel_->setVisible(showBottomButton_ && use);
    for (QPushButton* b : cmdCancel_)
        b->setVisible(showBottomButton_ && use);
}

void LadderBookWindow::WatchKeys(QWidget* widget)
{
    // Filters the widget and every child it has now; children added later are picked up through
    // ChildAdded in eventFilter.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool LadderBookWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A new widget and its own children are watched as soon as they are added.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            WatchKeys(static_cast<QWidget*>(child));
    }
    if (event->type() == QEvent::KeyPress) {
        // A key goes to the focused control first and, when the control leaves it, on to its parents: it is
        // acted on once, where it arrives first, and goes on.
        const QWidget* focus = QApplication::focusWidget();
        // A key filtered on its way through several widgets acts only on the first of them. That
        // is the focused widget when it lies in this window, otherwise the window itself.
        // Returning false lets the key go on as usual.
        const QObject* first = focus && (focus == this || isAncestorOf(focus)) ? focus : this;
        if (watched == first) {
            const int32_t code = ShortCutKey::FromKeyEvent(static_cast<QKeyEvent*>(event));
            Handle("Form_KeyDown", [&] { KeyDown(code); });
        }
        return false;
    }
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        const auto* under = static_cast<QWidget*>(watched);
        const bool overLadder = sprIta_->isAncestorOf(under);
        const bool overPanel = sprIta2_->isAncestorOf(under);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Horizontal turns and turns outside both grids pass through untouched.
        if ((!overLadder && !overPanel) || wheel->angleDelta().y() == 0)
            return false;
        // The grid under the pointer takes the turn, the panel only while it has the focus: a turn over the
        // panel never moves the ladder. The turn goes no further, so a list cell being edited keeps its
        // choice; the grids fit their content and have nothing to scroll.
        if (overLadder || sprIta2_->isAncestorOf(QApplication::focusWidget()))
            Handle("WindowProc", [&] { Wheel(wheel->angleDelta().y(), overPanel); });
        // Consumed even when the unfocused panel ignored it.
        return true;
    }
    if ((watched == lblChkCaption_ || watched == lblChkCaption2_) && event->type() == QEvent::MouseButtonRelease) {
        QCheckBox* box = watched == lblChkCaption_ ? chkTopMost_ : chkViewUncontract_;
        // Toggling the box runs its toggled handler as if the box itself was clicked.
        box->setChecked(!box->isChecked());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Settings -----------------------------------------------------------------------------------------

void LadderBookWindow::SetTopMost(bool on)
{
    topMost_ = on;
    // setChecked emits toggled only on a change, so the field is also set here for a tick that was
    // already equal.
    chkTopMost_->setChecked(on);
}

void LadderBookWindow::SetViewUncontract(bool on)
{
    viewUncontract_ = on;
    chkViewUncontract_->setChecked(on);
}

// The size the window has changes nothing. Loading without stored sizes assigns the current ones again, and
// before the window is framed they read as its outer size: taken so, the design client area would lose the
// frame, and the bottom controls, placed from the client's foot, would run into the order button.
int32_t LadderBookWindow::Width() const { return Twips::Width(this); }
void LadderBookWindow::SetWidth(int32_t twips)
{
    // A width equal to the current one is not set again.
    if (twips != Width())
        Twips::SetWidth(this, twips);
}
int32_t LadderBookWindow::Height() const { return Twips::Height(this); }
void LadderBookWindow::SetHeight(int32_t twips)
{
    if (twips != Height())
        Twips::SetHeight(this, twips);
}
int32_t LadderBookWindow::Top() const { return Twips::Top(this); }
void LadderBookWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t LadderBookWindow::Left() const { return Twips::Left(this); }
void LadderBookWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

// ---- Owner --------------------------------------------------------------------------------------------

// A refusal is shown under the ladder until the next gesture and goes to the trace, not to the error log.
void LadderBookWindow::Refused(const QString& reason, const QString& detail)
{
    ShowRefusal(reason);
    // The trace line reads as key, reason and detail in parentheses; without a main window the
    // refusal is only shown.
    if (HubWindow* main = Common::FindMainWindow())
        main->DebugAppend(Key() + QStringLiteral(": ") + reason + QStringLiteral(" (") + detail + u')');
}

void LadderBookWindow::ShowRefusal(const QString& reason)
{
    // The full reason is kept so that ResizeSpread can elide it again to a new width; the tooltip
    // always carries it whole.
    refusal_ = reason;
    lblRefused_->setText(lblRefused_->fontMetrics().elidedText(reason, Qt::ElideRight, lblRefused_->width()));
    lblRefused_->setToolTip(reason);
    // An empty reason hides the line, which is how Handle clears it at each new gesture.
    lblRefused_->setVisible(!reason.isEmpty());
}

} // namespace larkspan
