#pragma once

#include "larkspan/charts/minute/Candle.h"

#include <cstdint>
#include <memory>

namespace larkspan {

// What an indicator pool reads from and reports to the candle pool: the bars filed under their serial
// index, the highest index filed, the indicators' extremes and the chart's adjusted price range.
class TechnicalChartPoolParent {
public:
    virtual ~TechnicalChartPoolParent();
    // The bar at that index or null; an index outside the store raises 9.
    virtual std::shared_ptr<Candle> GetPreValue(int32_t index) const = 0;
    // The same bar without sharing it, for the look-back scans: null when the index holds none or lies
    // outside the store.
    virtual const Candle* PreBar(int32_t index) const = 0;
    virtual int32_t GetPreCurSize() const = 0;
    virtual void SetMaxNedan(int32_t price) = 0;
    virtual void SetMinNedan(int32_t price) = 0;
    virtual int32_t GetAdjustMaxNedan() = 0;
    virtual int32_t GetAdjustMinNedan() = 0;
};

} // namespace larkspan
