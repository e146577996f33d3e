#include "larkspan/boards/NedanWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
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

constexpr const char* kName = "NedanWindow";
const QString kShowNedans = QStringLiteral("ShowNedans");
const QString kMainSection = QStringLiteral("MainWindow");
constexpr int32_t kDesignCols = 7;
constexpr int64_t kPaintFor = 3000LL * 10000;

struct ValueRow {
    const char16_t* label;
    NedanValue value;
    uint32_t color;
};
// Rows 2 to 15; row 15 shows the change with its sign.
constexpr std::array<ValueRow, 14> kValueRows{{
    {u"前日", NedanValue::Zenjitsu, BoardCell::Blue},
    {u"始値", NedanValue::Hajimari, BoardCell::Black},
    {u"朝始", NedanValue::HajimariAsa, BoardCell::Black},
    {u"高値", NedanValue::Taka, BoardCell::Black},
    {u"安値", NedanValue::Yasu, BoardCell::Black},
    {u"現在", NedanValue::Genzai, BoardCell::Blue},
    {u"売気", NedanValue::UriKehai, BoardCell::Black},
    {u"買気", NedanValue::KaiKehai, BoardCell::Black},
    {u"歩１", NedanValue::Ayumi1, BoardCell::Black},
    {u"歩２", NedanValue::Ayumi2, BoardCell::Black},
    {u"基準", NedanValue::Kijyun, BoardCell::Black},
    {u"帳入", NedanValue::Tyouire, BoardCell::Black},
    {u"出来", NedanValue::Deki, BoardCell::Blue},
    {u"前比", NedanValue::Zenjituhi, BoardCell::Blue},
}};

// The widths below which a font size still fits, for the sizes that have one; the others test the height.
constexpr std::array<std::pair<int32_t, int32_t>, 36> kWidthSteps{{
    {1, 2640},   {3, 3480},   {4, 4320},   {6, 5160},   {7, 6000},   {9, 6840},   {10, 8520},  {12, 9360},
    {13, 10200}, {15, 11040}, {16, 11880}, {18, 12720}, {19, 13560}, {21, 14400}, {22, 15240}, {24, 16920},
    {25, 17760}, {27, 18600}, {28, 19440}, {30, 20280}, {31, 21120}, {33, 21960}, {34, 23640}, {36, 24480},
    {37, 25320}, {39, 26160}, {40, 27000}, {42, 27840}, {43, 28680}, {45, 29520}, {46, 30360}, {48, 32040},
    {49, 32880}, {51, 33720}, {52, 34560}, {54, 35400},
}};

void Activate(GridControl& grid, int32_t col, int32_t row)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

int32_t Round(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

NedanWindow::NedanWindow() : config_(std::make_unique<ConfigUtil>()), pool_(std::make_unique<NedanPool>())
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("値段表"));
    resize(Twips::ToPixels(9075), Twips::ToPixels(4950));
    config_->SetPath(QString::fromLatin1(kName));

    sprNedan_ = new GridControl(this);
    sprNedan_->setObjectName(QStringLiteral("sprNedan"));
    sprNedan_->SetMaxCols(kDesignCols);
    sprNedan_->SetMaxRows(kTotalRow);
    sprNedan_->SetDisplayColHeaders(false);
    sprNedan_->SetDisplayRowHeaders(false);
    sprNedan_->SetScrollBars(0);
    sprNedan_->SetUserResizeCols(false);
    sprNedan_->SetOddEvenRowColor(0xFFFFFF, 0, 0xF0F0F0, 0);
    sprNedan_->SetWidth(6600);
    sprNedan_->SetHeight(2895);
    for (size_t i = 0; i < kValueRows.size(); ++i)
        sprNedan_->SetText(1, static_cast<int32_t>(i) + 2, QString::fromUtf16(kValueRows[i].label));
    sprNedan_->SetText(5, kTotalRow, QStringLiteral(" 出来高"));
    sprNedan_->SetText(6, kTotalRow, QStringLiteral("合計"));
    // Values right-aligned (their padding aligns them too), labels on the left.
    sprNedan_->SetCol(GridControl::All);
    sprNedan_->SetRow(GridControl::All);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Right);
    sprNedan_->SetCol(1);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Left);
    sprNedan_->View()->viewport()->setMouseTracking(true);

    chkTopMost_ = new QCheckBox(this);
    chkTopMost_->setObjectName(QStringLiteral("chkTopMost"));
    chkTopMost_->resize(Twips::ToPixels(210), Twips::ToPixels(210));
    lblChkCaption_ = new QLabel(QStringLiteral("   最前面表示"), this);
    lblChkCaption_->setObjectName(QStringLiteral("lblChkCaption"));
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
        EventBoundary::Run(kName, "sprNedan_DblClick", [&] { SpreadDblClick(col, row); });
    });
    // The product-load key; the grid holds the focus, so it sees the keys first.
    connect(
        sprNedan_, &GridControl::KeyDown, this,
        [this](int16_t* keyCode, int16_t) {
            if (keys_ && parent_ && *keyCode == keys_->GetShnLoadKey() && *keyCode <= 123)
                parent_->LoadNedanShnMasterWindow();
        },
        Qt::DirectConnection);
}

NedanWindow::~NedanWindow() = default;

void NedanWindow::SetParent(NedanParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    keys_ = keys;
}

// ---- Life ---------------------------------------------------------------------------------------------

std::optional<platform::NumberedError> NedanWindow::Load()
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

void NedanWindow::FormLoad()
{
    loading_ = true;
    ApendShowIni();
    config_->Load(this, ShowEntryKey());
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    InitNedanResource();
    InitControl();
    Subscribe(true);
    loading_ = false;
    config_->Save(this, ShowEntryKey());
    tmrSetParent_.start();
}

void NedanWindow::Unload()
{
    state_.Unload(kName, [this] { FormUnload(); });
}

void NedanWindow::FormUnload()
{
    tmrPaint_.stop();
    tmrSetParent_.stop();
    Subscribe(false);
    pool_ = std::make_unique<NedanPool>();
    if (parent_)
        parent_->RemoveNedanWindow(ToriCD, ShiCD, ShnCD, Gens);
    ReMoveShowIni();
    config_->Save(this, ShowEntryKey());
}

void NedanWindow::Discard()
{
    tmrPaint_.stop();
    tmrSetParent_.stop();
    TolerantBlock block;
    if (parent_) {
        for (const QString& gen : Gens.split(u','))
            block.Try([&] { parent_->EndGetNedan(ToriCD, ShiCD, ShnCD, gen, *this); });
        block.Try([&] { parent_->RemoveNedanWindow(ToriCD, ShiCD, ShnCD, Gens); });
    }
    block.Try([this] { ReMoveShowIni(); });
    state_.Unload();
}

void NedanWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void NedanWindow::Subscribe(bool on)
{
    if (!parent_)
        return;
    for (const QString& gen : Gens.split(u',')) {
        if (on)
            parent_->GetNedan(ToriCD, ShiCD, ShnCD, gen, *this);
        else
            parent_->EndGetNedan(ToriCD, ShiCD, ShnCD, gen, *this);
    }
}

void NedanWindow::ApendShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowNedans, kMainSection);
    const QStringList codes{ToriCD, ShiCD, ShnCD};
    if (!OpenWindowList::Entries(list, 3).contains(codes))
        main.SaveKeyProperty(OpenWindowList::Append(list, codes), kShowNedans, kMainSection);
}

void NedanWindow::ReMoveShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowNedans, kMainSection);
    main.SaveKeyProperty(OpenWindowList::Remove(list, {ToriCD, ShiCD, ShnCD}), kShowNedans, kMainSection);
}

void NedanWindow::SaveSettings()
{
    if (!loading_ && IsLoaded())
        config_->Save(this, ShowEntryKey());
}

// ---- Data ---------------------------------------------------------------------------------------------

void NedanWindow::ShowNedanData(const std::shared_ptr<NedanData>& data)
{
    UpdateNedanData(*data);
    StartPaintTimer();
}

void NedanWindow::ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data)
{
    EventBoundary::Run(kName, "NedanClient_ShowNedanDataFromCache", [&] { ShowNedanData(data); });
}

void NedanWindow::UpdateNedanData(const NedanData& data)
{
    pool_->UpdateNedan(data, QString());
}

void NedanWindow::StartPaintTimer()
{
    lastArrival_ = GuiLogic::NowEpochMillis();
    if (!tmrPaint_.isActive())
        tmrPaint_.start();
    UpdateCaption();
}

void NedanWindow::RegetNedanData(const QString& NewGens)
{
    Subscribe(false);
    Gens = NewGens;
    InitNedanResource();
    PaintSpread();
    Subscribe(true);
}

void NedanWindow::InitNedanResource()
{
    pool_ = std::make_unique<NedanPool>();
    for (const QString& gen : Gens.split(u',')) {
        if (gen.isEmpty())
            continue;
        NedanData empty;
        empty.SetToriCD(ToriCD);
        empty.SetShiCD(ShiCD);
        empty.SetShnCD(ShnCD);
        empty.SetGen(gen);
        UpdateNedanData(empty);
    }
}

void NedanWindow::InitControl()
{
    UpdateCaption();
    sprNedan_->SetReDraw(false);
}

void NedanWindow::UpdateCaption()
{
    // The text changes once a second at most; setting the same title again is a window-system round trip.
    const QString caption = ShnMei + QStringLiteral(" - ") + BoardCell::TimeText() + QStringLiteral("更新");
    if (caption != caption_) {
        caption_ = caption;
        setWindowTitle(caption);
    }
}

// ---- Painting -----------------------------------------------------------------------------------------

void NedanWindow::PaintSpread()
{
    const auto& records = pool_->GetCurrentNedan();
    sprNedan_->SetReDraw(false);
    const int32_t needed = records.Count() > 6 ? static_cast<int32_t>(records.Count()) + 1 : kDesignCols;
    const bool resized = sprNedan_->MaxCols() != needed;
    if (resized)
        sprNedan_->SetMaxCols(needed);
    const Nedan none;
    for (int32_t col = 2; col <= needed; ++col) {
        const Nedan* found = pool_->GetNedan(col - 1);
        const Nedan& record = found ? *found : none;
        Activate(*sprNedan_, col, kLabelRow);
        sprNedan_->SetText(BoardCell::MonthHeader(record.Gen));
        for (size_t i = 0; i < kValueRows.size(); ++i) {
            const ValueRow& row = kValueRows[i];
            QString text = record.Value(row.value);
            if (row.value == NedanValue::Zenjituhi)
                text = BoardCell::SignedChange(text);
            Activate(*sprNedan_, col, static_cast<int32_t>(i) + 2);
            SetTextValue(Common::PadLeftBytes(text, 9, QStringLiteral(" ")), record.Stamp(row.value), row.color);
        }
    }
    sprNedan_->SetText(7, kTotalRow, QString::number(pool_->GetCurrentTotalDeki() / 10000));
    sprNedan_->SetReDraw(true);
    if (resized)
        ResizeSpread();
}

void NedanWindow::SetTextValue(const QString& text, int64_t stamp, uint32_t base)
{
    sprNedan_->SetForeColor(BoardCell::TextColor(stamp, GuiLogic::NowEpochMillis(), base));
    sprNedan_->SetText(BoardCell::Text(text));
}

int32_t NedanWindow::FontSizeFor(int32_t w, int32_t h)
{
    size_t step = 0;
    for (int32_t n = 1; n <= 60; ++n) {
        const int32_t height = 1365 + 225 * (n - 1) + 225 * ((n - 1) / 3);
        bool fits = h < height;
        if (step < kWidthSteps.size() && kWidthSteps[step].first == n)
            fits = fits || w < kWidthSteps[step++].second;
        if (fits)
            return n;
    }
    return 61;
}

void NedanWindow::ResizeSpread()
{
    const QRect frame = frameGeometry();
    const int32_t W = Round(Twips::FromPixels(frame.width()) - 10.0);
    const int32_t H = Round(Twips::FromPixels(frame.height()) - 800.0);
    int32_t bw = 0;
    int32_t bh = 0;
    GuiLogic::GetBorderSize(this, bw, bh);
    const int32_t w = Round(static_cast<double>(W - bw) * kDesignCols / sprNedan_->MaxCols());
    const int32_t h = H - bh;
    sprNedan_->SetCol(GridControl::All);
    sprNedan_->SetRow(GridControl::All);
    sprNedan_->SetFontSize(FontSizeFor(w, h));
    sprNedan_->SetVisible(false);
    sprNedan_->SetLeft(0);
    sprNedan_->SetTop(0);
    int32_t widest = 0;
    for (int32_t col = 2; col <= 8; ++col)
        widest = std::max(widest, Round(sprNedan_->MaxTextColWidth(col)));
    sprNedan_->SetColWidth(GridControl::All, widest);
    sprNedan_->SetReDraw(true);
    sprNedan_->SetAutoSize(false);
    sprNedan_->SetAutoSize(true);
    // Centred; a grid taller or wider than the window keeps its top left corner in view.
    sprNedan_->SetLeft(std::max(0, (W - sprNedan_->Width() - bw) / 2));
    sprNedan_->SetTop(std::max(0, (H - sprNedan_->Height()) / 2));
    sprNedan_->SetReDraw(false);
    sprNedan_->SetVisible(true);
}

void NedanWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventBoundary::Run(kName, "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
    FormResize();
}

void NedanWindow::FormResize()
{
    TolerantBlock block;
    block.Try([this] {
        chkTopMost_->move(Twips::ToPixels(Width() - 1500), chkTopMost_->y());
        lblChkCaption_->move(chkTopMost_->x(), lblChkCaption_->y());
        const int32_t top = Height() - (GuiLogic::GetBorderHeight(this) + 100) - Twips::FromPixels(chkTopMost_->height());
        chkTopMost_->move(chkTopMost_->x(), Twips::ToPixels(top));
        lblChkCaption_->move(lblChkCaption_->x(), chkTopMost_->y());
    });
    block.Try([this] { ResizeSpread(); });
    block.Try([this] { SaveSettings(); });
}

// ---- User actions -------------------------------------------------------------------------------------

void NedanWindow::SpreadMouseMove(int32_t x, int32_t y)
{
    int32_t col = 0;
    int32_t row = 0;
    if (!sprNedan_->GetCellFromScreenCoord(&col, &row, x, y))
        return;
    if (col == lastCol_ && row == lastRow_)
        return;
    if (col <= 1 || row < 2 || row > 14)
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

// The month of a column is the one painted there, so an empty element of the month list never shifts a
// double click onto the neighbouring contract. A month the list does not hold opens nothing.
void NedanWindow::SpreadDblClick(int32_t col, int32_t row)
{
    if (!parent_ || col <= 1 || row >= kTotalRow)
        return;
    const Nedan* record = pool_->GetNedan(col - 1);
    if (!record || record->Gen.isEmpty() || !Gens.split(u',').contains(record->Gen))
        return;
    if (row == kLabelRow)
        parent_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, GuiLogic::DashesToZeros(record->Gen));
    else
        parent_->AppendItaWindow(ToriCD, ShiCD, ShnCD, record->Gen);
}

bool NedanWindow::eventFilter(QObject* watched, QEvent* event)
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

void NedanWindow::TopMostClicked()
{
    topMost_ = chkTopMost_->isChecked();
    GuiLogic::SetTopMost(this, topMost_);
    SaveSettings();
}

void NedanWindow::SetTopMost(bool on)
{
    chkTopMost_->setChecked(on);
    TopMostClicked();
}

// ---- Settings -----------------------------------------------------------------------------------------

int32_t NedanWindow::Width() const { return Twips::Width(this); }
void NedanWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t NedanWindow::Height() const { return Twips::Height(this); }
void NedanWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t NedanWindow::Top() const { return Twips::Top(this); }
void NedanWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t NedanWindow::Left() const { return Twips::Left(this); }
void NedanWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString NedanWindow::GetConfigName()
{
    return QString::fromLatin1(kName);
}

QStringList NedanWindow::GetConfigPropertyNames()
{
    return {QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Top"), QStringLiteral("Left"),
            QStringLiteral("TopMost")};
}

} // namespace larkspan
