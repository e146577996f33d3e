#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What an N-minute candle chart asks of its owner: the requests, end requests and acknowledgements of its
// two subscriptions (candles and pre-history), its removal from the owner's registry and the openers of
// the product chooser and of the product's other charts. Nothing is answered to the window.
class CandleChartParent {
public:
    virtual ~CandleChartParent();
    virtual void TileCandleChartWindow() = 0;
    virtual void GetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                           int32_t Unit, int16_t Range) = 0;
    virtual void EndGetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                              const QString& Gen, int32_t Unit) = 0;
    virtual void RemoveCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void CandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen, int32_t Unit) = 0;
    virtual void LoadCandleShnMasterWindow() = 0;
    virtual void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen) = 0;
    virtual void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen) = 0;
    virtual void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                              const QString& ShnCD) = 0;
    virtual void GetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                              const QString& Gen, int32_t Unit, int16_t Range) = 0;
    virtual void CandlePreDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen, int32_t Unit) = 0;
    virtual void EndGetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen, int32_t Unit) = 0;
};

} // namespace larkspan
