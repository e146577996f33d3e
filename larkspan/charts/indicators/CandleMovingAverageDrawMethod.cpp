/*
 * Supplies the shared draw method with the two moving-average lines. It gives their colours from
 * the settings and, for each point, the bar's time paired with the asked line's average.
 */
#include "larkspan/charts/indicators/CandleMovingAverageDrawMethod.h"

#include "larkspan/charts/indicators/CandleMovingAverage.h"
#include "larkspan/charts/indicators/TechnicalChartPool.h"

namespace larkspan {

void CandleMovingAverageDrawMethod::SetParamContext(const ParamContext& Context)
{
    color1_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"COLOR1"));
    color2_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"COLOR2"));
}

ChartPicture::Pen CandleMovingAverageDrawMethod::LinePen(int line) const
{
    return {line == 0 ? color1_ : color2_, 1, ChartPicture::PenStyle::Solid};
}

std::pair<int32_t, int32_t> CandleMovingAverageDrawMethod::LineValue(const TechnicalChart& point, int line) const
{
    const auto& average = static_cast<const CandleMovingAverage&>(point);
    return {average.Time, line == 0 ? average.MovingAverage1 : average.MovingAverage2};
}

} // namespace larkspan
