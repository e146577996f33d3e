/*
 * Implements the SCO ladder window on LadderBookWindow, configured by the Kind from ScoKind.
 * InitResource creates an ItaSCOPool seeded with a key-only snapshot, and ReleaseResource drops
 * it. ShowItaSCOData hands each server snapshot to the pool and starts a paint, and PaintRecord
 * pulls the refreshed record and paints it with the open-order list. Every order and quantity
 * action forwards to the ItaSCOParent with the key ToriCD, ShiCD, ShnCD, SCOCD, Gen, and does
 * nothing without a parent. The order sends additionally require IsLoaded().
 */
#include "larkspan/scobook/ItaSCOWindow.h"

#include "larkspan/grid/GridControl.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "larkspan/scobook/ItaSCOParent.h"
#include "larkspan/scobook/ItaSCOPool.h"

#include <QFont>
#include <QPushButton>

namespace larkspan {

namespace {

// Colours are laid out blue, green, red from the high byte down, as the RGB notes show: 0xFFE6DC
// is red 220, green 230, blue 255.
constexpr uint32_t kStripe = 0xFFE6DC;       // RGB(220, 230, 255)
constexpr uint32_t kPanelLabel = 0xFFE7DD;   // RGB(221, 231, 255)

LadderBookWindow::Kind ScoKind()
{
    LadderBookWindow::Kind kind;
    kind.name = "ItaSCOWindow";
    kind.designTitle = QStringLiteral("ＳＣＯ板情報");
    kind.rows = 24;
    kind.designWidth = 4485;
    kind.designHeight = 7740;
    kind.showListKey = QStringLiteral("ShowItaSCOs");
    kind.configKeys = {QStringLiteral("ViewUncontract"), QStringLiteral("Width"),
                       QStringLiteral("Height"),         QStringLiteral("Top"),
                       QStringLiteral("Left"),           QStringLiteral("ShowBottomButton"),
                       QStringLiteral("TopMost")};
    kind.maxQuantity = 1000;
    kind.skipButtonHeight = 495;
    kind.orderWidth = 735;
    kind.orderHeight = 255;
    kind.evenRowBack = kStripe;
    kind.painter.nehabaBlanking = false;
    kind.painter.marketAdded = false;
    kind.painter.genzaiRow = false;
    kind.painter.summaryRows = false;
    kind.painter.blankWithoutLevel = true;
    kind.painter.leadingZeroLookup = true;
    kind.actions.chartOnHeader = false;
    kind.actions.bothBounds = true;
    return kind;
}

} // namespace

ItaSCOWindow::ItaSCOWindow() : LadderBookWindow(ScoKind())
{
    // Each market button spans two cells.
    sprIta_->AddCellSpan(1, 2, 2, 1);
    sprIta_->AddCellSpan(4, 2, 2, 1);
    // The panel is white but for the labels of the method and quantity rows.
    sprIta2_->SetOddEvenRowColor(0xFFFFFF, 0, 0xFFFFFF, 0);
    OrderButton()->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    QFont pGothic(QStringLiteral("ＭＳ Ｐゴシック"));
    pGothic.setPointSizeF(8.25);
    // Each of the three cancel buttons gets the proportional Gothic font at 8.25 points.
    for (int i = 0; i < 3; ++i)
        CancelButton(i)->setFont(pGothic);
    // The column and row are selected before each SetBackColor, since the colour is set on the
    // selected cell.
    for (int32_t row : {OrderPanel::MethodRow, OrderPanel::MaisuRow}) {
        sprIta2_->SetCol(1);
        sprIta2_->SetRow(row);
        sprIta2_->SetBackColor(kPanelLabel);
    }
}

ItaSCOWindow::~ItaSCOWindow() = default;

// parent may be null; every forwarding method checks it before use.
void ItaSCOWindow::SetParent(ItaSCOParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    SetKeys(keys);
}

LadderPool* ItaSCOWindow::Store() const
{
    return pool_.get();
}

// gen is the twelve-character month pair: its first six and last six characters are each formatted
// by ItaWindow::MonthText and joined with '-'.
QString ItaSCOWindow::MonthPairText(const QString& gen)
{
    return ItaWindow::MonthText(gen.left(6)) + u'-' + ItaWindow::MonthText(gen.right(6));
}

// The store holds a key-only snapshot from the start; the market row always relays ("成行", or "ＭＯ" on
// the exchanges with market orders).
void ItaSCOWindow::InitResource()
{
    pool_ = std::make_unique<ItaSCOPool>(TimeSource());
    // SCOCD is not set on this snapshot; CopyItaSCO copies no key fields, so the record is
    // unaffected.
    auto keyOnly = std::make_shared<ItaSCOData>();
    keyOnly->SetToriCD(ToriCD);
    keyOnly->SetShiCD(ShiCD);
    keyOnly->SetShnCD(ShnCD);
    keyOnly->SetGen(Gen);
    pool_->UpdateItaSCO(keyOnly);
    // Exchanges with market orders label the market row "ＭＯ", the others "成行".
    SetMarketCells(IsMarketOrderExchange(ToriCD) ? QStringLiteral("ＭＯ") : QStringLiteral("成行"));
}

void ItaSCOWindow::ReleaseResource()
{
    pool_.reset();
}

void ItaSCOWindow::RequestData()
{
    if (!parent_)
        return;
    // The book subscription comes first, then the current open-order list, then the open-order
    // watch; EndData ends the book before the watch.
    parent_->GetItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
    parent_->GetUncontractItaSCOListData(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
    parent_->WStartUncontractItaSCOList(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

void ItaSCOWindow::EndData()
{
    if (!parent_)
        return;
    parent_->EndGetItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
    parent_->WEndUncontractItaSCOList(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

void ItaSCOWindow::RemoveFromOwner()
{
    if (parent_)
        parent_->RemoveItaSCOWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

// A snapshot that arrives after ReleaseResource is dropped, but a paint is still started.
void ItaSCOWindow::ShowItaSCOData(const std::shared_ptr<const ItaSCOData>& data)
{
    if (pool_)
        pool_->UpdateItaSCO(data);
    StartPaint();
}

void ItaSCOWindow::GetUncontractItaSCO(const QString& Sashine, QString& UriMai, QString& KaiMai) const
{
    Uncontract().GetUncontractItaSCO(Sashine, UriMai, KaiMai);
}

void ItaSCOWindow::PaintRecord(bool showOwnOrders, int64_t now)
{
    // GetCurrentItaSCO copies the last snapshot into the record and updates its marks before
    // painting, using the mode the pool reports.
    const ItaSCO& record = pool_->GetCurrentItaSCO();
    Painter().PaintLadder(record, pool_->GetMode(), Uncontract(), showOwnOrders, now);
    // The painter's top and bottom texts become the bounds the actions use for out-of-range
    // operations.
    Actions().SetOutRange(Painter().TopText, Painter().BottomText);
}

// The layout pass brings the record and its marks up to date as a paint would; it shows nothing of it.
void ItaSCOWindow::LayoutRecord()
{
    // The returned record is ignored; only the refresh matters here.
    pool_->GetCurrentItaSCO();
}

OrderPanel::Lists ItaSCOWindow::PanelLists() const
{
    OrderPanel::Lists lists;
    lists.sides = {QStringLiteral("売"), QStringLiteral("買")};
    // Market-order exchanges get LO/MO and three conditions and keep the other Lists defaults. All
    // other exchanges get six methods, a shownMethod of 2 and no conditions.
    if (IsMarketOrderExchange(ToriCD)) {
        lists.methods = {QStringLiteral("LO"), QStringLiteral("MO")};
        lists.conditions = {QStringLiteral("FaS"), QStringLiteral("FaK"), QStringLiteral("FoK")};
    } else {
        lists.methods = {QStringLiteral("指値"), QStringLiteral("成行"), QStringLiteral("指成"),
                         QStringLiteral("引成"), QStringLiteral("Stop"), QStringLiteral("StopL")};
        lists.shownMethod = 2;
        lists.hasConditions = false;
    }
    return lists;
}

void ItaSCOWindow::LoadShnMasterWindow()
{
    if (parent_)
        parent_->LoadItaSCOShnMasterWindow();
}

// ---- Parent operations --------------------------------------------------------------------------------

void ItaSCOWindow::SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu)
{
    // The parent's bool result is not read; a send that does not reach the host leaves no trace
    // here.
    if (!parent_ || !IsLoaded())
        return;
    if (rightClick)
        parent_->SendNariyukiFromItaSCORightClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Maisu);
    else
        parent_->SendNariyukiFromItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Maisu);
}

void ItaSCOWindow::SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu)
{
    if (!parent_ || !IsLoaded())
        return;
    if (rightClick)
        parent_->SendSashineFromItaSCORightClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Nedan, Maisu);
    else
        parent_->SendSashineFromItaSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Nedan, Maisu);
}

void ItaSCOWindow::KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                                 const QString& SashineL)
{
    if (parent_ && IsLoaded())
        parent_->KobetsuCancelSCO(B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine, SashineU, SashineL);
}

void ItaSCOWindow::OrderCancelFromButton(const QString& B2Kbn)
{
    if (parent_ && IsLoaded())
        parent_->OrderCancelFromButtonSCO(B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

void ItaSCOWindow::SendOrderButton(const QString& B2Kbn, const QString& pOrderTypeCode,
                                   const QString& pOrderConditionCode, const QString& Maisu)
{
    if (parent_ && IsLoaded())
        parent_->SendOrderFromItaSCOOrderButtonClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, pOrderTypeCode,
                                                     pOrderConditionCode, Maisu);
}

// Without a parent, Maisu is left as the caller passed it.
void ItaSCOWindow::GetMaisu(QString& Maisu)
{
    if (parent_)
        parent_->GetMaisuSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu);
}

void ItaSCOWindow::GetMaxMaisu(QString& MaxMaisu)
{
    if (parent_)
        parent_->GetMaxMaisuSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, MaxMaisu);
}

void ItaSCOWindow::SetItaMaisu(const QString& Maisu)
{
    if (parent_)
        parent_->SetItaSCOMaisu(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu);
}

void ItaSCOWindow::SetItaMaxMaisu(const QString& MaxMaisu)
{
    if (parent_)
        parent_->SetItaSCOMaxMaisu(ToriCD, ShiCD, ShnCD, SCOCD, Gen, MaxMaisu);
}

LadderOrderTarget::OrderCheck ItaSCOWindow::CheckOrderEnabled()
{
    // Without an owner to ask nothing may be ordered by a double click.
    if (!parent_)
        return OrderCheck::NoAnswer;
    // IsOrder starts false; ToOrderCheck combines it with how the parent's answer came back, and
    // per ItaSCOParent a failed wait leaves it True.
    bool IsOrder = false;
    const CheckAnswer answer = parent_->CheckOrderEnabledSCO(IsOrder);
    return ToOrderCheck(answer, IsOrder);
}

} // namespace larkspan
