#pragma once

#include "larkspan/orderbook/CheckAnswer.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// What an order book asks of its owner: its subscriptions, its departure, the host's quantities and every
// order action of the user. The book never talks to the server or the host itself. Answers by reference
// (Maisu of GetMaisu and GetMaxMaisu, IsOrder) are written before the call returns. The sends return
// whether the action reached the host; the book does not read it.
class ItaParent {
public:
    virtual ~ItaParent() = default;

    virtual void TileItaWindow() = 0;
    virtual void GetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen) = 0;
    virtual void EndGetIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen) = 0;
    virtual void RemoveItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) = 0;
    virtual bool SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& B2Kbn, const QString& Maisu) = 0;
    virtual bool SendNariyukiFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen, const QString& B2Kbn, const QString& Maisu) = 0;
    virtual bool SendNariyukiFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& Gen, const QString& B2Kbn, const QString& Maisu) = 0;
    virtual bool SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                    const QString& Maisu) = 0;
    virtual bool SendSashineFromItaRightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                              const QString& Maisu) = 0;
    virtual bool SendSashineFromItaCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen, const QString& B2Kbn, const QString& Nedan,
                                               const QString& Maisu) = 0;
    virtual bool SendSashineFromItaRC() = 0;
    virtual bool SendOrderFromItaOrderButtonClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& Gen, const QString& B2Kbn,
                                                  const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                                                  const QString& Maisu) = 0;
    virtual bool SetItaMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                             const QString& Maisu) = 0;
    virtual bool SetItaMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen, const QString& Maisu) = 0;
    virtual void LoadItaShnMasterWindow() = 0;
    virtual void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen) = 0;
    virtual void GetMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                          QString& Maisu) = 0;
    virtual void GetMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                             QString& Maisu) = 0;
    virtual void WStartUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void WEndUncontractItaList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen) = 0;
    virtual void GetUIMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            const QString& Sashine, QString& UriMai, QString& KaiMai) = 0;
    virtual void OrderCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                             const QString& Gen, const QString& Sashine) = 0;
    virtual void OrderCancelFromButton(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                       const QString& ShnCD, const QString& Gen) = 0;
    virtual void GetUncontractItaListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen) = 0;
    virtual void KobetsuCancel(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen, const QString& Sashine,
                               const QString& SashineU, const QString& SashineL) = 0;
    virtual void SetSizeForItaWindows(int32_t Width, int32_t Height) = 0;
    // IsOrder comes back True when the host wants double clicks to place no order. A host that cannot
    // answer in time, or a wait that an end of the session ends, leaves it True and says so in the answer:
    // a double click then orders nothing.
    virtual CheckAnswer CheckOrderEnabled(bool& IsOrder) = 0;
    virtual void GetItaNehabaData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen) = 0;
    virtual void WStartItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) = 0;
    virtual void WEndItaNehaba(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen) = 0;
};

} // namespace larkspan
