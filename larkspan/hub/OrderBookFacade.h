#pragma once

#include "larkspan/hub/HostOrderRelay.h"

#include <QString>

namespace platform {
class AutomationInterface;
}

namespace larkspan {

// The order books' road to the host, as the facade's methods: every order action, quantity, cancel and
// watch becomes the host's events in their order. An order raises the quantity first (empty or zero gives
// "1") and then the order itself. Without a host attached nothing is raised and a line goes to the error
// log. The host's answer to CheckOrderEnabled must come in time: a host too slow or too busy to answer
// blocks double-click orders.
class OrderBookFacade : public HostOrderRelay {
public:
    using HostOrderRelay::HostOrderRelay;

    // Binds these methods and the two the SCO books share (the double-click check and the "個別" order).
    void Bind(platform::AutomationInterface& methods);

    void OrderNariyuki(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                       const QString& B2Kbn, const QString& Maisu);
    void OrderNariyukiRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& B2Kbn, const QString& Maisu);
    void OrderSashine(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                      const QString& B2Kbn, const QString& Nedan, const QString& Maisu);
    void OrderSashineRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen, const QString& B2Kbn, const QString& Nedan, const QString& Maisu);
    void OrderOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                               const QString& B2Kbn, const QString& pOrderTypeCode,
                               const QString& pOrderConditionCode, const QString& Maisu);
    void SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                     const QString& Maisu);
    void SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        const QString& Maisu);
    void GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                  QString& Maisu);
    void GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                     QString& Maisu);
    void OrderNariyukiCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& B2Kbn, const QString& Maisu);
    void OrderSashineCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                 const QString& Maisu);
    void GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                    const QString& Sashine, QString& UriMai, QString& KaiMai);
    void OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                     const QString& Gen, const QString& Sashine);
    void KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                       const QString& Gen, const QString& Sashine, const QString& SashineU, const QString& SashineL);
    void OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen);
    void GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen);
    void WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen);
    void WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen);
    void WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);

};

} // namespace larkspan
