/*
 * Builds moving-average points. NewPoint sums the closes over each term's look-back before the
 * bar, once. CalcPoint folds the bar's close in and reports the span of the two averages.
 */
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"

#include "larkspan/charts/indicators/CandleMovingAverage.h"

#include <algorithm>

namespace larkspan {

void CandleMovingAveragePool::SetParamContext(const ParamContext& Context)
{
    term1_ = ReadLong(Context, u"TERM1");
    term2_ = ReadLong(Context, u"TERM2");
}

std::shared_ptr<TechnicalChart> CandleMovingAveragePool::NewPoint(int32_t index, int32_t time)
{
    auto point = std::make_shared<CandleMovingAverage>();
    point->Time = time;
    // Both look-backs start from the same bar index; only the term differs, so each sum covers its
    // own number of bars.
    ForLookBack(index, term1_, [&](const Candle& bar) { point->SumNedan1(bar.CandleEnd); });
    ForLookBack(index, term2_, [&](const Candle& bar) { point->SumNedan2(bar.CandleEnd); });
    return point;
}

std::pair<int32_t, int32_t> CandleMovingAveragePool::CalcPoint(TechnicalChart& point, const Candle& bar)
{
    auto& average = static_cast<CandleMovingAverage&>(point);
    average.CalcMovingAverage(bar.CandleEnd);
    // minmax puts the lower average first, as the span's low, whichever term produced it.
    return std::minmax(average.MovingAverage1, average.MovingAverage2);
}

} // namespace larkspan
