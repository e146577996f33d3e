/*
 * Computes the Ichimoku lines of one bar from look-back extremes fixed beforehand. SetPreValue
 * must run first. It files the bar's time, shifts the lagging time back and the leading time
 * forward, and keeps the three look-backs' highs and lows. CalcIchimoku then widens each look-back
 * by the bar and halves the sums. A changing bar can therefore be recalculated as often as needed
 * without scanning its look-back again. Taka and Yasu then hold the range the lines span.
 */
#include "larkspan/charts/indicators/CandleIchimoku.h"

#include "larkspan/charts/minute/Candle.h"

#include <algorithm>
#include <cmath>

namespace larkspan {

namespace {

int32_t Half(int64_t sum)
{
    // The sum is 64-bit, so two large prices cannot overflow. Under the default rounding mode,
    // nearbyint sends halves to the even neighbour: a sum of 201 gives 100, and a sum of 203 gives
    // 102.
    return int32_t(std::nearbyint(double(sum) / 2.0));
}

// Midpoint of the look-back's extremes widened by the bar.
int32_t Midpoint(CandleIchimoku::Extremes extremes, const Candle& bar)
{
    // Extremes arrives by value, so widening it by the live bar leaves the stored look-back as it
    // was for the next recalculation.
    CandleIchimoku::Widen(extremes, bar.CandleHigh, bar.CandleLow);
    return Half(int64_t(extremes.Taka) + extremes.Yasu);
}

} // namespace

void CandleIchimoku::Widen(Extremes& extremes, int32_t high, int32_t low)
{
    if (high > extremes.Taka)
        extremes.Taka = high;
    // A Yasu of 0 stands for no low yet, so the first low taken replaces it whatever its size. For
    // example, a Yasu of 0 and a low of 950 give 950.
    if (extremes.Yasu == 0 || low < extremes.Yasu)
        extremes.Yasu = low;
}

void CandleIchimoku::SetPreValue(int32_t CurrentTime, int32_t ChikoInterval, int32_t SenkoInterval,
                                 Extremes tenkan, Extremes kijun, Extremes senko)
{
    Time = CurrentTime;
    ChikoTime = CurrentTime - ChikoInterval;
    SenkoTime = CurrentTime + SenkoInterval;
    tenkan_ = tenkan;
    kijun_ = kijun;
    senko_ = senko;
}

void CandleIchimoku::CalcIchimoku(const Candle& objCandle)
{
    Tenkan = Midpoint(tenkan_, objCandle);
    Kijun = Midpoint(kijun_, objCandle);
    // SenkoSpan1 averages the conversion and base lines just worked out, so it has to follow them.
    SenkoSpan1 = Half(int64_t(Kijun) + Tenkan);
    SenkoSpan2 = Midpoint(senko_, objCandle);
    ChikoSpan = objCandle.CandleEnd;
    // The range covers only the four midpoint lines; the lagging close is not part of it.
    Taka = std::max({Tenkan, Kijun, SenkoSpan1, SenkoSpan2});
    Yasu = std::min({Tenkan, Kijun, SenkoSpan1, SenkoSpan2});
}

QString CandleIchimoku::ToString() const
{
    const auto line = [](const char* name, int32_t value) {
        return QStringLiteral("%1 = \"%2\"\r\n").arg(QLatin1String(name)).arg(value);
    };
    return line("Time", Time) + line("ChikoTime", ChikoTime) + line("SenkoTime", SenkoTime) + line("Tenkan", Tenkan)
           + line("Kijun", Kijun) + line("ChikoSpan", ChikoSpan) + line("SenkoSpan1", SenkoSpan1)
           + line("SenkoSpan2", SenkoSpan2);
}

} // namespace larkspan
