/*
 * Records, as texts in calls, each call an SCO book makes on its owner through ItaSCOParent, and
 * answers the owner's questions from public fields a test sets beforehand. Every call passes
 * through Add, which appends "Name(arg,...)", waits slowHostMs through SlowHost::Wait and returns
 * true, so every bool-returning call reports success. The quantity queries, the order check and
 * the function-key getters read their fields at the moment of the call, so a test may change them
 * between calls. SendSashineFromItaSCO is the one call that can run test code, through
 * duringOrder, while the book is still inside it.
 */
#pragma once

#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/scobook/ItaSCOParent.h"
#include "tests/support/SlowHost.h"

#include <QStringList>
#include <functional>
#include <utility>

namespace larkspan::test {

// Writes down every call an SCO book makes on its owner as "Name(arg,...)", key included; answers the
// quantities, the order check and the function keys from its fields.
class RecordingScoParent : public ItaSCOParent, public CommonShortCutKeyParent {
public:
    // Entries keep call order, and arguments are joined with commas with empty ones left as empty
    // slots, so GetItaSCO("10", "3", "", "S1", "") is recorded as "GetItaSCO(10,3,,S1,)".
    QStringList calls;
    QString maisu = QStringLiteral("2");     // a null text: the host writes nothing
    QString maxMaisu = QStringLiteral("50");
    bool isOrder = false;
    CheckAnswer answer = CheckAnswer::Answered;   // how asking the host CheckOrderEnabledSCO ends
    // Returned unchanged by GetItaKeyUri, GetItaKeyKai, GetItaKeyZen and GetShnLoadKey, one field
    // each; distinct values let a test tell which getter was used.
    int32_t uri = 113;
    int32_t kai = 114;
    int32_t zen = 115;
    int32_t load = 116;
    bool useKeys = true;
    // Runs once while the host handles a limit order: what the client may do meanwhile.
    std::function<void()> duringOrder;
    // A host that takes this long over every event, waiting in a nested loop as the real wait does.
    int slowHostMs = 0;

    int32_t GetItaKeyUri() override { return uri; }
    int32_t GetItaKeyKai() override { return kai; }
    int32_t GetItaKeyZen() override { return zen; }
    int32_t GetShnLoadKey() override { return load; }
    bool UseFunctionKey() override { return useKeys; }

    using S = const QString&;
    void TileItaSCOWindow() override { Add("TileItaSCOWindow"); }
    void GetItaSCO(S t, S s, S n, S c, S g) override { Add("GetItaSCO", {t, s, n, c, g}); }
    void EndGetItaSCO(S t, S s, S n, S c, S g) override { Add("EndGetItaSCO", {t, s, n, c, g}); }
    void RemoveItaSCOWindow(S t, S s, S n, S c, S g) override { Add("RemoveItaSCOWindow", {t, s, n, c, g}); }
    bool SendNariyukiFromItaSCO(S t, S s, S n, S c, S g, S b, S m) override
    {
        return Add("SendNariyukiFromItaSCO", {t, s, n, c, g, b, m});
    }
    bool SendNariyukiFromItaSCORightClick(S t, S s, S n, S c, S g, S b, S m) override
    {
        return Add("SendNariyukiFromItaSCORightClick", {t, s, n, c, g, b, m});
    }
    bool SendNariyukiFromItaSCOCenterClick(S t, S s, S n, S c, S g, S b, S m) override
    {
        return Add("SendNariyukiFromItaSCOCenterClick", {t, s, n, c, g, b, m});
    }
    bool SendSashineFromItaSCO(S t, S s, S n, S c, S g, S b, S p, S m) override
    {
        Add("SendSashineFromItaSCO", {t, s, n, c, g, b, p, m});
        // std::exchange empties duringOrder before calling it, so the handler runs at most once,
        // and a nested SendSashineFromItaSCO made from inside it finds nothing to run.
        if (auto handle = std::exchange(duringOrder, nullptr))
            handle();
        return true;
    }
    bool SendSashineFromItaSCORightClick(S t, S s, S n, S c, S g, S b, S p, S m) override
    {
        return Add("SendSashineFromItaSCORightClick", {t, s, n, c, g, b, p, m});
    }
    bool SendSashineFromItaSCOCenterClick(S t, S s, S n, S c, S g, S b, S p, S m) override
    {
        return Add("SendSashineFromItaSCOCenterClick", {t, s, n, c, g, b, p, m});
    }
    bool SendSashineFromItaSCORC() override { return Add("SendSashineFromItaSCORC"); }
    bool SendOrderFromItaSCOOrderButtonClick(S t, S s, S n, S c, S g, S b, S o, S k, S m) override
    {
        return Add("SendOrderFromItaSCOOrderButtonClick", {t, s, n, c, g, b, o, k, m});
    }
    bool SetItaSCOMaisu(S t, S s, S n, S c, S g, S m) override { return Add("SetItaSCOMaisu", {t, s, n, c, g, m}); }
    bool SetItaSCOMaxMaisu(S t, S s, S n, S c, S g, S m) override
    {
        return Add("SetItaSCOMaxMaisu", {t, s, n, c, g, m});
    }
    void LoadItaSCOShnMasterWindow() override { Add("LoadItaSCOShnMasterWindow"); }
    void GetMaisuSCO(S t, S s, S n, S c, S g, QString& m) override
    {
        Add("GetMaisuSCO", {t, s, n, c, g});
        // Only a non-null text overwrites m; with maisu set to QString() the caller's own value of
        // m survives.
        if (!maisu.isNull())
            m = maisu;
    }
    void GetMaxMaisuSCO(S t, S s, S n, S c, S g, QString& m) override
    {
        Add("GetMaxMaisuSCO", {t, s, n, c, g});
        if (!maxMaisu.isNull())
            m = maxMaisu;
    }
    void WStartUncontractItaSCOList(S t, S s, S n, S c, S g) override
    {
        Add("WStartUncontractItaSCOList", {t, s, n, c, g});
    }
    void WEndUncontractItaSCOList(S t, S s, S n, S c, S g) override { Add("WEndUncontractItaSCOList", {t, s, n, c, g}); }
    // The two out parameters are left untouched, so the book keeps whatever values it passed in.
    void GetUIMaisuSCO(S t, S s, S n, S c, S g, S p, QString&, QString&) override
    {
        Add("GetUIMaisuSCO", {t, s, n, c, g, p});
    }
    void OrderCancelSCO(S b, S t, S s, S n, S c, S g, S p) override { Add("OrderCancelSCO", {b, t, s, n, c, g, p}); }
    void OrderCancelFromButtonSCO(S b, S t, S s, S n, S c, S g) override
    {
        Add("OrderCancelFromButtonSCO", {b, t, s, n, c, g});
    }
    void GetUncontractItaSCOListData(S t, S s, S n, S c, S g) override
    {
        Add("GetUncontractItaSCOListData", {t, s, n, c, g});
    }
    void KobetsuCancelSCO(S b, S t, S s, S n, S c, S g, S p, S u, S l) override
    {
        Add("KobetsuCancelSCO", {b, t, s, n, c, g, p, u, l});
    }
    void SetSizeForItaSCOWindows(int32_t w, int32_t h) override
    {
        // Sizes are recorded as decimal text, so 800 by 600 reads
        // "SetSizeForItaSCOWindows(800,600)".
        Add("SetSizeForItaSCOWindows", {QString::number(w), QString::number(h)});
    }
    CheckAnswer CheckOrderEnabledSCO(bool& IsOrder) override
    {
        Add("CheckOrderEnabledSCO");
        // With answer Answered the out flag takes isOrder; any other answer forces it to true, so
        // isOrder false with another answer still yields IsOrder true.
        IsOrder = answer == CheckAnswer::Answered ? isOrder : true;
        return answer;
    }

private:
    // A call without parameters records "Name()"; the record is appended before the slow wait, so
    // it is already in calls while the host is still busy.
    bool Add(const char* name, const QStringList& args = {})
    {
        calls.append(QString::fromLatin1(name) + u'(' + args.join(u',') + u')');
        SlowHost::Wait(slowHostMs);
        return true;
    }
};

} // namespace larkspan::test
