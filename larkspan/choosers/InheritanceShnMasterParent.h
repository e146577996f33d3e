#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the daily-bar chooser asks of the main window: the family's product list, and the chart of a chosen
// exchange or FX product (the chart runs over every contract month, so none is passed).
class InheritanceShnMasterParent {
public:
    virtual ~InheritanceShnMasterParent() = default;

    virtual void GetInheritanceShnMaster() = 0;
    virtual void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& ShnMei, const QString& NedanKbn, int16_t Range) = 0;
    virtual void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& ShnMei, const QString& NedanKbn, int16_t Range) = 0;
};

} // namespace larkspan
