/*
 * A test double for LadderOrderTarget that records each call as one text line in events, so a test
 * can compare a ladder book's actions as a list. Host answers come from public fields: hostMaisu
 * and hostMaxMaisu for the quantity queries, and answer and isOrder for the order check.
 * duringCheck and duringOrder let a test run code in the middle of a check or an order to see how
 * the book copes with re-entry. Refused calls go to refused and reasons, not to events.
 */
#pragma once

#include "larkspan/orderbook/LadderOrderTarget.h"

#include <QStringList>
#include <functional>
#include <utility>

namespace larkspan::test {

// Writes every action a ladder book hands its owner as one line "Name(arg,arg,...)".
class RecordingTarget : public LadderOrderTarget {
public:
    void SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu) override
    {
        // A right click is recorded under its own name, so a test can tell the two entry paths
        // apart.
        Add(rightClick ? "NariyukiRC" : "Nariyuki", {B2Kbn, Maisu});
        HostHandles();
    }
    void SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu) override
    {
        Add(rightClick ? "SashineRC" : "Sashine", {B2Kbn, Nedan, Maisu});
        HostHandles();
    }
    void KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                       const QString& SashineL) override
    {
        Add("KobetsuCancel", {B2Kbn, Sashine, SashineU, SashineL});
        HostHandles();
    }
    // Button cancels and button orders do not run duringOrder. Only the order and cancel calls
    // above do.
    void OrderCancelFromButton(const QString& B2Kbn) override { Add("CancelButton", {B2Kbn}); }
    void SendOrderButton(const QString& B2Kbn, const QString& type, const QString& condition,
                         const QString& Maisu) override
    {
        Add("OrderButton", {B2Kbn, type, condition, Maisu});
    }
    void GetMaisu(QString& Maisu) override
    {
        Add("GetMaisu", {});
        // A null hostMaisu leaves the caller's value unchanged, so a test can see what the book
        // passed in.
        if (!hostMaisu.isNull())
            Maisu = hostMaisu;
    }
    void GetMaxMaisu(QString& MaxMaisu) override
    {
        Add("GetMaxMaisu", {});
        if (!hostMaxMaisu.isNull())
            MaxMaisu = hostMaxMaisu;
    }
    void SetItaMaisu(const QString& Maisu) override { Add("SetItaMaisu", {Maisu}); }
    void SetItaMaxMaisu(const QString& MaxMaisu) override { Add("SetItaMaxMaisu", {MaxMaisu}); }
    OrderCheck CheckOrderEnabled() override
    {
        Add("CheckOrderEnabled", {});
        // duringCheck runs on every check and is kept afterwards, unlike duringOrder.
        if (duringCheck)
            duringCheck();
        return ToOrderCheck(answer, isOrder);
    }
    void OpenDailyChart() override { Add("OpenDailyChart", {}); }
    void SwitchFollowMode() override { Add("SwitchFollowMode", {}); }
    void Refused(const QString& reason, const QString&) override
    {
        ++refused;
        reasons.append(reason);
    }

    QStringList events;
    bool isOrder = false;
    CheckAnswer answer = CheckAnswer::Answered;   // how asking the host ends
    // Runs while the host is being asked: what a repaint or the host may do meanwhile.
    std::function<void()> duringCheck;
    // Runs while the host handles an order or a cancel, once, and is then dropped.
    std::function<void()> duringOrder;
    int refused = 0;
    QStringList reasons;
    QString hostMaisu;
    QString hostMaxMaisu;

private:
    void HostHandles()
    {
        // std::exchange clears duringOrder before it runs. An order sent from inside the callback
        // therefore does not run it again, and a callback it installs is kept for the next order.
        if (auto handle = std::exchange(duringOrder, nullptr))
            handle();
    }
    void Add(const char* name, const QStringList& args)
    {
        // For example, Sashine with 1, 100.5, 3 gives "Sashine(1,100.5,3)", and a call without
        // arguments gives "GetMaisu()".
        events.append(QString::fromLatin1(name) + u'(' + args.join(u',') + u')');
    }
};

} // namespace larkspan::test
