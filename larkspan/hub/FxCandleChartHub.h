#pragma once

#include "larkspan/charts/minute/FxCandleChartParent.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/hub/ChartRegistry.h"

#include <QObject>
#include <QString>
#include <functional>

namespace larkspan {

class MainWindow;
class MessageDispatcher;

// The FX N-minute candle charts of the main window: their registry in opening order, the openers (from a
// product record, the chooser's AppendFxCandleChartWindow, or by key from the saved list), the relay of
// their requests and acknowledgements to the server, the dispatcher rows of their pushes and of the FX day
// roll, and the saved list "ShowFxCandles", which is never pruned.
class FxCandleChartHub : public QObject, public FxCandleChartParent {
    Q_OBJECT

public:
    using ProductAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)>;
    // The chooser and the other FX chart kinds the keys and buttons open, wired by the main window; an unset
    // link opens nothing.
    struct Links {
        std::function<void()> loadCandleShnMasterWindow;
        ProductAction appendFxDailyChartWindow;
        ProductAction appendFxOneDayChartWindow;
        ProductAction appendFxInheritanceChartWindow;
    };

    explicit FxCandleChartHub(MainWindow& main);
    ~FxCandleChartHub() override;

    Links& GetLinks() { return links_; }
    void AddDispatchRows(MessageDispatcher& dispatcher);

    FxCandleChartWindow* GetFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                const QString& ShnCD) const;
    // Brings an open chart forward, or opens a new one with bar length 5 and the range given. A chart whose
    // load fails is closed, forgotten and explained, so that it can be opened again.
    void AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& NedanKbn, int16_t Range);
    // The same for a product of the FX candle masters, with range 1; nothing for one they do not list.
    void AppendFxCandleChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    // Opens the charts of the saved list, each whole entry of three fields by key.
    void ReopenSaved(const QString& showFxCandles);
    // The saved list of the open charts, in opening order; then closes them.
    QString CloseAll();
    // When the window is one of these charts, about to close for a fault in its data: logs the close and
    // keeps the chart in the saved list. False for any other window.
    bool KeepFaultClosed(const QWidget* window, const QString& reason);
    // Restarts every chart's subscription on the FX day the main window has just set.
    void ClearCharts();
    qsizetype Count() const { return windows_.Windows().size(); }

    // FxCandleChartParent
    void TileFxCandleChartWindow() override;
    void GetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit,
                     int16_t Range) override;
    void EndGetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit) override;
    void RemoveFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void FxCandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    int32_t Unit) override;
    void LoadCandleShnMasterWindow() override;
    void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;

private:
    static QStringList Codes(const FxCandleChartWindow& window);

    MainWindow& main_;
    Links links_;
    ChartRegistry<FxCandleChartWindow> windows_;
};

} // namespace larkspan
