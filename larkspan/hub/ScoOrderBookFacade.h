/*
 * The SCO order book facade takes HostOrderRelay's constructors unchanged and adds one relay
 * method for each host event the SCO books use.
 */
#pragma once

#include "larkspan/hub/HostOrderRelay.h"

#include <QString>

namespace platform {
// Only a reference is taken in Bind, so a forward declaration is enough here.
class AutomationInterface;
}

namespace larkspan {

// The SCO order books' road to the host, as the facade's methods: the plain books' events with SCOCD after
// ShnCD in every key. An order raises SetMaisuFromItaSCO first and then the order itself. The double-click
// check and the "個別" order are the plain books' own.
class ScoOrderBookFacade : public HostOrderRelay {
public:
    using HostOrderRelay::HostOrderRelay;

    // Bind registers every method below under the same name, so the set of names exposed to
    // automation follows this list.
    void Bind(platform::AutomationInterface& methods);

    // A market order: B2Kbn goes with the order event, and Maisu also feeds the quantity event
    // that goes first.
    void OrderNariyukiSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                          const QString& Gen, const QString& B2Kbn, const QString& Maisu);
    void OrderNariyukiSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                    const QString& Maisu);
    void OrderNariyukiSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                     const QString& Maisu);
    // A limit order: Nedan follows B2Kbn in the order event's arguments.
    void OrderSashineSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                         const QString& Gen, const QString& B2Kbn, const QString& Nedan, const QString& Maisu);
    void OrderSashineSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                   const QString& Nedan, const QString& Maisu);
    void OrderSashineSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                    const QString& Nedan, const QString& Maisu);
    // The order type and condition codes are passed through unchecked, after B2Kbn.
    void OrderSCOOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                  const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                  const QString& Maisu);
    // This applies DefaultMaisu to Maisu before raising the event.
    void SetItaSCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                        const QString& Gen, const QString& Maisu);
    // Maisu reaches the host unchanged.
    void SetItaSCOMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                           const QString& Gen, const QString& Maisu);
    // Maisu is an output that the host's answer fills.
    void GetMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                     const QString& Gen, QString& Maisu);
    void GetMaxMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                        const QString& Gen, QString& Maisu);
    // Sashine is an input; UriMai and KaiMai are outputs filled from a single answer.
    void GetUIMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                       const QString& Gen, const QString& Sashine, QString& UriMai, QString& KaiMai);
    // The host's own way to the same question.
    void GetUISCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                       const QString& Gen, const QString& Sashine, QString& UriMai, QString& KaiMai);
    // B2Kbn comes first here, before the key codes.
    void OrderCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                        const QString& SCOCD, const QString& Gen, const QString& Sashine);
    // This carries two more prices, SashineU and SashineL, after Sashine.
    void KobetsuCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                          const QString& SCOCD, const QString& Gen, const QString& Sashine,
                          const QString& SashineU, const QString& SashineL);
    void OrderCancelFromButtonSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                  const QString& ShnCD, const QString& SCOCD, const QString& Gen);
    // This raises the start event for the list of open orders, not a plain get.
    void GetUncontractItaSCOListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& SCOCD, const QString& Gen);
    // Start and end calls should come in pairs for the same five codes.
    void WStartUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen);
    void WEndUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& SCOCD, const QString& Gen);
    // Raised only when the host calls them: no SCO book watches a price-limit range.
    void WStartItaSCONehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                            const QString& Gen);
    // This ends the watch started by WStartItaSCONehaba.
    void WEndItaSCONehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                          const QString& Gen);
};

} // namespace larkspan
