/*
 * Lets the user pick an indicator from a list and edit its show flag and periods, then hands the
 * changes back to the opening chart through Parent. Load builds one list row per config Parent
 * returns and selects row 0. Choosing another row first stores the current row's edits in
 * modifiedTecConfs_ when they differ from Parent's config, then shows the new row's parameters,
 * taken from that store when present. OK and Apply store the shown row and pass the whole store to
 * Parent, and closing tells Parent the window is gone. Hovering tints rows, and a half-second
 * timer clears the tint once the cursor leaves the list.
 */
#include "larkspan/charts/indicators/TechnicalChartConfigSettingWindow.h"

#include "larkspan/charts/common/CursorPointerProbe.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingParent.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OleColor.h"
#include "larkspan/foundation/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

namespace larkspan {

namespace {

constexpr const char* Name = "TechnicalChartConfigSettingWindow";
// Layout is in twips and converted on placing. Row n's top is 360 + n × 500, so row 2 starts at
// 1360.
constexpr int32_t RowTop = 360;      // twips: the first row of the list and of the parameters
constexpr int32_t RowHeight = 500;
// This dynamic property carries a control's row; RowOf reads it back, and controls without it are
// not rows.
const char* const RowProperty = "row";

int Px(int twips)
{
    return Twips::ToPixels(twips);
}

void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QFrame* Frame(QWidget* parent, bool border)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    return frame;
}

} // namespace

TechnicalChartConfigSettingWindow::TechnicalChartConfigSettingWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QString::fromLatin1(Name));
    config_.SetPath(QString::fromLatin1(Name));
    // The size is 6600 × 4200 twips before conversion; a saved size loaded later may replace it.
    resize(Px(6600), Px(4200));
    fraList_ = Frame(this, true);
    Place(fraList_, 120, 120, 2175, 3975);
    fraDetail_ = Frame(this, true);
    Place(fraDetail_, 2400, 120, 4095, 3495);
    const auto button = [this](const QString& text, int left, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        Place(b, left, 3720, 1215, 350);
        return b;
    };
    cmdOK_ = button(QStringLiteral("OK"), 2400, "cmdOK");
    cmdCancel_ = button(QStringLiteral("キャンセル"), 3840, "cmdCancel");
    cmdReflect_ = button(QStringLiteral("適用"), 5280, "cmdReflect");
    // OK applies the edits and then closes. Cancel only closes, so edits not yet applied are
    // dropped.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        EventBoundary::Run(Name, "cmdOK_Click", [this] {
            ReflectModifiedData();
            close();
        });
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdReflect_, &QPushButton::clicked, this,
            [this] { EventBoundary::Run(Name, "cmdReflect_Click", [this] { ReflectModifiedData(); }); });
    // Every 500 ms after the cursor has touched a row, HoverTick checks whether it has left the
    // list.
    tmrSelectTechnicalChart_.setInterval(500);
    connect(&tmrSelectTechnicalChart_, &QTimer::timeout, this,
            [this] { EventBoundary::Run(Name, "tmrSelectTechnicalChart_Timer", [this] { HoverTick(); }); });
}

TechnicalChartConfigSettingWindow::~TechnicalChartConfigSettingWindow() = default;

QStringList TechnicalChartConfigSettingWindow::GetConfigPropertyNames()
{
    // Each name matches a twips getter and setter pair below.
    return {QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left")};
}

int TechnicalChartConfigSettingWindow::WidthTwips() const { return Twips::Width(this); }
void TechnicalChartConfigSettingWindow::SetWidthTwips(int twips) { Twips::SetWidth(this, twips); }
int TechnicalChartConfigSettingWindow::HeightTwips() const { return Twips::Height(this); }
void TechnicalChartConfigSettingWindow::SetHeightTwips(int twips) { Twips::SetHeight(this, twips); }
int TechnicalChartConfigSettingWindow::TopTwips() const { return Twips::Top(this); }
void TechnicalChartConfigSettingWindow::SetTopTwips(int twips) { Twips::SetTop(this, twips); }
int TechnicalChartConfigSettingWindow::LeftTwips() const { return Twips::Left(this); }
void TechnicalChartConfigSettingWindow::SetLeftTwips(int twips) { Twips::SetLeft(this, twips); }

// ---- Loading and closing -------------------------------------------------------------------------------

void TechnicalChartConfigSettingWindow::Load()
{
    // The guard keeps a second Load from building a second set of rows.
    if (loaded_)
        return;
    loaded_ = true;
    EventBoundary::Run(Name, "Form_Load", [this] {
        // While isLoading_ is set, handlers that test it ignore events raised as controls are
        // filled.
        isLoading_ = true;
        config_.Load(this, Key());
        InitControl();
        isLoading_ = false;
        config_.Save(this, Key());
    });
    // It is cleared again outside the boundary as well, in case the run inside it ended early.
    isLoading_ = false;
}

void TechnicalChartConfigSettingWindow::closeEvent(QCloseEvent* event)
{
    // Every close goes through Unload, and the event is always accepted.
    Unload();
    event->accept();
}

void TechnicalChartConfigSettingWindow::Unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    // The timer stops first so no hover tick runs against a window that is closing.
    tmrSelectTechnicalChart_.stop();
    EventBoundary::Run(Name, "Form_Unload", [this] {
        // Parent is told once and then forgotten, so later code guarded by a Parent check does
        // nothing.
        if (Parent)
            Parent->RemoveTechnicalChartConfigSettingWindow();
        Parent = nullptr;
        config_.Save(this, Key());
    });
}

void TechnicalChartConfigSettingWindow::UpdateCaption()
{
    // Zeros turn into dashes. A six-character value that starts with a digit gets a slash after
    // its fourth character.
    QString month = GuiLogic::ZerosToDashes(Gen);
    if (month.size() == 6 && month.front().isDigit())
        month.insert(4, u'/');
    setWindowTitle(QStringLiteral("テクニカルチャート設定") + u' ' + ShnMei + QStringLiteral(" - ") + month);
}

void TechnicalChartConfigSettingWindow::InitControl()
{
    UpdateCaption();
    // Without a parent, or with no configs, only the caption is set and the list stays empty.
    if (!Parent)
        return;
    const QList<std::shared_ptr<TechnicalChartConfig>> configs = Parent->GetTechnicalChartConfigs();
    if (configs.isEmpty())
        return;
    // All rows are built first and then filled, so row i shows config i's name and show flag.
    for (qsizetype i = 0; i < configs.size(); ++i)
        AddTechnicalChartConf();
    for (qsizetype i = 0; i < configs.size(); ++i) {
        rows_[size_t(i)].Name->setText(configs[i]->TechnicalChartName);
        rows_[size_t(i)].Check->setChecked(configs[i]->IsShow);
    }
    // ShowDetail is called directly so row 0's parameters appear even if
    // ChangeSelectTechnicalChart returns early because row 0 already counts as selected.
    ShowDetail(0);
    ChangeSelectTechnicalChart(0);
    const QFrame* first = rows_.front().Frame;
    const QFrame* last = rows_.back().Frame;
    // The list's outer bounds, in window twips, run from the first row's top-left to the last
    // row's bottom-right; the frame's offset is added to each. HoverTick compares the cursor with
    // them.
    listLeft_ = Twips::FromPixels(first->x() + fraList_->x());
    listRight_ = Twips::FromPixels(last->x() + fraList_->x() + last->width());
    listTop_ = Twips::FromPixels(first->y() + fraList_->y());
    listBottom_ = Twips::FromPixels(last->y() + fraList_->y() + last->height());
}

void TechnicalChartConfigSettingWindow::AddTechnicalChartConf()
{
    // The new row's index is the count before adding, so rows and their row properties count from
    // 0.
    const int32_t row = RowCount();
    ListRow added{};
    added.Frame = Frame(fraList_, false);
    Place(added.Frame, 60, RowTop + row * RowHeight, 2055, RowHeight);
    added.Base = new QLabel(added.Frame);
    Place(added.Base, 360, 15, 1695, 465);
    // The base label fills its background, so the palette SetRowColor sets shows as the row
    // colour.
    added.Base->setAutoFillBackground(true);
    added.Check = new QCheckBox(added.Frame);
    Place(added.Check, 120, 60, 255, 400);
    added.Name = new QLabel(added.Frame);
    Place(added.Name, 480, 160, 975, 255);
    // Check, base and name each carry the row and send their events here, so hovering or clicking
    // any of them acts on the whole row.
    for (QWidget* control : {static_cast<QWidget*>(added.Check), static_cast<QWidget*>(added.Base),
                             static_cast<QWidget*>(added.Name)}) {
        control->setProperty(RowProperty, row);
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    // A click on the check selects its row. The check's new state is read later, when the row's
    // edits are stored.
    connect(added.Check, &QCheckBox::clicked, this, [this, row] {
        EventBoundary::Run(Name, "chkShowTechnicalChart_Click", [this, row] {
            if (!isLoading_)
                ChangeSelectTechnicalChart(row);
        });
    });
    // The name is kept above the base label it overlaps.
    added.Name->raise();
    added.Frame->show();
    rows_.push_back(added);
    // New rows start in the unselected colour.
    SetRowColor(row, OleColor::ButtonFace);
}

bool TechnicalChartConfigSettingWindow::eventFilter(QObject* watched, QEvent* event)
{
    const int32_t row = RowOf(watched);
    if (row >= 0) {
        // Enter counts as well as MouseMove, so a row tints as soon as the cursor reaches it.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            EventBoundary::Run(Name, "MouseMove", [this, row] { MouseMoveTechinicalChartConf(row); });
        } else if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QCheckBox*>(watched)) {
            EventBoundary::Run(Name, "lblTechnicalChart_Click", [this, row] { ChangeSelectTechnicalChart(row); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int32_t TechnicalChartConfigSettingWindow::RowOf(QObject* control) const
{
    // Any watched object without the property gives -1 and is passed through untouched.
    const QVariant row = control->property(RowProperty);
    return row.isValid() ? row.toInt() : -1;
}

// ---- Selection and parameters --------------------------------------------------------------------------

void TechnicalChartConfigSettingWindow::ChangeSelectTechnicalChart(int32_t index)
{
    // Picking the row already shown does nothing, so its edits stay in the controls, not yet
    // stored.
    if (index == selectIndex_)
        return;
    if (selectIndex_ >= 0) {
        SetRowColor(selectIndex_, OleColor::ButtonFace);
        // The leaving row's edits are stored before the detail controls are reused for the new
        // row.
        SaveModifiedConfig(selectIndex_);
    }
    SetRowColor(index, SelectedColor);
    selectIndex_ = index;
    ShowDetail(index);
}

void TechnicalChartConfigSettingWindow::ShowDetail(int32_t index)
{
    InitDetail();
    // A stored edit takes precedence over Parent's config, so switching back to a row shows what
    // was typed.
    const auto* modified = modifiedTecConfs_.Find(QString::number(index));
    const std::shared_ptr<TechnicalChartConfig> config = modified ? *modified : Parent->GetTechnicalChartConfig(index);
    if (!config)
        return;
    for (const auto& parameter : config->GetParameters())
        AppendLineParameter(*parameter);
}

void TechnicalChartConfigSettingWindow::InitDetail()
{
    // Every parameter row but the first is deleted. The first is kept for reuse, and resetting
    // parameterCount_ to 0 lets AppendLineParameter fill it again.
    while (parameters_.size() > 1) {
        delete parameters_.back().Frame;
        parameters_.pop_back();
    }
    parameterCount_ = 0;
}

void TechnicalChartConfigSettingWindow::AppendLineParameter(const TechnicalChartConfigParameter& parameter)
{
    // A new row is built only when no existing one is left to reuse.
    if (size_t(parameterCount_) >= parameters_.size()) {
        ParameterRow added{};
        added.Frame = Frame(fraDetail_, false);
        Place(added.Frame, 120, RowTop + parameterCount_ * RowHeight, 3855, RowHeight);
        added.Name = new QLabel(added.Frame);
        Place(added.Name, 120, 130, 1335, 255);
        added.Slider = new QSlider(Qt::Horizontal, added.Frame);
        // Slider and cell both take 1 to 100, and Qt clamps any value outside that range.
        added.Slider->setRange(1, 100);
        Place(added.Slider, 1560, 75, 1575, 330);
        added.Cell = new QSpinBox(added.Frame);
        added.Cell->setRange(1, 100);
        added.Cell->setButtonSymbols(QAbstractSpinBox::NoButtons);
        added.Cell->setFont(FontTable::Font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
        Place(added.Cell, 3120, 90, 630, 300);
        // Slider and cell show the same value whichever of them moves.
        QSlider* slider = added.Slider;
        QSpinBox* cell = added.Cell;
        connect(slider, &QSlider::valueChanged, this, [cell](int value) {
            // The blocker stops the echoed change from firing back into the slider's handler and
            // looping.
            const QSignalBlocker blocker(cell);
            cell->setValue(value);
        });
        connect(cell, &QSpinBox::valueChanged, this, [slider](int value) {
            const QSignalBlocker blocker(slider);
            slider->setValue(value);
        });
        added.Frame->show();
        parameters_.push_back(added);
    }
    const ParameterRow& row = parameters_[size_t(parameterCount_)];
    row.Name->setText(parameter.ParameterName);
    // Both controls are set explicitly, since the blockers stop each from updating the other
    // during this fill.
    row.Slider->setValue(parameter.Parameter);
    row.Cell->setValue(parameter.Parameter);
    ++parameterCount_;
}

void TechnicalChartConfigSettingWindow::SaveModifiedConfig(int32_t index)
{
    if (index < 0)
        return;
    const QString key = QString::number(index);
    // Any stored edit is removed first, so a row put back to Parent's values drops out of the
    // store.
    if (modifiedTecConfs_.Contains(key))
        modifiedTecConfs_.Remove(key);
    if (IsModifiedConfig(index)) {
        auto config = MakeTechnicalChartConfigInfo(index);
        // The key is the row index as text, the same key ShowDetail looks up.
        modifiedTecConfs_.Add(config->Key(), config);
    }
}

bool TechnicalChartConfigSettingWindow::IsModifiedConfig(int32_t index) const
{
    const auto current = Parent->GetTechnicalChartConfig(index);
    // A row with no current config always counts as modified.
    if (!current)
        return true;
    if (rows_.at(size_t(index)).Check->isChecked() != current->IsShow)
        return true;
    // Values are compared position by position over the shown parameter rows, reading the cell. A
    // position with no current parameter counts as a change.
    for (size_t k = 0; k < parameters_.size(); ++k) {
        const auto parameter = current->GetParameter(int32_t(k));
        if (!parameter || parameters_[k].Cell->value() != parameter->Parameter)
            return true;
    }
    return false;
}

std::shared_ptr<TechnicalChartConfig> TechnicalChartConfigSettingWindow::MakeTechnicalChartConfigInfo(int32_t index) const
{
    auto config = std::make_shared<TechnicalChartConfig>();
    config->TechnicalChartIndex = index;
    config->TechnicalChartName = rows_.at(size_t(index)).Name->text();
    config->IsShow = rows_.at(size_t(index)).Check->isChecked();
    // Names and values come from the detail rows on screen, so this only holds while index is the
    // row displayed.
    for (const ParameterRow& row : parameters_)
        config->AddParameter(row.Name->text(), row.Cell->value());
    return config;
}

void TechnicalChartConfigSettingWindow::ReflectModifiedData()
{
    // The shown row is stored first, so edits not yet stored by a row change are included. The
    // store is not emptied afterwards, so each Apply sends every change made since the window
    // opened.
    SaveModifiedConfig(selectIndex_);
    if (Parent)
        Parent->ReflectTechnicalChartConfig(modifiedTecConfs_);
}

// ---- Hover highlight -------------------------------------------------------------------------------------

void TechnicalChartConfigSettingWindow::SetRowColor(int32_t row, uint32_t color)
{
    QLabel* base = rows_.at(size_t(row)).Base;
    QPalette palette = base->palette();
    // The colour is an OLE colour value, converted for the palette's Window role that the base
    // label fills with.
    palette.setColor(QPalette::Window, OleColor::ToQColor(color));
    base->setPalette(palette);
}

void TechnicalChartConfigSettingWindow::MouseMoveTechinicalChartConf(int32_t index)
{
    if (index != hoverIndex_) {
        // The previous hover row loses its tint unless it is the selected row, which keeps its own
        // colour.
        if (hoverIndex_ >= 0 && hoverIndex_ != selectIndex_)
            SetRowColor(hoverIndex_, OleColor::ButtonFace);
        if (index != selectIndex_)
            SetRowColor(index, HoverColor);
        hoverIndex_ = index;
    }
    // The timer starts on the first move and runs until HoverTick finds the cursor outside the
    // list.
    if (!tmrSelectTechnicalChart_.isActive())
        tmrSelectTechnicalChart_.start();
}

void TechnicalChartConfigSettingWindow::HoverTick()
{
    // A CursorPointerProbe is made on first use, unless probe_ already points to one.
    if (!probe_) {
        cursorProbe_ = std::make_unique<CursorPointerProbe>();
        probe_ = cursorProbe_.get();
    }
    // The cursor position relative to this window is converted to twips to match the list bounds.
    const QPoint at = probe_->Position(this);
    const int32_t x = Twips::FromPixels(at.x());
    const int32_t y = Twips::FromPixels(at.y());
    // While the cursor is still inside the list, the tint and the timer stay.
    if (x >= listLeft_ && x <= listRight_ && y >= listTop_ && y <= listBottom_)
        return;
    tmrSelectTechnicalChart_.stop();
    if (hoverIndex_ >= 0 && hoverIndex_ != selectIndex_)
        SetRowColor(hoverIndex_, OleColor::ButtonFace);
    hoverIndex_ = -1;
}

// ---- Layout ----------------------------------------------------------------------------------------------

void TechnicalChartConfigSettingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TechnicalChartConfigSettingWindow::Layout()
{
    // Heights follow the inner height; widths stay. Qt takes a negative height as none.
    const int32_t inner = Twips::FromPixels(height());
    // The list frame ends 220 twips short of the window height and the detail frame 720 short. A
    // window 4200 twips tall gives 3980 and 3480.
    fraList_->resize(fraList_->width(), std::max(0, Px(inner - 220)));
    fraDetail_->resize(fraDetail_->width(), std::max(0, Px(inner - 720)));
    for (QPushButton* button : {cmdOK_, cmdCancel_, cmdReflect_})
        button->move(button->x(), Px(inner - Twips::FromPixels(button->height()) - 100));
}

} // namespace larkspan
