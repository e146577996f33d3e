#pragma once

#include "larkspan/orderbook/LadderBookWindow.h"

#include <QString>
#include <memory>

namespace larkspan {

class CommonShortCutKeyParent;
class ItaSCOData;
class ItaSCOParent;
class ItaSCOPool;

// The live order book of one SCO product and month pair: the ladder book on 24 rows, without market
// quantities, price limits or day figures. Every order, cancel and quantity goes to the owner, which
// relays it to the host; the window never talks to the server or the host itself.
class ItaSCOWindow : public LadderBookWindow {
    Q_OBJECT

public:
    ItaSCOWindow();
    ~ItaSCOWindow() override;

    QString SCOCD;
    void SetParent(ItaSCOParent* parent, CommonShortCutKeyParent* keys);

    void ShowItaSCOData(const std::shared_ptr<const ItaSCOData>& data);
    // The open sell and buy quantities the host listed at a price, both empty when none.
    void GetUncontractItaSCO(const QString& Sashine, QString& UriMai, QString& KaiMai) const;

    // The month pair: "YYYYMMYYYYMM" as "YYYY/MM-YYYY/MM".
    static QString MonthPairText(const QString& Gen);

    ItaSCOPool* Pool() const { return pool_.get(); }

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
    // The SCO book has no chart: its title row takes no double click.
    void OpenDailyChart() override {}

protected:
    QStringList KeyCodes() const override { return {ToriCD, ShiCD, ShnCD, SCOCD, Gen}; }
    QString MonthsText() const override { return MonthPairText(Gen); }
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
    ItaSCOParent* parent_ = nullptr;
    std::unique_ptr<ItaSCOPool> pool_;
};

} // namespace larkspan
