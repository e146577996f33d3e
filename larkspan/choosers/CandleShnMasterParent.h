#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the N-minute candle chooser asks of the main window: the family's product list, and the chart of a
// chosen exchange contract or FX product.
class CandleShnMasterParent {
public:
    virtual ~CandleShnMasterParent() = default;

    virtual void GetCandleShnMaster() = 0;
    virtual void AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                         int16_t Range) = 0;
    virtual void AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& ShnMei, const QString& NedanKbn, int16_t Range) = 0;
};

} // namespace larkspan
