#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What an exchange intraday chart asks of its owner: its request, end request and acknowledgements, its
// removal from the owner's registry, and the openers of the product chooser and the product's other charts.
class DailyChartParent {
public:
    virtual ~DailyChartParent();
    virtual void TileDailyChartWindow() = 0;
    virtual void GetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                          int16_t Nissuu) = 0;
    virtual void EndGetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                             const QString& Gen) = 0;
    virtual void DailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void RemoveDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen) = 0;
    virtual void LoadDailyShnMasterWindow() = 0;
    virtual void AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                              const QString& ShnCD) = 0;
};

} // namespace larkspan
