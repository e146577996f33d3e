#pragma once

#include "larkspan/orderbook/CheckAnswer.h"

#include <QString>

namespace larkspan {

// Where a ladder book's actions go: the book's owner, reached with the book's own contract key. The plain
// and the SCO book each implement it over their parent interface.
class LadderOrderTarget {
public:
    // The host's word on a double click's orders, or why there is none.
    enum class OrderCheck { Allowed, Blocked, NoAnswer, Ended };

    // The owner's answer and IsOrder as a check.
    static OrderCheck ToOrderCheck(CheckAnswer answer, bool IsOrder)
    {
        switch (answer) {
        case CheckAnswer::Answered: return IsOrder ? OrderCheck::Blocked : OrderCheck::Allowed;
        case CheckAnswer::Ended: return OrderCheck::Ended;
        case CheckAnswer::NoAnswer: break;
        }
        return OrderCheck::NoAnswer;
    }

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
    // Blocked when the host's IsOrder says double clicks place no order; NoAnswer when it could not be asked
    // or did not answer in time, and Ended when an end of the session ended the wait: both block them too.
    virtual OrderCheck CheckOrderEnabled() = 0;
    virtual void OpenDailyChart() = 0;
    virtual void SwitchFollowMode() = 0;
    // An action that was not sent: the short reason the trader sees and what the trace adds to it. A
    // refusal is no failure.
    virtual void Refused(const QString& reason, const QString& detail) = 0;
};

} // namespace larkspan
