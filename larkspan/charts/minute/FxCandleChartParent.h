#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What an FX N-minute candle chart asks of its owner: its one subscription's request, end and
// acknowledgements, its removal from the owner's registry and the openers of the product chooser and of the
// product's other FX charts. Nothing is answered to the window.
class FxCandleChartParent {
public:
    virtual ~FxCandleChartParent();
    virtual void TileFxCandleChartWindow() = 0;
    virtual void GetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit,
                             int16_t Range) = 0;
    virtual void EndGetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit) = 0;
    virtual void RemoveFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void FxCandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            int32_t Unit) = 0;
    virtual void LoadCandleShnMasterWindow() = 0;
    virtual void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                const QString& ShnCD) = 0;
};

} // namespace larkspan
