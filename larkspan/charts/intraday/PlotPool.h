#pragma once

#include "larkspan/charts/common/ChartValuePool.h"
#include "larkspan/charts/common/PriceClassTable.h"

#include <QList>

namespace larkspan {

// The points of an intraday chart in arrival order (equal or earlier times are kept as they come), their
// extremes, the price range the chart is scaled to, which only widens, and the closing prices of the days.
// The price classes give the margin kept around the extremes: the exchange table for the exchange chart,
// the FX table for the FX chart. A point that moves no extreme leaves the refresh flag alone, so that it is
// drawn on its own.
class PlotPool : public ChartValuePool {
public:
    static constexpr int32_t InitialSize = 20000;
    static constexpr int32_t Growth = 10000;

    explicit PlotPool(const PriceClassTable& prices = PriceClassTable::Exchange());

    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    Values GetLastAppendValues() override;
    // The same points without copying them: the view holds until the pool next changes.
    std::span<const std::shared_ptr<Value>> TakeLastAppended() { return TakeViewFrom(lastGetPosition_); }
    // A position beyond AllocSize raises 9; one from CurSize up gives null.
    std::shared_ptr<Value> GetValue(int32_t Index) override;
    void AdjustNedanRange() override;

private:
    void Reserve(int32_t count);

    const PriceClassTable& prices_;
};

} // namespace larkspan
