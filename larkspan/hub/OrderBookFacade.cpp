/*
 * Turns each order-book action into host events through the relay helpers it inherits. Every
 * method passes its own name, one or two event names and its arguments, grouped in the order the
 * host reads them. Orders go through Order, with the quantity event SetMaisuFromIta named ahead of
 * the order's own event. Plain notices go through RaiseEvent, and questions answered in
 * out-parameters go through Ask or AskOpenQuantities. Bind registers the methods with the
 * automation interface under their own names.
 */
#include "larkspan/hub/OrderBookFacade.h"

#include "larkspan/hub/FacadeBinder.h"

namespace larkspan {

// Relays only: no argument is checked; each reaches the host as it came, but for the quantity default.
void OrderBookFacade::Bind(platform::AutomationInterface& methods)
{
    // The binder is given this object, so the facade has to outlive any use of the entries it
    // registers with the automation interface.
    FacadeBinder<OrderBookFacade> bind(methods, *this);
    // Each string spells the method's own name; the string is what the interface lists, so
    // renaming a method without its string leaves the host's call unmatched.
    bind.Add<&OrderBookFacade::OrderNariyuki>(u"OrderNariyuki");
    bind.Add<&OrderBookFacade::OrderNariyukiRightClick>(u"OrderNariyukiRightClick");
    bind.Add<&OrderBookFacade::OrderSashine>(u"OrderSashine");
    bind.Add<&OrderBookFacade::OrderSashineRightClick>(u"OrderSashineRightClick");
    bind.Add<&OrderBookFacade::OrderOrderButtonClick>(u"OrderOrderButtonClick");
    bind.Add<&OrderBookFacade::SetItaMaisu>(u"SetItaMaisu");
    bind.Add<&OrderBookFacade::SetItaMaxMaisu>(u"SetItaMaxMaisu");
    bind.Add<&OrderBookFacade::GetMaisu>(u"GetMaisu");
    bind.Add<&OrderBookFacade::GetMaxMaisu>(u"GetMaxMaisu");
    bind.Add<&OrderBookFacade::RaiseCheckOrderEnabled>(u"RaiseCheckOrderEnabled");
    bind.Add<&OrderBookFacade::OrderCancelFromButton>(u"OrderCancelFromButton");
    bind.Add<&OrderBookFacade::OrderNariyukiCenterClick>(u"OrderNariyukiCenterClick");
    bind.Add<&OrderBookFacade::OrderSashineCenterClick>(u"OrderSashineCenterClick");
    bind.Add<&OrderBookFacade::OrderSashineRC>(u"OrderSashineRC");
    bind.Add<&OrderBookFacade::GetUIMaisu>(u"GetUIMaisu");
    bind.Add<&OrderBookFacade::OrderCancel>(u"OrderCancel");
    bind.Add<&OrderBookFacade::KobetsuCancel>(u"KobetsuCancel");
    bind.Add<&OrderBookFacade::GetUncontractItaListData>(u"GetUncontractItaListData");
    bind.Add<&OrderBookFacade::WStartUncontractItaList>(u"WStartUncontractItaList");
    bind.Add<&OrderBookFacade::WEndUncontractItaList>(u"WEndUncontractItaList");
    bind.Add<&OrderBookFacade::WStartItaNehaba>(u"WStartItaNehaba");
    bind.Add<&OrderBookFacade::WEndItaNehaba>(u"WEndItaNehaba");
}

void OrderBookFacade::OrderNariyuki(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    // An order names two events: SetMaisuFromIta for the quantity, then OrderNariyukiFromIta for
    // the order. The four codes and the order's own fields go as separate groups, with Maisu last.
    Order("OrderNariyuki", u"SetMaisuFromIta", u"OrderNariyukiFromIta", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn}, Maisu);
}

void OrderBookFacade::OrderNariyukiRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    // Differs from OrderNariyuki only in the order event's name; the quantity event is the same
    // SetMaisuFromIta.
    Order("OrderNariyukiRightClick", u"SetMaisuFromIta", u"OrderNariyukiFromItaRightClick",
          {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn}, Maisu);
}

void OrderBookFacade::OrderNariyukiCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen, const QString& B2Kbn, const QString& Maisu)
{
    // The centre-click variant likewise changes only the order event's name.
    Order("OrderNariyukiCenterClick", u"SetMaisuFromIta", u"OrderNariyukiFromItaCenterClick",
          {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn}, Maisu);
}

void OrderBookFacade::OrderSashine(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                   const QString& Maisu)
{
    // A limit order puts Nedan after B2Kbn in the second group; for side "1" at price "100" that
    // group is {"1", "100"}.
    Order("OrderSashine", u"SetMaisuFromIta", u"OrderSashineFromIta", {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn, Nedan},
          Maisu);
}

void OrderBookFacade::OrderSashineRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                             const QString& Maisu)
{
    Order("OrderSashineRightClick", u"SetMaisuFromIta", u"OrderSashineFromItaRightClick",
          {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn, Nedan}, Maisu);
}

void OrderBookFacade::OrderSashineCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                              const QString& Maisu)
{
    Order("OrderSashineCenterClick", u"SetMaisuFromIta", u"OrderSashineFromItaCenterClick",
          {ToriCD, ShiCD, ShnCD, Gen}, {B2Kbn, Nedan}, Maisu);
}

void OrderBookFacade::OrderOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen, const QString& B2Kbn,
                                            const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                            const QString& Maisu)
{
    // The second group here holds three fields, side, type code and condition code in that order,
    // and no price.
    Order("OrderOrderButtonClick", u"SetMaisuFromIta", u"OrderFromItaOrderButtonClick", {ToriCD, ShiCD, ShnCD, Gen},
          {B2Kbn, pOrderTypeCode, pOrderConditionCode}, Maisu);
}

void OrderBookFacade::SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& Maisu)
{
    // This is the only call in this file that passes the quantity through DefaultMaisu. The key
    // and quantity travel as one group of five, since RaiseEvent takes a single group.
    RaiseEvent("SetItaMaisu", u"SetMaisuFromIta", {ToriCD, ShiCD, ShnCD, Gen, DefaultMaisu(Maisu)});
}

void OrderBookFacade::SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& Maisu)
{
    // Unlike SetItaMaisu, the maximum quantity goes to the host exactly as given, so an empty
    // value reaches it empty.
    RaiseEvent("SetItaMaxMaisu", u"SetMaxMaisuFromIta", {ToriCD, ShiCD, ShnCD, Gen, Maisu});
}

void OrderBookFacade::GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, QString& Maisu)
{
    // The host's event for this question is LoadEventFromIta, not a name like the method's; the
    // answer comes back in Maisu.
    Ask("GetMaisu", u"LoadEventFromIta", {ToriCD, ShiCD, ShnCD, Gen}, Maisu);
}

void OrderBookFacade::GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, QString& Maisu)
{
    // Here the event has the method's own name, and the answer again comes back in Maisu.
    Ask("GetMaxMaisu", u"GetMaxMaisu", {ToriCD, ShiCD, ShnCD, Gen}, Maisu);
}

void OrderBookFacade::GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& Sashine, QString& UriMai, QString& KaiMai)
{
    // Sashine goes along with the key, and the two out-parameters receive the host's two
    // quantities.
    AskOpenQuantities("GetUIMaisu", u"GetUncontractItaMaisu", {ToriCD, ShiCD, ShnCD, Gen}, Sashine, UriMai, KaiMai);
}

void OrderBookFacade::OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                  const QString& ShnCD, const QString& Gen, const QString& Sashine)
{
    // Cancels put B2Kbn before the four codes, whereas the orders take it after Gen; the host
    // reads each group in the order given.
    RaiseEvent("OrderCancel", u"OrderCancelFromIta", {B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine});
}

void OrderBookFacade::KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                    const QString& ShnCD, const QString& Gen, const QString& Sashine,
                                    const QString& SashineU, const QString& SashineL)
{
    // The two extra prices follow Sashine, upper one first as the names stand.
    RaiseEvent("KobetsuCancel", u"KobetsuCancelFromIta",
               {B2Kbn, ToriCD, ShiCD, ShnCD, Gen, Sashine, SashineU, SashineL});
}

void OrderBookFacade::OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                            const QString& ShnCD, const QString& Gen)
{
    // The button cancel carries no price, only the side and the four codes.
    RaiseEvent("OrderCancelFromButton", u"OrderCancelFromItaButton", {B2Kbn, ToriCD, ShiCD, ShnCD, Gen});
}

void OrderBookFacade::GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen)
{
    // The host's event for this request is GetStartUncontractItaList.
    RaiseEvent("GetUncontractItaListData", u"GetStartUncontractItaList", {ToriCD, ShiCD, ShnCD, Gen});
}

void OrderBookFacade::WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen)
{
    // Start and end of a watch are separate events; each of the two watches has its own pair.
    RaiseEvent("WStartUncontractItaList", u"WatchStartUncontractItaList", {ToriCD, ShiCD, ShnCD, Gen});
}

void OrderBookFacade::WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen)
{
    RaiseEvent("WEndUncontractItaList", u"WatchEndUncontractItaList", {ToriCD, ShiCD, ShnCD, Gen});
}

void OrderBookFacade::WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen)
{
    RaiseEvent("WStartItaNehaba", u"WatchStartItaNehaba", {ToriCD, ShiCD, ShnCD, Gen});
}

void OrderBookFacade::WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen)
{
    RaiseEvent("WEndItaNehaba", u"WatchEndItaNehaba", {ToriCD, ShiCD, ShnCD, Gen});
}

} // namespace larkspan
