#pragma once

#include "larkspan/charts/indicators/TechnicalChart.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// The two moving averages of one bar. The look-back sums are fixed when the point is made; the averages
// follow the bar's close.
class CandleMovingAverage : public TechnicalChart {
public:
    int32_t MovingAverage1 = 0;
    int32_t MovingAverage2 = 0;

    void SumNedan1(int32_t Nedan);
    void SumNedan2(int32_t Nedan);
    // Each average covers the look-back's closes and the bar's own, halves rounded to even.
    void CalcMovingAverage(int32_t Nedan);
    QString ToString() const;

    int32_t Count1() const { return count1_; }
    int32_t Count2() const { return count2_; }

private:
    int32_t count1_ = 0;
    int64_t total1_ = 0;
    int32_t count2_ = 0;
    int64_t total2_ = 0;
};

} // namespace larkspan
