#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the intraday chooser asks of the main window: the family's product list, and the chart of a chosen
// exchange contract or FX product.
class DailyShnMasterParent {
public:
    virtual ~DailyShnMasterParent() = default;

    virtual void GetDailyShnMaster() = 0;
    virtual void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                        int16_t Nissuu) = 0;
    virtual void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& ShnMei, const QString& NedanKbn, int16_t Nissuu) = 0;
};

} // namespace larkspan
