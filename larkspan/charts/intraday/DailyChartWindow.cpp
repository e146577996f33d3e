/*
 * Shows one product's intraday prices over a chosen number of days, with volume when the kind has
 * it. The IntradayKind passed to the constructor decides which owner gets requests: the exchange
 * owner when it has Gen, otherwise the FX owner. It also decides how picked times, day ranges and
 * day names are read. A push is checked, then appended to the plot pool and the time map, then
 * drawn onto the secondary layer. PaintPrimary lays the pen-line layer over that layer to make the
 * shown picture. While zoomed, the mouse pans instead of drawing pen lines, and only the parts in
 * view are drawn; a new day range ends the running request, rebuilds pool and draw method, and
 * requests again.
 */
#include "larkspan/charts/intraday/DailyChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/intraday/DailyChartParent.h"
#include "larkspan/charts/intraday/FxDailyChartParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "platform/core/NumberedError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace larkspan {

namespace {

constexpr int DesignWidth = 9675;   // twips, outer: a client area of 9555 x 6015
constexpr int DesignHeight = 6420;
// SetNissuu keeps only counts from MinDays to MaxDays.
constexpr int MinDays = 1;
constexpr int MaxDays = 5;

// The box is placed in twips, but its height comes from the style's size hint rather than the
// design.
QComboBox* Combo(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), combo->sizeHint().height());
    return combo;
}

// Every Jikan on the time map and every array as long as Nedan, checked before anything is stored: a bad
// push writes nothing.
template <typename Push>
void CheckPush(const Push& push, bool withDeki, const IntradayKind& kind)
{
    const QList<int32_t> jikan = push.Jikan();
    const auto count = push.Nedan().size();
    // Jikan may be longer than Nedan; only the first Nedan.size() entries are checked and used.
    bool complete = jikan.size() >= count;
    // Deki is checked only when the push type has a Deki member and withDeki is set.
    if constexpr (requires { push.Deki(); })
        complete = complete && (!withDeki || push.Deki().size() >= count);
    if (!complete)
        throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(kind.WindowName));
    for (qsizetype i = 0; i < count; ++i) {
        // The bound is inclusive: with a bound of B, times 0 through B pass, while B + 1 or -1
        // raise the same error as a short array.
        if (jikan[i] < 0 || jikan[i] > kind.TimeMapBound())
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(kind.WindowName));
    }
}

} // namespace

DailyChartWindow::DailyChartWindow(const IntradayKind& kind, QWidget* owner)
    : ChartWindowBase(kind.WindowName, owner), kind_(kind)
{
    // Volume shows by default only when the kind has volume; the FX kind starts with it off.
    options_.DekiShow = kind_.HasVolume;
    options_.DekiColor = 1;  // red volume, green pen lines
    options_.PenColor = 2;
    setWindowTitle(QStringLiteral("日中足"));
    BuildControls();
    // The first callback redraws after a pen-line change; the second answers false while zoomed,
    // matching the mouse handlers that give pen lines the mouse only at 100 %.
    MakePenLines(chart_, [this] { RefreshDailyData(); }, [this] { return !zoom_.Zoomed(); });
    Twips::SetWidth(this, DesignWidth);
    Twips::SetHeight(this, DesignHeight);
}

DailyChartWindow::~DailyChartWindow() = default;

QString DailyChartWindow::Key() const
{
    // The codes are joined with no separator.
    return Codes(kind_.HasGen).join(QString());
}

QStringList DailyChartWindow::GetConfigPropertyNames()
{
    return ConfigNames({QStringLiteral("Nissuu")});
}

// A count outside 1 to 5, such as 0 or 6, is ignored and the previous count stays.
void DailyChartWindow::SetNissuu(int nissuu)
{
    if (nissuu >= MinDays && nissuu <= MaxDays)
        nissuu_ = nissuu;
}

// ---- Controls ----------------------------------------------------------------------------------------

void DailyChartWindow::BuildControls()
{
    chassis_.Chart = new ChartPictureBox(this);
    chassis_.Chart->setCursor(Qt::CrossCursor);
    // Daily is passed as this window's own band button; the other three open sibling charts
    // through OpenSibling.
    BuildBandButtons({&Chassis::Inheritance, &Chassis::OneDay, &Chassis::Candle5, &Chassis::Daily}, &Chassis::Daily);
    const auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->resize(Px(255), Px(255));
        return b;
    };
    cmdEnlarge_ = button(QStringLiteral("+"));
    cmdReduce_ = button(QStringLiteral("-"));
    // The window opens at 100 %, so there is nothing to reduce yet.
    cmdReduce_->setEnabled(false);
    lblEnlargeRatio_ = new QLabel(QStringLiteral("100%"), this);
    // Four half-width characters fit the 400 twips between the two zoom buttons only in the design's face.
    lblEnlargeRatio_->setFont(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9));
    lblEnlargeRatio_->setAlignment(Qt::AlignCenter);
    lblEnlargeRatio_->resize(Px(400), Px(255));
    // DummyFocus sits off-screen and only takes the focus after a day range change, so the range
    // list loses it and the wheel stops changing the day count.
    chassis_.DummyFocus = new QPushButton(this);
    chassis_.DummyFocus->setGeometry(-100, -100, 10, 10);
    // The controls must all exist before ConnectControls and ConnectChassis wire them.
    BuildPattern(QStringLiteral("日中足"));
    BuildPanel();
    ConnectControls();
    ConnectChassis();
}

void DailyChartWindow::BuildReadOut()
{
    chassis_.ReadOut = new QGroupBox(QStringLiteral("マウスの位置の時間・値段を表示／指定した時刻の値段を表示"), chassis_.Panel);
    Place(chassis_.ReadOut, 120, 0, 9255, 735);
    BuildUseMouse(chassis_.ReadOut);
    cmbSelectDay_ = Combo(chassis_.ReadOut, "cmbSelectDay", 720, 270, 1335);
    cmbSelectTime_ = Combo(chassis_.ReadOut, "cmbSelectTime", 2160, 270, 615);
    Caption(QStringLiteral("時"), chassis_.ReadOut, 2790, 330);
    cmbSelectMinute_ = Combo(chassis_.ReadOut, "cmbSelectMinute", 3060, 270, 615);
    Caption(QStringLiteral("分"), chassis_.ReadOut, 3690, 330);
    cmbSelectSecond_ = Combo(chassis_.ReadOut, "cmbSelectSecond", 3960, 270, 615);
    Caption(QStringLiteral("秒"), chassis_.ReadOut, 4590, 330);
    // Both lists hold 00 to 59, with the number as item data, which GetSelectTimeData reads.
    for (int i = 0; i < 60; ++i) {
        const QString text = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        cmbSelectMinute_->addItem(text, i);
        cmbSelectSecond_->addItem(text, i);
    }
    // Each value is a centred caption with a boxed label 240 twips below it; only the boxed label
    // is returned and later set.
    const auto value = [this](const QString& title, const char* name, int left) {
        auto* caption = new QLabel(title, chassis_.ReadOut);
        Place(caption, left, 150, 1455, 255);
        caption->setAlignment(Qt::AlignCenter);
        auto* label = new QLabel(chassis_.ReadOut);
        label->setObjectName(QString::fromLatin1(name));
        Place(label, left, 390, 1455, 255);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        return label;
    };
    lblSelectJikan_ = value(QStringLiteral("時間"), "lblSelectJikan", 5160);
    lblSelectNedan_ = value(QStringLiteral("約定値段"), "lblSelectNedan", 6840);
}

void DailyChartWindow::BuildPanel()
{
    chassis_.Panel = new QWidget(this);
    chassis_.Panel->resize(Px(9495), Px(2760));
    BuildReadOut();
    Caption(QStringLiteral("表示日数："), chassis_.Panel, 240, 900);
    cmbDayRange_ = Combo(chassis_.Panel, "cmbDayRange", 1200, 840, 1095);
    // The wheel changes the day count only while the list has the focus.
    cmbDayRange_->setFocusPolicy(Qt::StrongFocus);
    // Items carry 1-based data; RangeByItemData decides whether SelectedDayRange reads this data
    // or parses the item text.
    for (int i = 0; i < kind_.RangeTexts.size(); ++i)
        cmbDayRange_->addItem(kind_.RangeTexts[i], i + 1);
    BuildTranslucency(chassis_.Panel, {{2520, 870, 1095, 255}, {3660, 870, 1455, 255}, {5280, 870, 1335, 255},
                                  {6720, 870, 1335, 255}});
    // Each line group's colour options, width box and show box join ExpandControls.
    const auto group = [&](const QString& title, int left, int top, int width, int lineWidth, int color) {
        LineGroupPlace at;
        at.Group = {left, top, width, 735};
        at.ColorCaption = {120, 330};
        at.ColorLeft = 600;
        at.ColorStep = 540;
        at.ColorTop = 300;
        at.ColorSize = {540, 300};
        at.WidthCaption = {2280, 330};
        at.WidthBox = {2880, 270, 615, 330};
        at.ShowBox = {3600, 300, 735, 300};
        const LineGroup made = BuildLineGroup(chassis_.Panel, title, at, lineWidth, color);
        for (QAbstractButton* option : made.Colors->buttons())
            chassis_.ExpandControls << option;
        chassis_.ExpandControls << made.Width << made.Show;
        return made;
    };
    nedan_ = group(QStringLiteral("値段"), 120, 1320, 4575, options_.NedanWidth, options_.NedanColor);
    deki_ = group(QStringLiteral("出来高"), 4800, 1320, 4575, options_.DekiWidth, options_.DekiColor);
    pen_ = group(QStringLiteral("ペン　ライン"), 120, 2160, 9255, options_.PenWidth, options_.PenColor);
    // The remove buttons redraw the chart after pen lines are removed.
    BuildRemoveButtons(pen_.Group, {4560, 270, 1335, 360}, {6000, 270, 1335, 360}, [this] { RefreshDailyData(); });
    chassis_.ExpandControls << cmbDayRange_ << chassis_.TopMostBox;
    if (!kind_.HasVolume) {
        // The FX chart has no volume: its group is there but hidden, and stays disabled.
        deki_.Group->hide();
        for (QWidget* control : deki_.Group->findChildren<QWidget*>())
            chassis_.ExpandControls.removeAll(control);
        deki_.Group->setEnabled(false);
    }
    // The panel goes to the bottom of the sibling stacking order, so controls placed later over it
    // stay visible.
    chassis_.Panel->lower();
}

void DailyChartWindow::ConnectControls()
{
    // The name is captured by value into the mouse lambdas below.
    const char* name = kind_.WindowName;
    connect(cmbDayRange_, &QComboBox::activated, this, Guarded("cmbDayRange_Click", [this] { OnDayRangeChosen(); }));
    ConnectSiblings([this](SiblingButton button) { OpenSibling(button); });
    connect(cmdEnlarge_, &QPushButton::clicked, this, Guarded("cmdEnlarge_Click", [this] { ChangeEnlargeRatio(100); }));
    connect(cmdReduce_, &QPushButton::clicked, this, Guarded("cmdReduce_Click", [this] { ChangeEnlargeRatio(-100); }));
    // The layout saves what it changed, the expand button's as well (the chassis lays out first).
    connect(chassis_.Expand, &QPushButton::clicked, this, Guarded("cmdExpand_Click", [this] {
        if (loaded_ && !loading_)
            SaveSettings();
    }));
    ConnectLineGroup(nedan_, &Options::NedanColor, &Options::NedanWidth, &Options::NedanShow);
    ConnectLineGroup(deki_, &Options::DekiColor, &Options::DekiWidth, &Options::DekiShow);
    ConnectLineGroup(pen_, &Options::PenColor, &Options::PenWidth, &Options::PenShow);
    // The read-out's own controls let their errors go, as the pickers always did.
    connect(chassis_.UseMouse, &QToolButton::toggled, this, [this] { OnUseMouseToggled(); });
    // Only user choices refresh the read-out; SetSelectDay and SetSelectTime refill the lists with
    // their signals blocked.
    for (QComboBox* list : {cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_, cmbSelectSecond_})
        connect(list, &QComboBox::activated, this, [this] { UpdatePointData(); });
    connect(chassis_.Chart, &ChartPictureBox::MouseDown, this, [this, name](Qt::MouseButton button, int x, int y) {
        EventBoundary::Run(name, "picChart_MouseDown", [&] { OnMouseDown(button, x, y); });
    });
    connect(chassis_.Chart, &ChartPictureBox::MouseUp, this, [this, name](Qt::MouseButton button, int x, int y) {
        EventBoundary::Run(name, "picChart_MouseUp", [&] { OnMouseUp(button, x, y); });
    });
    connect(chassis_.Chart, &ChartPictureBox::MouseMove, this, [this, name](int x, int y) {
        EventBoundary::Run(name, "picChart_MouseMove", [&] { OnMouseMove(x, y); });
    });
}

// ---- Loading and closing -----------------------------------------------------------------------------

void DailyChartWindow::InitControl()
{
    UpdateCaption();
    {
        const QSignalBlocker blocker(cmbDayRange_);
        // The index is the count minus one, matching the 1-based item data: a count of 3 selects
        // the third item.
        cmbDayRange_->setCurrentIndex(nissuu_ - 1);
    }
    InitTranslucency();
    // setChecked emits toggled only on a change, so the handler is also called directly to set up
    // the read-out mode in either case.
    chassis_.UseMouse->setChecked(true);
    OnUseMouseToggled();
    SetSelectDay();
    SetSelectTime();
    for (QComboBox* list : {cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_, cmbSelectSecond_})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    lblSelectJikan_->clear();
    lblSelectNedan_->clear();
}

void DailyChartWindow::InitChartResource()
{
    // The new pool takes the kind's price table; the old pool and all its points are dropped.
    pool_ = std::make_unique<PlotPool>(*kind_.Prices);
    pool_->SetNedanKbn(NedanKbn);
    // User pen lines belong to the old data and are removed with it.
    penLines_->RemoveAllUserLine();
    ResetDrawMethod();
    timeMap_.Reset(kind_.TimeMapBound());
}

void DailyChartWindow::ResetDrawMethod()
{
    ChartDrawMethod::ParamContext context;
    context.Add(QStringLiteral("NISSUU"), QString::number(nissuu_));
    options_.AddTo(context, kind_.HasVolume);
    // An empty NedanKbn is sent as "0".
    context.Add(QStringLiteral("NEDANKBN"), NedanKbn.isEmpty() ? QStringLiteral("0") : NedanKbn);
    const ChartZoom::Margins margins;
    context.Add(QStringLiteral("LEFTMARGIN"), QString::number(margins.Left));
    context.Add(QStringLiteral("TOPMARGIN"), QString::number(margins.Top));
    context.Add(QStringLiteral("RIGHTMARGIN"), QString::number(margins.Right));
    context.Add(QStringLiteral("BOTTOMMARGIN"), QString::number(margins.Bottom));
    // All four paddings get the same value, the margins' BottomPadding.
    for (const char* key : {"LEFTPADDING", "RIGHTPADDING", "TOPPADDING", "BOTTOMPADDING"})
        context.Add(QString::fromLatin1(key), QString::number(margins.BottomPadding));
    auto method = std::make_unique<DailyDrawMethod>(kind_);
    method->SetParamContext(context);
    // The method replaces the old one only after SetParamContext returns, so a raised parameter
    // error leaves the previous method in place.
    drawMethod_ = std::move(method);
}

void DailyChartWindow::ReleaseChart()
{
    // The draw method goes first and the pool last.
    drawMethod_.reset();
    penLines_->RemoveAllUserLine();
    pool_.reset();
}

void DailyChartWindow::resizeEvent(QResizeEvent* event)
{
    ChartWindowBase::resizeEvent(event);
    // A layout that closed the window for want of memory saves nothing after the unload.
    if (loaded_ && !loading_)
        EventBoundary::Run(kind_.WindowName, "Form_Resize", [this] { SaveSettings(); });
}


// ---- The parent of the kind ----------------------------------------------------------------------------

void DailyChartWindow::RequestData()
{
    // With neither owner set, nothing is sent.
    if (kind_.HasGen && dailyParent_)
        dailyParent_->GetDaily(ToriCD, ShiCD, ShnCD, Gen, int16_t(nissuu_));
    else if (fxParent_)
        fxParent_->GetFxDaily(ToriCD, ShiCD, ShnCD, int16_t(nissuu_));
}

void DailyChartWindow::EndRequests()
{
    // Drawing stops before the owner is told to end the request.
    StopDraw();
    if (kind_.HasGen && dailyParent_)
        dailyParent_->EndGetDaily(ToriCD, ShiCD, ShnCD, Gen);
    else if (fxParent_)
        fxParent_->EndGetFxDaily(ToriCD, ShiCD, ShnCD);
}

void DailyChartWindow::Acknowledge()
{
    if (kind_.HasGen && dailyParent_)
        dailyParent_->DailyDataExecutedNotify(ToriCD, ShiCD, ShnCD, Gen);
    else if (fxParent_)
        fxParent_->FxDailyDataExecutedNotify(ToriCD, ShiCD, ShnCD);
}

void DailyChartWindow::LeaveOwner()
{
    if (kind_.HasGen && dailyParent_)
        dailyParent_->RemoveDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
    else if (fxParent_)
        fxParent_->RemoveFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
}

void DailyChartWindow::OpenSibling(SiblingButton button)
{
    if (kind_.HasGen && dailyParent_) {
        // Any button other than Candle5 and OneDay opens the inheritance chart, whose exchange
        // opener takes no Gen.
        if (button == &Chassis::Candle5)
            dailyParent_->AppendCandleChartWindow(ToriCD, ShiCD, ShnCD, Gen);
        else if (button == &Chassis::OneDay)
            dailyParent_->AppendOneDayChartWindow(ToriCD, ShiCD, ShnCD, Gen);
        else
            dailyParent_->AppendInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
    } else if (fxParent_) {
        if (button == &Chassis::Candle5)
            fxParent_->AppendFxCandleChartWindow(ToriCD, ShiCD, ShnCD);
        else if (button == &Chassis::OneDay)
            fxParent_->AppendFxOneDayChartWindow(ToriCD, ShiCD, ShnCD);
        else
            fxParent_->AppendFxInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
    }
}

void DailyChartWindow::ShortCutKeyPressed()
{
    if (kind_.HasGen && dailyParent_)
        dailyParent_->LoadDailyShnMasterWindow();
    else if (fxParent_)
        fxParent_->LoadDailyShnMasterWindow();
}

// ---- Day range ---------------------------------------------------------------------------------------

int DailyChartWindow::SelectedDayRange() const
{
    // Item data is used when RangeByItemData is set; otherwise the text is parsed, and text that
    // is no number gives 0.
    return kind_.RangeByItemData ? cmbDayRange_->currentData().toInt() : cmbDayRange_->currentText().toInt();
}

void DailyChartWindow::OnDayRangeChosen()
{
    const int chosen = SelectedDayRange();
    // Choosing the count already shown does nothing, so no request is ended or sent.
    if (chosen == nissuu_)
        return;
    // The running request is ended before nissuu_ changes. The pool is then rebuilt, so the old
    // points are gone. The forced refresh draws the emptied chart, and only then is the new count
    // requested.
    EndRequests();
    nissuu_ = chosen;
    InitChartResource();
    RefreshDailyDataForce();
    RequestData();
    chassis_.DummyFocus->setFocus();
    // The day picker is refilled because its number of days follows the chosen range.
    SetSelectDay();
}

void DailyChartWindow::ClearChart()
{
    // Zeroing the count makes every chosen range differ from it. OnDayRangeChosen therefore always
    // ends, rebuilds and requests again, even when the list still shows the same range.
    nissuu_ = 0;
    EventBoundary::Run(kind_.WindowName, "cmbDayRange_Click", [this] { OnDayRangeChosen(); });
    // After an FX day roll the hours of the picker move with the new start hour; the clock hour stays.
    if (!kind_.HasGen)
        SetSelectTime();
}

// ---- Pushes --------------------------------------------------------------------------------------------

void DailyChartWindow::AppendDailyData(const DailyData& data)
{
    // An exchange push carries volume; an FX push is appended without it.
    AppendPush(data, true);
}

void DailyChartWindow::AppendFxDailyData(const FxDailyData& data)
{
    AppendPush(data, false);
}

template <typename Push>
void DailyChartWindow::AppendPush(const Push& data, bool withDeki)
{
    TraceGuard trace(kind_.WindowName, "AppendDailyData");
    // A push whose Nissuu differs from the current count, such as one for the count before a
    // change, is dropped and not acknowledged.
    if (data.Nissuu() != nissuu_)
        return;
    // The check runs before anything is appended, so a bad push raises with the pool and time map
    // unchanged.
    CheckPush(data, withDeki, kind_);
    AppendPlotPool(data, withDeki);
    RefreshDailyData();
    if (CaptionTimeMoved())
        UpdateCaption();
    UpdatePointData();
    // The acknowledgement comes last, so a push that raised in any step before is never
    // acknowledged.
    Acknowledge();
}

template <typename Push>
void DailyChartWindow::AppendPlotPool(const Push& data, bool withDeki)
{
    if (!pool_)
        return;
    timeMap_.BeginAfter(*pool_, [](const Value& plot) { return static_cast<const Plot&>(plot).PlotTime; });
    const QList<int32_t> nedan = data.Nedan();
    const QList<int32_t> jikan = data.Jikan();
    // Without volume, deki stays empty and every PlotDeki is 0.
    QList<int32_t> deki;
    if constexpr (requires { data.Deki(); }) {
        if (withDeki)
            deki = data.Deki();
    }
    for (qsizetype i = 0; i < nedan.size(); ++i) {
        auto plot = std::make_shared<Plot>();
        plot->PlotTime = jikan[i];
        plot->PlotNedan = nedan[i];
        plot->PlotDeki = deki.isEmpty() ? 0 : deki[i];
        pool_->AppendValue(plot);
        // The time map files each time under the index of the point just appended, its size minus
        // one.
        timeMap_.Add(plot->PlotTime, pool_->GetCurSize() - 1);
    }
    timeMap_.End();
    // The price range is adjusted once for the whole batch, not once for each point.
    pool_->AdjustNedanRange();
}

void DailyChartWindow::SetOwari(const GetDailyReply& reply)
{
    if (pool_)
        pool_->SetOwarine(reply.Owari());
}

// ---- Painting ------------------------------------------------------------------------------------------

bool DailyChartWindow::CanPaintSecondary() const
{
    // A zero-width secondary layer means the layers are not allocated yet.
    return pool_ && drawMethod_ && secondary_.Width() > 0;
}

void DailyChartWindow::PaintSecondary()
{
    if (!CanPaintSecondary())
        return;
    if (zoom_.Zoomed())
        DrawEnlarged(0);
    else
        DrawValues(secondary_, nullptr);
}

// Zoomed, the enlarged picture is drawn only where the view composes from; what a pan brings into view is
// drawn then, with `ahead` pixels more on every side so that the next steps of a drag find it drawn. drawn_
// holds the parts that show the chart as it is now: a push keeps them up to date, a redraw starts them anew.
void DailyChartWindow::DrawEnlarged(int32_t ahead)
{
    const bool refresh = pool_->IsRefreshNecesaly();
    // Past MaxDrawnParts rectangles the record is dropped, and the parts in view are drawn again
    // from nothing.
    if (refresh || drawn_.rectCount() > MaxDrawnParts)
        drawn_ = QRegion();
    // The parts already drawn are drawn again first, so a push's new points reach them before
    // anything else happens.
    if (!drawn_.isEmpty())
        DrawValuesWithin(drawn_);
    QRegion needed;
    for (const GdiRect& part : zoom_.ComposedParts(shown_, secondary_.Image().size(), {}))
        needed += part.ToQRect();
    // When every part in view is already drawn, a pan draws nothing.
    if (needed.subtracted(drawn_).isEmpty())
        return;
    // With ahead 50, a 100 x 100 part grows to 200 x 200 and is then cut to the picture's bounds.
    if (ahead > 0) {
        QRegion wider;
        for (const QRect& part : needed)
            wider += part.adjusted(-ahead, -ahead, ahead, ahead);
        needed = wider.intersected(QRect(QPoint(0, 0), secondary_.Image().size()));
    }
    const QRegion missing = needed - drawn_;
    pool_->RefreshNecesalyForce();
    DrawValuesWithin(missing);
    drawn_ += missing;
}

void DailyChartWindow::DrawValuesWithin(const QRegion& region)
{
    std::vector<GdiRect> parts;
    for (const QRect& rect : region)
        parts.push_back(GdiRect::FromQRect(rect));
    // Writes are limited to the missing parts and the limit is lifted afterwards, so later full
    // draws are not clipped.
    secondary_.RestrictWrites(std::move(parts));
    DrawValues(secondary_, nullptr);
    secondary_.RestrictWrites(std::nullopt);
}

void DailyChartWindow::PaintUserLine()
{
    if (!pool_ || !drawMethod_ || line_.Width() == 0)
        return;
    DrawPenLines(line_, lineMask_, nullptr);
}

void DailyChartWindow::PaintPrimary()
{
    if (chart_.Width() == 0)
        return;
    // Both layers' damage is taken, so each change is copied only once.
    GdiRect changed = LayerPicture::Union(secondary_.TakeDamage(), line_.TakeDamage());
    if (zoom_.Zoomed() || composeAll_) {
        zoom_.Compose(chart_, secondary_, {});
        changed = {0, 0, chart_.Width(), chart_.Height()};
        // The flag stays set while zoomed, so the first composition back at 100 % copies the whole
        // view once before partial copies resume.
        composeAll_ = zoom_.Zoomed();
    } else {
        // At 100 % only what changed on either layer since the last composition is copied again: a push draws
        // a few new points and the current price, not the whole chart.
        chart_.CopyFrom(secondary_, changed.Left, changed.Top, changed);
    }
    // The mask is white where the line layer is black: a black-keyed copy lays the lines over the chart.
    if (!zoom_.Zoomed())
        chart_.CopyKeyed(line_, changed, 0x000000);
    chassis_.Chart->Show(&chart_.Image(), changed.ToQRect());
}

void DailyChartWindow::UpdateCaption()
{
    QString caption = ShnMei + QStringLiteral(" - ");
    if (kind_.HasGen) {
        QString month = GuiLogic::ZerosToDashes(Gen);
        // A six-digit month such as 202406 becomes 2024/06; a value whose first character is not a
        // digit stays as it is.
        if (month.size() == 6 && month.front().isDigit())
            month.insert(4, u'/');
        caption += month + QStringLiteral(" - ");
    }
    SetTimedCaption(caption);
}

// ---- Layout and zoom -----------------------------------------------------------------------------------

void DailyChartWindow::AllocateLayers(QSize shown, QSize enlarged)
{
    // The product is taken in 64 bits: a 4000 x 3000 enlargement counts as 12,000,000 pixels
    // against the budget. The error is raised before any layer is resized.
    if (int64_t(enlarged.width()) * enlarged.height() > pixelBudget_)
        throw platform::NumberedError(LayerPicture::CannotCreateImage, QStringLiteral("AutoRedraw イメージを作成できません。"),
                                      QString::fromLatin1(kind_.WindowName));
    // The shown layers are resized only when the shown size changes; a zoom step alone leaves them
    // as they are.
    if (chart_.Width() != shown.width() || chart_.Height() != shown.height()) {
        chart_.Resize(shown.width(), shown.height());
        line_.Resize(shown.width(), shown.height());
        lineMask_.Resize(shown.width(), shown.height());
    }
    if (secondary_.Width() != enlarged.width() || secondary_.Height() != enlarged.height()) {
        secondary_.Resize(enlarged.width(), enlarged.height());
        // A resized secondary layer holds nothing drawn, so the record of drawn parts is cleared.
        drawn_ = QRegion();
    }
    // The next PaintPrimary composes the whole view, since the layers or zoom may have changed.
    composeAll_ = true;
}

void DailyChartWindow::ResizeChart(int width, int height)
{
    // Negative sizes from a collapsed layout count as 0.
    shown_ = QSize(std::max(width, 0), std::max(height, 0));
    // A smaller window keeps the view inside the enlarged picture.
    zoom_.Clamp(shown_);
    AllocateLayers(shown_, zoom_.Enlarged(shown_));
}

void DailyChartWindow::PlaceKindControls(const ChartWindowLayout::Places& places)
{
    const int width = Twips::Width(this);
    // Positions count back from the right edge in twips. At the design width of 9675, the enlarge
    // button lands at 3175, the ratio label at 2775 and the reduce button at 2475.
    cmdEnlarge_->move(Px(width - 6500), places.ButtonTop);
    lblEnlargeRatio_->move(Px(width - 6900), places.PatternTop);
    cmdReduce_->move(Px(width - 7200), places.ButtonTop);
    // The three zoom controls are raised so they stay above the panel and chassis controls.
    for (QWidget* control : {static_cast<QWidget*>(cmdEnlarge_), static_cast<QWidget*>(lblEnlargeRatio_),
                             static_cast<QWidget*>(cmdReduce_)})
        control->raise();
}

void DailyChartWindow::ApplyZoom(int32_t step)
{
    zoom_.Step(step, shown_);
    chassis_.Chart->setCursor(zoom_.Zoomed() ? Qt::SizeAllCursor : Qt::CrossCursor);
    cmdReduce_->setEnabled(zoom_.CanReduce());
    cmdEnlarge_->setEnabled(zoom_.CanEnlarge());
    lblEnlargeRatio_->setText(QString::number(zoom_.EnlargeRatio()) + u'%');
    // Layers are reallocated before the redraw, so a step past the pixel budget raises here and
    // nothing is drawn at the new ratio.
    AllocateLayers(shown_, zoom_.Enlarged(shown_));
    ResetDrawMethod();
    RefreshDailyDataForce();
}

void DailyChartWindow::ChangeEnlargeRatio(int32_t step)
{
    TraceGuard trace(kind_.WindowName, "ChangeEnlargeRatio");
    // Any failure of the step is caught, whatever its type.
    try {
        ApplyZoom(step);
        return;
    } catch (...) {
    }
    // Back to 100 % once; when even that cannot be drawn the window closes.
    try {
        ApplyZoom(ChartZoom::ResetStep);
    } catch (...) {
        // The window closes first, then reports the low memory.
        close();
        emit LowMemory();
        return;
    }
    // Back at 100 % after a failed step, the window stays open and reports that the zoom did not
    // fit.
    emit ZoomOutOfMemory();
}

// ---- Mouse: pen lines at 100 %, panning when zoomed ------------------------------------------------------

void DailyChartWindow::OnMouseDown(Qt::MouseButton button, int x, int y)
{
    if (zoom_.Zoomed())
        zoom_.Press(x, y);
    else
        penLines_->MouseDown(button, x, y);
}

void DailyChartWindow::OnMouseUp(Qt::MouseButton button, int x, int y)
{
    if (!zoom_.Zoomed()) {
        penLines_->MouseUp(button, x, y);
        return;
    }
    // Only a left-button release can end a pan.
    if (button == Qt::LeftButton && zoom_.Release(x, y, shown_))
        ShowPannedView();
}

void DailyChartWindow::OnMouseMove(int x, int y)
{
    if (!zoom_.Zoomed()) {
        penLines_->MouseMoved();
        return;
    }
    // A move pans only while the left button is the only button held; left plus right does not
    // pan.
    if (zoom_.Move(x, y, QGuiApplication::mouseButtons() == Qt::LeftButton, shown_))
        ShowPannedView();
}

void DailyChartWindow::ShowPannedView()
{
    // The panned view is drawn with PanAhead pixels to spare, so the next drag steps find it
    // drawn.
    if (CanPaintSecondary())
        DrawEnlarged(PanAhead);
    PaintPrimary();
}

// ---- Read-out ------------------------------------------------------------------------------------------

void DailyChartWindow::OnUseMouseToggled()
{
    ShowReadOutMode({cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_, cmbSelectSecond_},
                    QStringLiteral("　マウスの位置の時間・値段を表示"), QStringLiteral("　指定した時刻の値段を表示"));
    UpdatePointData();
}

void DailyChartWindow::UpdatePointData()
{
    const auto plot = ReadOutValue<Plot>(drawMethod_.get(), [this] { return GetSelectTimeData(); });
    lblSelectJikan_->setText(plot ? GetJikanText(plot->PlotTime) : QString());
    lblSelectNedan_->setText(plot ? GetNedanText(plot->PlotNedan) : QString());
}

std::shared_ptr<Plot> DailyChartWindow::GetSelectTimeData() const
{
    if (!drawMethod_ || !pool_)
        return nullptr;
    // Any empty or unselected picker means no picked time, so no plot.
    for (const QComboBox* list : {cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_, cmbSelectSecond_}) {
        if (list->count() == 0 || list->currentIndex() < 0)
            return nullptr;
    }
    // The picked time is built from the four items' data, not from their texts.
    const int64_t jikan =
        kind_.PickedTime(cmbSelectDay_->currentData().toInt(), cmbSelectTime_->currentData().toInt(),
                         cmbSelectMinute_->currentData().toInt(), cmbSelectSecond_->currentData().toInt());
    // After an FX day roll a picked time may lie outside the frame: then there is nothing to show.
    return std::static_pointer_cast<Plot>(ValueAtSlot(timeMap_, jikan));
}

void DailyChartWindow::SetSelectDay()
{
    const QSignalBlocker blocker(cmbSelectDay_);
    const int before = cmbSelectDay_->currentIndex();
    const int shown = SelectedDayRange();
    cmbSelectDay_->clear();
    for (int i = 0; i < shown && i < kind_.DayNames.size(); ++i)
        cmbSelectDay_->addItem(kind_.DayNames[i], 4 - i);
    // The previous choice is kept while it still exists; otherwise the last day is chosen.
    if (before >= 0 && before < cmbSelectDay_->count())
        cmbSelectDay_->setCurrentIndex(before);
    else
        cmbSelectDay_->setCurrentIndex(cmbSelectDay_->count() - 1);
}

void DailyChartWindow::SetSelectTime()
{
    const QSignalBlocker blocker(cmbSelectTime_);
    // Item data may exceed 23, so the picked hour is taken mod 24 and compared as a clock hour.
    const int pickedHour = cmbSelectTime_->currentIndex() >= 0 ? cmbSelectTime_->currentData().toInt() % 24 : -1;
    cmbSelectTime_->clear();
    const int first = kind_.FirstHour();
    // With a first hour of 22, the items carry data 22, 23, 24 with texts 22, 23 and 00.
    for (int hour = first; hour < first + kind_.HourSlots; ++hour)
        cmbSelectTime_->addItem(QStringLiteral("%1").arg(hour % 24, 2, 10, QLatin1Char('0')), hour);
    // The clock hour is found again by its text; when it no longer exists, the first hour is
    // chosen.
    const int keep = pickedHour < 0 ? -1 : cmbSelectTime_->findText(QStringLiteral("%1").arg(pickedHour, 2, 10, QLatin1Char('0')));
    cmbSelectTime_->setCurrentIndex(keep >= 0 ? keep : 0);
}

QString DailyChartWindow::GetNedanText(int64_t price) const
{
    // Prices are written with the kind's price table and the current NedanKbn, without padding.
    return kind_.Prices->Text(NedanKbn, price, PriceClassTable::Padding::Plain);
}

} // namespace larkspan
