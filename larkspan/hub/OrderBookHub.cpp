/*
 * Keeps the open order books in one registry, keyed by their four codes run together; it opens,
 * reopens, sizes and closes them and acts as their parent. Server requests are built and sent
 * through send_, and AddDispatchRows adds the rows that bring ItaData pushes and price-range
 * replies back to the loaded book of their key. Book actions meant for the host go through relay_,
 * which hands the facade to a lambda. Host pushes go the other way, either to every book or to the
 * one loaded book of the codes given. Every lookup uses the key from KeyOf, so opening, finding
 * and releasing must all join the codes the same way.
 */
#include "larkspan/hub/OrderBookHub.h"

#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/hub/WindowOpening.h"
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

// No separator is put between the codes, so ToriCD "A", ShiCD "B", ShnCD "C" and Gen "D" give the
// key "ABCD". Pushes are looked up by MessageKey, which must yield the same joined string for a
// push to reach its book.
QString KeyOf(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    return ToriCD + ShiCD + ShnCD + Gen;
}

} // namespace

// keys_ is held by reference and handed to every book, so the shortcut parent must outlive the hub
// and its books. An empty send_ turns server requests into no-ops, as SendKeyed shows.
OrderBookHub::OrderBookHub(CommonShortCutKeyParent& keys, Sender send, FacadeSource facade)
    : keys_(keys), send_(std::move(send)), relay_(std::move(facade))
{
}

// Books still open when the hub goes are closed with it: they must not call a parent that is gone.
OrderBookHub::~OrderBookHub()
{
    windows_.DeleteAll();
}

void OrderBookHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // A push for a key with no book, or with a book not yet loaded, is dropped. The dispatcher
    // chose this row by type, so the generic message is cast back to ItaData. The book receives
    // the shared pointer, which keeps the push alive after this call; the reference data only
    // serves to build the key.
    dispatcher.Add<ItaData>([this](const ItaData& data, const MessageDispatcher::MessagePtr& message) {
        if (ItaWindow* window = windows_.FindLoaded(MessageKey(data)))
            window->ShowItaData(std::static_pointer_cast<const ItaData>(message));
    });
    // Unlike ItaData, no shared pointer goes along here, so the book gets only the reference,
    // valid for the length of this call.
    dispatcher.Add<GetItaNehabaReply>([this](const GetItaNehabaReply& reply) {
        if (ItaWindow* window = windows_.FindLoaded(MessageKey(reply)))
            window->SetItaNehabaData(reply);
    });
}

// ---- Registry and opener ------------------------------------------------------------------------------

ItaWindow* OrderBookHub::GetItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen) const
{
    // Finds a book whether or not it has loaded; the paths that show data use LoadedWindow
    // instead.
    return windows_.Find(KeyOf(ToriCD, ShiCD, ShnCD, Gen));
}

ItaWindow* OrderBookHub::LoadedWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen) const
{
    // Returns only a loaded book. Every keyed host push below finds its book through here, so a
    // book still loading ignores them.
    return windows_.FindLoaded(KeyOf(ToriCD, ShiCD, ShnCD, Gen));
}

void OrderBookHub::LoadItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "AppendItaWindow");
    const QString key = KeyOf(ToriCD, ShiCD, ShnCD, Gen);
    // The check for an existing book runs first, so a book already open is brought forward even
    // while WindowOpening refuses new windows. A second book for the same key is never made here.
    if (windows_.BringForward(key) || WindowOpening::Refused())
        return;
    // The book is given its parent, its shortcut parent, its codes and its name before Open, so
    // all of them are in place when the registry opens it under key.
    auto* window = new ItaWindow();
    window->SetParent(this, &keys_);
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->Gen = Gen;
    window->ShnMei = ShnMei;
    windows_.Open(key, window);
}

void OrderBookHub::LoadItaWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen)
{
    // The master is looked up by the product's three codes only. Gen is not part of that lookup,
    // so every month of a product shares one master record and one name.
    const auto masters = MasterPool::Current().GetItaMasters();
    const auto* record = masters ? masters->Find(ToriCD + ShiCD + ShnCD) : nullptr;
    // No master set, no entry, or an empty entry all open nothing, and no message is shown.
    if (!record || !*record)
        return;
    LoadItaWindow(ToriCD, ShiCD, ShnCD, Gen, (*record)->ShnMei());
}

void OrderBookHub::Reopen(const QString& ShowItas)
{
    // The saved list is split into entries of four codes: ToriCD, ShiCD, ShnCD, Gen, the same
    // order UnloadWindows writes them in. Each entry goes through the master, so a product no
    // longer listed is skipped and the rest still open.
    for (const QStringList& codes : OpenWindowList::Entries(ShowItas, 4))
        LoadItaWindowByKey(codes[0], codes[1], codes[2], codes[3]);
}

QString OrderBookHub::UnloadWindows(const std::function<void(QWidget*)>& unload)
{
    QString list;
    // The first callback appends each book's four codes to list in the order Reopen reads them;
    // the second is the caller's unload action for the book's widget.
    windows_.UnloadAll(
        [&](ItaWindow& window) {
            list = OpenWindowList::Append(list, {window.ToriCD, window.ShiCD, window.ShnCD, window.Gen});
        },
        unload);
    return list;
}

void OrderBookHub::TileItaWindow()
{
    windows_.Tile({});
}

void OrderBookHub::RemoveItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen)
{
    // The codes are joined as the opener joined them, so the entry released is the one the book
    // was opened under.
    windows_.Release(KeyOf(ToriCD, ShiCD, ShnCD, Gen));
}

void OrderBookHub::SetSizeForItaWindows(int32_t Width, int32_t Height)
{
    windows_.SetSize(Width, Height);
}

// ---- Server requests ----------------------------------------------------------------------------------

template <typename M>
void OrderBookHub::SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    // One builder serves GetIta, EndGetItaRequest and GetItaNehaba, which all carry the same four
    // codes.
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    message->SetGen(Gen);
    // Without a sender the message is built and dropped with no error, so requests made while
    // send_ is empty are lost.
    if (send_)
        send_(message);
}

void OrderBookHub::GetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    // Inside the member GetIta the bare name means this function, so the message type is named
    // with its namespace.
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

bool OrderBookHub::SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    // relay_ gets a trace label and a lambda over the facade. The lambda's true says the facade
    // took the order, and whatever relay_ returns is this method's result. The lambda captures the
    // arguments by reference, so relay_ must run it before returning.
    return relay_("ItaParent_SendNariyukiFromIta", [&](OrderBookFacade& f) {
        f.OrderNariyuki(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendNariyukiFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    return relay_("ItaParent_SendNariyukiFromItaRightClick", [&](OrderBookFacade& f) {
        f.OrderNariyukiRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                      const QString& Maisu)
{
    return relay_("ItaParent_SendSashineFromIta", [&](OrderBookFacade& f) {
        f.OrderSashine(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                                const QString& Maisu)
{
    return relay_("ItaParent_SendSashineFromItaRightClick", [&](OrderBookFacade& f) {
        f.OrderSashineRightClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

bool OrderBookHub::SendOrderFromItaOrderButtonClick(const QString& ToriCD, const QString& ShiCD,
                                                    const QString& ShnCD, const QString& Gen, const QString& B2Kbn,
                                                    const QString& pOrderTypeCode,
                                                    const QString& pOrderConditionCode, const QString& Maisu)
{
    return relay_("ItaParent_SendOrderFromItaOrderButtonClick", [&](OrderBookFacade& f) {
        f.OrderOrderButtonClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, pOrderTypeCode, pOrderConditionCode, Maisu);
        return true;
    });
}

bool OrderBookHub::SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, const QString& Maisu)
{
    return relay_("ItaParent_SetItaMaisu", [&](OrderBookFacade& f) {
        f.SetItaMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
        return true;
    });
}

bool OrderBookHub::SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& Maisu)
{
    return relay_("ItaParent_SetItaMaxMaisu", [&](OrderBookFacade& f) {
        f.SetItaMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu);
        return true;
    });
}

void OrderBookHub::GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            QString& Maisu)
{
    // This lambda returns nothing. If relay_ does not run it, Maisu keeps whatever the caller put
    // in.
    relay_("ItaParent_GetMaisu", [&](OrderBookFacade& f) { f.GetMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu); });
}

void OrderBookHub::GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, QString& Maisu)
{
    relay_("ItaParent_GetMaxMaisu", [&](OrderBookFacade& f) { f.GetMaxMaisu(ToriCD, ShiCD, ShnCD, Gen, Maisu); });
}

// Returns the facade's CheckAnswer when a facade is asked, and IsOrder carries the verdict.
CheckAnswer OrderBookHub::CheckOrderEnabled(bool& IsOrder)
{
    // Without a facade to ask, double clicks order nothing.
    IsOrder = true;
    // IsOrder is reset to false just before asking, so once the facade is reached only its own
    // answer can make it true. A facade that leaves IsOrder alone yields false, while no facade at
    // all leaves the true set above.
    return relay_("ItaParent_CheckOrderEnabled", [&](OrderBookFacade& f) {
        IsOrder = false;
        return f.AskCheckOrderEnabled(IsOrder);
    });
}

// No book raises the centre-click orders, the "個別" order or GetUIMaisu, and OrderCancel hangs on a menu the
// book never shows; the hub relays them all the same, for a book that does.
bool OrderBookHub::SendNariyukiFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    return relay_("ItaParent_SendNariyukiFromItaCenterClick", [&](OrderBookFacade& f) {
        f.OrderNariyukiCenterClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Maisu);
        return true;
    });
}

bool OrderBookHub::SendSashineFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                                 const QString& Maisu)
{
    return relay_("ItaParent_SendSashineFromItaCenterClick", [&](OrderBookFacade& f) {
        f.OrderSashineCenterClick(ToriCD, ShiCD, ShnCD, Gen, B2Kbn, Nedan, Maisu);
        return true;
    });
}

// Takes no codes and passes none on to OrderSashineRC.
bool OrderBookHub::SendSashineFromItaRC()
{
    return relay_("ItaParent_SendSashineFromItaRC", [&](OrderBookFacade& f) {
        f.OrderSashineRC();
        return true;
    });
}

void OrderBookHub::GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                              const QString& Sashine, QString& UriMai, QString& KaiMai)
{
    relay_("ItaParent_GetUIMaisu",
          [&](OrderBookFacade& f) { f.GetUIMaisu(ToriCD, ShiCD, ShnCD, Gen, Sashine, UriMai, KaiMai); });
}

void OrderBookHub::OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen, const QString& Sashine)
{
    // The cancel relays return nothing, so a book cannot tell whether the host was reached.
    relay_("ItaParent_OrderCancel",
          [&](OrderBookFacade& f) { f.OrderCancel(B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine); });
}

void OrderBookHub::KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                 const QString& ShnCD, const QString& Gen, const QString& Sashine,
                                 const QString& SashineU, const QString& SashineL)
{
    relay_("ItaParent_KobetsuCancel", [&](OrderBookFacade& f) {
        f.KobetsuCancel(B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine, SashineU, SashineL);
    });
}

void OrderBookHub::OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                         const QString& ShnCD, const QString& Gen)
{
    relay_("ItaParent_OrderCancelFromButton",
          [&](OrderBookFacade& f) { f.OrderCancelFromButton(B2Kbn, ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen)
{
    relay_("ItaParent_GetUncontractItaListData",
          [&](OrderBookFacade& f) { f.GetUncontractItaListData(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& Gen)
{
    relay_("ItaParent_WStartUncontractItaList",
          [&](OrderBookFacade& f) { f.WStartUncontractItaList(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen)
{
    relay_("ItaParent_WEndUncontractItaList",
          [&](OrderBookFacade& f) { f.WEndUncontractItaList(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen)
{
    relay_("ItaParent_WStartItaNehaba", [&](OrderBookFacade& f) { f.WStartItaNehaba(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen)
{
    relay_("ItaParent_WEndItaNehaba", [&](OrderBookFacade& f) { f.WEndItaNehaba(ToriCD, ShiCD, ShnCD, Gen); });
}

void OrderBookHub::LoadItaShnMasterWindow()
{
    // An unset link does nothing, so the book's request for the product master window has no
    // effect until the link is wired.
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
    // Each registered book rereads its own quantity; the hub passes it no value.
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
    // Each book's request goes through GetUncontractItaListData and so through relay_ on its own,
    // giving one host event per book. With no books, nothing is raised.
    for (ItaWindow* window : windows_.Windows())
        GetUncontractItaListData(window->ToriCD, window->ShiCD, window->ShnCD, window->Gen);
}

void OrderBookHub::UNItaNehabaDataForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen)
{
    // Only a loaded book takes this push; an unknown key or a book still loading drops it before
    // the codes are checked.
    ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen);
    if (!window)
        return;
    // The book is found by its codes run together; the host's own codes go to the server, so codes split
    // otherwise, one of which no key could hold, are not sent.
    if (const QString fault = CodeText::Fault({ToriCD, ShiCD, ShnCD, Gen}); !fault.isEmpty()) {
        // The refused codes are logged with the reason from CodeText, and nothing goes to the
        // book.
        Common::WriteErrorLog(QStringLiteral("InfoFacade.UNItaNehabaDataForIta: not sent (") + fault + u')');
        return;
    }
    // The book makes the request itself, with the host's separate codes rather than the joined
    // key.
    window->GetItaNehabaData(ToriCD, ShiCD, ShnCD, Gen);
}

void OrderBookHub::PaintTimerForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen)
{
    // Painting starts only for a loaded book; otherwise the push is dropped.
    if (ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen))
        window->StartPaint();
}

void OrderBookHub::SetUncontractListForIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& Gen, const QString& list)
{
    // The list is handed on as the host sent it, with no parsing here.
    if (ItaWindow* window = LoadedWindow(ToriCD, ShiCD, ShnCD, Gen))
        window->SetUncontractList(list);
}

} // namespace larkspan
