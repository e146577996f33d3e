#include "larkspan/hub/OrderBookHub.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaWindow.h"

#include <QPointer>

namespace larkspan {

namespace {

QString KeyOf(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    return ToriCD + ShiCD + ShnCD + Gen;
}

} // namespace

OrderBookHub::OrderBookHub(CommonShortCutKeyParent& keys, Sender send, FacadeSource facade)
    : keys_(keys), send_(std::move(send)), facade_(std::move(facade))
{
}

// Books still open when the hub goes are closed with it: they must not call a parent that is gone.
OrderBookHub::~OrderBookHub()
{
    for (ItaWindow* window : windows_.Windows()) {
        window->SetParent(nullptr, nullptr);
        delete window;
    }
}

void OrderBookHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    dispatcher.Add<ItaData>([this](const ItaData& data, const MessageDispatcher::MessagePtr& message) {
        if (ItaWindow* window = LoadedWindow(data.ToriCD(), data.ShiCD(), data.ShnCD(), data.Gen()))
            window->ShowItaData(std::static_pointer_cast<const ItaData>(message));
    });
    dispatcher.Add<GetItaNehabaReply>([this](const GetItaNehabaReply& reply) {
        if (ItaWindow* window = LoadedWindow(reply.ToriCD(), reply.ShiCD(), reply.ShnCD(), reply.Gen()))
            window->SetItaNehabaData(reply);
    });
}

// ---- Registry and opener ------------------------------------------------------------------------------

ItaWindow* OrderBookHub::GetItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen) const
{
    return windows_.Find(KeyOf(ToriCD, ShiCD, ShnCD, Gen));
}

ItaWindow* OrderBookHub::LoadedWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen) const
{
    ItaWindow* window = GetItaWindow(ToriCD, ShiCD, ShnCD, Gen);
    return window && window->IsLoaded() ? window : nullptr;
}

void OrderBookHub::LoadItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "AppendItaWindow");
    const QString key = KeyOf(ToriCD, ShiCD, ShnCD, Gen);
    if (ItaWindow* open = windows_.Find(key)) {
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new ItaWindow();
    window->SetParent(this, &keys_);
    windows_.Add(key, window);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->Gen = Gen;
    window->ShnMei = ShnMei;
    QPointer<ItaWindow> guard = window;
    if (!window->Load()) {
        // A book whose start-up failed is forgotten, so that the next request opens it afresh.
        if (guard) {
            windows_.Remove(key);
            guard->deleteLater();
        }
        return;
    }
    if (guard) {
        guard->show();
        guard->raise();
        guard->activateWindow();
    }
}

void OrderBookHub::LoadItaWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen)
{
    const auto masters = MasterPool::Current().GetItaMasters();
    const auto* record = masters ? masters->Find(ToriCD + ShiCD + ShnCD) : nullptr;
    if (!record || !*record)
        return;
    LoadItaWindow(ToriCD, ShiCD, ShnCD, Gen, (*record)->ShnMei());
}

void OrderBookHub::Reopen(const QString& ShowItas)
{
    for (const QStringList& codes : OpenWindowList::Entries(ShowItas, 4))
        LoadItaWindowByKey(codes[0], codes[1], codes[2], codes[3]);
}

QString OrderBookHub::UnloadWindows(const std::function<void(QWidget*)>& unload)
{
    QString list;
    QList<QPointer<ItaWindow>> guarded;
    for (ItaWindow* window : windows_.Windows())
        guarded.push_back(window);
    for (const QPointer<ItaWindow>& window : guarded) {
        if (!window)
            continue;
        list = OpenWindowList::Append(list, {window->ToriCD, window->ShiCD, window->ShnCD, window->Gen});
        unload(window);
    }
    return list;
}

void OrderBookHub::TileItaWindow()
{
    windows_.Tile({});
}

void OrderBookHub::RemoveItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen)
{
    const QString key = KeyOf(ToriCD, ShiCD, ShnCD, Gen);
    if (ItaWindow* window = windows_.Find(key)) {
        windows_.Remove(key);
        window->Release();
    }
}

void OrderBookHub::SetSizeForItaWindows(int32_t Width, int32_t Height)
{
    for (ItaWindow* window : windows_.Windows()) {
        const Qt::WindowStates state = window->windowState();
        if (!window->isVisible() || state.testFlag(Qt::WindowMinimized) || state.testFlag(Qt::WindowMaximized))
            continue;
        window->SetWidth(Width);
        window->SetHeight(Height);
    }
}

// ---- Server requests ----------------------------------------------------------------------------------

template <typename M>
void OrderBookHub::SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    message->SetGen(Gen);
    if (send_)
        send_(message);
}

void OrderBookHub::GetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    SendKeyed<larkspan::GetIta>(ToriCD, ShiCD, ShnCD, Gen);
}

void OrderBookHub::EndGetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    SendKeyed<EndGetItaRequest>(ToriCD, ShiCD, ShnCD, Gen);
}

void OrderBookHub::GetItaNehabaData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen)
{
    TraceGuard trace("MainWindow", "ItaParent_GetItaNehabaData");
    SendKeyed<GetItaNehaba>(ToriCD, ShiCD, ShnCD, Gen);
}

// ---- Relays to the host -------------------------------------------------------------------------------

template <typename F>
auto OrderBookHub::Relay(const char* operation, F&& call) -> decltype(call(std::declval<OrderBookFacade&>()))
{
    using Result = decltype(call(std::declval<OrderBookFacade&>()));
    try {
        TraceGuard trace("MainWindow", operation);
        OrderBookFacade* facade = facade_ ? facade_() : nullptr;
        if (!facade) {
            Common::WriteErrorLog(QStringLiteral("MainWindow.") + QString::fromLatin1(operation) +
                                  QStringLiteral(": ホストが接続されていないため、送りませんでした。"));
            return Result();
        }
        return call(*facade);
    } catch (...) {
        Common::HandleError(EventBoundary::ToNumberedError(std::current_exception()));
        return Result();
    }
}

bool OrderBookHub::SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    return Relay("ItaParent_SendNariyukiFromIta", [&](OrderBookFacade& f) {
        f.OrderNariyuki(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendNariyukiFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    return Relay("ItaParent_SendNariyukiFromItaRightClick", [&](OrderBookFacade& f) {
        f.OrderNariyukiRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                      const QString& Maisu)
{
    return Relay("ItaParent_SendSashineFromIta", [&](OrderBookFacade& f) {
        f.OrderSashine(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                                const QString& Maisu)
{
    return Relay("ItaParent_SendSashineFromItaRightClick", [&](OrderBookFacade& f) {
        f.OrderSashineRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool OrderBookHub::SendOrderFromItaOrderButtonClick(const QString& ToriCD, const QString& ShiCD,
                                                    const QString& ShnCD, const QString& Gen, const QString& B2Kbn,
                                                    const QString& pOrderTypeCode,
                                                    const QString& pOrderConditionCode, const QString& Maisu)
{
    return Relay("ItaParent_SendOrderFromItaOrderButtonClick", [&](OrderBookFacade& f) {
        f.OrderOrderButtonClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, pOrderTypeCode, pOrderConditionCode, Maisu);
        return true;
    });
}

bool OrderBookHub::SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, const QString& Maisu)
{
    return Relay("ItaParent_SetItaMaisu", [&](OrderBookFacade& f) {
        f.SetItaMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
        return true;
    });
}

bool OrderBookHub::SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& Maisu)
{
    return Relay("ItaParent_SetItaMaxMaisu", [&](OrderBookFacade& f) {
        f.SetItaMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
        return true;
    });
}

void OrderBookHub::GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            QString& Maisu)
{
    Relay("ItaParent_GetMaisu", [&](OrderBookFacade& f) { f.GetMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu); });
}

void OrderBookHub::GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, QString& Maisu)
{
    Relay("ItaParent_GetMaxMaisu", [&](OrderBookFacade& f) { f.GetMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu); });
}

void OrderBookHub::CheckOrderEnabled(bool& IsOrder)
{
    // Without a facade to ask, double clicks order nothing.
    IsOrder = true;
    Relay("ItaParent_CheckOrderEnabled", [&](OrderBookFacade& f) {
        IsOrder = false;
        f.RaiseCheckOrderEnabled(IsOrder);
    });
}

// No book raises the centre-click orders, the "個別" order or GetUIMaisu, and OrderCancel hangs on a menu the
// book never shows; the hub relays them all the same, for a book that does.
bool OrderBookHub::SendNariyukiFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    return Relay("ItaParent_SendNariyukiFromItaCenterClick", [&](OrderBookFacade& f) {
        f.OrderNariyukiCenterClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                                 const QString& Maisu)
{
    return Relay("ItaParent_SendSashineFromItaCenterClick", [&](OrderBookFacade& f) {
        f.OrderSashineCenterClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromItaRC()
{
    return Relay("ItaParent_SendSashineFromItaRC", [&](OrderBookFacade& f) {
        f.OrderSashineRC();
        return true;
    });
}

void OrderBookHub::GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                              const QString& Sashine, QString& UriMai, QString& KaiMai)
{
    Relay("ItaParent_GetUIMaisu",
          [&](OrderBookFacade& f) { f.GetUIMaisu(ToriCD, ShiCD, ShnCD, Gen, Sashine, UriMai, KaiMai); });
}

void OrderBookHub::OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen, const QString& Sashine)
{
    Relay("ItaParent_OrderCancel",
          [&](OrderBookFacade& f) { f.OrderCancel(B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine); });
}

void OrderBookHub::KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                 const QString& ShnCD, const QString& Gen, const QString& Sashine,
                                 const QString& SashineU, const QString& SashineL)
{
    Relay("ItaParent_KobetsuCancel", [&](OrderBookFacade& f) {
        f.KobetsuCancel(B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine, SashineU, SashineL);
    });
}

void OrderBookHub::OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                         const QString& ShnCD, const QString& Gen)
{
    Relay("ItaParent_OrderCancelFromButton",
          [&](OrderBookFacade& f) { f.OrderCancelFromButton(B2Kbn, ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen)
{
    Relay("ItaParent_GetUncontractItaListData",
          [&](OrderBookFacade& f) { f.GetUncontractItaListData(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& Gen)
{
    Relay("ItaParent_WStartUncontractItaList",
          [&](OrderBookFacade& f) { f.WStartUncontractItaList(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen)
{
    Relay("ItaParent_WEndUncontractItaList",
          [&](OrderBookFacade& f) { f.WEndUncontractItaList(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen)
{
    Relay("ItaParent_WStartItaNehaba", [&](OrderBookFacade& f) { f.WStartItaNehaba(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen)
{
    Relay("ItaParent_WEndItaNehaba", [&](OrderBookFacade& f) { f.WEndItaNehaba(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::LoadItaShnMasterWindow()
{
    if (links_.loadItaShnMasterWindow)
        links_.loadItaShnMasterWindow();
}

void OrderBookHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen)
{
    TraceGuard trace("MainWindow", "ItaParent_AppendDailyChartWindow");
    if (links_.appendDailyChartWindow)
        links_.appendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

// ---- Host pushes --------------------------------------------------------------------------------------

void OrderBookHub::SetItaShnMaisu()
{
    for (ItaWindow* window : windows_.Windows())
        window->SetMaisu();
}

void OrderBookHub::SetItaFunctionKeyCaption()
{
    for (ItaWindow* window : windows_.Windows())
        window->ChangeFunctionKeyCaption();
}

void OrderBookHub::ReloadUncontractItaList()
{
    for (ItaWindow* window : windows_.Windows())
        GetUncontractItaListData(window->ToriCD, window->ShiCD, window->ShnCD, window->Gen);
}

void OrderBookHub::UNItaNehabaDataForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen)
{
    if (ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen))
        window->GetItaNehabaData(ToriCD, ShiCD, ShnCD, Gen);
}

void OrderBookHub::PaintTimerForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen)
{
    if (ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen))
        window->StartPaint();
}

void OrderBookHub::SetUncontractListForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& Gen, const QString& list)
{
    if (ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen))
        window->SetUncontractList(list);
}

} // namespace larkspan
