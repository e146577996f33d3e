/*
 * Builds Ichimoku points for the indicator pool. NewPoint scans the three look-backs before a bar
 * once, for their highs and lows, and fixes them in the point together with the lagging and
 * leading shifts. CalcPoint then recomputes the lines from the bar and reports the low and high
 * the point spans. Until SetParamContext runs, every term and shift is 0.
 */
#include "larkspan/charts/indicators/CandleIchimokuPool.h"

#include "larkspan/charts/indicators/CandleIchimoku.h"

namespace larkspan {

void CandleIchimokuPool::SetParamContext(const ParamContext& Context)
{
    tenkanTerm_ = ReadLong(Context, u"TENKANTERM");
    kijunTerm_ = ReadLong(Context, u"KIJUNTERM");
    senkoTerm_ = ReadLong(Context, u"SENKOTERM");
    chikoInterval_ = ReadLong(Context, u"CHIKOINTERVAL");
    senkoInterval_ = ReadLong(Context, u"SENKOINTERVAL");
}

std::shared_ptr<TechnicalChart> CandleIchimokuPool::NewPoint(int32_t index, int32_t time)
{
    const auto scan = [&](int32_t term) {
        CandleIchimoku::Extremes extremes;
        // Widen treats a low of 0 as clearing the lowest, so a bar with a low of 0 inside the
        // look-back resets it.
        ForLookBack(index, term, [&](const Candle& bar) { CandleIchimoku::Widen(extremes, bar.CandleHigh, bar.CandleLow); });
        return extremes;
    };
    auto point = std::make_shared<CandleIchimoku>();
    const auto tenkan = scan(tenkanTerm_);
    const auto kijun = scan(kijunTerm_);
    const auto senko = scan(senkoTerm_);
    // The time and both shifts are fixed here, once per point; later bar updates only rerun
    // CalcPoint.
    point->SetPreValue(time, chikoInterval_, senkoInterval_, tenkan, kijun, senko);
    return point;
}

std::pair<int32_t, int32_t> CandleIchimokuPool::CalcPoint(TechnicalChart& point, const Candle& bar)
{
    auto& lines = static_cast<CandleIchimoku&>(point);
    lines.CalcIchimoku(bar);
    // The pair is the low first, then the high, taken from all four midpoint lines.
    return {lines.Yasu, lines.Taka};
}

} // namespace larkspan
