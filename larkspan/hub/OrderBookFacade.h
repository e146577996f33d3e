#pragma once

#include "larkspan/hub/HostSink.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>

namespace platform {
class AutomationInterface;
}

namespace larkspan {

// The order books' road to the host, as the facade's methods: every order action, quantity, cancel and
// watch becomes the host's events in their order. An order raises the quantity first (empty or zero gives
// "1") and then the order itself. Without a host attached nothing is raised and a line goes to the error
// log. The host's answer to CheckOrderEnabled must come in time: a host too slow or too busy to answer
// blocks double-click orders.
class OrderBookFacade {
public:
    using SinkSource = std::function<HostSink*()>;
    // The bound of the wait for the host's CheckOrderEnabled answer.
    static constexpr int CheckOrderTimeout = 1000;

    explicit OrderBookFacade(SinkSource sink);

    void Bind(platform::AutomationInterface& methods);

    // Quantity default: an empty quantity or one whose leading number is 0 becomes "1".
    static QString DefaultMaisu(const QString& Maisu);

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
    void RaiseCheckOrderEnabled(bool& IsOrder);
    void OrderNariyukiCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, const QString& B2Kbn, const QString& Maisu);
    void OrderSashineCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                 const QString& Maisu);
    void OrderSashineRC();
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

private:
    // Raises one event; false, with a line in the error log, when no host is attached.
    bool Raise(const char* method, QStringView event, QVariantList& args);
    // The quantity event, then the order event; the order goes only when the host took the quantity.
    bool Order(const char* method, QStringView event, const QStringList& key, const QStringList& rest,
               const QString& Maisu);

    SinkSource sink_;
};

} // namespace larkspan
