#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the contract-life chooser asks of the main window: the family's product list, and the chart of a
// chosen exchange contract or FX product.
class OneDayShnMasterParent {
public:
    virtual ~OneDayShnMasterParent() = default;

    virtual void GetOneDayShnMaster() = 0;
    virtual void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                         int16_t Range) = 0;
    virtual void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& ShnMei, const QString& NedanKbn, int16_t Range) = 0;
};

} // namespace larkspan
