#pragma once

#include "larkspan/charts/minute/CandlePool.h"
#include "larkspan/foundation/ChartDrawMethod.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace larkspan::test {

// A bar filed under its serial index, at the time of the same number unless told.
inline std::shared_ptr<Candle> Bar(int32_t index, int32_t high, int32_t low, int32_t close, int32_t time = -1)
{
    auto bar = std::make_shared<Candle>();
    bar->SerialIndex = index;
    bar->CandleTime = time < 0 ? index : time;
    bar->CandleHigh = high;
    bar->CandleLow = low;
    bar->CandleStart = low;
    bar->CandleEnd = close;
    return bar;
}

inline ChartDrawMethod::ParamContext Context(std::initializer_list<std::pair<const char*, int32_t>> values)
{
    ChartDrawMethod::ParamContext context;
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), QString::number(value));
    return context;
}

// A candle draw method's conversions reduced to x = 2 t and y = v.
class LinearDrawMethod : public ChartDrawMethod {
public:
    int32_t XScale = 2;
    int32_t GetXFromJikan(int32_t ValueTime) override { return XScale * ValueTime; }
    int32_t GetYFromNedan(int32_t ValueNedan) override { return ValueNedan; }
};

} // namespace larkspan::test
