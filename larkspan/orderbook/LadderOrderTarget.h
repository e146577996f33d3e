#pragma once

#include <QString>

namespace larkspan {

// Where a ladder book's actions go: the book's owner, reached with the book's own contract key. The plain
// and the SCO book each implement it over their parent interface.
class LadderOrderTarget {
public:
    virtual ~LadderOrderTarget() = default;

    virtual void SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu) = 0;
    virtual void SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu) = 0;
    virtual void KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                               const QString& SashineL) = 0;
    virtual void OrderCancelFromButton(const QString& B2Kbn) = 0;
    virtual void SendOrderButton(const QString& B2Kbn, const QString& pOrderTypeCode,
                                 const QString& pOrderConditionCode, const QString& Maisu) = 0;
    // The host's quantities for the panel; a value the host leaves alone stays as it was.
    virtual void GetMaisu(QString& Maisu) = 0;
    virtual void GetMaxMaisu(QString& MaxMaisu) = 0;
    virtual void SetItaMaisu(const QString& Maisu) = 0;
    virtual void SetItaMaxMaisu(const QString& MaxMaisu) = 0;
    // The host's IsOrder: True when double clicks must place no order.
    virtual bool CheckOrderEnabled() = 0;
    virtual void OpenDailyChart() = 0;
    virtual void SwitchFollowMode() = 0;
    // An action that was not sent, and why; it goes to the error log.
    virtual void Refused(const QString& reason) = 0;
};

} // namespace larkspan
