#pragma once

#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"
#include "larkspan/hub/FaultClosedCharts.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace brindle {
class StandardData;
}

namespace larkspan {

class DailyBarChartWindow;
class MainWindow;
class MessageDispatcher;

// The daily-bar charts of the main window, four kinds on one window core: the exchange daily bars
// (InheritanceChartWindows, "ShowInheritances"), the FX daily bars (FxInheritanceChartWindows,
// "ShowFxInheritances"), the FX contract-life chart (FxOneDayChartWindows, "ShowFxOneDays") and the exchange
// contract-life chart (OneDayChartWindows, "ShowOneDays", keyed by contract month as well). Each kind has
// its registry in opening order, its openers (from a product record or by key), its parent, which relays
// the windows' requests and acknowledgements as the kind's messages, and its dispatcher rows.
class DailyBarChartHub : public QObject {
public:
    enum class Family { Inheritance, FxInheritance, FxOneDay, OneDay };
    using ProductAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)>;
    // The choosers the kinds' keys open and the other FX chart kinds the FX contract-life chart's buttons
    // open, wired by the main window; an unset link opens nothing.
    struct Links {
        std::function<void()> loadInheritanceShnMasterWindow;
        std::function<void()> loadOneDayShnMasterWindow;
        ProductAction appendFxDailyChartWindow;
        ProductAction appendFxCandleChartWindow;
    };

    explicit DailyBarChartHub(MainWindow& main);
    ~DailyBarChartHub() override;

    // The push rows of the three kinds and the clear notices that reach them. The clear rows end the N-minute
    // charts too, so this hub adds its rows after theirs.
    void AddDispatchRows(MessageDispatcher& dispatcher);
    Links& GetLinks() { return links_; }

    DailyBarChartWindow* GetInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                   const QString& ShnCD) const;
    DailyBarChartWindow* GetFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                     const QString& ShnCD) const;
    DailyBarChartWindow* GetFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                const QString& ShnCD) const;
    DailyBarChartWindow* GetOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen) const;

    // Openers for the product choosers: bring an open chart forward, or open a new one with the range given
    // (the choosers give 3). A chart whose load fails is closed, forgotten and explained, so that it can be
    // opened again.
    void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& ShnMei, const QString& NedanKbn, int16_t Range);
    void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& ShnMei, const QString& NedanKbn, int16_t Range);
    void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& NedanKbn, int16_t Range);
    void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& ShnMei, const QString& NedanKbn, int16_t Range);
    // The same by key, with range 3, for a product of the kind's masters; nothing for one they do not list.
    void AppendInheritanceChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    void AppendFxInheritanceChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    void AppendFxOneDayChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    // The month is no part of the masters' key: any month of a listed product opens.
    void AppendOneDayChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen);

    // Opens the charts of a saved list, each entry of three fields (four with the month) by key.
    void ReopenSaved(Family family, const QString& list);
    // The saved list of the kind's open charts, in opening order; then closes them.
    QString CloseAll(Family family);
    // When the window is one of these charts, about to close for a fault in its data: logs the close and
    // keeps the chart in its kind's saved list. False for any other window.
    bool KeepFaultClosed(const QWidget* window, const QString& reason);
    // Ends and restarts every chart of the kind, as a clear notice asks.
    void ClearCharts(Family family);
    qsizetype Count(Family family) const;

    // ---- For the kinds' parents ----
    void Send(const std::shared_ptr<brindle::StandardData>& message);
    // The kind's chooser: the daily-bar chooser for the daily bars, the contract-life chooser for the FX
    // contract-life chart.
    void LoadShnMasterWindow(Family family);
    // The FX contract-life chart's buttons: the product's FX daily bars, FX intraday or FX N-minute chart.
    void AppendFxSiblingChartWindow(DailyBarChartParent::Sibling sibling, const QString& ToriCD,
                                    const QString& ShiCD, const QString& ShnCD);
    void Forget(Family family, const QString& key);
    // The acknowledgement line of the log window, built only while the log shows debug lines.
    void LogAcknowledgement(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit);
    // The other chart kinds the contract-life chart's buttons open.
    void AppendContractSibling(DailyBarChartParent::Sibling sibling, const QString& ToriCD, const QString& ShiCD,
                               const QString& ShnCD, const QString& Gen);

private:
    struct Registry {
        const DailyBarKind* Kind;
        std::unique_ptr<DailyBarChartParent> Parent;
        QList<QPair<QString, QPointer<DailyBarChartWindow>>> Windows;
        FaultClosedCharts FaultClosed;
    };

    QStringList Codes(Family family, const DailyBarChartWindow& window) const;

    Registry& Of(Family family);
    const Registry& Of(Family family) const;
    DailyBarChartWindow* Find(Family family, const QString& key) const;
    void Open(Family family, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
              const QString& ShnMei, const QString& NedanKbn, int16_t Range, const QString& Gen = {});
    template <typename Masters>
    void OpenByKey(Family family, const Masters& masters, const QString& ToriCD, const QString& ShiCD,
                   const QString& ShnCD, const QString& Gen = {});

    MainWindow& main_;
    Links links_;
    Registry registries_[4];
};

} // namespace larkspan
