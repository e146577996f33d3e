/*
 * Runs an N-minute candle chart window over the axis it is given. It builds its controls,
 * subscribes through its parent for candles and pre-history, checks and stores each push, and
 * repaints. A candle push passes CheckPush, becomes Candles through CandleOf and goes through
 * StoreAndShow into the pool and time map, then the indicators, the picture and the read-out. A
 * new bar length or day range ends both subscriptions, rebuilds pool, draw method, time map and
 * indicators in InitChartResource, and requests again. Each indicator keeps raw pointers to the
 * candle pool and draw method, so both must outlive it.
 */
#include "larkspan/charts/minute/CandleChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/ChartWindowLayout.h"
#include "larkspan/charts/indicators/CandleIchimokuDrawMethod.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverageDrawMethod.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingWindow.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "platform/core/NestedLoop.h"
#include "platform/core/NumberedError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QScopeGuard>
#include <cmath>

namespace larkspan {

namespace {

// The trace name, the source of the errors raised here and the name each event boundary runs
// under.
constexpr const char* Name = "CandleChartWindow";
// The window's design size in twips, applied through Twips in the constructor.
constexpr int DesignWidth = 9495;    // twips
constexpr int DesignHeight = 7800;
// The key of the open-windows list that OpenChart returns for this window.
const QString ShowKey = QStringLiteral("ShowCandles");

// Indicator numbers, also their keys as text.
constexpr int32_t MovingAverageIndex = 0;
// The highest indicator number. GetTechnicalChartConfig and ReflectTechnicalChartConfig reject any
// index outside 0 to this.
constexpr int32_t IchimokuIndex = 1;

// Builds a parameter context from name and integer pairs, in their given order, with each value as
// decimal text.
TechnicalChartPool::ParamContext LongContext(std::initializer_list<std::pair<const char*, int32_t>> values)
{
    TechnicalChartPool::ParamContext context;
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), QString::number(value));
    return context;
}

// The bar lengths the unit list offers, in minutes. Each divides 60, which the minute list and
// SelectedSlot rely on.
bool ValidUnit(int unit)
{
    return unit == 1 || unit == 3 || unit == 5 || unit == 10;
}

// Checks a push's arrays before anything is stored: every serial index in the pre-values, every array as long
// as Jikan and, for the shown candles, every slot on the time map. Pre-history times never reach the time map,
// so they are not checked.
template <typename Push>
void CheckPush(const Push& push, const CandleAxis& axis, bool onTimeMap)
{
    // The count comes from Jikan. Longer arrays have their extra entries ignored; a shorter one
    // raises index out of range before any entry is read.
    const QList<int32_t> jikan = push.Jikan();
    const auto count = jikan.size();
    const bool complete = push.HighNedan().size() >= count && push.LowNedan().size() >= count
                          && push.StartNedan().size() >= count && push.EndNedan().size() >= count
                          && push.Deki().size() >= count && push.SerialIndex().size() >= count;
    if (!complete)
        throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
    const QList<int32_t> serials = push.SerialIndex();
    for (qsizetype i = 0; i < count; ++i) {
        // Both bounds are inclusive: a slot equal to TimeMapBound or a serial equal to PoolSize
        // passes, and one more fails. A single bad entry rejects the whole push.
        const bool offMap = onTimeMap && (jikan[i] < 0 || jikan[i] > axis.TimeMapBound);
        if (offMap || serials[i] < 0 || serials[i] > axis.PoolSize)
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
    }
}

// Copies entry i of each array into a new candle; the caller has already checked that i lies
// within every array.
template <typename Push>
std::shared_ptr<Candle> CandleOf(const Push& push, qsizetype i)
{
    auto candle = std::make_shared<Candle>();
    candle->CandleTime = push.Jikan()[i];
    candle->CandleHigh = push.HighNedan()[i];
    candle->CandleLow = push.LowNedan()[i];
    candle->CandleStart = push.StartNedan()[i];
    candle->CandleEnd = push.EndNedan()[i];
    candle->CandleDeki = push.Deki()[i];
    candle->SerialIndex = push.SerialIndex()[i];
    return candle;
}

} // namespace

CandleChartWindow::CandleChartWindow(const CandleAxis& axis, QWidget* owner)
    : ChartWindowBase(axis.WindowName, owner), axis_(axis)
{
    // Volume bars start shown only on an axis with volume, so the FX axis starts with them off.
    options_.DekiShow = axis_.Volume;
    traceName_ = Name;  // both axes trace their pointer and options under the exchange chart's name
    BuildControls();
    // Pen lines draw on the chart layer and call RefreshUserLine whenever they change.
    MakePenLines(layers_.Chart, [this] { RefreshUserLine(); });
    ConnectPenLines();
    Twips::SetWidth(this, DesignWidth);
    Twips::SetHeight(this, DesignHeight);
}

CandleChartWindow::~CandleChartWindow() = default;

// The names saved for this window: range and bar length first, then each indicator's show flag and
// periods.
QStringList CandleChartWindow::GetConfigPropertyNames()
{
    return ConfigNames({QStringLiteral("Range"), QStringLiteral("Unit")},
                       {QStringLiteral("IsMovingAverageShow"), QStringLiteral("TecConfParamMovingAverageMV1"),
                        QStringLiteral("TecConfParamMovingAverageMV2"), QStringLiteral("IsIchimokuShow"),
                        QStringLiteral("TecConfParamIchimokuKijun"), QStringLiteral("TecConfParamIchimokuTenkan"),
                        QStringLiteral("TecConfParamIchimokuChiko"), QStringLiteral("TecConfParamIchimokuSenko1"),
                        QStringLiteral("TecConfParamIchimokuSenko2")});
}

// Any length other than 1, 3, 5 or 10 is ignored, and the current one stays.
void CandleChartWindow::SetUnit(int unit)
{
    if (ValidUnit(unit))
        unit_ = unit;
}

// Accepts 1 to 100 bars; any other value leaves the period as it was.
void CandleChartWindow::SetPeriod(int& period, int value)
{
    if (value >= 1 && value <= 100)
        period = value;
}

// Accepts 1 to 5 days; any other value leaves the range as it was.
void CandleChartWindow::SetRange(int range)
{
    if (range >= 1 && range <= 5)
        range_ = range;
}

// ---- Controls ----------------------------------------------------------------------------------------

void CandleChartWindow::BuildControls()
{
    // All controls are made before ConnectControls and ConnectChassis run, since the connections
    // reach every one of them.
    chassis_.Chart = new ChartPictureBox(this);
    BuildBandButtons({&Chassis::Inheritance, &Chassis::OneDay, &Chassis::Candle5, &Chassis::Daily},
                     &Chassis::Candle5);
    chassis_.DummyFocus = new QPushButton(this);
    // The button sits off the window, unseen and unclickable. Resubscribe gives it the focus after
    // each new request.
    chassis_.DummyFocus->setGeometry(-100, -100, 10, 10);
    // The bar length's list stands between "ローソク足" and "分"; the unit is a label of its own, placed after
    // the list, so that no font's widths can put the list over it.
    lblUnit_ = new QLabel(QStringLiteral("分"), this);
    // The label takes the pattern caption's font so that it matches the text before the list.
    lblUnit_->setFont(BuildPattern(QStringLiteral("ローソク足"))->font());
    lblUnit_->adjustSize();
    cmbUnit_ = new QComboBox(this);
    cmbUnit_->setObjectName(QStringLiteral("cmbUnit"));
    cmbUnit_->addItems({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10")});
    cmbUnit_->resize(Px(855), cmbUnit_->sizeHint().height());
    BuildPanel();
    ConnectControls();
    ConnectChassis();
}

void CandleChartWindow::BuildPanel()
{
    chassis_.Panel = new QWidget(this);
    chassis_.Panel->resize(Px(9375), Px(3015));
    chassis_.ReadOut = new QGroupBox(chassis_.Panel);
    Place(chassis_.ReadOut, 120, 0, 9135, 735);
    BuildUseMouse(chassis_.ReadOut);
    const auto combo = [](QWidget* parent, int left, int width) {
        auto* c = new QComboBox(parent);
        c->setGeometry(Px(left), Px(240), Px(width), c->sizeHint().height());
        return c;
    };
    cmbSelectDay_ = combo(chassis_.ReadOut, 1080, 1215);
    cmbSelectDay_->setObjectName(QStringLiteral("cmbSelectDay"));
    cmbSelectTime_ = combo(chassis_.ReadOut, 2400, 615);
    cmbSelectTime_->setObjectName(QStringLiteral("cmbSelectTime"));
    Caption(QStringLiteral("時"), chassis_.ReadOut, 3000, 300);
    cmbSelectMinute_ = combo(chassis_.ReadOut, 3240, 615);
    cmbSelectMinute_->setObjectName(QStringLiteral("cmbSelectMinute"));
    Caption(QStringLiteral("分"), chassis_.ReadOut, 3840, 300);
    BuildBarCells(chassis_.ReadOut, QStringLiteral("時間"), false, lblSelect_);
    Caption(QStringLiteral("表示日数："), chassis_.Panel, 480, 960);
    cmbRange_ = combo(chassis_.Panel, 1320, 1215);
    cmbRange_->setObjectName(QStringLiteral("cmbRange"));
    // The shared helper places the range list on the read-out's row; it is then moved down to its
    // own row.
    cmbRange_->move(Px(1320), Px(920));
    // Each item carries its day count, 1 to 5, as data. OnRangeChosen and SetSelectDay read that
    // data, so texts such as 24時間 still yield a count.
    for (int i = 0; i < axis_.RangeNames.size(); ++i)
        cmbRange_->addItem(axis_.RangeNames[i], i + 1);
    BuildTranslucency(chassis_.Panel, {{240, 1200, 1215, 495}, {1320, 1320, 1455, 255}, {3240, 840, 1335, 495},
                                  {3240, 1200, 1215, 495}});
    if (axis_.Indicators)
        BuildIndicatorFrame();

    // Places one line group. Its captions sit 480 left of the colour column and 600 left of the
    // width box, so colour options at 600 have their caption at 120. The group's show box joins
    // the expand controls.
    const auto group = [&](const QString& title, QRect at, int colorLeft, int widthLeft, int showLeft,
                           int lineWidth, int color) {
        LineGroupPlace place;
        place.Group = at;
        place.ColorCaption = {colorLeft - 480, 240};
        place.ColorLeft = colorLeft;
        place.ColorTop = 210;
        place.WidthCaption = {widthLeft - 600, 240};
        place.WidthBox = {widthLeft, 190, 615, 270};
        place.ShowBox = {showLeft, 210, 735, 240};
        const LineGroup made = BuildLineGroup(chassis_.Panel, title, place, lineWidth, color);
        chassis_.ExpandControls << made.Show;
        return made;
    };
    nedan_ = group(QStringLiteral("値段"), {120, 1800, 4575, 495}, 600, 3000, 3720, options_.NedanWidth,
                   options_.NedanColor);
    // The price line's colour and width stay fixed. ConnectLineGroup gets no colour or width
    // member for this group.
    for (QAbstractButton* option : nedan_.Colors->buttons())
        option->setEnabled(false);
    nedan_.Width->setEnabled(false);
    deki_ = group(QStringLiteral("出来高"), {4800, 1800, 4485, 495}, 480, 2880, 3600, options_.DekiWidth,
                  options_.DekiColor);
    deki_.Show->setChecked(options_.DekiShow);
    // Without volume the group stays in its place, hidden and inert.
    deki_.Group->setVisible(axis_.Volume);
    pen_ = group(QStringLiteral("ペン　ライン"), {120, 2400, 9135, 555}, 600, 3000, 3720, options_.PenWidth,
                 options_.PenColor);
    // Removing pen lines repaints through RefreshUserLine.
    BuildRemoveButtons(pen_.Group, {6120, 120, 1335, 350}, {7680, 120, 1335, 350}, [this] { RefreshUserLine(); });
    chassis_.ExpandControls << cmbRange_ << chassis_.TopMostBox << deki_.Width << pen_.Width;
    for (QAbstractButton* option : deki_.Colors->buttons() + pen_.Colors->buttons())
        chassis_.ExpandControls << option;
    // Sends the panel below the window's other children.
    chassis_.Panel->lower();
}

void CandleChartWindow::BuildIndicatorFrame()
{
    auto* fraTechnicalChart = new QGroupBox(QStringLiteral("テクニカルチャート"), chassis_.Panel);
    Place(fraTechnicalChart, 4800, 840, 4455, 855);
    chkShowMovingAverage_ = new QCheckBox(QStringLiteral("移動平均線"), fraTechnicalChart);
    chkShowMovingAverage_->setObjectName(QStringLiteral("chkShowMovingAverage"));
    Place(chkShowMovingAverage_, 480, 250, 1935, 240);
    chkShowIchimoku_ = new QCheckBox(QStringLiteral("一目均衡表"), fraTechnicalChart);
    chkShowIchimoku_->setObjectName(QStringLiteral("chkShowIchimoku"));
    Place(chkShowIchimoku_, 480, 525, 1335, 240);
    cmdShowTechnicalChartConfig_ = new QPushButton(QStringLiteral("設定"), fraTechnicalChart);
    cmdShowTechnicalChartConfig_->setObjectName(QStringLiteral("cmdShowTechnicalChartConfig"));
    Place(cmdShowTechnicalChartConfig_, 2640, 320, 1335, 345);
}

void CandleChartWindow::ConnectIndicatorControls()
{
    connect(chkShowMovingAverage_, &QCheckBox::toggled, this, [this](bool checked) {
        EventBoundary::Run(Name, "chkShowMovingAverage_Click", [this, checked] {
            OnIndicatorToggled(MovingAverageIndex, checked);
        });
    });
    connect(chkShowIchimoku_, &QCheckBox::toggled, this, [this](bool checked) {
        EventBoundary::Run(Name, "chkShowIchimoku_Click", [this, checked] { OnIndicatorToggled(IchimokuIndex, checked); });
    });
    connect(cmdShowTechnicalChartConfig_, &QPushButton::clicked, this,
            Guarded("cmdShowTechnicalChartConfig_Click", [this] { ShowTechnicalChartConfig(); }));
}

void CandleChartWindow::ConnectControls()
{
    // activated fires only on a user's choice, so setCurrentIndex calls made in code never start a
    // resubscribe.
    connect(cmbUnit_, &QComboBox::activated, this, Guarded("cmbUnit_Click", [this] { OnUnitChosen(); }));
    connect(cmbRange_, &QComboBox::activated, this, Guarded("cmbRange_Click", [this] { OnRangeChosen(); }));
    // Daily and OneDay open those charts; any other band button opens the inheritance chart.
    ConnectSiblings([this](SiblingButton button) {
        OpenSibling(button == &Chassis::Daily    ? Sibling::Daily
                    : button == &Chassis::OneDay ? Sibling::OneDay
                                                 : Sibling::Inheritance);
    });
    // Only the price group's show flag is wired.
    ConnectLineGroup(nedan_, nullptr, nullptr, &Options::NedanShow);
    ConnectLineGroup(deki_, &Options::DekiColor, &Options::DekiWidth, &Options::DekiShow);
    ConnectLineGroup(pen_, &Options::PenColor, &Options::PenWidth, &Options::PenShow);
    if (axis_.Indicators)
        ConnectIndicatorControls();
    connect(chassis_.UseMouse, &QToolButton::toggled, this, Guarded("chkUseMouse_Click", [this] { OnUseMouseToggled(); }));
    // A new day, hour or minute choice updates the read-out labels.
    for (QComboBox* list : {cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_})
        connect(list, &QComboBox::activated, this, Guarded("cmbSelect_Click", [this] { UpdatePointData(); }));
}

// ---- Loading and closing -----------------------------------------------------------------------------

void CandleChartWindow::InitControl()
{
    UpdateCaption();
    {
        const QSignalBlocker unitBlocker(cmbUnit_);
        const QSignalBlocker rangeBlocker(cmbRange_);
        cmbUnit_->setCurrentIndex(unit_ == 3 ? 1 : unit_ == 5 ? 2 : unit_ == 10 ? 3 : 0);
        cmbRange_->setCurrentIndex(range_ - 1);
    }
    // A bar length the list cannot show becomes the list's choice before anything is requested.
    unit_ = cmbUnit_->currentText().toInt();
    InitTranslucency();
    // setChecked emits toggled only when the state changes, so the handler is called directly to
    // set the read-out mode either way.
    chassis_.UseMouse->setChecked(true);
    OnUseMouseToggled();
    SetSelectDay();
    SetSelectTime();
    SetSelectMinuts();
    for (QLabel* label : lblSelect_)
        label->clear();
    // The indicator checkboxes exist only on an axis with indicators.
    if (axis_.Indicators) {
        chkShowMovingAverage_->setChecked(isMovingAverageShow_);
        chkShowIchimoku_->setChecked(isIchimokuShow_);
    }
}

// The configs are rebuilt first, because the show flags below are set on them. The pool and draw
// method are made before any indicator, since ReplaceIndicator hands each new indicator raw
// pointers to both.
void CandleChartWindow::InitChartResource()
{
    InitTechnicalChartConfig();
    pool_ = std::make_unique<CandlePool>(axis_);
    pool_->SetNedanKbn(NedanKbn);
    penLines_->RemoveAllUserLine();
    layers_.Temp.Clear();
    ResetDrawMethod();
    // Empties the time map for slots 0 to the axis bound.
    timeMap_.Reset(axis_.TimeMapBound);
    // Old indicators are dropped before new ones are made; an axis without indicators gets none.
    indicators_.clear();
    if (!axis_.Indicators)
        return;
    if (isMovingAverageShow_) {
        tecConfs_[MovingAverageIndex]->IsShow = true;
        SetMovingAverage(*tecConfs_[MovingAverageIndex]);
    }
    if (isIchimokuShow_) {
        tecConfs_[IchimokuIndex]->IsShow = true;
        SetIchimoku(*tecConfs_[IchimokuIndex]);
    }
}

void CandleChartWindow::ResetDrawMethod()
{
    ChartDrawMethod::ParamContext context;
    // The draw method's parameters: bar length, range, the shown options and the price class.
    context.Add(QStringLiteral("UNIT"), QString::number(unit_));
    context.Add(QStringLiteral("RANGE"), QString::number(range_));
    options_.AddTo(context);
    context.Add(QStringLiteral("NEDANKBN"), NedanKbn);
    auto method = std::make_unique<CandleDrawMethod>(axis_);
    method->SetParamContext(context);
    drawMethod_ = std::move(method);
    // The previous draw method is destroyed by the move, so each indicator is pointed at the new
    // one.
    for (Indicator& indicator : indicators_)
        indicator.DrawMethod->SetParentChartDrawMethod(drawMethod_.get());
}

void CandleChartWindow::ReleaseChart()
{
    // The settings window goes first, so that it never calls a chart that is gone.
    CloseSettingWindow();
    // Indicators go before the draw method and the pool they point at.
    indicators_.clear();
    drawMethod_.reset();
    penLines_->RemoveAllUserLine();
    pool_.reset();
}

ChartWindowBase::OpenEntry CandleChartWindow::OpenChart() const
{
    return {ShowKey, Codes(true)};
}

// ---- Subscriptions -------------------------------------------------------------------------------------

void CandleChartWindow::RequestData()
{
    // Pre-history is requested before the candles, each with the current bar length and range.
    parent_->GetCandlePre(ToriCD, ShiCD, ShnCD, Gen, unit_, int16_t(range_));
    parent_->GetCandle(ToriCD, ShiCD, ShnCD, Gen, unit_, int16_t(range_));
}

void CandleChartWindow::EndRequests()
{
    parent_->EndGetCandlePre(ToriCD, ShiCD, ShnCD, Gen, unit_);
    parent_->EndGetCandle(ToriCD, ShiCD, ShnCD, Gen, unit_);
}

void CandleChartWindow::OnUnitChosen()
{
    const int unit = cmbUnit_->currentText().toInt();
    // Picking the current length again does nothing.
    if (unit == unit_)
        return;
    // The old subscriptions are ended before unit_ changes, since EndRequests sends unit_.
    EndRequests();
    unit_ = unit;
    Resubscribe(true);
}

void CandleChartWindow::OnRangeChosen()
{
    // Reads the item's day count, not its text.
    const int range = cmbRange_->currentData().toInt();
    if (range == range_)
        return;
    EndRequests();
    range_ = range;
    Resubscribe(false);
}

void CandleChartWindow::Resubscribe(bool unitChanged)
{
    // Makes a fresh pool, draw method and time map and draws them empty at once, before the new
    // requests go out.
    InitChartResource();
    RefreshCandleDataForce();
    RequestData();
    chassis_.DummyFocus->setFocus();
    SetSelectDay();
    // The minute list steps by the bar length, so it is rebuilt only when that changes. The day
    // list follows the range every time.
    if (unitChanged)
        SetSelectMinuts();
}

void CandleChartWindow::ClearChart()
{
    // Zeroing the range makes the list's day count differ from it, so OnRangeChosen ends the
    // subscriptions and resubscribes even when the choice itself is unchanged.
    range_ = 0;
    EventBoundary::Run(Name, "cmbRange_Click", [this] { OnRangeChosen(); });
}

// ---- Pushes --------------------------------------------------------------------------------------------

void CandleChartWindow::AppendCandleData(const CandleData& data)
{
    TraceGuard trace(Name, "AppendCandleData");
    // A push for another range or bar length is dropped unacknowledged. This covers one still
    // arriving for a subscription just ended.
    if (data.Range() != range_ || data.Unit() != unit_)
        return;
    // A malformed push raises before a single candle is stored.
    CheckPush(data, axis_, true);
    std::vector<std::shared_ptr<Candle>> candles;
    candles.reserve(size_t(data.Jikan().size()));
    for (qsizetype i = 0; i < data.Jikan().size(); ++i)
        candles.push_back(CandleOf(data, i));
    StoreAndShow(candles);
    // The parent is acknowledged only after the candles are stored and shown.
    Acknowledge();
}

void CandleChartWindow::StoreAndShow(const std::vector<std::shared_ptr<Candle>>& candles)
{
    // Candles go into the pool first so the indicators computed next see them. The picture,
    // caption and read-out follow.
    AppendCandlePool(candles);
    CalcrateTechnicalChart();
    RefreshCandleData();
    if (CaptionTimeMoved())
        UpdateCaption();
    UpdatePointData();
}

void CandleChartWindow::Acknowledge()
{
    parent_->CandleDataExecutedNotify(ToriCD, ShiCD, ShnCD, Gen, unit_);
}

void CandleChartWindow::LeaveOwner()
{
    parent_->RemoveCandleChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void CandleChartWindow::OpenSibling(Sibling sibling)
{
    if (!parent_)
        return;
    switch (sibling) {
    case Sibling::Chooser:
        parent_->LoadCandleShnMasterWindow();
        break;
    case Sibling::Daily:
        parent_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
        break;
    case Sibling::OneDay:
        parent_->AppendOneDayChartWindow(ToriCD, ShiCD, ShnCD, Gen);
        break;
    case Sibling::Inheritance:
        parent_->AppendInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
        break;
    }
}

void CandleChartWindow::AppendCandlePool(const std::vector<std::shared_ptr<Candle>>& candles)
{
    if (!pool_)
        return;
    // Opens the time map for the slots after what the pool already holds, keyed by each candle's
    // time.
    timeMap_.BeginAfter(*pool_, [](const Value& candle) { return static_cast<const Candle&>(candle).CandleTime; });
    for (const auto& candle : candles) {
        pool_->AppendValue(candle);
        // Maps the candle's slot to the index it just took, the new size less one.
        timeMap_.Add(candle->CandleTime, pool_->GetCurSize() - 1);
    }
    timeMap_.End();
    // The price range is widened once per batch, not once per candle.
    pool_->AdjustNedanRange();
}

void CandleChartWindow::AppendCandlePreData(const CandlePreData& data)
{
    TraceGuard trace(Name, "AppendCandlePreData");
    // Pre-history for another range or bar length is dropped unacknowledged.
    if (data.Range() != range_ || data.Unit() != unit_)
        return;
    CheckPush(data, axis_, false);
    if (pool_) {
        // Pre-history goes only into the pool's pre-values and never reaches the time map.
        for (qsizetype i = 0; i < data.Jikan().size(); ++i)
            pool_->AppendPreValue(CandleOf(data, i));
    }
    // The indicators are recomputed from scratch and redrawn, since earlier candles change their
    // whole history.
    CalcrateTechnicalChartForce();
    RefreshCandleDataTechnicalChartForce();
    // Acknowledged even when no pool exists.
    parent_->CandlePreDataExecutedNotify(ToriCD, ShiCD, ShnCD, Gen, unit_);
}

void CandleChartWindow::SetOwari(const GetCandleReply& reply)
{
    // Stores the reply's closing price when a pool exists.
    if (pool_)
        pool_->SetOwarine(reply.Owari());
}

void CandleChartWindow::SetCandleStartIndex(const GetCandlePreReply& reply)
{
    // A reply to a request of another bar length arrives late; it never moves the start.
    if (reply.Unit() != unit_)
        return;
    candleStartIndex_ = reply.CalcStartSerialIndex();
    // Indicators made later take this start from ReplaceIndicator.
    for (Indicator& indicator : indicators_)
        indicator.Pool->SetStartPosition(candleStartIndex_);
}

// ---- Painting ------------------------------------------------------------------------------------------

void CandleChartWindow::RefreshUserLine()
{
    // Masked pen lines need a full repaint. Otherwise only the pen layer is drawn and composed.
    if (axis_.MaskedLines) {
        RefreshCandleData();
        return;
    }
    PaintUserLine();
    PaintPrimary();
}

void CandleChartWindow::PaintSecondary()
{
    // Nothing is drawn until the pool, the draw method and sized layers all exist.
    if (!pool_ || !drawMethod_ || layers_.Width() == 0)
        return;
    // A moved extreme redraws everything; otherwise only the points since the last draw are added.
    if (pool_->IsRefreshNecesaly())
        RefleshDraw();
    else
        AppendDraw();
}

void CandleChartWindow::RefleshDraw()
{
    // Recomputes the scales, then rewinds the pool's read position so that AppendDraw draws every
    // point on the new frame.
    drawMethod_->RecalcBase(layers_.Secondary, *pool_, &layers_.Temp);
    pool_->ClearLastGetPosition();
    InitTechnicalChartBasePoint();
    drawMethod_->DrawFrame(layers_.Secondary, *pool_, &layers_.Temp);
    AppendDraw();
}

void CandleChartWindow::AppendDraw()
{
    drawMethod_->DrawValue(layers_.Secondary, *pool_, &layers_.Temp);
    // The indicator scratch layer is cleared before each draw.
    layers_.TechnicalChartTemp.Clear();
    for (Indicator& indicator : indicators_)
        indicator.DrawMethod->DrawValue(layers_.TechnicalChart, *indicator.Pool, layers_.TechnicalChartTemp);
}

void CandleChartWindow::PaintUserLine()
{
    if (!pool_ || !drawMethod_ || layers_.Width() == 0)
        return;
    DrawPenLines(layers_.Line, layers_.LineMask, &layers_.Temp);
}

void CandleChartWindow::PaintPrimary()
{
    // A width of zero means the layers are not sized yet.
    if (layers_.Width() == 0)
        return;
    if (axis_.MaskedLines) {
        // Masked lines compose the whole picture and show it in full.
        layers_.ComposeMasked();
        chassis_.Chart->Show(&layers_.Chart.Image());
        return;
    }
    // A push redraws a bar or two: only what the layers changed is composed and painted again.
    const GdiRect changed = layers_.ComposeChanged(!indicators_.empty(), {});
    chassis_.Chart->Show(&layers_.Chart.Image(), changed.ToQRect());
}

QString CandleChartWindow::CaptionMonth() const
{
    // Zeros in the month become dashes. A six-character month that starts with a digit, such as
    // yyyyMM, becomes yyyy/MM.
    QString month = GuiLogic::ZerosToDashes(Gen);
    if (month.size() == 6 && month.front().isDigit())
        month.insert(4, u'/');
    return month;
}

void CandleChartWindow::UpdateCaption()
{
    SetTimedCaption(ShnMei + QStringLiteral(" - ") + CaptionMonth() + QStringLiteral(" - "));
}

// ---- Layout ------------------------------------------------------------------------------------------

void CandleChartWindow::ResizeChart(int width, int height)
{
    layers_.Resize(width, height);
}

void CandleChartWindow::PlaceKindControls(const ChartWindowLayout::Places& places)
{
    // The unit list is raised above any overlapping control. Its 分 label is placed just right of
    // it, on the pattern caption's row.
    cmbUnit_->move(places.UnitListLeft, places.UnitListTop);
    cmbUnit_->raise();
    lblUnit_->move(cmbUnit_->geometry().right() + Px(45), places.PatternTop);
}

// ---- Shortcut key --------------------------------------------------------------------------------------

void CandleChartWindow::ShortCutKeyPressed()
{
    // The shortcut opens the product chooser.
    OpenSibling(Sibling::Chooser);
}

// ---- Read-out ------------------------------------------------------------------------------------------

void CandleChartWindow::OnUseMouseToggled()
{
    ShowReadOutMode({cmbSelectDay_, cmbSelectTime_, cmbSelectMinute_},
                    QStringLiteral("　マウスの位置の時間・値段を表示"), QStringLiteral("　指定した時刻の値段を表示"));
    // The read-out is refreshed for the new mode.
    UpdatePointData();
}

void CandleChartWindow::UpdatePointData()
{
    const auto candle = ReadOutValue<Candle>(drawMethod_.get(), [this] { return GetSelectTimeData(); });
    // With no candle, all five labels are cleared.
    if (!candle) {
        for (QLabel* label : lblSelect_)
            label->clear();
        return;
    }
    // The labels show the time, then open, high, low and close.
    lblSelect_[0]->setText(GetJikanText(candle->CandleTime));
    lblSelect_[1]->setText(GetNedanText(candle->CandleStart));
    lblSelect_[2]->setText(GetNedanText(candle->CandleHigh));
    lblSelect_[3]->setText(GetNedanText(candle->CandleLow));
    lblSelect_[4]->setText(GetNedanText(candle->CandleEnd));
}

std::shared_ptr<Candle> CandleChartWindow::GetSelectTimeData() const
{
    // Any list without a choice, or a missing pool, gives null.
    if (cmbSelectDay_->currentIndex() < 0 || cmbSelectTime_->currentIndex() < 0
        || cmbSelectMinute_->currentIndex() < 0 || !pool_)
        return nullptr;
    const int day = cmbSelectDay_->currentData().toInt();
    const int hour = cmbSelectTime_->currentData().toInt();
    const int minute = cmbSelectMinute_->currentData().toInt();
    // The slot uses the unit list's bar length. On the exchange axis with 5-minute bars, today at
    // 9:30 gives slot 1602.
    return std::static_pointer_cast<Candle>(
        ValueAtSlot(timeMap_, axis_.SelectedSlot(day, hour, minute, cmbUnit_->currentText().toInt())));
}

void CandleChartWindow::SetSelectDay()
{
    const QSignalBlocker blocker(cmbSelectDay_);
    const int before = cmbSelectDay_->currentIndex();
    // The days offered are the range's count, capped at five.
    const int shown = cmbRange_->currentData().toInt();
    cmbSelectDay_->clear();
    // Item data counts back from 4 for today, matching the day that SelectedSlot expects.
    for (int i = 0; i < shown && i < 5; ++i)
        cmbSelectDay_->addItem(i == 0 ? QStringLiteral("本日") : QString::number(i) + axis_.DayAgo, 4 - i);
    // A first fill selects today. Otherwise the old choice stays, clamped to the shorter list, or
    // nothing is selected when the list is empty.
    if (before < 0)
        cmbSelectDay_->setCurrentIndex(before < 0 && cmbSelectDay_->count() ? 0 : -1);
    else
        cmbSelectDay_->setCurrentIndex(std::min(before, cmbSelectDay_->count() - 1));
}

void CandleChartWindow::SetSelectTime()
{
    const QSignalBlocker blocker(cmbSelectTime_);
    cmbSelectTime_->clear();
    // Hours run from the start hour across HourSlots. Texts wrap at 24 while the data keeps
    // counting, so on the exchange axis the item 05 carries 29.
    for (int hour = axis_.StartHour(); hour < axis_.StartHour() + axis_.HourSlots; ++hour)
        cmbSelectTime_->addItem(QStringLiteral("%1").arg(hour % 24, 2, 10, QLatin1Char('0')), hour);
    cmbSelectTime_->setCurrentIndex(0);
}

void CandleChartWindow::SetSelectMinuts()
{
    const QSignalBlocker blocker(cmbSelectMinute_);
    const int unit = cmbUnit_->currentText().toInt();
    cmbSelectMinute_->clear();
    // Minutes step by the bar length; 10-minute bars give 00, 10, … 50.
    for (int minute = 0; minute < 60; minute += unit)
        cmbSelectMinute_->addItem(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')), minute);
    cmbSelectMinute_->setCurrentIndex(0);
}

QString CandleChartWindow::GetJikanText(int32_t candleTime) const
{
    return axis_.JikanText(candleTime, unit_);
}

// Read-out prices are plain; the price ladder uses the padded form.
QString CandleChartWindow::GetNedanText(int64_t price) const
{
    return axis_.Prices.Text(NedanKbn, price, PriceClassTable::Padding::Plain);
}

// ---- Indicators ----------------------------------------------------------------------------------------

void CandleChartWindow::InitTechnicalChartConfig()
{
    // Rebuilds both configs from the stored periods. Parameters are added in the order
    // SetMovingAverage and SetIchimoku read them back by index.
    auto averages = std::make_shared<TechnicalChartConfig>();
    averages->TechnicalChartIndex = MovingAverageIndex;
    averages->TechnicalChartName = QStringLiteral("移動平均線");
    averages->AddParameter(QStringLiteral("移動平均1"), movingAverageMV1_);
    averages->AddParameter(QStringLiteral("移動平均2"), movingAverageMV2_);
    auto ichimoku = std::make_shared<TechnicalChartConfig>();
    ichimoku->TechnicalChartIndex = IchimokuIndex;
    ichimoku->TechnicalChartName = QStringLiteral("一目均衡表");
    ichimoku->AddParameter(QStringLiteral("基準"), ichimokuKijun_);
    ichimoku->AddParameter(QStringLiteral("転換"), ichimokuTenkan_);
    ichimoku->AddParameter(QStringLiteral("遅行"), ichimokuChiko_);
    ichimoku->AddParameter(QStringLiteral("先行1"), ichimokuSenko1_);
    ichimoku->AddParameter(QStringLiteral("先行2"), ichimokuSenko2_);
    tecConfs_[MovingAverageIndex] = std::move(averages);
    tecConfs_[IchimokuIndex] = std::move(ichimoku);
}

void CandleChartWindow::SetMovingAverage(const TechnicalChartConfig& config)
{
    // A missing parameter raises index out of range before the indicator is replaced.
    const auto parameter = [&](int32_t i) {
        const auto found = config.GetParameter(i);
        if (!found)
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
        return found->Parameter;
    };
    movingAverageMV1_ = parameter(0);
    movingAverageMV2_ = parameter(1);
    // The periods are stored first, then the indicator is replaced by one built from them.
    ReplaceIndicator(config, std::make_unique<CandleMovingAveragePool>(),
                     LongContext({{"TERM1", movingAverageMV1_}, {"TERM2", movingAverageMV2_}}),
                     std::make_unique<CandleMovingAverageDrawMethod>(),
                     LongContext({{"COLOR1", 0x3C14DC}, {"COLOR2", 0x800000}}));
}

void CandleChartWindow::SetIchimoku(const TechnicalChartConfig& config)
{
    const auto parameter = [&](int32_t i) {
        const auto found = config.GetParameter(i);
        if (!found)
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
        return found->Parameter;
    };
    ichimokuKijun_ = parameter(0);
    ichimokuTenkan_ = parameter(1);
    ichimokuChiko_ = parameter(2);
    ichimokuSenko1_ = parameter(3);
    ichimokuSenko2_ = parameter(4);
    // "先行1" is the forward shift of the leading spans, "先行2" the look-back of span 2.
    ReplaceIndicator(config, std::make_unique<CandleIchimokuPool>(),
                     LongContext({{"KIJUNTERM", ichimokuKijun_}, {"TENKANTERM", ichimokuTenkan_},
                                  {"CHIKOINTERVAL", ichimokuChiko_}, {"SENKOINTERVAL", ichimokuSenko1_},
                                  {"SENKOTERM", ichimokuSenko2_}}),
                     std::make_unique<CandleIchimokuDrawMethod>(),
                     LongContext({{"KIJUNCOLOR", 0x3C14DC}, {"TENKANCOLOR", 0x800000}, {"CHIKOCOLOR", 0x228B22},
                                  {"KUMOCOLOR", 0x808080}}));
}

void CandleChartWindow::ReplaceIndicator(const TechnicalChartConfig& config, std::unique_ptr<TechnicalChartPool> pool,
                                         const TechnicalChartPool::ParamContext& poolContext,
                                         std::unique_ptr<TechnicalChartDrawMethod> drawMethod,
                                         const TechnicalChartPool::ParamContext& drawContext)
{
    const QString key = config.Key();
    // At most one indicator exists per key: the old one is removed first, and a hidden config
    // leaves none.
    std::erase_if(indicators_, [&](const Indicator& indicator) { return indicator.Key == key; });
    if (!config.IsShow)
        return;
    pool->SetTechnicalChartKey(key);
    // The new pool reads its history from the candle pool, starting at the current start index.
    pool->SetStartPosition(candleStartIndex_);
    pool->SetPrePool(pool_.get());
    pool->SetParamContext(poolContext);
    drawMethod->SetParentChartDrawMethod(drawMethod_.get());
    drawMethod->SetParamContext(drawContext);
    indicators_.push_back({key, std::move(pool), std::move(drawMethod)});
}

TechnicalChartPool* CandleChartWindow::IndicatorPool(const QString& key) const
{
    // Returns the first indicator with the key, or null when none has it.
    for (const Indicator& indicator : indicators_) {
        if (indicator.Key == key)
            return indicator.Pool.get();
    }
    return nullptr;
}

void CandleChartWindow::CalcrateTechnicalChart()
{
    if (indicators_.empty() || !pool_)
        return;
    for (Indicator& indicator : indicators_)
        indicator.Pool->CalcTechnicalChartData();
    // Widens the chart's price range to cover the indicators' values.
    pool_->AdjustTechnicalNedanRange();
}

void CandleChartWindow::CalcrateTechnicalChartForce()
{
    if (indicators_.empty() || !pool_)
        return;
    for (Indicator& indicator : indicators_) {
        // Each pool is reset before it recomputes.
        indicator.Pool->InitPool();
        indicator.Pool->CalcTechnicalChartData();
    }
    pool_->AdjustTechnicalNedanRange();
}

void CandleChartWindow::InitTechnicalChartBasePoint()
{
    layers_.TechnicalChart.Clear();
    layers_.TechnicalChartTemp.Clear();
    // Rewinds each indicator's read position and redraws its frame on the cleared layers.
    for (Indicator& indicator : indicators_) {
        indicator.Pool->ClearLastGetPosition();
        indicator.DrawMethod->DrawFrame(layers_.TechnicalChart, *indicator.Pool, layers_.TechnicalChartTemp);
    }
}

void CandleChartWindow::RefreshCandleDataTechnicalChartForce()
{
    InitTechnicalChartBasePoint();
    RefreshCandleData();
}

void CandleChartWindow::OnIndicatorToggled(int32_t index, bool checked)
{
    bool& shown = index == MovingAverageIndex ? isMovingAverageShow_ : isIchimokuShow_;
    if (checked == shown)
        return;
    shown = checked;
    // While configs are being reflected, the checkbox calls only record the flag, since
    // ReflectTechnicalChartConfig rebuilds the indicator itself.
    if (reflecting_ || !tecConfs_[index])
        return;
    CloseSettingWindow();
    tecConfs_[index]->IsShow = checked;
    if (index == MovingAverageIndex)
        SetMovingAverage(*tecConfs_[index]);
    else
        SetIchimoku(*tecConfs_[index]);
    // The adjusted price range is cleared so it is worked out again for the new set of indicators.
    if (pool_)
        pool_->ClearAdjustNedan();
    CalcrateTechnicalChart();
    RefreshCandleDataTechnicalChartForce();
}

QList<std::shared_ptr<TechnicalChartConfig>> CandleChartWindow::GetTechnicalChartConfigs()
{
    return {tecConfs_[MovingAverageIndex], tecConfs_[IchimokuIndex]};
}

std::shared_ptr<TechnicalChartConfig> CandleChartWindow::GetTechnicalChartConfig(int32_t index)
{
    if (index < 0 || index > IchimokuIndex)
        throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
    return tecConfs_[index];
}

void CandleChartWindow::ReflectTechnicalChartConfig(const TechnicalChartConfig::Collection& ModifiedTecConfs)
{
    reflecting_ = true;
    // The flag drops even when a config raises.
    const auto done = qScopeGuard([this] { reflecting_ = false; });
    for (const auto& [key, config] : ModifiedTecConfs) {
        // The slot comes from the config's own index, not from its key.
        const int32_t index = config->TechnicalChartIndex;
        if (index < 0 || index > IchimokuIndex)
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(Name));
        tecConfs_[index] = config;
        if (index == MovingAverageIndex) {
            SetMovingAverage(*config);
            chkShowMovingAverage_->setChecked(config->IsShow);
        } else {
            SetIchimoku(*config);
            chkShowIchimoku_->setChecked(config->IsShow);
        }
    }
    if (pool_)
        pool_->ClearAdjustNedan();
    CalcrateTechnicalChart();
    RefreshCandleDataTechnicalChartForce();
}

void CandleChartWindow::RemoveTechnicalChartConfigSettingWindow()
{
    // Its own close handler, and whatever nested loop the close came from, are still on the stack.
    platform::NestedLoop::DeleteLater(settingWindow_);
    settingWindow_ = nullptr;
}

void CandleChartWindow::ShowTechnicalChartConfig()
{
    // One settings window is kept and reused. Its keys are set only when it is made, while Load
    // runs on every show.
    if (!settingWindow_) {
        settingWindow_ = new TechnicalChartConfigSettingWindow();
        settingWindow_->Parent = this;
        settingWindow_->ChartKind = QString::fromLatin1(WindowName);
        settingWindow_->ToriCD = ToriCD;
        settingWindow_->ShiCD = ShiCD;
        settingWindow_->ShnCD = ShnCD;
        settingWindow_->Gen = Gen;
        settingWindow_->ShnMei = ShnMei;
    }
    settingWindow_->Load();
    settingWindow_->show();
    settingWindow_->raise();
    settingWindow_->activateWindow();
}

void CandleChartWindow::CloseSettingWindow()
{
    if (settingWindow_)
        settingWindow_->close();
}

} // namespace larkspan
