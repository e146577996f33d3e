/*
 * ScoOrderBookHub keeps the SCO order book windows in a registry keyed by five concatenated codes,
 * and it sends each ItaSCOData message to the loaded window with the matching key. Windows open
 * directly from their codes, or by key through the ItaSCO masters, which supply the product name;
 * the saved reopen list goes through that second path. On unload the open windows are written back
 * as that same list. Server requests go out through send_. Window actions go to the host through
 * relay_ when they are SCO-specific, and through sharedRelay_ when the plain books share them.
 * Pushes from the host fan out to one window or to all of them.
 */
#include "larkspan/hub/ScoOrderBookHub.h"

#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/ItaSCOData.h"

namespace larkspan
{

namespace
{

QString KeyOf(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
              const QString& Gen)
{
    // The codes are joined with no separator: "T", "S", "N", "X", "G" give "TSNXG". Dispatch looks
    // windows up by MessageKey(data), so a window receives data only when that key equals this
    // one.
    return ToriCD + ShiCD + ShnCD + SCOCD + Gen;
}

} // namespace

ScoOrderBookHub::ScoOrderBookHub(CommonShortCutKeyParent& keys, Sender send,
                                 HostRelay<ScoOrderBookFacade>::Source facade, SharedFacadeSource shared)
    : keys_(keys), send_(std::move(send)), relay_(std::move(facade)), sharedRelay_(std::move(shared))
{
}

ScoOrderBookHub::~ScoOrderBookHub()
{
    // Any windows still in the registry are deleted along with the hub.
    windows_.DeleteAll();
}

void ScoOrderBookHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    dispatcher.Add<ItaSCOData>([this](const ItaSCOData& data, const MessageDispatcher::MessagePtr& message) {
        // Data whose key has no loaded window is dropped. The cast keeps shared ownership of the
        // same message, so the window can hold on to it.
        if (ItaSCOWindow* window = windows_.FindLoaded(MessageKey(data)))
            window->ShowItaSCOData(std::static_pointer_cast<const ItaSCOData>(message));
    });
}

// ---- Registry and opener ------------------------------------------------------------------------------

ItaSCOWindow* ScoOrderBookHub::GetItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& SCOCD, const QString& Gen) const
{
    // This uses Find, whereas LoadedWindow, the dispatch and the pushes all use FindLoaded.
    return windows_.Find(KeyOf(ToriCD, ShiCD, ShnCD, SCOCD, Gen));
}

ItaSCOWindow* ScoOrderBookHub::LoadedWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& SCOCD, const QString& Gen) const
{
    return windows_.FindLoaded(KeyOf(ToriCD, ShiCD, ShnCD, SCOCD, Gen));
}

void ScoOrderBookHub::AppendItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& SCOCD, const QString& Gen, const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "AppendItaSCOWindow");
    const QString key = KeyOf(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
    // BringForward runs first, so an existing window for the key is raised even when opening is
    // refused; a second window for one key is never created here.
    if (windows_.BringForward(key) || WindowOpening::Refused())
        return;
    auto* window = new ItaSCOWindow();
    // The codes and name are set before Open, so the window carries its key when it is registered.
    window->SetParent(this, &keys_);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->SCOCD = SCOCD;
    window->Gen = Gen;
    window->ShnMei = ShnMei;
    windows_.Open(key, window);
}

void ScoOrderBookHub::AppendItaSCOWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& SCOCD, const QString& Gen)
{
    // The masters can be absent, and lookup is by product plus SCO code without the month. A
    // missing record, or a null one, opens nothing and reports nothing.
    const auto masters = MasterPool::Current().GetItaSCOMasters();
    const auto* record = masters ? masters->Find(ToriCD + ShiCD + ShnCD + SCOCD) : nullptr;
    if (!record || !*record)
        return;
    AppendItaSCOWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen, (*record)->SShnMei());
}

void ScoOrderBookHub::Reopen(const QString& ShowItaSCOs)
{
    // Each entry is split into five codes in the order that UnloadWindows writes them. Every entry
    // goes through the masters, so a product that is no longer listed is skipped.
    for (const QStringList& codes : OpenWindowList::Entries(ShowItaSCOs, 5))
        AppendItaSCOWindowByKey(codes[0], codes[1], codes[2], codes[3], codes[4]);
}

QString ScoOrderBookHub::UnloadWindows(const std::function<void(QWidget*)>& unload)
{
    QString list;
    // The first callback appends each window's five codes to the list text; `unload` is passed
    // through to the registry alongside it.
    windows_.UnloadAll(
        [&](ItaSCOWindow& window) {
            list = OpenWindowList::Append(list, {window.ToriCD, window.ShiCD, window.ShnCD, window.SCOCD, window.Gen});
        },
        unload);
    return list;
}

void ScoOrderBookHub::TileItaSCOWindow()
{
    // The registry tiles the windows, with an empty argument.
    windows_.Tile({});
}

void ScoOrderBookHub::RemoveItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& SCOCD, const QString& Gen)
{
    // Release takes the window out of the registry by its five-code key.
    windows_.Release(KeyOf(ToriCD, ShiCD, ShnCD, SCOCD, Gen));
}

void ScoOrderBookHub::SetSizeForItaSCOWindows(int32_t Width, int32_t Height)
{
    TraceGuard trace("MainWindow", "ItaSCOParent_SetSizeForItaSCOWindows");
    windows_.SetSize(Width, Height);
}

// ---- Server requests ----------------------------------------------------------------------------------

template <typename M>
void ScoOrderBookHub::SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                                const QString& Gen)
{
    // The message is built and filled before send_ is checked; with no sender it is dropped
    // without notice.
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    message->SetSCOCD(SCOCD);
    message->SetGen(Gen);
    if (send_)
        send_(message);
}

void ScoOrderBookHub::GetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                                const QString& Gen)
{
    TraceGuard trace("MainWindow", "ItaSCOParent_GetItaSCO");
    // The larkspan:: qualifier is needed because, inside this member, the name GetItaSCO refers to
    // the member function rather than the message type.
    SendKeyed<larkspan::GetItaSCO>(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

void ScoOrderBookHub::EndGetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& SCOCD, const QString& Gen)
{
    TraceGuard trace("MainWindow", "ItaSCOParent_EndGetItaSCO");
    SendKeyed<EndGetItaSCORequest>(ToriCD, ShiCD, ShnCD, SCOCD, Gen);
}

// ---- Relays to the host -------------------------------------------------------------------------------

bool ScoOrderBookHub::SendNariyukiFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                             const QString& Maisu)
{
    // relay_ takes a trace name and a callable. The lambda's true reports that the facade was
    // reached, and the hub returns relay_'s result as it is.
    return relay_("ItaSCOParent_SendNariyukiFromItaSCO", [&](ScoOrderBookFacade& f) {
        f.OrderNariyukiSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendNariyukiFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD,
                                                       const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                       const QString& B2Kbn, const QString& Maisu)
{
    // This matches SendNariyukiFromItaSCO apart from the facade method called.
    return relay_("ItaSCOParent_SendNariyukiFromItaSCORightClick", [&](ScoOrderBookFacade& f) {
        f.OrderNariyukiSCORightClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendNariyukiFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD,
                                                        const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                        const QString& B2Kbn, const QString& Maisu)
{
    return relay_("ItaSCOParent_SendNariyukiFromItaSCOCenterClick", [&](ScoOrderBookFacade& f) {
        f.OrderNariyukiSCOCenterClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendSashineFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                            const QString& Nedan, const QString& Maisu)
{
    // Limit orders pass Nedan as well; the relay pattern is the same as for the market orders.
    return relay_("ItaSCOParent_SendSashineFromItaSCO", [&](ScoOrderBookFacade& f) {
        f.OrderSashineSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendSashineFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                      const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                      const QString& Nedan, const QString& Maisu)
{
    return relay_("ItaSCOParent_SendSashineFromItaSCORightClick", [&](ScoOrderBookFacade& f) {
        f.OrderSashineSCORightClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendSashineFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD,
                                                       const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                       const QString& B2Kbn, const QString& Nedan, const QString& Maisu)
{
    return relay_("ItaSCOParent_SendSashineFromItaSCOCenterClick", [&](ScoOrderBookFacade& f) {
        f.OrderSashineSCOCenterClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SendOrderFromItaSCOOrderButtonClick(const QString& ToriCD, const QString& ShiCD,
                                                          const QString& ShnCD, const QString& SCOCD,
                                                          const QString& Gen, const QString& B2Kbn,
                                                          const QString& pOrderTypeCode,
                                                          const QString& pOrderConditionCode, const QString& Maisu)
{
    return relay_("ItaSCOParent_SendOrderFromItaSCOOrderButtonClick", [&](ScoOrderBookFacade& f) {
        // The type and condition codes go through to the facade unchanged.
        f.OrderSCOOrderButtonClick(ToriCD, ShiCD, ShnCD, SCOCD, Gen, B2Kbn, pOrderTypeCode, pOrderConditionCode, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SetItaSCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen, const QString& Maisu)
{
    return relay_("ItaSCOParent_SetItaSCOMaisu", [&](ScoOrderBookFacade& f) {
        // The quantity default is applied inside the facade, not here.
        f.SetItaSCOMaisu(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu);
        return true;
    });
}

bool ScoOrderBookHub::SetItaSCOMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& SCOCD, const QString& Gen, const QString& Maisu)
{
    return relay_("ItaSCOParent_SetItaSCOMaxMaisu", [&](ScoOrderBookFacade& f) {
        f.SetItaSCOMaxMaisu(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu);
        return true;
    });
}

void ScoOrderBookHub::GetMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen, QString& Maisu)
{
    // Maisu is written only by the facade call, so it keeps the caller's value whenever the lambda
    // does not run; relay_'s result is ignored.
    relay_("ItaSCOParent_GetMaisuSCO",
           [&](ScoOrderBookFacade& f) { f.GetMaisuSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu); });
}

void ScoOrderBookHub::GetMaxMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen, QString& Maisu)
{
    relay_("ItaSCOParent_GetMaxMaisuSCO",
           [&](ScoOrderBookFacade& f) { f.GetMaxMaisuSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu); });
}

void ScoOrderBookHub::GetUIMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& Sashine, QString& UriMai,
                                    QString& KaiMai)
{
    // UriMai and KaiMai follow the same rule as Maisu above: they are untouched unless the facade
    // runs.
    relay_("ItaSCOParent_GetUIMaisuSCO",
           [&](ScoOrderBookFacade& f) { f.GetUIMaisuSCO(ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine, UriMai, KaiMai); });
}

void ScoOrderBookHub::OrderCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                     const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                     const QString& Sashine)
{
    // B2Kbn stays in first position, as the facade's cancel methods expect.
    relay_("ItaSCOParent_OrderCancelSCO",
           [&](ScoOrderBookFacade& f) { f.OrderCancelSCO(B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine); });
}

void ScoOrderBookHub::KobetsuCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                       const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                       const QString& Sashine, const QString& SashineU, const QString& SashineL)
{
    relay_("ItaSCOParent_KobetsuCancelSCO", [&](ScoOrderBookFacade& f) {
        // All nine values pass through in the facade's order.
        f.KobetsuCancelSCO(B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine, SashineU, SashineL);
    });
}

void ScoOrderBookHub::OrderCancelFromButtonSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                               const QString& ShnCD, const QString& SCOCD, const QString& Gen)
{
    relay_("ItaSCOParent_OrderCancelFromButtonSCO",
           [&](ScoOrderBookFacade& f) { f.OrderCancelFromButtonSCO(B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen); });
}

void ScoOrderBookHub::GetUncontractItaSCOListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& SCOCD, const QString& Gen)
{
    // The facade raises this as the start event for the open-orders list.
    relay_("ItaSCOParent_GetUncontractItaSCOListData",
           [&](ScoOrderBookFacade& f) { f.GetUncontractItaSCOListData(ToriCD, ShiCD, ShnCD, SCOCD, Gen); });
}

void ScoOrderBookHub::WStartUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& SCOCD, const QString& Gen)
{
    relay_("ItaSCOParent_WStartUncontractItaSCOList",
           [&](ScoOrderBookFacade& f) { f.WStartUncontractItaSCOList(ToriCD, ShiCD, ShnCD, SCOCD, Gen); });
}

void ScoOrderBookHub::WEndUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& SCOCD, const QString& Gen)
{
    relay_("ItaSCOParent_WEndUncontractItaSCOList",
           [&](ScoOrderBookFacade& f) { f.WEndUncontractItaSCOList(ToriCD, ShiCD, ShnCD, SCOCD, Gen); });
}

bool ScoOrderBookHub::SendSashineFromItaSCORC()
{
    // This goes through the shared relay and the base facade, so the plain and SCO books reach the
    // same host method.
    return sharedRelay_("ItaSCOParent_SendSashineFromItaSCORC", [&](HostOrderRelay& f) {
        f.OrderSashineRC();
        return true;
    });
}

CheckAnswer ScoOrderBookHub::CheckOrderEnabledSCO(bool& IsOrder)
{
    // Without a facade to ask, double clicks order nothing.
    IsOrder = true;
    return sharedRelay_("ItaSCOParent_CheckOrderEnabledSCO", [&](HostOrderRelay& f) {
        // Reset here so that the default true set above survives only when the lambda does not
        // run; once the facade is asked, the answer decides.
        IsOrder = false;
        return f.AskCheckOrderEnabled(IsOrder);
    });
}

void ScoOrderBookHub::LoadItaSCOShnMasterWindow()
{
    TraceGuard trace("MainWindow", "ItaSCOParent_LoadItaSCOShnMasterWindow");
    // The link is optional; when it is unset, the call does nothing beyond the trace.
    if (links_.loadItaSCOShnMasterWindow)
        links_.loadItaSCOShnMasterWindow();
}

// ---- Host pushes --------------------------------------------------------------------------------------

void ScoOrderBookHub::SetItaSCOShnMaisu()
{
    // The host's quantity push reaches every window in the registry, whatever its key.
    for (ItaSCOWindow* window : windows_.Windows())
        window->SetMaisu();
}

void ScoOrderBookHub::SetItaSCOFunctionKeyCaption()
{
    // The caption change is applied to each registered window.
    for (ItaSCOWindow* window : windows_.Windows())
        window->ChangeFunctionKeyCaption();
}

void ScoOrderBookHub::PaintTimerForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen)
{
    // Only a loaded window with this key starts painting; any other key is ignored.
    if (ItaSCOWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen))
        window->StartPaint();
}

void ScoOrderBookHub::SetUncontractListForItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& SCOCD, const QString& Gen, const QString& list)
{
    // The list text is handed to the loaded window as it is; a key with no loaded window drops it.
    if (ItaSCOWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen))
        window->SetUncontractList(list);
}

} // namespace larkspan
