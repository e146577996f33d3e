#pragma once

#include "larkspan/orderbook/CheckAnswer.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// What an SCO order book asks of its owner: its subscription, its departure, the host's quantities, the
// open-order watch and every order action of the user. The key is always ToriCD, ShiCD, ShnCD, SCOCD and Gen
// (the twelve-character month pair), in that order. The operations keep the order of the owner's slots.
// Answers by reference are written before the call returns; the sends return whether the action reached
// the host, which the book does not read.
class ItaSCOParent {
public:
    virtual ~ItaSCOParent() = default;

    virtual void TileItaSCOWindow() = 0;
    virtual void GetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                           const QString& Gen) = 0;
    virtual void EndGetItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                              const QString& SCOCD, const QString& Gen) = 0;
    virtual void RemoveItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen) = 0;
    virtual bool SendNariyukiFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                        const QString& Maisu) = 0;
    virtual bool SendNariyukiFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                  const QString& Maisu) = 0;
    virtual bool SendNariyukiFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD,
                                                   const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                   const QString& B2Kbn, const QString& Maisu) = 0;
    virtual bool SendSashineFromItaSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                       const QString& Nedan, const QString& Maisu) = 0;
    virtual bool SendSashineFromItaSCORightClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                 const QString& Nedan, const QString& Maisu) = 0;
    virtual bool SendSashineFromItaSCOCenterClick(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  const QString& SCOCD, const QString& Gen, const QString& B2Kbn,
                                                  const QString& Nedan, const QString& Maisu) = 0;
    virtual bool SendSashineFromItaSCORC() = 0;
    virtual bool SendOrderFromItaSCOOrderButtonClick(const QString& ToriCD, const QString& ShiCD,
                                                     const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                                     const QString& B2Kbn, const QString& pOrderTypeCode,
                                                     const QString& pOrderConditionCode, const QString& Maisu) = 0;
    virtual bool SetItaSCOMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& SCOCD, const QString& Gen, const QString& Maisu) = 0;
    virtual bool SetItaSCOMaxMaisu(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& SCOCD, const QString& Gen, const QString& Maisu) = 0;
    virtual void LoadItaSCOShnMasterWindow() = 0;
    virtual void GetMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                             const QString& Gen, QString& Maisu) = 0;
    virtual void GetMaxMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& SCOCD, const QString& Gen, QString& Maisu) = 0;
    virtual void WStartUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& SCOCD, const QString& Gen) = 0;
    virtual void WEndUncontractItaSCOList(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& SCOCD, const QString& Gen) = 0;
    virtual void GetUIMaisuSCO(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& SCOCD, const QString& Gen, const QString& Sashine, QString& UriMai,
                               QString& KaiMai) = 0;
    virtual void OrderCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                const QString& Sashine) = 0;
    virtual void OrderCancelFromButtonSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                          const QString& ShnCD, const QString& SCOCD, const QString& Gen) = 0;
    virtual void GetUncontractItaSCOListData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& SCOCD, const QString& Gen) = 0;
    virtual void KobetsuCancelSCO(const QString& B2Kbn, const QString& ToriCD, const QString& ShiCD,
                                  const QString& ShnCD, const QString& SCOCD, const QString& Gen,
                                  const QString& Sashine, const QString& SashineU, const QString& SashineL) = 0;
    virtual void SetSizeForItaSCOWindows(int32_t Width, int32_t Height) = 0;
    // IsOrder comes back True when the host wants double clicks to place no order. A host that cannot
    // answer in time, or a wait that an end of the session ends, leaves it True and says so in the answer:
    // a double click then orders nothing.
    virtual CheckAnswer CheckOrderEnabledSCO(bool& IsOrder) = 0;
};

} // namespace larkspan
