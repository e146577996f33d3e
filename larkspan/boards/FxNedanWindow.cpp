#include "larkspan/boards/FxNedanWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/FxNedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QTableView>
#include <array>
#include <cmath>

namespace larkspan {

namespace {

constexpr const char* kName = "FxNedanWindow";
const QString kShowFxNedans = QStringLiteral("ShowFxNedans");
const QString kMainSection = QStringLiteral("MainWindow");
constexpr int64_t kPaintFor = 3000LL * 10000;

struct ValueRow {
    int32_t row;
    const char16_t* label;
    NedanValue value;
    uint32_t color;
};
constexpr std::array<ValueRow, 5> kValueRows{{
    {2, u"前日", NedanValue::Zenjitsu, BoardCell::Blue},
    {3, u"高値", NedanValue::Taka, BoardCell::Black},
    {4, u"安値", NedanValue::Yasu, BoardCell::Black},
    {5, u"現在", NedanValue::Genzai, BoardCell::Blue},
    {6, u"前比", NedanValue::Zenjituhi, BoardCell::Blue},
}};

// Heights below which the smallest windows take fixed sizes, then the widths of the ladder's steps.
constexpr std::array<std::array<int32_t, 3>, 7> kSmallSteps{{
    {600, 1, 1}, {705, 2, 2}, {810, 3, 3}, {1020, 4, 3}, {1125, 5, 4}, {1230, 6, 5}, {1440, 7, 6},
}};
constexpr std::array<int32_t, 53> kStepWidths{
    1900, 2050, 2500, 2600, 2800, 3000, 3100, 3300, 3500, 3600,  3750,  4000,  4050,  4250,
    4450, 4600, 4950, 5200, 5300, 5450, 5700, 5800, 5950, 6150,  6200,  6400,  6900,  7000,
    7150, 7400, 7500, 7600, 7900, 8000, 8150, 8400, 8500, 8700,  8900,  9100,  9300,  9500,
    9600, 9800, 10000, 10100, 10300, 10500, 10700, 10900, 11200, 11350, 11500};

int32_t Round(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

void Activate(GridControl& grid, int32_t col, int32_t row)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

} // namespace

FxNedanWindow::FxNedanWindow() : config_(std::make_unique<ConfigUtil>()), pool_(std::make_unique<FxNedanPool>())
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("値段表"));
    resize(Twips::ToPixels(3360), Twips::ToPixels(3465));
    config_->SetPath(QString::fromLatin1(kName));

    sprNedan_ = new GridControl(this);
    sprNedan_->setObjectName(QStringLiteral("sprNedan"));
    sprNedan_->SetMaxCols(2);
    sprNedan_->SetMaxRows(7);
    sprNedan_->SetDisplayColHeaders(false);
    sprNedan_->SetDisplayRowHeaders(false);
    sprNedan_->SetScrollBars(0);
    sprNedan_->SetUserResizeCols(false);
    sprNedan_->SetOddEvenRowColor(0xFFFFFF, 0, 0xF0F0F0, 0);
    for (const ValueRow& row : kValueRows)
        sprNedan_->SetText(1, row.row, QString::fromUtf16(row.label));
    Activate(*sprNedan_, 2, GridControl::All);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Right);
    sprNedan_->View()->viewport()->setMouseTracking(true);

    chkTopMost_ = new QCheckBox(this);
    chkTopMost_->setObjectName(QStringLiteral("chkTopMost"));
    chkTopMost_->resize(Twips::ToPixels(210), Twips::ToPixels(210));
    lblChkCaption_ = new QLabel(QStringLiteral("   最前面表示"), this);
    lblChkCaption_->setObjectName(QStringLiteral("lblChkCaption"));
    lblChkCaption_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    lblChkCaption_->setAttribute(Qt::WA_TranslucentBackground);
    lblChkCaption_->adjustSize();
    lblChkCaption_->installEventFilter(this);

    tmrPaint_.setInterval(250);
    tmrSetParent_.setInterval(1000);
    connect(&tmrPaint_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(kName, "tmrPaint_Timer", [this] {
            if (GuiLogic::NowEpochMillis() - lastArrival_ > kPaintFor)
                tmrPaint_.stop();
            PaintSpread();
        });
    });
    connect(&tmrSetParent_, &QTimer::timeout, this, [this] {
        EventBoundary::Run(kName, "tmrSetParent_Timer",
                           [this] { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    });
    connect(chkTopMost_, &QCheckBox::clicked, this,
            [this] { EventBoundary::Run(kName, "chkTopMost_Click", [this] { TopMostClicked(); }); });
    connect(sprNedan_, &GridControl::MouseMove, this, [this](int16_t, int16_t, int32_t x, int32_t y) {
        EventBoundary::Run(kName, "sprNedan_MouseMove", [&] { SpreadMouseMove(x, y); });
    });
    connect(sprNedan_, &GridControl::DblClick, this, [this](int32_t col, int32_t row) {
        EventBoundary::Run(kName, "sprNedan_DblClick", [&] {
            if (parent_ && col == 2 && row == 1)
                parent_->AppendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
        });
    });
    // The product-load key; the grid holds the focus, so it sees the keys first.
    connect(
        sprNedan_, &GridControl::KeyDown, this,
        [this](int16_t* keyCode, int16_t) {
            if (keys_ && parent_ && *keyCode == keys_->GetShnLoadKey() && *keyCode <= 123)
                parent_->LoadFxNedanShnMasterWindow();
        },
        Qt::DirectConnection);
}

FxNedanWindow::~FxNedanWindow() = default;

void FxNedanWindow::SetParent(FxNedanParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    keys_ = keys;
}

// ---- Life ---------------------------------------------------------------------------------------------

std::optional<platform::NumberedError> FxNedanWindow::Load()
{
    std::optional<platform::NumberedError> failure;
    state_.Load(kName, [&] {
        try {
            FormLoad();
        } catch (...) {
            loading_ = false;
            failure = EventBoundary::ToNumberedError(std::current_exception());
        }
    });
    return failure;
}

void FxNedanWindow::FormLoad()
{
    loading_ = true;
    ApendShowIni();
    config_->Load(this, Key());
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    pool_ = std::make_unique<FxNedanPool>();
    UpdateCaption();
    sprNedan_->SetReDraw(false);
    if (parent_)
        parent_->GetFxNedan(ToriCD, ShiCD, ShnCD, *this);
    loading_ = false;
    config_->Save(this, Key());
    tmrSetParent_.start();
}

void FxNedanWindow::Unload()
{
    state_.Unload(kName, [this] { FormUnload(); });
}

void FxNedanWindow::FormUnload()
{
    tmrPaint_.stop();
    tmrSetParent_.stop();
    if (parent_)
        parent_->EndGetFxNedan(ToriCD, ShiCD, ShnCD, *this);
    pool_ = std::make_unique<FxNedanPool>();
    if (parent_)
        parent_->RemoveFxNedanWindow(ToriCD, ShiCD, ShnCD);
    ReMoveShowIni();
    config_->Save(this, Key());
}

void FxNedanWindow::Discard()
{
    tmrPaint_.stop();
    tmrSetParent_.stop();
    TolerantBlock block;
    if (parent_) {
        block.Try([this] { parent_->EndGetFxNedan(ToriCD, ShiCD, ShnCD, *this); });
        block.Try([this] { parent_->RemoveFxNedanWindow(ToriCD, ShiCD, ShnCD); });
    }
    block.Try([this] { ReMoveShowIni(); });
    state_.Unload();
}

void FxNedanWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void FxNedanWindow::ApendShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowFxNedans, kMainSection);
    const QStringList codes{ToriCD, ShiCD, ShnCD};
    if (!OpenWindowList::Entries(list, 3).contains(codes))
        main.SaveKeyProperty(OpenWindowList::Append(list, codes), kShowFxNedans, kMainSection);
}

void FxNedanWindow::ReMoveShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowFxNedans, kMainSection);
    main.SaveKeyProperty(OpenWindowList::Remove(list, {ToriCD, ShiCD, ShnCD}), kShowFxNedans, kMainSection);
}

void FxNedanWindow::SaveSettings()
{
    if (!loading_ && IsLoaded())
        config_->Save(this, Key());
}

// ---- Data and painting --------------------------------------------------------------------------------

void FxNedanWindow::ShowFxNedanData(const std::shared_ptr<FxNedanData>& data)
{
    pool_->UpdateNedan(*data, QString());
    lastArrival_ = GuiLogic::NowEpochMillis();
    if (!tmrPaint_.isActive())
        tmrPaint_.start();
    UpdateCaption();
}

void FxNedanWindow::ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data)
{
    EventBoundary::Run(kName, "FxNedanClient_ShowFxNedanDataFromCache", [&] { ShowFxNedanData(data); });
}

void FxNedanWindow::UpdateCaption()
{
    const QString caption = ShnMei + QStringLiteral(" - ") + BoardCell::TimeText() + QStringLiteral("更新");
    if (caption != caption_) {
        caption_ = caption;
        setWindowTitle(caption);
    }
}

void FxNedanWindow::PaintSpread()
{
    sprNedan_->SetReDraw(false);
    int32_t col = 2;
    for (const auto& entry : pool_->GetCurrentNedan()) {
        const Nedan& record = entry.second;
        Activate(*sprNedan_, col, 1);
        sprNedan_->SetText(QString());
        for (const ValueRow& row : kValueRows) {
            QString text = record.Value(row.value);
            if (row.value == NedanValue::Zenjituhi)
                text = BoardCell::SignedChange(text);
            Activate(*sprNedan_, col, row.row);
            SetTextValue(Common::PadLeftBytes(text, 9, QStringLiteral(" ")), record.Stamp(row.value),
                         row.color);
        }
        Activate(*sprNedan_, col, 7);
        sprNedan_->SetText(QString());
        ++col;
    }
    sprNedan_->SetReDraw(true);
    // The columns were measured without values; the first values measure them again.
    if (!painted_ && col > 2) {
        painted_ = true;
        ResizeSpread();
    }
}

void FxNedanWindow::SetTextValue(const QString& text, int64_t stamp, uint32_t base)
{
    sprNedan_->SetForeColor(BoardCell::TextColor(stamp, GuiLogic::NowEpochMillis(), base));
    sprNedan_->SetText(BoardCell::Text(text));
}

// ---- Layout -------------------------------------------------------------------------------------------

std::pair<int32_t, int32_t> FxNedanWindow::FontSizesFor(int32_t W, int32_t H)
{
    for (const auto& step : kSmallSteps) {
        if (H < step[0])
            return {step[1], step[2]};
    }
    int32_t height = 1545;
    for (size_t i = 0; i < kStepWidths.size(); ++i) {
        // The heights rise by 105, then by 210, 105, 105 over and over.
        if (i > 0)
            height += (i >= 2 && (i - 2) % 3 == 0) ? 210 : 105;
        if (W < kStepWidths[i] || H < height) {
            const int32_t large = 8 + static_cast<int32_t>(i);
            return {large, large - 2 - (large - 8) / 4};
        }
    }
    return {61, 46};
}

void FxNedanWindow::ResizeSpread()
{
    const QRect frame = frameGeometry();
    const int32_t W = Round(Twips::FromPixels(frame.width()) - 10.0);
    const int32_t H = Round(Twips::FromPixels(frame.height()) - 800.0);
    int32_t bw = 0;
    int32_t bh = 0;
    GuiLogic::GetBorderSize(this, bw, bh);
    const auto [large, small] = FontSizesFor(W, H);
    Activate(*sprNedan_, GridControl::All, GridControl::All);
    sprNedan_->SetFontSize(large);
    for (int32_t row : {2, 3, 4, 6}) {
        Activate(*sprNedan_, 2, row);
        sprNedan_->SetFontSize(small);
    }
    sprNedan_->SetVisible(false);
    sprNedan_->SetLeft(0);
    sprNedan_->SetTop(0);
    int32_t widest = 0;
    for (int32_t col = 1; col <= 3; ++col)
        widest = std::max(widest, Round(sprNedan_->MaxTextColWidth(col)));
    sprNedan_->SetColWidth(GridControl::All, widest);
    sprNedan_->SetReDraw(true);
    sprNedan_->SetAutoSize(false);
    sprNedan_->SetAutoSize(true);
    // Centred; a grid larger than the window keeps its top left corner in view.
    sprNedan_->SetLeft(std::max(0, (W - sprNedan_->Width() - bw) / 2));
    sprNedan_->SetTop(std::max(0, (H - sprNedan_->Height()) / 2));
    sprNedan_->SetReDraw(false);
    sprNedan_->SetVisible(true);
}

void FxNedanWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventBoundary::Run(kName, "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
    FormResize();
}

void FxNedanWindow::FormResize()
{
    TolerantBlock block;
    block.Try([this] {
        chkTopMost_->move(Twips::ToPixels(Width() - 1500), chkTopMost_->y());
        lblChkCaption_->move(chkTopMost_->x(), lblChkCaption_->y());
        const int32_t top =
            Height() - (GuiLogic::GetBorderHeight(this) + 100) - Twips::FromPixels(chkTopMost_->height());
        chkTopMost_->move(chkTopMost_->x(), Twips::ToPixels(top));
        lblChkCaption_->move(lblChkCaption_->x(), chkTopMost_->y());
    });
    block.Try([this] { ResizeSpread(); });
    block.Try([this] { SaveSettings(); });
}

// ---- User actions -------------------------------------------------------------------------------------

void FxNedanWindow::SpreadMouseMove(int32_t x, int32_t y)
{
    int32_t col = 0;
    int32_t row = 0;
    if (!sprNedan_->GetCellFromScreenCoord(&col, &row, x, y))
        return;
    if ((col == lastCol_ && row == lastRow_) || col <= 1 || row <= 1 || row >= 15)
        return;
    sprNedan_->SetReDraw(false);
    uint32_t oddBack = 0, oddFore = 0, evenBack = 0, evenFore = 0;
    sprNedan_->GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
    if (lastCol_ > 0 && lastRow_ > 0) {
        Activate(*sprNedan_, lastCol_, lastRow_);
        sprNedan_->SetBackColor(lastRow_ % 2 == 1 ? oddBack : evenBack);
    }
    Activate(*sprNedan_, col, row);
    sprNedan_->SetBackColor(selectBackColor_);
    lastCol_ = col;
    lastRow_ = row;
    sprNedan_->SetReDraw(true);
}

bool FxNedanWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblChkCaption_ && event->type() == QEvent::MouseButtonRelease) {
        EventBoundary::Run(kName, "lblChkCaption_Click", [this] {
            chkTopMost_->setChecked(!chkTopMost_->isChecked());
            TopMostClicked();
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FxNedanWindow::TopMostClicked()
{
    topMost_ = chkTopMost_->isChecked();
    GuiLogic::SetTopMost(this, topMost_);
    SaveSettings();
}

void FxNedanWindow::SetTopMost(bool on)
{
    chkTopMost_->setChecked(on);
    TopMostClicked();
}

// ---- Settings -----------------------------------------------------------------------------------------

int32_t FxNedanWindow::Width() const { return Twips::Width(this); }
void FxNedanWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t FxNedanWindow::Height() const { return Twips::Height(this); }
void FxNedanWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t FxNedanWindow::Top() const { return Twips::Top(this); }
void FxNedanWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t FxNedanWindow::Left() const { return Twips::Left(this); }
void FxNedanWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString FxNedanWindow::GetConfigName()
{
    return QString::fromLatin1(kName);
}

QStringList FxNedanWindow::GetConfigPropertyNames()
{
    return {QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left"),
            QStringLiteral("TopMost")};
}

} // namespace larkspan
