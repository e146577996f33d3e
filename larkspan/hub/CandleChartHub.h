#pragma once

#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/hub/ChartRegistry.h"

#include <QObject>
#include <QString>
#include <functional>

namespace larkspan {

class MainWindow;
class MessageDispatcher;

// The N-minute candle charts of the main window: their registry in opening order, the openers (from a
// product record or by key from the saved list), the relay of their requests and acknowledgements to the
// server, the dispatcher rows of their pushes and replies, and the saved list "ShowCandles".
class CandleChartHub : public QObject, public CandleChartParent {
    Q_OBJECT

public:
    // The other chart kinds the sibling buttons open, wired by the main window; an unset link opens nothing.
    struct Links {
        std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)>
            appendDailyChartWindow;
        std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)>
            appendInheritanceChartWindow;
    };

    explicit CandleChartHub(MainWindow& main);
    ~CandleChartHub() override;

    Links& GetLinks() { return links_; }
    void AddDispatchRows(MessageDispatcher& dispatcher);

    CandleChartWindow* GetCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen) const;
    // Brings an open chart forward, or opens a new one with bar length 5 and the range given. A chart whose
    // load fails is closed, forgotten and explained, so that it can be opened again.
    void AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                 int16_t Range);
    // The same for a product of the candle masters; nothing for one they do not list.
    void AppendCandleChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen);
    // Drops the settings sections and saved-list entries of contracts the intraday masters no longer list.
    // The list is read from the main settings file and written back there at once, so that a run ending
    // before the lists are rebuilt does not bring the entries back; returns the list left.
    QString PruneSaved();
    // Opens the charts of the saved list, each entry of four fields by key.
    void ReopenSaved(const QString& showCandles);
    // The saved list of the open charts, in opening order; then closes them.
    QString CloseAll();
    // When the window is one of these charts, about to close for a fault in its data: logs the close and
    // keeps the chart in the saved list. False for any other window.
    bool KeepFaultClosed(const QWidget* window, const QString& reason);
    // Restarts every chart's subscriptions, as a clear notice of the server asks.
    void ClearCharts();
    qsizetype Count() const { return windows_.Windows().size(); }

    // CandleChartParent
    void TileCandleChartWindow() override;
    void GetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                   int32_t Unit, int16_t Range) override;
    void EndGetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                      int32_t Unit) override;
    void RemoveCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void CandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, int32_t Unit) override;
    void LoadCandleShnMasterWindow() override;
    void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen) override;
    void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void GetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                      int32_t Unit, int16_t Range) override;
    void CandlePreDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, int32_t Unit) override;
    void EndGetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                         int32_t Unit) override;

private:
    template <typename M>
    void SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                   int32_t Unit);
    static QStringList Codes(const CandleChartWindow& window);

    MainWindow& main_;
    Links links_;
    ChartRegistry<CandleChartWindow> windows_;
};

} // namespace larkspan
