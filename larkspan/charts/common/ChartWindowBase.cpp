/*
 * Implements the frame shared by every chart window: load and unload sequences, saved settings and
 * the list of open charts, and builders that place the band and panel controls in twips. It also
 * handles their wiring through EventBoundary, translucency, layout on resize, and the shortcut key
 * filter. Load calls the kind's hooks in a fixed order (settings, InitControl, owner timer,
 * InitChartResource, LayoutWindow, RequestData), and Unload undoes them inside a single error
 * boundary. RefreshChart paints the secondary layer, then the pen lines, then the primary
 * composition, while DrawValues uses the pool's refresh flag to decide whether the base and frame
 * are redrawn. Most chassis steps skip controls a kind left null, so the kind fills chassis_
 * before ConnectChassis and the first layout.
 */
#include "larkspan/charts/common/ChartWindowBase.h"

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/common/SlotTable.h"
#include "larkspan/foundation/ChartDrawMethod.h"
#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/ShortCutKey.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/foundation/ValuePool.h"
#include "platform/core/NumberedError.h"
#include "platform/windowing/WindowSystem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace larkspan {

namespace {

// The section of the main configuration where AppendOpenEntry reads and writes the lists of open
// charts.
const QString MainSection = QStringLiteral("MainWindow");

} // namespace

// name is kept as a pointer, not copied, so it must outlive the window. The timer is only
// configured here; StartOwnerTimer in Load starts it, and each tick sets the host window as owner
// again.
ChartWindowBase::ChartWindowBase(const char* name, QWidget* owner)
    : QWidget(owner, Qt::Window), name_(name), traceName_(name)
{
    setObjectName(QString::fromLatin1(name));
    config_.SetPath(QString::fromLatin1(name));
    ownerTimer_.setInterval(OwnerInterval);
    connect(&ownerTimer_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(name_, "tmrSetParent_Timer",
                           [this] { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    });
}

// Once ConnectChassis has wired the box, setChecked emits toggled, which applies top-most to the
// window and saves the settings unless loading_ is set.
void ChartWindowBase::SetTopMost(bool topMost)
{
    topMost_ = topMost;
    if (chassis_.TopMostBox)
        chassis_.TopMostBox->setChecked(topMost);
}

// These twips accessors back the Width, Height, Top and Left properties that config_ saves and
// restores by name.
int ChartWindowBase::WidthTwips() const { return Twips::Width(this); }
void ChartWindowBase::SetWidthTwips(int twips) { Twips::SetWidth(this, twips); }
int ChartWindowBase::HeightTwips() const { return Twips::Height(this); }
void ChartWindowBase::SetHeightTwips(int twips) { Twips::SetHeight(this, twips); }
int ChartWindowBase::TopTwips() const { return Twips::Top(this); }
void ChartWindowBase::SetTopTwips(int twips) { Twips::SetTop(this, twips); }
int ChartWindowBase::LeftTwips() const { return Twips::Left(this); }
void ChartWindowBase::SetLeftTwips(int twips) { Twips::SetLeft(this, twips); }

// ---- Loading and closing -----------------------------------------------------------------------------

void ChartWindowBase::Load()
{
    // loaded_ is set before any step that can throw, so the caller's close after a failed load
    // still runs Unload.
    if (loaded_)
        return;
    TraceGuard trace(traceName_, "Form_Load");
    loaded_ = true;
    LoadedForms::Load(this);
    // While loading_ is set, a top-most toggle does not save and a layer failure in LayoutWindow
    // throws to this caller; Unload clears it again if a step throws.
    loading_ = true;
    // Settings load before the controls are built and laid out, so the saved size, place, top-most
    // and expand state are already in effect when InitControl and LayoutWindow run.
    if (Savable()) {
        ApendShowIni();
        config_.Load(this, Key());
    }
    // The restored position is normalized before anything else reads the window's geometry.
    GuiLogic::NormalizeFormPosition(this);
    InitControl();
    StartOwnerTimer();
    InitChartResource();
    LayoutWindow();
    RequestData();
    loading_ = false;
    // Saving after loading_ clears writes back the normalized place and whatever the load steps
    // changed.
    SaveSettings();
}

void ChartWindowBase::Unload()
{
    // Clearing loaded_ first makes a second close, or a re-entrant call during the steps below,
    // return at once.
    if (!loaded_)
        return;
    loaded_ = false;
    EventBoundary::Run(traceName_, "Form_Unload", [this] {
        // The pen lines stop before the chart is released, because their hooks reach DrawMethod()
        // and Pool().
        if (penLines_)
            penLines_->Stop();
        StopOwnerTimer();
        EndRequests();
        ReleaseChart();
        LeaveOwner();
        // keepListed_ leaves the entry in the list of open charts so the chart reopens at the next
        // start.
        if (Savable() && !keepListed_)
            ReMoveShowIni();
        SaveSettings();
    });
    // Emitted last, after hiding, because the owner may delete the window when it receives
    // Unloaded.
    LoadedForms::Unload(this);
    loading_ = false;
    hide();
    emit Unloaded();
}

void ChartWindowBase::closeEvent(QCloseEvent* event)
{
    // Unload returns at once for a window that is not loaded, so closing such a window only
    // accepts the event.
    Unload();
    event->accept();
}

void ChartWindowBase::SaveSettings()
{
    if (Savable())
        config_.Save(this, Key());
}

QStringList ChartWindowBase::ConfigNames(const QStringList& own, const QStringList& after)
{
    // Example: ConfigNames({"A"}, {"B"}) gives Width, Height, Top, Left, TopMost, A, IsExpand, B.
    return QStringList{QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"),
                       QStringLiteral("Left"), QStringLiteral("TopMost")}
           + own + QStringList{QStringLiteral("IsExpand")} + after;
}

QStringList ChartWindowBase::Codes(bool withGen) const
{
    return withGen ? QStringList{ToriCD, ShiCD, ShnCD, Gen} : QStringList{ToriCD, ShiCD, ShnCD};
}

void ChartWindowBase::ApendShowIni()
{
    // An empty ListKey means the kind keeps no entry for this window.
    const OpenEntry entry = OpenChart();
    if (entry.ListKey.isEmpty())
        return;
    // With LogUnlisted, fields that make no entry are logged with the window's name and Key() and
    // skipped here. Without it, AppendOpenEntry logs its own message.
    if (entry.LogUnlisted && OpenChartList::Entry(entry.Fields).isEmpty()) {
        Common::WriteErrorLog(QString::fromLatin1(name_) + QStringLiteral(": a chart that cannot be listed (")
                              + CodeText::Fault(entry.Fields) + QStringLiteral(") is not listed: ") + Key());
        return;
    }
    AppendOpenEntry(entry.ListKey, entry.Fields);
}

void ChartWindowBase::ReMoveShowIni()
{
    // The fields are asked for again rather than stored, so they must still match what OpenChart
    // gave while loading.
    const OpenEntry entry = OpenChart();
    if (!entry.ListKey.isEmpty())
        OpenWindowList::RemoveSaved(entry.ListKey, entry.Fields);
}

// ---- Painting -----------------------------------------------------------------------------------------

void ChartWindowBase::RefreshChart()
{
    PaintSecondary();
    PaintUserLine();
    PaintPrimary();
}

void ChartWindowBase::RefreshChartForce()
{
    // A window with no pool simply repaints.
    if (ValuePool* pool = Pool())
        pool->RefreshNecesalyForce();
    RefreshChart();
}

void ChartWindowBase::DrawValues(ChartPicture& picture, ChartPicture* temp)
{
    // Both DrawMethod() and Pool() are dereferenced, so this runs only while the chart exists.
    ChartDrawMethod& method = *DrawMethod();
    ValuePool& pool = *Pool();
    // The flag clears on this read. After the base is recalculated, the last-get position goes
    // back to 0 before the frame and values are drawn.
    if (pool.IsRefreshNecesaly()) {
        method.RecalcBase(picture, pool, temp);
        pool.ClearLastGetPosition();
        method.DrawFrame(picture, pool, temp);
    }
    method.DrawValue(picture, pool, temp);
}

void ChartWindowBase::DrawPenLines(ChartPicture& line, ChartPicture& mask, ChartPicture* temp)
{
    // Needs penLines_, which MakePenLines creates.
    DrawMethod()->DrawUserLine(line, mask, *Pool(), penLines_->Current(), penLines_->UserLines(), temp);
}

// ---- Builders ------------------------------------------------------------------------------------------

int ChartWindowBase::Px(int twips)
{
    return Twips::ToPixels(twips);
}

void ChartWindowBase::Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QLabel* ChartWindowBase::Caption(const QString& text, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(Px(left), Px(top));
    label->adjustSize();
    return label;
}

// Each sibling is created in the order given, 855 by 255 twips, and keeps its size while
// PlaceBottomBand sets its position. The own sibling is remembered so ConnectSiblings can skip it,
// and the expand button is always made last, 375 twips wide.
void ChartWindowBase::BuildBandButtons(std::initializer_list<SiblingButton> order, SiblingButton own)
{
    const auto button = [this](const QString& text, int width) {
        auto* b = new QPushButton(text, this);
        b->resize(Px(width), Px(255));
        return b;
    };
    const std::pair<SiblingButton, QString> texts[] = {
        {&Chassis::Inheritance, QStringLiteral("日足")}, {&Chassis::OneDay, QStringLiteral("一代足")},
        {&Chassis::Candle5, QStringLiteral("N分足")},    {&Chassis::Daily, QStringLiteral("日中足")}};
    for (const SiblingButton sibling : order) {
        for (const auto& [which, text] : texts) {
            if (which == sibling)
                chassis_.*sibling = button(text, 855);
        }
        if (sibling == own)
            (chassis_.*sibling)->setEnabled(false);
    }
    ownSibling_ = own;
    chassis_.Expand = button(QStringLiteral("▼"), 375);
}

QLabel* ChartWindowBase::BuildPattern(const QString& text)
{
    // The label is raised in PlaceBottomBand so the band's buttons do not cover it.
    chassis_.Pattern = new QLabel(text, this);
    chassis_.Pattern->setFont(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9, true));
    chassis_.Pattern->adjustSize();
    return chassis_.Pattern;
}

QToolButton* ChartWindowBase::BuildUseMouse(QWidget* frame)
{
    auto* button = new QToolButton(frame);
    button->setObjectName(QStringLiteral("chkUseMouse"));
    button->setCheckable(true);
    button->setText(QStringLiteral("＋"));
    // The button sits 240 twips in from the frame's corner and is 375 twips square.
    Place(button, 240, 240, 375, 375);
    chassis_.UseMouse = button;
    return button;
}

void ChartWindowBase::BuildBarCells(QWidget* frame, const QString& firstTitle, bool boxedTitles, QLabel* (&cells)[5])
{
    // Five columns at the lefts below, titles at top 150 and value cells at top 390, each 735 by
    // 255 twips. Only the value cells are handed back through cells.
    const QString titles[5] = {firstTitle, QStringLiteral("始値"), QStringLiteral("高値"), QStringLiteral("安値"),
                               QStringLiteral("終値")};
    const int lefts[5] = {5370, 6120, 6840, 7560, 8280};
    const char* const names[5] = {"lblSelectJikan", "lblSelectStart", "lblSelectTaka", "lblSelectYasu",
                                  "lblSelectNedan"};
    for (int i = 0; i < 5; ++i) {
        auto* title = new QLabel(titles[i], frame);
        Place(title, lefts[i], 150, 735, 255);
        title->setAlignment(Qt::AlignCenter);
        if (boxedTitles)
            title->setFrameShape(QFrame::Box);
        cells[i] = new QLabel(frame);
        cells[i]->setObjectName(QString::fromLatin1(names[i]));
        Place(cells[i], lefts[i], 390, 735, 255);
        cells[i]->setAlignment(Qt::AlignCenter);
        cells[i]->setFrameShape(QFrame::Box);
    }
}

void ChartWindowBase::ShowReadOutMode(std::initializer_list<QComboBox*> pickers, const QString& mouseTitle,
                                      const QString& pickedTitle)
{
    // The pickers are disabled while the read-out follows the pointer. ReadOut is dereferenced, so
    // the kind must have set it.
    const bool mouse = UseMouse();
    for (QComboBox* list : pickers)
        list->setEnabled(!mouse);
    chassis_.ReadOut->setTitle(mouse ? mouseTitle : pickedTitle);
}

bool ChartWindowBase::UseMouse() const
{
    return chassis_.UseMouse && chassis_.UseMouse->isChecked();
}

std::shared_ptr<Value> ChartWindowBase::ValueAtSlot(const SlotTable& table, int64_t slot) const
{
    ValuePool* pool = Pool();
    // slot is checked against the table while still 64-bit, so a huge slot cannot wrap when
    // narrowed to int32_t.
    if (!pool || slot < 0 || slot >= table.Size())
        return nullptr;
    const int32_t index = table.At(int32_t(slot));
    // A table entry outside 0 to curSize-1 of the pool also gives null.
    if (index < 0 || index >= pool->GetCurSize())
        return nullptr;
    return pool->GetValue(index);
}

void ChartWindowBase::ConnectSiblings(std::function<void(SiblingButton)> open)
{
    const std::pair<SiblingButton, const char*> procedures[] = {
        {&Chassis::Inheritance, "cmdShowInheritance_Click"}, {&Chassis::OneDay, "cmdShowOneDay_Click"},
        {&Chassis::Candle5, "cmdShowCandle5_Click"},         {&Chassis::Daily, "cmdShowDaily_Click"}};
    // Null buttons and the kind's own sibling stay unwired. The init-capture copies the structured
    // binding into the handler.
    for (const auto& [sibling, procedure] : procedures) {
        QPushButton* button = chassis_.*sibling;
        if (button && sibling != ownSibling_)
            connect(button, &QPushButton::clicked, this,
                    Guarded(procedure, [open, sibling = sibling] { open(sibling); }));
    }
}

void ChartWindowBase::BuildTranslucency(QWidget* panel, const TranslucencyPlace& place)
{
    const auto box = [panel](const QString& text, const char* name, const QRect& at) {
        auto* b = new QCheckBox(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        Place(b, at.x(), at.y(), at.width(), at.height());
        return b;
    };
    chassis_.TransWindow = box(QStringLiteral("半透明化"), "chkTransWindow", place.WindowBox);
    chassis_.Clearness = new QScrollBar(Qt::Horizontal, panel);
    chassis_.Clearness->setObjectName(QStringLiteral("HScroll"));
    const QRect& slider = place.Slider;
    Place(chassis_.Clearness, slider.x(), slider.y(), slider.width(), slider.height());
    // Range 0 to 90, starting at 50, in page steps of 10. With tracking off, valueChanged fires
    // only when the slider is released, so SetClearness does not run at every drag step.
    chassis_.Clearness->setRange(0, 90);
    chassis_.Clearness->setPageStep(10);
    chassis_.Clearness->setValue(50);
    chassis_.Clearness->setTracking(false);
    chassis_.TransChart = box(QStringLiteral("背景を透過"), "chkTransChart", place.ChartBox);
    chassis_.TopMostBox = box(QStringLiteral("最前面表示"), "chkTopMost", place.TopMostBox);
}

ChartWindowBase::LineGroup ChartWindowBase::BuildLineGroup(QWidget* panel, const QString& title,
                                                           const LineGroupPlace& place, int width, int color)
{
    static const QString colorNames[3] = {QStringLiteral("青"), QStringLiteral("赤"), QStringLiteral("緑")};
    LineGroup made;
    // With a FrameWidth, the group is a plain container with a titled frame at its corner, and the
    // controls are its children over that frame. Otherwise the group is itself the titled box.
    if (place.FrameWidth > 0) {
        made.Group = new QWidget(panel);
        auto* frame = new QGroupBox(title, made.Group);
        frame->setFont(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 9));
        Place(frame, 0, 0, place.FrameWidth, place.FrameHeight);
    } else {
        made.Group = new QGroupBox(title, panel);
    }
    Place(made.Group, place.Group.x(), place.Group.y(), place.Group.width(), place.Group.height());
    Caption(QStringLiteral("色："), made.Group, place.ColorCaption.x(), place.ColorCaption.y());
    made.Colors = new QButtonGroup(made.Group);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(colorNames[i], made.Group);
        // Option i sits at ColorLeft + ColorStep × i; with ColorLeft 0 and the default step 600
        // that gives 0, 600 and 1200 twips.
        Place(option, place.ColorLeft + place.ColorStep * i, place.ColorTop, place.ColorSize.width(),
              place.ColorSize.height());
        made.Colors->addButton(option, i);
    }
    // color is a button id, so it must be 0, 1 or 2.
    made.Colors->button(color)->setChecked(true);
    Caption(QStringLiteral("太さ："), made.Group, place.WidthCaption.x(), place.WidthCaption.y());
    made.Width = new QSpinBox(made.Group);
    made.Width->setRange(1, 5);
    made.Width->setValue(width);
    made.Width->setAlignment(Qt::AlignRight);
    // The editor is read-only, so only the arrows change the width, always within 1 to 5.
    made.Width->findChild<QLineEdit*>()->setReadOnly(true);
    const QRect& box = place.WidthBox;
    Place(made.Width, box.x(), box.y(), box.width(), box.height());
    made.Show = new QCheckBox(QStringLiteral("表示"), made.Group);
    const QRect& show = place.ShowBox;
    Place(made.Show, show.x(), show.y(), show.width(), show.height());
    made.Show->setChecked(true);
    return made;
}

void ChartWindowBase::BuildRemoveButtons(QWidget* group, const QRect& last, const QRect& all,
                                         std::function<void()> repaint)
{
    const auto button = [&](const QString& text, const QRect& at, const char* procedure, auto remove) {
        auto* b = new QPushButton(text, group);
        Place(b, at.x(), at.y(), at.width(), at.height());
        // The handler keeps its own copy of repaint, and the inner lambda borrows it only for the
        // synchronous run. penLines_ must exist by the time of the click.
        connect(b, &QPushButton::clicked, this, [this, procedure, remove, repaint] {
            EventBoundary::Run(traceName_, procedure, [this, remove, &repaint] {
                remove(*penLines_);
                repaint();
            });
        });
        // Listed so that LayoutWindow enables the button only while the panel is open.
        chassis_.ExpandControls << b;
        return b;
    };
    chassis_.RemoveLast = button(QStringLiteral("最後を削除"), last, "cmdRemoveLast_Click",
                                [](PenLines& lines) { lines.RemoveLastUserLine(); });
    chassis_.RemoveAll = button(QStringLiteral("全て削除"), all, "cmdRemoveAll_Click",
                               [](PenLines& lines) { lines.RemoveAllUserLine(); });
}

void ChartWindowBase::ConnectLineGroup(const LineGroup& group, int Options::*color, int Options::*width,
                                       bool Options::*show)
{
    if (color)
        ConnectLineColor(group.Colors, color);
    if (width)
        ConnectLineWidth(group.Width, width);
    if (show)
        ConnectLineShow(group.Show, show);
}

void ChartWindowBase::MakePenLines(ChartPicture& picture, std::function<void()> repaint,
                                   std::function<bool()> mayDraw)
{
    // picture is captured by reference in the first hook, so it must outlive the pen lines. The
    // second hook also needs a draw method before it lets drawing go on.
    penLines_ = new PenLines(chassis_.Chart, traceName_, this);
    penLines_->SetHooks({
        [this, &picture](int x, int y) { return ChartPoint(DrawMethod(), Pool(), picture, x, y); },
        [this, mayDraw] { return DrawMethod() != nullptr && mayDraw(); },
        mayDraw,
        [this] { return UseMouse(); },
        [this](int x, int y) { DrawMethod()->SetMousePosition(x, y); },
        std::move(repaint),
        [this] { UpdatePointData(); },
    });
}

void ChartWindowBase::ConnectPenLines()
{
    connect(chassis_.Chart, &ChartPictureBox::MouseDown, this, [this](Qt::MouseButton button, int x, int y) {
        EventBoundary::Run(traceName_, "picChart_MouseDown", [&] { penLines_->MouseDown(button, x, y); });
    });
    connect(chassis_.Chart, &ChartPictureBox::MouseUp, this, [this](Qt::MouseButton button, int x, int y) {
        EventBoundary::Run(traceName_, "picChart_MouseUp", [&] { penLines_->MouseUp(button, x, y); });
    });
    // Unlike press and release, a move runs outside the error boundary.
    connect(chassis_.Chart, &ChartPictureBox::MouseMove, this, [this] { penLines_->MouseMoved(); });
}

void ChartWindowBase::ConnectLineColor(QButtonGroup* group, int Options::*field)
{
    // idToggled fires for both the button turning off and the one turning on; acting only on
    // checked applies one change per pick.
    connect(group, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
        if (checked)
            EventBoundary::Run(traceName_, "opt_Click", [this, field, id] { OnOptionChanged(field, id); });
    });
}

void ChartWindowBase::ConnectLineWidth(QSpinBox* box, int Options::*field)
{
    connect(box, &QSpinBox::valueChanged, this, [this, field](int value) {
        EventBoundary::Run(traceName_, "txtLineWidth_Change", [this, field, value] {
            // A spin value of 0 or below is dropped.
            if (value > 0)
                OnOptionChanged(field, value);
        });
    });
}

void ChartWindowBase::ConnectLineShow(QCheckBox* box, bool Options::*field)
{
    connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        EventBoundary::Run(traceName_, "chkShow_Click", [this, field, checked] { OnOptionChanged(field, checked); });
    });
}

QPoint ChartWindowBase::ChartPoint(ChartDrawMethod* method, ValuePool* pool, ChartPicture& chart, int x, int y)
{
    if (!method || !pool)
        return {};
    // The y conversion is offset by the adjusted minimum to give an absolute price. For example,
    // 120 from GetNedanFromY with AdjustMinNedan 10000 gives 10120.
    return QPoint(method->GetJikanFromX(chart, x), method->GetNedanFromY(chart, y) + pool->GetAdjustMinNedan());
}

void ChartWindowBase::ConnectChassis()
{
    // These handlers trace under name_, whereas Guarded uses traceName_.
    const auto guarded = [this](const char* procedure, auto body) {
        return [this, procedure, body] { EventBoundary::Run(name_, procedure, body); };
    };
    if (chassis_.Expand) {
        connect(chassis_.Expand, &QPushButton::clicked, this, guarded("cmdExpand_Click", [this] {
            isExpand_ = !isExpand_;
            LayoutWindow();
        }));
    }
    if (chassis_.TopMostBox) {
        connect(chassis_.TopMostBox, &QCheckBox::toggled, this, [this](bool checked) {
            EventBoundary::Run(name_, "chkTopMost_Click", [this, checked] {
                GuiLogic::SetTopMost(this, checked);
                topMost_ = checked;
                // A toggle made by the settings load applies top-most but does not save.
                if (!loading_)
                    SaveSettings();
            });
        });
    }
    for (QCheckBox* box : {chassis_.TransWindow, chassis_.TransChart}) {
        if (box)
            connect(box, &QCheckBox::toggled, this, guarded("SetClearness", [this] { SetClearness(); }));
    }
    if (chassis_.Clearness) {
        connect(chassis_.Clearness, &QScrollBar::valueChanged, this,
                guarded("HScroll_Change", [this] { SetClearness(); }));
    }
    // findChildren searches recursively, so controls nested in the panel are filtered too;
    // controls made after this call are not.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void ChartWindowBase::InitTranslucency()
{
    // Where the platform check fails, the controls stay disabled and SetClearness does nothing.
    const bool translucent = Common::NewerThanWindows2000();
    for (QWidget* control : {static_cast<QWidget*>(chassis_.Clearness), static_cast<QWidget*>(chassis_.TransWindow),
                             static_cast<QWidget*>(chassis_.TransChart)}) {
        if (control)
            control->setEnabled(translucent);
    }
    SetClearness();
}

void ChartWindowBase::SetClearness()
{
    // Both the slider and the window box are needed to compute the opacity. The chart's colour key
    // is then set or cleared only when the chart and its box exist.
    if (!Common::NewerThanWindows2000() || !chassis_.Clearness || !chassis_.TransWindow)
        return;
    platform::WindowSystem::Instance().SetOpacity(
        this, ChartWindowLayout::Opacity(chassis_.Clearness->value(), chassis_.TransWindow->isChecked()));
    if (!chassis_.Chart || !chassis_.TransChart)
        return;
    if (chassis_.TransChart->isChecked())
        chassis_.Chart->SetColorKey(ChartPicture::FrameColor);
    else
        chassis_.Chart->ClearColorKey();
}

void ChartWindowBase::StartOwnerTimer()
{
    // The owner is set at once rather than after the timer's first interval of OwnerInterval ms.
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    ownerTimer_.start();
}

void ChartWindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes before Load, including those made while restoring settings, lay nothing out.
    if (loaded_)
        LayoutWindow();
}

void ChartWindowBase::LayoutWindow()
{
    bool lowMemory = false;
    // Each step catches on its own, so a failure in one step does not skip the later ones. Only
    // the drawing-memory error is recorded, and other exceptions are swallowed.
    const auto step = [&lowMemory](auto body) {
        try {
            body();
        } catch (const platform::NumberedError& error) {
            lowMemory = lowMemory || error.Number() == LayerPicture::CannotCreateImage;
        } catch (...) {
        }
    };
    step([this] {
        const bool translucent = Common::NewerThanWindows2000();
        for (QWidget* control : chassis_.ExpandControls)
            control->setEnabled(isExpand_);
        for (QWidget* control : {static_cast<QWidget*>(chassis_.Clearness),
                                 static_cast<QWidget*>(chassis_.TransChart),
                                 static_cast<QWidget*>(chassis_.TransWindow)}) {
            if (control)
                control->setEnabled(isExpand_ && translucent);
        }
    });
    const int clientWidth = width();
    const ChartWindowLayout::Places places = ChartWindowLayout::Compute(Twips::Width(this), height(), isExpand_);
    step([&] {
        if (chassis_.Chart)
            chassis_.Chart->setGeometry(0, 0, clientWidth, std::max(places.ChartHeight, 0));
        ResizeChart(clientWidth, places.ChartHeight);
    });
    step([&] { PlaceBottomBand(places); });
    step([this] { RefreshChartForce(); });
    // While loading, the error goes to Load's caller. Afterwards the window closes (running Unload
    // through closeEvent) and then signals LowMemory.
    if (lowMemory && loading_)
        throw platform::NumberedError(LayerPicture::CannotCreateImage, QString(), QString::fromLatin1(name_));
    if (lowMemory) {
        close();
        emit LowMemory();
    }
}

void ChartWindowBase::PlaceBottomBand(const ChartWindowLayout::Places& places)
{
    const std::pair<QWidget*, int32_t> buttons[] = {
        {chassis_.Expand, places.ExpandLeft},   {chassis_.Daily, places.DailyLeft},
        {chassis_.Candle5, places.Candle5Left}, {chassis_.OneDay, places.OneDayLeft},
        {chassis_.Inheritance, places.InheritanceLeft}};
    // Buttons a kind did not build stay null and are skipped; each remaining button is moved to
    // its computed left on the shared top.
    for (const auto& [button, left] : buttons) {
        if (button)
            button->move(left, places.ButtonTop);
    }
    if (chassis_.Pattern) {
        chassis_.Pattern->move(places.PatternLeft, places.PatternTop);
        chassis_.Pattern->raise();
    }
    // The kind places its own controls before the panel moves.
    PlaceKindControls(places);
    if (chassis_.Panel)
        chassis_.Panel->move(0, places.PanelTop);
}

bool ChartWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    // A key goes to the focused control first and, when the control leaves it, on to its parents: it is
    // acted on once, where it arrives first.
    const QWidget* focus = QApplication::focusWidget();
    // A focus outside this window counts as the window itself.
    const QObject* first = focus && (focus == this || isAncestorOf(focus)) ? focus : this;
    if (event->type() == QEvent::KeyPress && keys_ && watched == first) {
        const int32_t code = ShortCutKey::FromKeyEvent(static_cast<QKeyEvent*>(event));
        const int32_t shortcut = keys_->GetShnLoadKey();
        EventBoundary::Run(name_, "Form_KeyDown", [&] {
            if (ShortCutKey::Triggers(shortcut, code))
                ShortCutKeyPressed();
        });
    }
    // The key always passes on, so the focused control still receives it.
    return QWidget::eventFilter(watched, event);
}

void ChartWindowBase::AppendOpenEntry(const QString& listKey, const QStringList& fields)
{
    ConfigUtil main;
    const QString entry = OpenChartList::Entry(fields);
    // An unlistable entry is logged and nothing is written.
    if (entry.isEmpty()) {
        Common::WriteErrorLog(QStringLiteral("A chart is not kept in its list of windows to reopen (")
                              + CodeText::Fault(fields) + u')');
        return;
    }
    const QString value = main.GetKeyProperty(listKey, MainSection);
    const QString appended = OpenChartList::Appended(value, entry);
    // The setting is written only when Appended changed the stored value.
    if (appended != value)
        main.SaveKeyProperty(appended, listKey, MainSection);
}

void ChartWindowBase::SetTimedCaption(const QString& prefix)
{
    // Advance's result is ignored here, so the caption is always set.
    captionClock_.Advance(GuiLogic::NowEpochMillis());
    setWindowTitle(prefix + captionClock_.Text() + QStringLiteral("更新"));
}

bool ChartWindowBase::CaptionTimeMoved()
{
    return captionClock_.Advance(GuiLogic::NowEpochMillis());
}

} // namespace larkspan
