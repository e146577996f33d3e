#pragma once

#include "larkspan/charts/indicators/TechnicalChart.h"

#include <QString>
#include <cstdint>

namespace larkspan {

class Candle;

// The Ichimoku lines of one bar. The times of the lagging and leading lines and the look-back extremes are
// fixed when the point is made; the lines follow the bar. A look-back's lowest low of 0 means none.
class CandleIchimoku : public TechnicalChart {
public:
    struct Extremes {
        int32_t Taka = 0;
        int32_t Yasu = 0;
    };

    int32_t Tenkan = 0;
    int32_t Kijun = 0;
    int32_t ChikoTime = 0;
    int32_t ChikoSpan = 0;
    int32_t SenkoTime = 0;
    int32_t SenkoSpan1 = 0;
    int32_t SenkoSpan2 = 0;
    int32_t Taka = 0;
    int32_t Yasu = 0;

    void SetPreValue(int32_t CurrentTime, int32_t ChikoInterval, int32_t SenkoInterval, Extremes tenkan,
                     Extremes kijun, Extremes senko);
    void CalcIchimoku(const Candle& objCandle);
    QString ToString() const;

    // Widens a look-back's extremes by one bar: a low of 0 sets the lowest back to none.
    static void Widen(Extremes& extremes, int32_t high, int32_t low);

private:
    Extremes tenkan_;
    Extremes kijun_;
    Extremes senko_;
};

} // namespace larkspan
