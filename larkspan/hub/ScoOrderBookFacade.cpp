/*
 * These methods pass the SCO order books' requests to the host as named events, through the
 * HostOrderRelay helpers. Order takes a quantity event, an order event, the key, the order's own
 * arguments and the quantity. RaiseEvent sends a single event. Ask and AskOpenQuantities fill
 * output arguments from the host's answer. Bind exposes each of these methods to automation under
 * its own name. Every call also passes its method name as the first argument of the helper.
 */
#include "larkspan/hub/ScoOrderBookFacade.h"

#include "larkspan/hub/FacadeBinder.h"

namespace larkspan
{

// Relays only: no argument is checked; each reaches the host as it came, but for the quantity default.
void ScoOrderBookFacade::Bind(platform::AutomationInterface& methods)
{
    // Each Add takes the member as a template argument and the name automation sees. The 21 names
    // match the method names one for one and cover every method declared after Bind.
    FacadeBinder<ScoOrderBookFacade> bind(methods, *this);
    bind.Add<&ScoOrderBookFacade::OrderNariyukiSCO>(u"OrderNariyukiSCO");
    bind.Add<&ScoOrderBookFacade::OrderNariyukiSCORightClick>(u"OrderNariyukiSCORightClick");
    bind.Add<&ScoOrderBookFacade::OrderNariyukiSCOCenterClick>(u"OrderNariyukiSCOCenterClick");
    bind.Add<&ScoOrderBookFacade::OrderSashineSCO>(u"OrderSashineSCO");
    bind.Add<&ScoOrderBookFacade::OrderSashineSCORightClick>(u"OrderSashineSCORightClick");
    bind.Add<&ScoOrderBookFacade::OrderSashineSCOCenterClick>(u"OrderSashineSCOCenterClick");
    bind.Add<&ScoOrderBookFacade::OrderSCOOrderButtonClick>(u"OrderSCOOrderButtonClick");
    bind.Add<&ScoOrderBookFacade::SetItaSCOMaisu>(u"SetItaSCOMaisu");
    bind.Add<&ScoOrderBookFacade::SetItaSCOMaxMaisu>(u"SetItaSCOMaxMaisu");
    bind.Add<&ScoOrderBookFacade::GetMaisuSCO>(u"GetMaisuSCO");
    bind.Add<&ScoOrderBookFacade::GetMaxMaisuSCO>(u"GetMaxMaisuSCO");
    bind.Add<&ScoOrderBookFacade::GetUIMaisuSCO>(u"GetUIMaisuSCO");
    bind.Add<&ScoOrderBookFacade::GetUISCOMaisu>(u"GetUISCOMaisu");
    bind.Add<&ScoOrderBookFacade::OrderCancelSCO>(u"OrderCancelSCO");
    bind.Add<&ScoOrderBookFacade::KobetsuCancelSCO>(u"KobetsuCancelSCO");
    bind.Add<&ScoOrderBookFacade::OrderCancelFromButtonSCO>(u"OrderCancelFromButtonSCO");
    bind.Add<&ScoOrderBookFacade::GetUncontractItaSCOListData>(u"GetUncontractItaSCOListData");
    bind.Add<&ScoOrderBookFacade::WStartUncontractItaSCOList>(u"WStartUncontractItaSCOList");
    bind.Add<&ScoOrderBookFacade::WEndUncontractItaSCOList>(u"WEndUncontractItaSCOList");
    bind.Add<&ScoOrderBookFacade::WStartItaSCONehaba>(u"WStartItaSCONehaba");
    bind.Add<&ScoOrderBookFacade::WEndItaSCONehaba>(u"WEndItaSCONehaba");
}

// The key goes in as ToriCD, ShiCD, ShnCD, SCOCD, Gen, and the second list holds only what this
// order kind adds, here B2Kbn. Maisu travels separately, so Order can use it for the quantity
// event.
void ScoOrderBookFacade::OrderNariyukiSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                          const QString& Maisu)
{
    Order("OrderNariyukiSCO", u"SetMaisuFromItaSCO", u"OrderNariyukiFromItaSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen},
          {B2Kbn}, Maisu);
}

// This is the same as OrderNariyukiSCO apart from the order event's name.
void ScoOrderBookFacade::OrderNariyukiSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                    const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                    const QString& Maisu)
{
    Order("OrderNariyukiSCORightClick", u"SetMaisuFromItaSCO", u"OrderNariyukiFromItaSCORightClick",
          {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, {B2Kbn}, Maisu);
}

// This is the same as OrderNariyukiSCO apart from the order event's name.
void ScoOrderBookFacade::OrderNariyukiSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                     const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                     const QString& Maisu)
{
    Order("OrderNariyukiSCOCenterClick", u"SetMaisuFromItaSCO", u"OrderNariyukiFromItaSCOCenterClick",
          {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, {B2Kbn}, Maisu);
}

// Limit orders add Nedan after B2Kbn; the key and quantity handling match the market orders.
void ScoOrderBookFacade::OrderSashineSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                         const QString& Nedan, const QString& Maisu)
{
    Order("OrderSashineSCO", u"SetMaisuFromItaSCO", u"OrderSashineFromItaSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen},
          {B2Kbn, Nedan}, Maisu);
}

// This is the same as OrderSashineSCO apart from the order event's name.
void ScoOrderBookFacade::OrderSashineSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                   const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                   const QString& Nedan, const QString& Maisu)
{
    Order("OrderSashineSCORightClick", u"SetMaisuFromItaSCO", u"OrderSashineFromItaSCORightClick",
          {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, {B2Kbn, Nedan}, Maisu);
}

// This is the same as OrderSashineSCO apart from the order event's name.
void ScoOrderBookFacade::OrderSashineSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                    const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                    const QString& Nedan, const QString& Maisu)
{
    Order("OrderSashineSCOCenterClick", u"SetMaisuFromItaSCO", u"OrderSashineFromItaSCOCenterClick",
          {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, {B2Kbn, Nedan}, Maisu);
}

void ScoOrderBookFacade::OrderSCOOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                  const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                                  const QString& Maisu)
{
    // The order type and condition codes follow B2Kbn in the order's own arguments, in that order.
    Order("OrderSCOOrderButtonClick", u"SetMaisuFromItaSCO", u"OrderFromItaSCOOrderButtonClick",
          {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, {B2Kbn, pOrderTypeCode, pOrderConditionCode}, Maisu);
}

void ScoOrderBookFacade::SetItaSCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& SCOCD, const QString& Gen, const QString& Maisu)
{
    // This is the one place a default is applied: DefaultMaisu(Maisu) is sent as the sixth
    // argument, after the five key codes.
    RaiseEvent("SetItaSCOMaisu", u"SetMaisuFromItaSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen, DefaultMaisu(Maisu)});
}

void ScoOrderBookFacade::SetItaSCOMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& SCOCD, const QString& Gen, const QString& Maisu)
{
    // Unlike SetItaSCOMaisu, the maximum goes to the host exactly as given, with no default.
    RaiseEvent("SetItaSCOMaxMaisu", u"SetMaxMaisuFromItaSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen, Maisu});
}

void ScoOrderBookFacade::GetMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen, QString& Maisu)
{
    // The host is asked through LoadEventFromItaSCO, not through an event named after the method;
    // Ask writes the answer into Maisu.
    Ask("GetMaisuSCO", u"LoadEventFromItaSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, Maisu);
}

void ScoOrderBookFacade::GetMaxMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& SCOCD, const QString& Gen, QString& Maisu)
{
    // Here the event name is the same as the method name; the answer lands in Maisu.
    Ask("GetMaxMaisuSCO", u"GetMaxMaisuSCO", {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, Maisu);
}

void ScoOrderBookFacade::GetUIMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& SCOCD, const QString& Gen, const QString& Sashine,
                                       QString& UriMai, QString& KaiMai)
{
    // Sashine travels apart from the key. AskOpenQuantities fills UriMai and KaiMai from the
    // single answer to GetUncontractItaSCOMaisu.
    AskOpenQuantities("GetUIMaisuSCO", u"GetUncontractItaSCOMaisu", {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, Sashine, UriMai,
                      KaiMai);
}

void ScoOrderBookFacade::GetUISCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& SCOCD, const QString& Gen, const QString& Sashine,
                                       QString& UriMai, QString& KaiMai)
{
    // This raises the same event with the same arguments as GetUIMaisuSCO, so both names give the
    // same result.
    AskOpenQuantities("GetUISCOMaisu", u"GetUncontractItaSCOMaisu", {ToriCD, ShiCD, ShnCD, SCOCD, Gen}, Sashine, UriMai,
                      KaiMai);
}

void ScoOrderBookFacade::OrderCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                        const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                        const QString& Sashine)
{
    // Cancel events put B2Kbn before the five key codes, unlike the order and query events.
    RaiseEvent("OrderCancelSCO", u"OrderCancelFromItaSCO", {B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine});
}

void ScoOrderBookFacade::KobetsuCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                          const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                          const QString& Sashine, const QString& SashineU, const QString& SashineL)
{
    // SashineU and SashineL follow Sashine, so the host receives nine values in this order.
    RaiseEvent("KobetsuCancelSCO", u"KobetsuCancelFromItaSCO",
               {B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen, Sashine, SashineU, SashineL});
}

void ScoOrderBookFacade::OrderCancelFromButtonSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                                  const QString& ShnCD, const QString& SCOCD, const QString& Gen)
{
    // The button cancel sends no price, only B2Kbn and the key.
    RaiseEvent("OrderCancelFromButtonSCO", u"OrderCancelFromItaSCOButton", {B2Kbn, ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

void ScoOrderBookFacade::GetUncontractItaSCOListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                     const QString& SCOCD, const QString& Gen)
{
    // The event is GetStartUncontractItaSCOList, so the host sees a start request rather than a
    // name matching the method.
    RaiseEvent("GetUncontractItaSCOListData", u"GetStartUncontractItaSCOList", {ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

void ScoOrderBookFacade::WStartUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                    const QString& SCOCD, const QString& Gen)
{
    // This is paired with WEndUncontractItaSCOList; both carry the same five-code key.
    RaiseEvent("WStartUncontractItaSCOList", u"WatchStartUncontractItaSCOList", {ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

void ScoOrderBookFacade::WEndUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& SCOCD, const QString& Gen)
{
    // This ends the watch that WStartUncontractItaSCOList began for the same key.
    RaiseEvent("WEndUncontractItaSCOList", u"WatchEndUncontractItaSCOList", {ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

void ScoOrderBookFacade::WStartItaSCONehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& SCOCD, const QString& Gen)
{
    // This is paired with WEndItaSCONehaba under the same key.
    RaiseEvent("WStartItaSCONehaba", u"WatchStartItaSCONehaba", {ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

void ScoOrderBookFacade::WEndItaSCONehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen)
{
    // This ends the watch that WStartItaSCONehaba began.
    RaiseEvent("WEndItaSCONehaba", u"WatchEndItaSCONehaba", {ToriCD, ShiCD, ShnCD, SCOCD, Gen});
}

} // namespace larkspan
