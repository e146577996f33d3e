#include "larkspan/orderbook/ItaWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/NarrowText.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaParent.h"
#include "larkspan/orderbook/ItaPool.h"
#include "larkspan/orderbook/ItaResizeMethod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <cmath>

namespace larkspan {

namespace {

const QString kMainSection = QStringLiteral("MainWindow");
const QString kShowItas = QStringLiteral("ShowItas");
constexpr int64_t kPaintFor = 3000LL * 10000;
constexpr int32_t kDesignWidth = 4485;
constexpr int32_t kDesignHeight = 8745;
constexpr uint32_t kBlue = 16711680;
constexpr uint32_t kRedBack = 255;
constexpr uint32_t kTitleGrey = 12632256;
constexpr int32_t kMaxQuantity = 99999;

} // namespace

ItaWindow::ItaWindow()
    : config_(std::make_unique<ConfigUtil>()),
      sprIta_(new GridControl(this)),
      sprIta2_(new GridControl(this)),
      painter_(*sprIta_, LadderPainter::Options{}),
      actions_(*sprIta_, *sprIta2_, *this, LadderActions::Options{}),
      panel_(*sprIta2_, *this)
{
    setObjectName(QStringLiteral("ItaWindow"));
    setWindowTitle(QStringLiteral("板情報"));
    resize(Twips::ToPixels(kDesignWidth), Twips::ToPixels(kDesignHeight));
    config_->SetPath(QStringLiteral("ItaWindow"));
    BuildControls();
}

ItaWindow::~ItaWindow() = default;

void ItaWindow::SetParent(ItaParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    keys_ = keys;
}

template <typename F>
void ItaWindow::Handle(const char* procedure, F&& body)
{
    ++handlerDepth_;
    EventBoundary::Run("ItaWindow", procedure, std::forward<F>(body));
    if (--handlerDepth_ == 0 && releasePending_)
        deleteLater();
}

void ItaWindow::Release()
{
    if (handlerDepth_ > 0)
        releasePending_ = true;
    else
        deleteLater();
}

// ---- Controls -----------------------------------------------------------------------------------------

void ItaWindow::BuildControls()
{
    sprIta_->setObjectName(QStringLiteral("sprIta"));
    sprIta2_->setObjectName(QStringLiteral("sprIta2"));
    for (GridControl* grid : {sprIta_, sprIta2_}) {
        grid->SetDisplayColHeaders(false);
        grid->SetDisplayRowHeaders(false);
        grid->SetScrollBars(0);
        grid->SetUserResizeCols(false);
        grid->SetOddEvenRowColor(0xFFFFFF, 0, 0xF0F0F0, 0);
        grid->View()->viewport()->installEventFilter(this);
    }
    sprIta_->View()->viewport()->setMouseTracking(true);
    InitLadder();
    panel_.InitPanel(1, kMaxQuantity);

    static const char* const kScroll[] = {"▲▲", "▲", "▼", "▼▼"};
    for (int i = 0; i < 4; ++i) {
        cmdScroll_[size_t(i)] = new QPushButton(QString::fromUtf8(kScroll[i]), this);
        cmdScroll_[size_t(i)]->resize(Twips::ToPixels(375), Twips::ToPixels(375));
        connect(cmdScroll_[size_t(i)], &QPushButton::clicked, this,
                [this, i] { Handle("cmdScroll_Click", [&] { ScrollButton(i); }); });
    }
    cmdExpand_ = new QPushButton(QStringLiteral("▼"), this);
    cmdExpand_->resize(Twips::ToPixels(375), Twips::ToPixels(255));
    connect(cmdExpand_, &QPushButton::clicked, this, [this] {
        EventBoundary::Run("ItaWindow", "cmdExpand_Click", [this] {
            showBottomButton_ = !showBottomButton_;
            TolerantBlock block;
            block.Try([this] { ResizeForm(); });
        });
    });
    cmdOrder_ = new QPushButton(QStringLiteral("発注"), this);
    cmdOrder_->resize(Twips::ToPixels(855), Twips::ToPixels(300));
    connect(cmdOrder_, &QPushButton::clicked, this,
            [this] { Handle("cmdOrder_Click", [this] { panel_.OrderButtonClick(); }); });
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
    for (QLabel* label : {lblChkCaption_, lblChkCaption2_}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
        label->installEventFilter(this);
    }
    // A change of the tick, by the user or by code, runs the box's handling.
    connect(chkTopMost_, &QCheckBox::toggled, this, [this](bool on) {
        EventBoundary::Run("ItaWindow", "chkTopMost_Click", [&] {
            GuiLogic::SetTopMost(this, on);
            topMost_ = on;
            SaveSettings();
        });
    });
    connect(chkViewUncontract_, &QCheckBox::toggled, this, [this](bool on) {
        EventBoundary::Run("ItaWindow", "chkViewUncontract_Click", [&] {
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
    connect(sprIta_, &GridControl::RightClick, this, [this](int16_t type, int32_t col, int32_t row, int32_t, int32_t) {
        Handle("sprIta_RightClick", [&] {
            if (type == 0)
                HoverFrame(col, row);
            actions_.RightClick(type, col, row);
        });
    });
    connect(sprIta_, &GridControl::MouseMove, this, [this](int16_t, int16_t, int32_t x, int32_t y) {
        EventBoundary::Run("ItaWindow", "sprIta_MouseMove", [&] { SpreadMouseMove(x, y); });
    });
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
    connect(sprIta2_, &GridControl::ComboDropDown, this,
            [this](int32_t, int32_t) { GuiLogic::SetOwnerWindow(0, this); });
    connect(sprIta2_, &GridControl::ComboCloseUp, this,
            [this](int32_t, int32_t, int16_t) { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    for (GridControl* grid : {sprIta_, sprIta2_}) {
        connect(
            grid, &GridControl::KeyDown, this,
            [this](int16_t* keyCode, int16_t) {
                Handle("Form_KeyDown", [&] { KeyDown(*keyCode); });
            },
            Qt::DirectConnection);
    }

    tmrPaint_.setInterval(250);
    tmrUncontract_.setInterval(250);
    tmrSetParent_.setInterval(1000);
    connect(&tmrPaint_, &QTimer::timeout, this, [this] {
        EventBoundary::Run("ItaWindow", "tmrPaint_Timer", [this] {
            if (!IsShowable())
                return;
            if (GuiLogic::NowMonotonicMillis() - paintStartTime_ > kPaintFor)
                tmrPaint_.stop();
            PaintSpread();
        });
    });
    connect(&tmrUncontract_, &QTimer::timeout, this, [this] {
        EventBoundary::Run("ItaWindow", "tmrUncontract_Timer", [this] {
            if (PaintFlg) {
                PaintFlg = false;
                StartPaint();
            }
        });
    });
    connect(&tmrSetParent_, &QTimer::timeout, this, [this] {
        EventBoundary::Run("ItaWindow", "tmrSetParent_Timer",
                           [this] { GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this); });
    });
}

// The design content of the ladder, there at every load.
void ItaWindow::InitLadder()
{
    sprIta_->SetMaxCols(5);
    sprIta_->SetMaxRows(28);
    sprIta_->SetCol(GridControl::All);
    sprIta_->SetRow(GridControl::All);
    sprIta_->SetLock(true);
    sprIta_->SetTypeHAlign(GridControl::HAlign::Right);
    static const char* const kOut[] = {"未", "売", "値段", "買", "未"};
    for (int32_t col = 1; col <= 5; ++col) {
        sprIta_->SetText(col, LadderActions::UpperRow, QString::fromUtf8(kOut[col - 1]));
        sprIta_->SetText(col, LadderActions::LowerRow, QString::fromUtf8(kOut[col - 1]));
        sprIta_->SetText(col, LadderActions::MarketRow, col == 3 ? QStringLiteral("固定する") : QStringLiteral("成行"));
    }
    sprIta_->AddCellSpan(1, 1, 5, 1);
    sprIta_->SetCol(1);
    sprIta_->SetRow(1);
    sprIta_->SetBackColor(kTitleGrey);
    sprIta_->SetTypeHAlign(GridControl::HAlign::Left);
    for (int32_t col : {1, 2, 4, 5}) {
        sprIta_->SetCol(col);
        sprIta_->SetRow(LadderActions::MarketRow);
        sprIta_->SetBackColor(col <= 2 ? kBlue : kRedBack);
        sprIta_->SetForeColor(LadderPainter::White);
    }
    sprIta_->SetCol(3);
    sprIta_->SetBackColor(LadderPainter::Grey);
}

// ---- Life ---------------------------------------------------------------------------------------------

bool ItaWindow::Load()
{
    bool ok = false;
    state_.Load("ItaWindow", [&] {
        FormLoad();
        ok = true;
    });
    loading_ = false;
    return ok;
}

void ItaWindow::FormLoad()
{
    loading_ = true;
    ApendShowIni();
    InitItaResource();
    config_->Load(this, Key());
    GuiLogic::NormalizeFormPosition(this);
    UpdateCaption();
    SetFunctionKeyCaption();
    sprIta_->SetReDraw(false);
    sprIta2_->SetReDraw(false);
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    SetMaisu();
    if (parent_) {
        parent_->GetItaNehabaData(ToriCD, ShiCD, ShnCD, Gen);
        parent_->GetIta(ToriCD, ShiCD, ShnCD, Gen);
        parent_->WStartItaNehaba(ToriCD, ShiCD, ShnCD, Gen);
        parent_->GetUncontractItaListData(ToriCD, ShiCD, ShnCD, Gen);
        parent_->WStartUncontractItaList(ToriCD, ShiCD, ShnCD, Gen);
    }
    sprIta_->setFocus();
    loading_ = false;
    pool_->SetMode(ItaPool::Follow);
    config_->Save(this, Key());
    tmrUncontract_.start();
    tmrSetParent_.start();
}

void ItaWindow::InitItaResource()
{
    pool_ = std::make_unique<ItaPool>();
    auto keyOnly = std::make_shared<ItaData>();
    keyOnly->SetToriCD(ToriCD);
    keyOnly->SetShiCD(ShiCD);
    keyOnly->SetShnCD(ShnCD);
    keyOnly->SetGen(Gen);
    pool_->UpdateIta(keyOnly);
    const bool market = IsMarketOrderExchange(ToriCD);
    for (int32_t col : {1, 4}) {
        sprIta_->SetCol(col);
        sprIta_->SetRow(LadderActions::MarketRow);
        sprIta_->SetText(market ? QStringLiteral("ＭＯ") : QString());
        if (!market)
            sprIta_->SetBackColor(LadderPainter::Grey);
    }
}

void ItaWindow::Unload()
{
    state_.Unload("ItaWindow", [this] { FormUnload(); });
}

void ItaWindow::FormUnload()
{
    tmrPaint_.stop();
    tmrUncontract_.stop();
    tmrSetParent_.stop();
    if (parent_) {
        parent_->EndGetIta(ToriCD, ShiCD, ShnCD, Gen);
        parent_->WEndItaNehaba(ToriCD, ShiCD, ShnCD, Gen);
        parent_->WEndUncontractItaList(ToriCD, ShiCD, ShnCD, Gen);
    }
    pool_.reset();
    uncontract_ = UncontractList();
    if (parent_)
        parent_->RemoveItaWindow(ToriCD, ShiCD, ShnCD, Gen);
    ReMoveShowIni();
    config_->Save(this, Key());
}

void ItaWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void ItaWindow::ApendShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowItas, kMainSection);
    const QStringList codes{ToriCD, ShiCD, ShnCD, Gen};
    if (!OpenWindowList::Entries(list, 4).contains(codes))
        main.SaveKeyProperty(OpenWindowList::Append(list, codes), kShowItas, kMainSection);
}

void ItaWindow::ReMoveShowIni()
{
    ConfigUtil main;
    const QString list = main.GetKeyProperty(kShowItas, kMainSection);
    main.SaveKeyProperty(OpenWindowList::Remove(list, {ToriCD, ShiCD, ShnCD, Gen}), kShowItas, kMainSection);
}

void ItaWindow::SaveSettings()
{
    if (!loading_ && IsLoaded())
        config_->Save(this, Key());
}

bool ItaWindow::IsShowable() const
{
    return Common::FindMainWindow() != nullptr && Common::IsFormLoaded(this);
}

// ---- Data ---------------------------------------------------------------------------------------------

void ItaWindow::ShowItaData(const std::shared_ptr<const ItaData>& data)
{
    if (pool_)
        pool_->UpdateIta(data);
    StartPaint();
}

void ItaWindow::SetItaNehabaData(const GetItaNehabaReply& reply)
{
    if (pool_)
        pool_->SetNehabaData(reply.Nehaba());
    StartPaint();
}

void ItaWindow::GetItaNehabaData(const QString& toriCD, const QString& shiCD, const QString& shnCD,
                                 const QString& gen)
{
    if (parent_)
        parent_->GetItaNehabaData(toriCD, shiCD, shnCD, gen);
    StartPaint();
}

void ItaWindow::StartPaint()
{
    paintStartTime_ = GuiLogic::NowMonotonicMillis();
    if (!tmrPaint_.isActive())
        tmrPaint_.start();
    UpdateCaption();
}

void ItaWindow::UpdateCaption()
{
    const QString caption = ShnMei + u' ' + MonthText(Gen) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                            QStringLiteral("更新");
    if (caption != caption_) {
        caption_ = caption;
        setWindowTitle(caption);
    }
}

void ItaWindow::PaintSpread()
{
    if (!pool_)
        return;
    const Ita& ita = pool_->GetCurrentIta();
    painter_.PaintSpread(ita, pool_->GetMode(), uncontract_, IsShowable(), GuiLogic::NowMonotonicMillis());
    actions_.SetOutRange(painter_.TopText, painter_.BottomText);
}

void ItaWindow::SetUncontractList(const QString& list)
{
    uncontract_ = UncontractList::Parse(list);
    PaintFlg = true;
}

void ItaWindow::SetMaisu()
{
    OrderPanel::Lists lists;
    lists.sides = {QStringLiteral("売"), QStringLiteral("買")};
    lists.methods = IsMarketOrderExchange(ToriCD) ? QStringList{QStringLiteral("LO"), QStringLiteral("MO")}
                                                  : QStringList{QStringLiteral("LO")};
    lists.conditions = {QStringLiteral("FaS"), QStringLiteral("FaK"), QStringLiteral("FoK")};
    panel_.SetMaisu(lists);
}

bool ItaWindow::IsMarketOrderExchange(const QString& toriCD)
{
    return toriCD == u"10" || toriCD == u"11" || toriCD == u"20";
}

QString ItaWindow::MonthText(const QString& gen)
{
    bool digits = gen.size() == 6;
    for (QChar c : gen)
        digits = digits && c.isDigit() && c.unicode() < 0x80;
    return digits ? gen.left(4) + u'/' + gen.mid(4) : gen;
}

// ---- Mode, scrolling, keys ----------------------------------------------------------------------------

void ItaWindow::SetFixed()
{
    sprIta_->SetCol(3);
    sprIta_->SetRow(LadderActions::MarketRow);
    sprIta_->SetBackColor(0x00FFFF);
    sprIta_->SetText(QStringLiteral("固定中"));
    if (pool_)
        pool_->SetMode(ItaPool::Fixed);
}

void ItaWindow::ScrollButton(int index)
{
    static constexpr LadderPainter::Request kRequests[] = {
        LadderPainter::Request::SkipUp, LadderPainter::Request::ScrollUp, LadderPainter::Request::ScrollDown,
        LadderPainter::Request::SkipDown};
    painter_.SetRequest(kRequests[index]);
    SetFixed();
    PaintSpread();
}

void ItaWindow::SwitchFollowMode()
{
    if (!pool_)
        return;
    sprIta_->SetCol(3);
    sprIta_->SetRow(LadderActions::MarketRow);
    if (pool_->GetMode() == ItaPool::Fixed) {
        pool_->SetMode(ItaPool::Follow);
        sprIta_->SetBackColor(LadderPainter::Grey);
        sprIta_->SetText(QStringLiteral("固定する"));
        painter_.ResetCenter();
    } else {
        SetFixed();
    }
    StartPaint();
}

void ItaWindow::Wheel(int32_t delta, bool overPanel)
{
    if (overPanel) {
        panel_.Wheel(delta);
        return;
    }
    // Whole notches only: touchpads and fine wheels add up until a notch is complete.
    wheelRest_ += delta;
    const int32_t notches = wheelRest_ / OrderPanel::WheelNotch;
    wheelRest_ -= notches * OrderPanel::WheelNotch;
    if (notches == 0)
        return;
    painter_.SetRequest(notches > 0 ? LadderPainter::Request::WheelUp : LadderPainter::Request::WheelDown);
    SetFixed();
    PaintSpread();
}

void ItaWindow::KeyDown(int32_t keyCode)
{
    if (!keys_ || keyCode > 123 || keyCode <= 0)
        return;
    if (keyCode == keys_->GetShnLoadKey()) {
        if (parent_)
            parent_->LoadItaShnMasterWindow();
    } else if (keyCode == keys_->GetItaKeyUri()) {
        OrderCancelFromButton(QStringLiteral("1"));
    } else if (keyCode == keys_->GetItaKeyKai()) {
        OrderCancelFromButton(QStringLiteral("2"));
    } else if (keyCode == keys_->GetItaKeyZen()) {
        OrderCancelFromButton(QString());
    }
}

void ItaWindow::SetFunctionKeyCaption()
{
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

void ItaWindow::ChangeFunctionKeyCaption()
{
    SetFunctionKeyCaption();
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
}

// ---- Hover frame --------------------------------------------------------------------------------------

void ItaWindow::SpreadMouseMove(int32_t x, int32_t y)
{
    int32_t col = 0, row = 0;
    if (!sprIta_->GetCellFromScreenCoord(&col, &row, x, y))
        return;
    int16_t pointer = 0;
    if (row == 1 || (row >= 25 && row <= 28))
        pointer = 1;
    else if (row == 2 || row == 3)
        pointer = 2;
    else if (row >= 4 && row <= 23)
        pointer = col == 3 ? 1 : 2;
    sprIta_->SetMousePointer(pointer);
    if (col != framedCol_ || row != framedRow_)
        HoverFrame(col, row);
}

void ItaWindow::HoverFrame(int32_t col, int32_t row)
{
    const bool priceRow = row >= 4 && row <= 23;
    const bool frameable = (priceRow && col != 3) || (row == 3 && (col == 1 || col == 5));
    if (!frameable && !(priceRow && col == 3))
        return;
    sprIta_->SetReDraw(false);
    sprIta_->SetCellBorder(1, 3, 5, frameable ? 23 : 24, 15, LadderPainter::Grey, 1);
    sprIta_->SetCellBorder(1, 25, 5, 25, GridControl::BorderTop, LadderPainter::Grey, 1);
    if (frameable) {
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

void ItaWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventBoundary::Run("ItaWindow", "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
    TolerantBlock block;
    block.Try([this] { ResizeForm(); });
}

void ItaWindow::ResizeForm()
{
    const int32_t B = GuiLogic::GetBorderHeight(this);
    const int32_t W = Width();
    const int32_t H = Height();
    auto place = [](QWidget* w, int32_t left, int32_t top) { w->move(Twips::ToPixels(left), Twips::ToPixels(top)); };
    const int32_t expandHeight = Twips::FromPixels(cmdExpand_->height());
    if (showBottomButton_) {
        place(cmdExpand_, W - 550, H - (B + 400) - expandHeight - 300);
        const int32_t topMostTop = H - (B + 400) - Twips::FromPixels(chkTopMost_->height());
        place(chkTopMost_, W - 1400, topMostTop);
        place(chkViewUncontract_, W - 1400, topMostTop + 250);
        place(lblChkCaption_, W - 1400, topMostTop);
        place(lblChkCaption2_, W - 1400, topMostTop + 250);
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

void ItaWindow::ResizeSpread()
{
    const QRect frame = frameGeometry();
    const int32_t width = Twips::FromPixels(frame.width());
    const int32_t height = Twips::FromPixels(frame.height()) - (showBottomButton_ ? 1000 : 400);
    int32_t bw = 0, bh = 0;
    GuiLogic::GetBorderSize(this, bw, bh);
    for (QWidget* w : std::initializer_list<QWidget*>{sprIta_, sprIta2_, cmdExpand_, cmdOrder_, chkTopMost_,
                                                      chkViewUncontract_, lblChkCaption_, lblChkCaption2_})
        w->hide();
    for (QPushButton* b : cmdCancel_)
        b->hide();
    sprIta_->SetText(1, 1, {});
    sprIta_->SetText(1, 25, {});
    std::unique_ptr<ItaResizeMethod> layout;
    if (chkViewUncontract_->isChecked())
        layout = std::make_unique<ItaResizeWide>();
    else
        layout = std::make_unique<ItaResizeNarrow>();
    layout->ResizeSpread(*sprIta_, *sprIta2_, width, height, bw, bh);

    const int32_t R = sprIta_->Height() / 28;
    const int32_t right = sprIta_->Left() + sprIta_->Width();
    auto place = [](QWidget* w, int32_t left, int32_t top) { w->move(Twips::ToPixels(left), Twips::ToPixels(top)); };
    const int32_t buttonHeight = Twips::FromPixels(cmdScroll_[1]->height());
    place(cmdScroll_[1], right, sprIta_->Top() + 3 * R);
    place(cmdScroll_[0], right, sprIta_->Top() + 3 * R - buttonHeight);
    place(cmdScroll_[2], right, sprIta_->Top() + 23 * R - buttonHeight);
    place(cmdScroll_[3], right, sprIta_->Top() + 23 * R);
    place(cmdOrder_, sprIta2_->Left() + sprIta2_->Width() - Twips::FromPixels(cmdOrder_->width()),
          sprIta2_->Top() + sprIta2_->Height());

    sprIta_->SetText(1, 1, NarrowText::Convert(ShnMei) + QStringLiteral(" - ") + MonthText(Gen));
    if (pool_)
        sprIta_->SetText(1, 25, pool_->GetCurrentIta().Fugou);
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

bool ItaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() == 0)
            return false;
        Handle("WindowProc", [&] {
            const bool panelFocused = sprIta2_->isAncestorOf(QApplication::focusWidget());
            Wheel(wheel->angleDelta().y(), panelFocused);
        });
        // The grids fit their content; the wheel has nothing left to scroll.
        return true;
    }
    if ((watched == lblChkCaption_ || watched == lblChkCaption2_) && event->type() == QEvent::MouseButtonRelease) {
        QCheckBox* box = watched == lblChkCaption_ ? chkTopMost_ : chkViewUncontract_;
        box->setChecked(!box->isChecked());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Settings -----------------------------------------------------------------------------------------

void ItaWindow::SetTopMost(bool on)
{
    topMost_ = on;
    chkTopMost_->setChecked(on);
}

void ItaWindow::SetViewUncontract(bool on)
{
    viewUncontract_ = on;
    chkViewUncontract_->setChecked(on);
}

int32_t ItaWindow::Width() const { return Twips::Width(this); }
void ItaWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t ItaWindow::Height() const { return Twips::Height(this); }
void ItaWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t ItaWindow::Top() const { return Twips::Top(this); }
void ItaWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t ItaWindow::Left() const { return Twips::Left(this); }
void ItaWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QStringList ItaWindow::GetConfigPropertyNames()
{
    return {QStringLiteral("TopMost"), QStringLiteral("ShowBottomButton"), QStringLiteral("Left"),
            QStringLiteral("Top"),     QStringLiteral("Height"),           QStringLiteral("Width"),
            QStringLiteral("ViewUncontract")};
}

// ---- Parent operations --------------------------------------------------------------------------------

void ItaWindow::SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu)
{
    if (!parent_ || !IsLoaded())
        return;
    if (rightClick)
        parent_->SendNariyukiFromItaRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
    else
        parent_->SendNariyukiFromIta(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
}

void ItaWindow::SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu)
{
    if (!parent_ || !IsLoaded())
        return;
    if (rightClick)
        parent_->SendSashineFromItaRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
    else
        parent_->SendSashineFromIta(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
}

void ItaWindow::KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                              const QString& SashineL)
{
    if (parent_ && IsLoaded())
        parent_->KobetsuCancel(B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine, SashineU, SashineL);
}

void ItaWindow::OrderCancelFromButton(const QString& B2Kbn)
{
    if (parent_ && IsLoaded())
        parent_->OrderCancelFromButton(B2Kbn, ToriCD, ShiCD, ShnCD, Gen);
}

void ItaWindow::SendOrderButton(const QString& B2Kbn, const QString& pOrderTypeCode,
                                const QString& pOrderConditionCode, const QString& Maisu)
{
    if (parent_ && IsLoaded())
        parent_->SendOrderFromItaOrderButtonClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, pOrderTypeCode,
                                                  pOrderConditionCode, Maisu);
}

void ItaWindow::GetMaisu(QString& Maisu)
{
    if (parent_)
        parent_->GetMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
}

void ItaWindow::GetMaxMaisu(QString& MaxMaisu)
{
    if (parent_)
        parent_->GetMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, MaxMaisu);
}

void ItaWindow::SetItaMaisu(const QString& Maisu)
{
    if (parent_)
        parent_->SetItaMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
}

void ItaWindow::SetItaMaxMaisu(const QString& MaxMaisu)
{
    if (parent_)
        parent_->SetItaMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, MaxMaisu);
}

bool ItaWindow::CheckOrderEnabled()
{
    // Without an owner to ask nothing may be ordered by a double click.
    bool IsOrder = true;
    if (parent_) {
        IsOrder = false;
        parent_->CheckOrderEnabled(IsOrder);
    }
    return IsOrder;
}

void ItaWindow::OpenDailyChart()
{
    if (parent_)
        parent_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, GuiLogic::DashesToZeros(Gen));
}

void ItaWindow::Refused(const QString& reason)
{
    Common::WriteErrorLog(Key() + QStringLiteral(": ") + reason);
}

} // namespace larkspan
