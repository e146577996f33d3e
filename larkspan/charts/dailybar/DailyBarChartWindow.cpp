/*
 * Builds and runs a daily-bar chart window whose layout is given in twips. Pushes of four message
 * classes are read into one Push, checked whole, then stored as DailyBar records in the pool while
 * the slot table follows each appended day. After that the chart is painted, the read-out updated,
 * and the push acknowledged to the parent. Painting keeps a copy of the secondary layer's frame,
 * so a push that only replaced days redraws just their columns over that copy. Choosing a range
 * ends the subscription, rebuilds the pool, draw method and slot table, repaints and requests
 * again. The month and day lists of the picker are rebuilt only when the pool's size or the range
 * has changed since the last rebuild.
 */
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ContractMonthText.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "platform/core/NumberedError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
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

// The window's design size and position in twips, applied last by the constructor through Twips.
constexpr int DesignWidth = 9555;  // twips
constexpr int DesignHeight = 6015;
constexpr int DesignLeft = 60;
constexpr int DesignTop = 450;

// Every push reads the day out again: a label given the text it shows is left alone, as a clear or a new
// text relays and repaints it and the frame around it.
void ShowText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// Zero-pads to two digits: 3 gives "03" and 12 stays "12"; a three-digit value is kept whole, not
// cut.
QString TwoDigits(int32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

template <typename M>
QList<int32_t> DekiOf(const M& message)
{
    // Message classes without a Deki() member give an empty list, which CheckPush accepts unless
    // the kind keeps volume and the push has days.
    if constexpr (requires { message.Deki(); })
        return message.Deki();
    else
        return {};
}

} // namespace

DailyBarChartWindow::DailyBarChartWindow(const DailyBarKind& kind, QWidget* owner)
    : ChartWindowBase(kind.WindowName, owner), kind_(kind)
{
    // Volume is shown at first only where the kind has it.
    options_.DekiShow = kind.HasVolume;
    setWindowTitle(kind.Pattern);
    setFont(FontTable::Font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The newest day's close is written in the temporary picture's own face, the controls' one.
    layers_.Temp.SetFont(font());
    BuildControls();
    // The pen lines live on the chart layer, and their change callback repaints through
    // RefreshData.
    MakePenLines(layers_.Chart, [this] { RefreshData(); });
    ConnectPenLines();
    Twips::SetWidth(this, DesignWidth);
    Twips::SetHeight(this, DesignHeight);
    Twips::SetLeft(this, DesignLeft);
    Twips::SetTop(this, DesignTop);
}

DailyBarChartWindow::~DailyBarChartWindow() = default;

QStringList DailyBarChartWindow::GetConfigPropertyNames()
{
    // Adds Range to the names ConfigNames gathers; its value goes through the Range property's
    // Range and SetRange.
    return ConfigNames({QStringLiteral("Range")});
}

void DailyBarChartWindow::SetRange(int range)
{
    // The same numbers cmbRange_ lists; e.g. 0 or 7 leaves range_ as it was.
    if (range >= 1 && range <= DailyBarKind::Months)
        range_ = range;
}

// ---- Controls ----------------------------------------------------------------------------------------

void DailyBarChartWindow::BuildControls()
{
    chassis_.Chart = new ChartPictureBox(this);
    chassis_.Chart->setCursor(Qt::CrossCursor);
    // Kinds without sibling buttons get an empty band and no current button.
    if (kind_.SiblingButtons)
        BuildBandButtons({&Chassis::Inheritance, &Chassis::OneDay, &Chassis::Daily, &Chassis::Candle5},
                         &Chassis::OneDay);
    else
        BuildBandButtons({}, nullptr);
    chassis_.DummyFocus = new QPushButton(this);
    // Placed at negative twips so it is never seen; OnRangeChosen moves the focus to it, taking it
    // off the range box.
    Place(chassis_.DummyFocus, -1000, -1000, 75, 180);
    BuildPattern(kind_.Pattern)->setMinimumWidth(Px(kind_.PatternWidth));
    BuildPanel();
    ConnectControls();
    ConnectChassis();
}

void DailyBarChartWindow::BuildPanel()
{
    const QFont gothic = FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9);
    chassis_.Panel = new QWidget(this);
    Place(chassis_.Panel, 0, 1680, 9375, 3015);
    chassis_.ReadOut = new QGroupBox(QStringLiteral("マウスの位置の時間・値段を表示"), chassis_.Panel);
    Place(chassis_.ReadOut, 120, 0, 9135, 735);
    BuildUseMouse(chassis_.ReadOut);
    // Makes a gothic-face combo box at a design position; its height is the box's own size hint,
    // not a design value.
    const auto list = [&](QWidget* parent, const char* name, int left, int top, int width) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(gothic);
        c->setGeometry(Px(left), Px(top), Px(width), c->sizeHint().height());
        return c;
    };
    cmbSelectMonth_ = list(chassis_.ReadOut, "cmbSelectMonth", 1080, 240, 615);
    cmbSelectDay_ = list(chassis_.ReadOut, "cmbSelectDay", 1920, 240, 615);
    Caption(QStringLiteral("月"), chassis_.ReadOut, 1680, 300)->setFont(gothic);
    Caption(QStringLiteral("日"), chassis_.ReadOut, 2520, 300)->setFont(gothic);
    // Fills lblSelect_: index 0 is the date, and 1 to 4 are open, high, low and close, in the
    // order UpdatePointData writes them.
    BuildBarCells(chassis_.ReadOut, QStringLiteral("日付"), true, lblSelect_);
    Caption(QStringLiteral("表示月数："), chassis_.Panel, 240, 960);
    cmbRange_ = list(chassis_.Panel, "cmbRange", 1200, 960, 1215);
    // The range box uses the window's face, not the gothic one the helper gave it.
    cmbRange_->setFont(font());
    // Item i - 1 holds the text i, so InitControl selects range_ with index range_ - 1 and
    // OnRangeChosen reads it back through currentText().toInt().
    for (int i = 1; i <= DailyBarKind::Months; ++i)
        cmbRange_->addItem(QString::number(i));
    BuildTranslucency(chassis_.Panel, {{2640, 840, 1215, 495}, {3840, 960, 1455, 255}, {5520, 840, 1335, 495},
                                  {6960, 840, 1215, 495}});
    BuildOptionGroups();
    chassis_.ExpandControls << cmbRange_ << chassis_.TopMostBox;
    // Put at the bottom of the window's stacking order, behind the chart and the other controls.
    chassis_.Panel->lower();
}

// The price, volume and pen groups: a frame behind colour options, a width box and a show box each.
void DailyBarChartWindow::BuildOptionGroups()
{
    // Gathers one group's twip positions; the colour and width captions and the show box all sit
    // at top 360, the width box at 330.
    const auto place = [](QRect group, int frameWidth, int colorCaption, int color, int widthCaption, int widthBox,
                          int show) {
        LineGroupPlace at;
        at.Group = group;
        at.FrameWidth = frameWidth;
        at.ColorCaption = {colorCaption, 360};
        at.ColorLeft = color;
        at.ColorTop = 360;
        at.WidthCaption = {widthCaption, 360};
        at.WidthBox = {widthBox, 330, 615, 270};
        at.ShowBox = {show, 360, 735, 240};
        return at;
    };
    nedan_ = BuildLineGroup(chassis_.Panel, QStringLiteral("値段"), place({120, 1320, 4575, 855}, 4575, 240, 600, 2520, 3000, 3720),
                            options_.NedanWidth, options_.NedanColor);
    // Price colour and width are fixed: their controls exist but stay disabled, and
    // ConnectLineGroup binds only NedanShow.
    for (QAbstractButton* option : nedan_.Colors->buttons())
        option->setEnabled(false);
    nedan_.Width->setEnabled(false);
    deki_ = BuildLineGroup(chassis_.Panel, QStringLiteral("出来高"), place({4800, 1320, 4485, 855}, 4455, 120, 480, 2400, 2880, 3600),
                           options_.DekiWidth, options_.DekiColor);
    pen_ = BuildLineGroup(chassis_.Panel, QStringLiteral("ペン　ライン"),
                          place({120, 2160, 9120, 915}, 9135, 240, 600, 2400, 3000, 3720), options_.PenWidth,
                          options_.PenColor);
    BuildRemoveButtons(pen_.Group, {6120, 240, 1335, 375}, {7680, 240, 1335, 375}, [this] { RefreshData(); });
    chassis_.ExpandControls << nedan_.Show << pen_.Width << pen_.Show;
    for (QAbstractButton* option : pen_.Colors->buttons())
        chassis_.ExpandControls << option;
    if (kind_.HasVolume) {
        chassis_.ExpandControls << deki_.Width << deki_.Show;
        for (QAbstractButton* option : deki_.Colors->buttons())
            chassis_.ExpandControls << option;
    } else {
        // The volume group keeps its place: every control in it stays disabled, and hidden unless the kind
        // shows it idle.
        for (QWidget* child : deki_.Group->findChildren<QWidget*>()) {
            child->setVisible(kind_.ShowsIdleVolumeGroup);
            child->setEnabled(false);
        }
    }
}

void DailyBarChartWindow::ConnectControls()
{
    // activated fires only on a user's choice, so the blocked setCurrentIndex in InitControl never
    // restarts the subscription.
    connect(cmbRange_, &QComboBox::activated, this, [this] { OnRangeChosen(); });
    ConnectSiblings([this](SiblingButton button) {
        // Every button other than Inheritance and Daily maps to Candle.
        const auto which = button == &Chassis::Inheritance ? DailyBarChartParent::Sibling::Inheritance
                           : button == &Chassis::Daily     ? DailyBarChartParent::Sibling::Daily
                                                           : DailyBarChartParent::Sibling::Candle;
        parent_->AppendSiblingChartWindow(which, ToriCD, ShiCD, ShnCD, Gen);
    });
    ConnectLineGroup(pen_, &Options::PenColor, &Options::PenWidth, &Options::PenShow);
    // Only the show box is bound; the price colour and width keep their values in options_.
    ConnectLineGroup(nedan_, nullptr, nullptr, &Options::NedanShow);
    if (kind_.HasVolume)
        ConnectLineGroup(deki_, &Options::DekiColor, &Options::DekiWidth, &Options::DekiShow);
    connect(chassis_.UseMouse, &QToolButton::toggled, this, Guarded("chkUseMouse_Click", [this] { OnUseMouseToggled(); }));
    // currentIndexChanged also fires on index changes made in code; SetSelectMonth and
    // SetSelectDay rely on this when they pick the last item outside their blockers.
    connect(cmbSelectMonth_, &QComboBox::currentIndexChanged, this,
            Guarded("cmbSelectMonth_Click", [this] { OnMonthChosen(); }));
    connect(cmbSelectDay_, &QComboBox::currentIndexChanged, this,
            Guarded("cmbSelectDay_Click", [this] { UpdatePointData(); }));
}

// ---- Loading and closing -----------------------------------------------------------------------------

bool DailyBarChartWindow::Savable() const
{
    // Each of the four key fields is checked, and an empty field passes.
    for (const QString& field : {ToriCD, ShiCD, ShnCD, Gen}) {
        if (field.contains(u']') || field.contains(u'\r') || field.contains(u'\n'))
            return false;
    }
    return true;
}

void DailyBarChartWindow::RequestData()
{
    // range_ narrows to int16_t here; Unit is always 1.
    parent_->GetData(ToriCD, ShiCD, ShnCD, Gen, Unit(), int16_t(range_));
}

void DailyBarChartWindow::InitControl()
{
    UpdateCaption();
    {
        const QSignalBlocker blocker(cmbRange_);
        cmbRange_->setCurrentIndex(range_ - 1);
    }
    InitTranslucency();
    // setChecked fires toggled only when the state changes, so the handler is called directly to
    // set the read-out mode every time.
    chassis_.UseMouse->setChecked(true);
    OnUseMouseToggled();
    for (QLabel* label : lblSelect_)
        label->clear();
}

void DailyBarChartWindow::InitChartResource()
{
    // A fresh pool for the kind, given the price class before any push reaches it.
    pool_ = std::make_unique<DailyBarPool>(kind_);
    pool_->SetNedanKbn(NedanKbn);
    // The kept frame belonged to the old pool, so it no longer matches.
    frameKept_ = false;
    penLines_->RemoveAllUserLine();
    layers_.Temp.Clear();
    ResetDrawMethod();
    // Slots of the old pool would point at positions that no longer exist.
    jikanIndex_.Reset(DailyBarKind::LastSlot);
    {
        // Cleared with signals blocked, so neither picker handler runs while the lists empty.
        const QSignalBlocker monthBlocker(cmbSelectMonth_);
        const QSignalBlocker dayBlocker(cmbSelectDay_);
        cmbSelectMonth_->clear();
        cmbSelectDay_->clear();
    }
    selectDays_.clear();
    // A list range of 0 never equals a valid range, so the next push with days always rebuilds the
    // picker lists.
    monthListSize_ = 0;
    monthListRange_ = 0;
}

void DailyBarChartWindow::ResetDrawMethod()
{
    // Gives the draw method UNIT, RANGE, the line options and NEDANKBN as name-value pairs.
    ChartDrawMethod::ParamContext context;
    context.Add(QStringLiteral("UNIT"), QString::number(Unit()));
    context.Add(QStringLiteral("RANGE"), QString::number(range_));
    options_.AddTo(context, kind_.HasVolume);
    context.Add(QStringLiteral("NEDANKBN"), NedanKbn);
    auto method = std::make_unique<DailyBarDrawMethod>(kind_);
    method->SetParamContext(context);
    drawMethod_ = std::move(method);
    // The new method has not drawn the kept frame, so the frame is no longer kept.
    frameKept_ = false;
}

void DailyBarChartWindow::EndRequests()
{
    parent_->EndGetData(ToriCD, ShiCD, ShnCD, Gen, Unit());
}

void DailyBarChartWindow::ReleaseChart()
{
    frameKept_ = false;
    // PaintSecondary and PaintUserLine return early once these are gone.
    drawMethod_.reset();
    penLines_->RemoveAllUserLine();
    pool_.reset();
    selectDays_.clear();
}

void DailyBarChartWindow::LeaveOwner()
{
    // The owner drops this window from its registry by the four key fields.
    parent_->RemoveChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

// ---- Range -----------------------------------------------------------------------------------------

void DailyBarChartWindow::OnRangeChosen()
{
    EventBoundary::Run(kind_.WindowName, "cmbRange_Click", [this] {
        const int range = cmbRange_->currentText().toInt();
        // Choosing the range already shown does nothing; ClearChart sets range_ to 0 to get past
        // this.
        if (range == range_)
            return;
        // EndGetData carries no range, so the old subscription ends first. The state is then
        // rebuilt for the new range before the request, and any pushes of the old range still
        // arriving are dropped by ApplyPush.
        EndRequests();
        range_ = range;
        InitChartResource();
        // Repaints the emptied pool at once, before any data comes.
        RefreshDataForce();
        RequestData();
        chassis_.DummyFocus->setFocus();
    });
}

void DailyBarChartWindow::ClearChart()
{
    // A range of 0 matches no item, so OnRangeChosen always restarts with the range cmbRange_
    // shows.
    range_ = 0;
    OnRangeChosen();
}

// ---- Pushes --------------------------------------------------------------------------------------------

void DailyBarChartWindow::AppendInheritanceData(const InheritanceData& data)
{
    TraceGuard trace(kind_.WindowName, kind_.AppendDataName);
    // The brace order follows Push's fields: Range, High, Low, Start, End, Deki, Jikan, Hiduke.
    ApplyPush({data.Range(), data.HighNedan(), data.LowNedan(), data.StartNedan(), data.EndNedan(), DekiOf(data),
               data.Jikan(), data.Hiduke()});
}

void DailyBarChartWindow::AppendFxInheritanceData(const FxInheritanceData& data)
{
    TraceGuard trace(kind_.WindowName, kind_.AppendDataName);
    ApplyPush({data.Range(), data.HighNedan(), data.LowNedan(), data.StartNedan(), data.EndNedan(), DekiOf(data),
               data.Jikan(), data.Hiduke()});
}

void DailyBarChartWindow::AppendFxOneDayData(const FxOneDayData& data)
{
    TraceGuard trace(kind_.WindowName, kind_.AppendDataName);
    ApplyPush({data.Range(), data.HighNedan(), data.LowNedan(), data.StartNedan(), data.EndNedan(), DekiOf(data),
               data.Jikan(), data.Hiduke()});
}

void DailyBarChartWindow::AppendOneDayData(const OneDayData& data)
{
    TraceGuard trace(kind_.WindowName, kind_.AppendDataName);
    ApplyPush({data.Range(), data.HighNedan(), data.LowNedan(), data.StartNedan(), data.EndNedan(), DekiOf(data),
               data.Jikan(), data.Hiduke()});
}

void DailyBarChartWindow::ApplyPush(const Push& push)
{
    // A push of another range, e.g. range 3 arriving after the user chose 6, is dropped without
    // acknowledgement.
    if (push.Range != range_)
        return;
    // CheckPush throws before anything is stored, so a bad push leaves the pool as it was and is
    // not acknowledged.
    CheckPush(push);
    AppendPool(push);
    RefreshPushed();
    if (CaptionTimeMoved())
        UpdateCaption();
    // A push that only replaced days keeps the pool's size, e.g. 60 before and 60 after, so the
    // lists and the user's pick stay.
    if (pool_ && (pool_->GetCurSize() != monthListSize_ || range_ != monthListRange_)) {
        // An empty pool records its size without a rebuild, so the lists stay as they were.
        if (pool_->GetCurSize() > 0)
            SetSelectMonth();
        monthListSize_ = pool_->GetCurSize();
        monthListRange_ = range_;
    }
    UpdatePointData();
    // Acknowledged only after the days are stored, painted and read out.
    parent_->DataExecutedNotify(ToriCD, ShiCD, ShnCD, Gen, Unit());
}

// Every slot within what the kind takes and every array as long as Jikan, before anything is stored.
void DailyBarChartWindow::CheckPush(const Push& push) const
{
    // Jikan's length is the day count; longer arrays pass, and AppendPool ignores their extra
    // elements.
    const auto count = push.Jikan.size();
    const bool complete = push.High.size() >= count && push.Low.size() >= count && push.Start.size() >= count
                          && push.End.size() >= count && push.Hiduke.size() >= count
                          && (!kind_.KeepsVolume || push.Deki.size() >= count);
    if (!complete)
        throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(kind_.WindowName));
    // Slots run from 0 to kind_.LastPushSlot; e.g. -1 or LastPushSlot + 1 throws IndexOutOfRange
    // named with the window.
    for (const int32_t slot : push.Jikan) {
        if (slot < 0 || slot > kind_.LastPushSlot)
            throw platform::NumberedError::IndexOutOfRange(QString::fromLatin1(kind_.WindowName));
    }
}

// The slot table follows the days appended; a re-sent day keeps its place, so the slots pointing at it stay.
void DailyBarChartWindow::AppendPool(const Push& push)
{
    // Without a pool, after ReleaseChart, the push stores nothing.
    if (!pool_)
        return;
    // Opens the slot table over the pool, with each record's Time as its slot.
    jikanIndex_.BeginAfter(*pool_, [](const Value& bar) { return static_cast<const DailyBar&>(bar).Time; });
    for (qsizetype i = 0; i < push.Jikan.size(); ++i) {
        // Every day becomes a new record, and the pool decides whether it is appended or replaces
        // a stored day.
        auto bar = std::make_shared<DailyBar>(kind_.RecordName);
        bar->Time = push.Jikan[i];
        bar->High = push.High[i];
        bar->Low = push.Low[i];
        bar->Start = push.Start[i];
        bar->End = push.End[i];
        // Kinds that keep no volume store 0, since their Deki may be empty.
        bar->Deki = kind_.KeepsVolume ? push.Deki[i] : 0;
        bar->Hiduke = push.Hiduke[i];
        // Only appended days enter the slot table, at the pool's position of the stored record.
        if (pool_->Store(bar) == DailyBarPool::Stored::Appended)
            jikanIndex_.Add(bar->Time, pool_->StoredPosition());
    }
    jikanIndex_.End();
    // The price range is adjusted once for the whole push, after all its days are stored.
    pool_->AdjustNedanRange();
}

// ---- Painting ------------------------------------------------------------------------------------------

void DailyBarChartWindow::PaintSecondary()
{
    // Nothing is drawn before the pool, the draw method and a sized layer exist.
    if (!pool_ || !drawMethod_ || layers_.Width() == 0)
        return;
    // With a kept frame and only replaced days, only their columns are drawn again.
    if (frameKept_ && pool_->OnlyDaysChanged()) {
        RedrawChangedDays();
        return;
    }
    // The base and frame are rebuilt only when the pool asks. DrawFrame comes after RecalcBase and
    // ClearLastGetPosition, and the copy comes before DrawValue, so frame_ holds no days.
    if (pool_->IsRefreshNecesaly()) {
        drawMethod_->RecalcBase(layers_.Secondary, *pool_, &layers_.Temp);
        pool_->ClearLastGetPosition();
        drawMethod_->DrawFrame(layers_.Secondary, *pool_, &layers_.Temp);
        frame_.Copy(layers_.Secondary, {0, 0, layers_.Width(), layers_.Height()});
        frameKept_ = true;
    }
    // The days are drawn on every call, over a fresh frame or over what the layer already held.
    drawMethod_->DrawValue(layers_.Secondary, *pool_, &layers_.Temp);
}

// The pen lines and the scales stay, so the line layer is left as it is.
void DailyBarChartWindow::RefreshPushed()
{
    // Any missing piece, an unkept frame, or a push that changed more than replaced days falls
    // back to a full RefreshData.
    if (!pool_ || !drawMethod_ || layers_.Width() == 0 || !frameKept_ || !pool_->OnlyDaysChanged()) {
        RefreshData();
        return;
    }
    RedrawChangedDays();
    PaintPrimary();
}

// The frame comes back over the changed days' columns, and every day is drawn again inside them, in the
// order of a full redraw, so that their pixels are exactly those of one.
void DailyBarChartWindow::RedrawChangedDays()
{
    // Starts empty and grows to the union of every changed day's columns; e.g. two neighbouring
    // days give one rectangle spanning both.
    GdiRect area;
    for (const int32_t position : pool_->TakeChangedDays()) {
        const auto bar = std::static_pointer_cast<DailyBar>(pool_->GetValue(position));
        area = LayerPicture::Union(area, drawMethod_->DayColumns(layers_.Secondary, *bar));
    }
    // The redraw the days asked for is this one.
    pool_->IsRefreshNecesaly();
    // Restoring the frame over exactly that area wipes the old drawing of those days before
    // everything in it is drawn again.
    layers_.Secondary.Copy(frame_, area);
    drawMethod_->RedrawDays(layers_.Secondary, *pool_, &layers_.Temp, area);
}

void DailyBarChartWindow::PaintUserLine()
{
    if (!pool_ || !drawMethod_ || layers_.Width() == 0)
        return;
    // Pen lines are drawn into the line layer and its mask.
    DrawPenLines(layers_.Line, layers_.LineMask, &layers_.Temp);
}

void DailyBarChartWindow::PaintPrimary()
{
    if (layers_.Width() == 0)
        return;
    // Only the rectangle ComposeChanged reports is shown again in the picture box.
    const GdiRect changed = layers_.ComposeChanged(false, {});
    chassis_.Chart->Show(&layers_.Chart.Image(), changed.ToQRect());
}

void DailyBarChartWindow::UpdateCaption()
{
    // Kinds keyed by contract month put the month's long form between dashes after ShnMei; the
    // others use the kind's fixed separator.
    const QString separator = kind_.HasGen ? QStringLiteral(" - ") + ContractMonthText::Long(GuiLogic::ZerosToDashes(Gen))
                                                 + QStringLiteral(" - ")
                                           : kind_.CaptionSeparator;
    SetTimedCaption(ShnMei + separator);
}

// ---- Layout ------------------------------------------------------------------------------------------

void DailyBarChartWindow::ResizeChart(int width, int height)
{
    // A same-size resize keeps the layers and the kept frame.
    if (width == layers_.Width() && height == layers_.Height())
        return;
    // The kept frame no longer fits the resized layers.
    frameKept_ = false;
    layers_.Resize(width, height);
    frame_.Resize(width, height);
}

void DailyBarChartWindow::PlaceKindControls(const ChartWindowLayout::Places& places)
{
    // The pattern label sits Px(80) below the chart, at the layout's pattern left.
    chassis_.Pattern->move(places.PatternLeft, places.ChartHeight + Px(80));
}

// ---- Shortcut key --------------------------------------------------------------------------------------

void DailyBarChartWindow::ShortCutKeyPressed()
{
    // Before SetParent the key does nothing.
    if (parent_)
        parent_->LoadShnMasterWindow();
}

// ---- Read-out and day picker ---------------------------------------------------------------------------

void DailyBarChartWindow::OnUseMouseToggled()
{
    ShowReadOutMode({cmbSelectMonth_, cmbSelectDay_}, QStringLiteral("　マウスの位置の日付・値段を表示"),
                    QStringLiteral("　指定した日付の値段を表示"));
    // Reads out again under the new mode.
    UpdatePointData();
}

void DailyBarChartWindow::UpdatePointData()
{
    const auto bar = ReadOutValue<DailyBar>(drawMethod_.get(), [this] { return GetSelectTimeData(); });
    // With no day, every cell is cleared.
    if (!bar) {
        for (QLabel* label : lblSelect_)
            ShowText(label, QString());
        return;
    }
    // Hiduke 1225 reads out as "12/25": the month is Hiduke / 100 and the day Hiduke % 100.
    ShowText(lblSelect_[0], TwoDigits(bar->Hiduke / 100) + u'/' + TwoDigits(bar->Hiduke % 100));
    // Where the kind blanks prices without a close, an End of 0 clears all four price cells.
    const bool blank = kind_.BlankPricesWithoutClose && bar->End == 0;
    const int32_t prices[4] = {bar->Start, bar->High, bar->Low, bar->End};
    for (int i = 0; i < 4; ++i)
        ShowText(lblSelect_[i + 1], blank ? QString() : GetNedanText(prices[i]));
}

std::shared_ptr<DailyBar> DailyBarChartWindow::GetSelectTimeData() const
{
    // There is no day while the draw method or pool is missing, the day list is empty, or nothing
    // is picked.
    if (!drawMethod_ || !pool_ || cmbSelectDay_->count() == 0 || cmbSelectDay_->currentIndex() < 0)
        return nullptr;
    // The day item's data is the bar's Time, looked up through the slot table.
    return std::static_pointer_cast<DailyBar>(ValueAtSlot(jikanIndex_, cmbSelectDay_->currentData().toInt()));
}

void DailyBarChartWindow::SetSelectMonth()
{
    {
        const QSignalBlocker blocker(cmbSelectMonth_);
        cmbSelectMonth_->clear();
        selectDays_.clear();
        // Reset to 0 so that OnMonthChosen does not skip the month picked below.
        selectedMonth_ = 0;
        for (const auto& value : pool_->ToArray()) {
            const auto& bar = static_cast<const DailyBar&>(*value);
            const int32_t month = bar.Hiduke / 100;
            // A month item is added only when it differs from the last one; e.g. Hiduke 1130,
            // 1201, 1202 add 11 and then 12.
            if (cmbSelectMonth_->count() == 0 || cmbSelectMonth_->itemData(cmbSelectMonth_->count() - 1).toInt() != month)
                cmbSelectMonth_->addItem(TwoDigits(month), month);
            MonthDays& days = selectDays_[month];
            days.Days.append(bar.Hiduke % 100);
            days.Jikans.append(bar.Time);
        }
        // The first addItem made the index 0; setting it to -1 means the pick below always changes
        // the index and fires the handler, even with one month.
        cmbSelectMonth_->setCurrentIndex(-1);
    }
    // Selecting the last month runs its click handler once.
    if (cmbSelectMonth_->count() > 0)
        cmbSelectMonth_->setCurrentIndex(cmbSelectMonth_->count() - 1);
    // Runs whether or not the handler ran, so the day list always matches the current month.
    SetSelectDay();
}

void DailyBarChartWindow::SetSelectDay()
{
    {
        const QSignalBlocker blocker(cmbSelectDay_);
        cmbSelectDay_->clear();
        if (cmbSelectMonth_->count() > 0 && cmbSelectMonth_->currentIndex() >= 0) {
            // Each day item shows the day and carries its Time.
            const MonthDays days = selectDays_.value(cmbSelectMonth_->currentData().toInt());
            for (qsizetype i = 0; i < days.Days.size(); ++i)
                cmbSelectDay_->addItem(TwoDigits(days.Days[i]), days.Jikans[i]);
        }
        // Index -1 first, so picking the last day below fires currentIndexChanged and
        // UpdatePointData, even with one day.
        cmbSelectDay_->setCurrentIndex(-1);
    }
    if (cmbSelectDay_->count() > 0)
        cmbSelectDay_->setCurrentIndex(cmbSelectDay_->count() - 1);
}

void DailyBarChartWindow::OnMonthChosen()
{
    // The -1 of a cleared or reset list is ignored.
    if (cmbSelectMonth_->currentIndex() < 0)
        return;
    const int32_t month = cmbSelectMonth_->currentData().toInt();
    // Choosing the month already shown keeps the day that was picked.
    if (month == selectedMonth_)
        return;
    SetSelectDay();
    UpdatePointData();
    // Recorded after the read-out, so a second signal for the same month returns early.
    selectedMonth_ = month;
}

QString DailyBarChartWindow::GetNedanText(int64_t price) const
{
    // Uses the window's price class NedanKbn with the kind's price table.
    return kind_.Prices.Text(NedanKbn, price, PriceClassTable::Padding::Plain);
}

} // namespace larkspan
