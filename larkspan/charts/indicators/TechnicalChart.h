#pragma once

#include <cstdint>

namespace larkspan {

// One point of an indicator: the values of one bar, filed under the bar's time.
class TechnicalChart {
public:
    virtual ~TechnicalChart();
    int32_t Time = 0;
};

} // namespace larkspan
