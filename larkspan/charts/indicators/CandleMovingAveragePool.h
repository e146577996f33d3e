#pragma once

#include "larkspan/charts/indicators/TechnicalChartPool.h"

namespace larkspan {

// The moving averages of the closes over Term1 and Term2 bars before each bar and the bar itself.
class CandleMovingAveragePool : public TechnicalChartPool {
public:
    CandleMovingAveragePool() : TechnicalChartPool(true) {}

    // TERM1 and TERM2.
    void SetParamContext(const ParamContext& Context) override;
    int32_t Term1() const { return term1_; }
    int32_t Term2() const { return term2_; }

protected:
    std::shared_ptr<TechnicalChart> NewPoint(int32_t index, int32_t time) override;
    std::pair<int32_t, int32_t> CalcPoint(TechnicalChart& point, const Candle& bar) override;

private:
    int32_t term1_ = 0;
    int32_t term2_ = 0;
};

} // namespace larkspan
