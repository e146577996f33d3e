#pragma once

#include "larkspan/charts/intraday/DailyChartParent.h"
#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/charts/intraday/FxDailyChartParent.h"
#include "larkspan/hub/ChartRegistry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace larkspan {

class MainWindow;
class MessageDispatcher;
struct IntradayKind;

// The intraday charts of the main window, exchange and FX: their two registries in opening order, the
// openers (from a product record, or by key from the masters for the saved lists and sibling charts), the
// relay of their requests and acknowledgements to the server, the dispatcher rows of their pushes, replies
// and notices (the FX draw gate included), and the saved lists "ShowDailys" and "ShowFxDailys".
class IntradayChartHub : public QObject, public DailyChartParent, public FxDailyChartParent {
    Q_OBJECT

public:
    using ContractAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen)>;
    using ProductAction = std::function<void(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)>;
    // What the charts open of other window families, wired by the main window as those families come; an
    // unset link opens nothing.
    struct Links {
        std::function<void()> loadDailyShnMasterWindow;
        ContractAction appendOneDayChartWindow;
        ProductAction appendInheritanceChartWindow;
        ProductAction appendFxCandleChartWindow;
        ProductAction appendFxOneDayChartWindow;
        ProductAction appendFxInheritanceChartWindow;
    };

    explicit IntradayChartHub(MainWindow& main);
    ~IntradayChartHub() override;

    Links& GetLinks() { return links_; }

    void AddDispatchRows(MessageDispatcher& dispatcher);

    // ---- Openers: an open chart is brought forward; a chart whose load fails is closed, forgotten and
    // explained. Nissuu is the chooser's day count (1 from other windows).
    void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen, const QString& ShnMei, const QString& NedanKbn, int32_t Nissuu);
    // A contract of the intraday masters with one day; nothing for a product they do not list.
    void AppendDailyChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen);
    void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& ShnMei, const QString& NedanKbn, int32_t Nissuu);
    void AppendFxDailyChartWindowByKey(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD);
    DailyChartWindow* GetDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen) const;
    DailyChartWindow* GetFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD,
                                            const QString& ShnCD) const;

    // Opens the charts of the saved lists: four fields an exchange entry, three an FX one.
    void ReopenSaved(const QString& showDailys, const QString& showFxDailys);
    // The saved lists of the open charts, in opening order; then closes them.
    QString CloseAll();
    QString CloseAllFx();
    // When the window is one of these charts, about to close for a fault in its data: logs the close and
    // keeps the chart in the saved list. False for any other window.
    bool KeepFaultClosed(const QWidget* window, const QString& reason);
    void ClearCharts();
    void ClearFxCharts();
    qsizetype Count() const { return windows_.Windows().size(); }
    qsizetype FxCount() const { return fxWindows_.Windows().size(); }

    // DailyChartParent
    void TileDailyChartWindow() override;
    void GetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                  int16_t Nissuu) override;
    void EndGetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen) override;
    void DailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void RemoveDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen) override;
    void LoadDailyShnMasterWindow() override;
    void AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) override;
    void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;

    // FxDailyChartParent
    void TileFxDailyChartWindow() override;
    void GetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int16_t Nissuu) override;
    void EndGetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void FxDailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void RemoveFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;
    void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) override;

private:
    using Registry = ChartRegistry<DailyChartWindow>;

    void Open(Registry& registry, const IntradayKind& kind, const QStringList& codes, const QString& ShnMei,
              const QString& NedanKbn, int32_t Nissuu);
    static QStringList Codes(const DailyChartWindow& window);

    MainWindow& main_;
    Links links_;
    Registry windows_;
    Registry fxWindows_;
};

} // namespace larkspan
