#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What an FX intraday chart asks of its owner: as the exchange chart's parent, keyed by the three product
// codes without a contract month.
class FxDailyChartParent {
public:
    virtual ~FxDailyChartParent();
    virtual void TileFxDailyChartWindow() = 0;
    virtual void GetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int16_t Nissuu) = 0;
    virtual void EndGetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void FxDailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void RemoveFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void LoadDailyShnMasterWindow() = 0;
    virtual void AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                const QString& ShnCD) = 0;
};

} // namespace larkspan
