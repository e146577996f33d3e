/*
 * Keeps running sums of closes for two look-backs and averages each sum with the bar's own close.
 * A live bar's averages can therefore be recomputed without scanning again.
 */
#include "larkspan/charts/indicators/CandleMovingAverage.h"

#include <cmath>

namespace larkspan {

namespace {

int32_t Mean(int64_t total, int32_t count)
{
    // The count is never 0 here, since callers add the bar itself. A total of 1005 over 2 gives
    // 502.5, which rounds to 502.
    return int32_t(std::nearbyint(double(total) / double(count)));
}

} // namespace

void CandleMovingAverage::SumNedan1(int32_t Nedan)
{
    ++count1_;
    total1_ += Nedan;
}

void CandleMovingAverage::SumNedan2(int32_t Nedan)
{
    ++count2_;
    total2_ += Nedan;
}

void CandleMovingAverage::CalcMovingAverage(int32_t Nedan)
{
    // The bar's close adds one to each count. For example, 4 closes summing 400 plus a close of
    // 105 give 505 / 5 = 101.
    MovingAverage1 = Mean(total1_ + Nedan, count1_ + 1);
    MovingAverage2 = Mean(total2_ + Nedan, count2_ + 1);
}

QString CandleMovingAverage::ToString() const
{
    return QStringLiteral("Time = \"%1\"\r\nMovingAverage1 = \"%2\"\r\nMovingAverage2 = \"%3\"\r\n")
        .arg(Time)
        .arg(MovingAverage1)
        .arg(MovingAverage2);
}

} // namespace larkspan
