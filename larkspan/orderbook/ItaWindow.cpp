/*
 * ItaWindow makes the shared LadderBookWindow into the plain order book. A Kind built here sets
 * its layout, an ItaPool holds its data, and every server or order action goes to the ItaParent
 * owner with the window's ToriCD, ShiCD, ShnCD and Gen. InitResource creates the pool and primes
 * it with a key-only snapshot. RequestData starts the fetches and watches, and EndData stops the
 * watches. Snapshots and range replies land in the pool and schedule a paint. Each owner call is
 * skipped without an owner, and the sends and cancels also wait for IsLoaded().
 */
#include "larkspan/orderbook/ItaWindow.h"

#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaParent.h"
#include "larkspan/orderbook/ItaPool.h"

namespace larkspan {

namespace {

// Holds the settings that set the plain book apart from other ladder books; each window gets a
// fresh copy through its constructor.
LadderBookWindow::Kind PlainKind()
{
    LadderBookWindow::Kind kind;
    kind.name = "ItaWindow";
    kind.designTitle = QStringLiteral("板情報");
    kind.rows = 28;
    kind.designWidth = 4485;
    kind.designHeight = 8745;
    kind.showListKey = QStringLiteral("ShowItas");
    kind.configKeys = {QStringLiteral("TopMost"), QStringLiteral("ShowBottomButton"), QStringLiteral("Left"),
                       QStringLiteral("Top"),     QStringLiteral("Height"),           QStringLiteral("Width"),
                       QStringLiteral("ViewUncontract")};
    kind.maxQuantity = 99999;
    kind.skipButtonHeight = 375;
    kind.orderWidth = 855;
    kind.orderHeight = 300;
    kind.evenRowBack = 0xF0F0F0;
    return kind;
}

} // namespace

ItaWindow::ItaWindow() : LadderBookWindow(PlainKind()) {}

ItaWindow::~ItaWindow() = default;

// Both pointers are kept as given and not owned; with a null parent every owner call below does
// nothing.
void ItaWindow::SetParent(ItaParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    SetKeys(keys);
}

LadderPool* ItaWindow::Store() const
{
    return pool_.get();
}

void ItaWindow::InitResource()
{
    // The pool's change stamps come from the base window's TimeSource().
    pool_ = std::make_unique<ItaPool>(TimeSource());
    // Until the server's first snapshot replaces it, the pool holds one with this window's key and
    // default values.
    auto keyOnly = std::make_shared<ItaData>();
    keyOnly->SetToriCD(ToriCD);
    keyOnly->SetShiCD(ShiCD);
    keyOnly->SetShnCD(ShnCD);
    keyOnly->SetGen(Gen);
    pool_->UpdateIta(keyOnly);
    // Only the exchanges with market orders offer the market row.
    SetMarketCells(IsMarketOrderExchange(ToriCD) ? QStringLiteral("ＭＯ") : QString());
}

void ItaWindow::ReleaseResource()
{
    pool_.reset();
}

void ItaWindow::RequestData()
{
    if (!parent_)
        return;
    // One-off fetches of the range data and the open-order list sit beside the watches. EndData
    // stops the book and both watches but has no counterpart for the fetches.
    parent_->GetItaNehabaData(ToriCD, ShiCD, ShnCD, Gen);
    parent_->GetIta(ToriCD, ShiCD, ShnCD, Gen);
    parent_->WStartItaNehaba(ToriCD, ShiCD, ShnCD, Gen);
    parent_->GetUncontractItaListData(ToriCD, ShiCD, ShnCD, Gen);
    parent_->WStartUncontractItaList(ToriCD, ShiCD, ShnCD, Gen);
}

void ItaWindow::EndData()
{
    if (!parent_)
        return;
    parent_->EndGetIta(ToriCD, ShiCD, ShnCD, Gen);
    parent_->WEndItaNehaba(ToriCD, ShiCD, ShnCD, Gen);
    parent_->WEndUncontractItaList(ToriCD, ShiCD, ShnCD, Gen);
}

void ItaWindow::RemoveFromOwner()
{
    if (parent_)
        parent_->RemoveItaWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void ItaWindow::ShowItaData(const std::shared_ptr<const ItaData>& data)
{
    // Once the pool is released the snapshot is dropped, but a paint is still scheduled.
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

// Forwards the key it is given, which need not be this window's.
void ItaWindow::GetItaNehabaData(const QString& toriCD, const QString& shiCD, const QString& shnCD,
                                 const QString& gen)
{
    if (parent_)
        parent_->GetItaNehabaData(toriCD, shiCD, shnCD, gen);
    StartPaint();
}

void ItaWindow::PaintRecord(bool showOwnOrders, int64_t now)
{
    // Needs the pool that InitResource creates. GetCurrentIta first copies the last snapshot into
    // the record. The out-of-range texts reach Actions() only after PaintSpread has set them for
    // this paint.
    const Ita& ita = pool_->GetCurrentIta();
    Painter().PaintSpread(ita, pool_->GetMode(), Uncontract(), showOwnOrders, now);
    Actions().SetOutRange(Painter().TopText, Painter().BottomText);
}

void ItaWindow::LayoutRecord()
{
    // Fugou is the Status text, with "Circuit Breaker" shortened to "CB", whenever Status is
    // non-empty.
    sprIta_->SetText(1, 25, pool_->GetCurrentIta().Fugou);
}

OrderPanel::Lists ItaWindow::PanelLists() const
{
    OrderPanel::Lists lists;
    lists.sides = {QStringLiteral("売"), QStringLiteral("買")};
    // MO is offered under the same exchange test that gives the ladder its market row in
    // InitResource.
    lists.methods = IsMarketOrderExchange(ToriCD) ? QStringList{QStringLiteral("LO"), QStringLiteral("MO")}
                                                  : QStringList{QStringLiteral("LO")};
    lists.conditions = {QStringLiteral("FaS"), QStringLiteral("FaK"), QStringLiteral("FoK")};
    return lists;
}

// Six ASCII digits become year and month, so 202503 gives 2025/03. Any other text, including an
// empty one or full-width digits, comes back unchanged.
QString ItaWindow::MonthText(const QString& gen)
{
    bool digits = gen.size() == 6;
    for (QChar c : gen)
        digits = digits && c.isDigit() && c.unicode() < 0x80;
    return digits ? gen.left(4) + u'/' + gen.mid(4) : gen;
}

void ItaWindow::LoadShnMasterWindow()
{
    if (parent_)
        parent_->LoadItaShnMasterWindow();
}

// ---- Parent operations --------------------------------------------------------------------------------

void ItaWindow::SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu)
{
    if (!parent_ || !IsLoaded())
        return;
    // Only the choice of owner call differs. The bool the owner returns is not read here or in the
    // other senders.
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
    // The owner fills Maisu before returning; with no owner it is left as the caller passed it.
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

LadderOrderTarget::OrderCheck ItaWindow::CheckOrderEnabled()
{
    // Without an owner to ask nothing may be ordered by a double click.
    if (!parent_)
        return OrderCheck::NoAnswer;
    bool IsOrder = false;
    // The owner writes IsOrder before it returns, and ToOrderCheck combines that flag with the
    // answer.
    const CheckAnswer answer = parent_->CheckOrderEnabled(IsOrder);
    return ToOrderCheck(answer, IsOrder);
}

void ItaWindow::OpenDailyChart()
{
    // The owner gets Gen after GuiLogic::DashesToZeros, not as the window stores it.
    if (parent_)
        parent_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, GuiLogic::DashesToZeros(Gen));
}

} // namespace larkspan
