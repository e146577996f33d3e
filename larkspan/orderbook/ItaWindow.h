#pragma once

#include "larkspan/orderbook/LadderBookWindow.h"

#include <QString>
#include <memory>

namespace larkspan {

class CommonShortCutKeyParent;
class GetItaNehabaReply;
class ItaData;
class ItaParent;
class ItaPool;

// The live order book of one exchange contract: the ladder book with the contract's market quantities,
// price limits, current price and day figures. Every click that orders or cancels goes to the owner,
// which relays it to the host; the window itself never talks to the server or the host.
class ItaWindow : public LadderBookWindow {
    Q_OBJECT

public:
    ItaWindow();
    ~ItaWindow() override;

    void SetParent(ItaParent* parent, CommonShortCutKeyParent* keys);

    void ShowItaData(const std::shared_ptr<const ItaData>& data);
    void SetItaNehabaData(const GetItaNehabaReply& reply);
    void GetItaNehabaData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);

    // "YYYYMM" as "YYYY/MM"; any other text as it is.
    static QString MonthText(const QString& Gen);

    ItaPool* Pool() const { return pool_.get(); }

    // LadderOrderTarget
    void SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu) override;
    void SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu) override;
    void KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                       const QString& SashineL) override;
    void OrderCancelFromButton(const QString& B2Kbn) override;
    void SendOrderButton(const QString& B2Kbn, const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                         const QString& Maisu) override;
    void GetMaisu(QString& Maisu) override;
    void GetMaxMaisu(QString& MaxMaisu) override;
    void SetItaMaisu(const QString& Maisu) override;
    void SetItaMaxMaisu(const QString& MaxMaisu) override;
    OrderCheck CheckOrderEnabled() override;
    void OpenDailyChart() override;

protected:
    QStringList KeyCodes() const override { return {ToriCD, ShiCD, ShnCD, Gen}; }
    QString MonthsText() const override { return MonthText(Gen); }
    LadderPool* Store() const override;
    void InitResource() override;
    void ReleaseResource() override;
    void RequestData() override;
    void EndData() override;
    void RemoveFromOwner() override;
    void PaintRecord(bool showOwnOrders, int64_t now) override;
    void LayoutRecord() override;
    OrderPanel::Lists PanelLists() const override;
    void LoadShnMasterWindow() override;

private:
    ItaParent* parent_ = nullptr;
    std::unique_ptr<ItaPool> pool_;
};

} // namespace larkspan
