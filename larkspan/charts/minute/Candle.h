#pragma once

#include "larkspan/foundation/Value.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// One bar of an N-minute chart. CandleTime counts bar slots from the start of the first trading day of the
// axis; SerialIndex numbers the bars of the pre-history and the shown range in one sequence.
class Candle : public Value {
public:
    int32_t CandleTime = 0;
    int32_t CandleHigh = 0;
    int32_t CandleLow = 0;
    int32_t CandleStart = 0;
    int32_t CandleEnd = 0;
    int32_t CandleDeki = 0;
    int32_t SerialIndex = 0;

    // One "Name = "value"" line per field, each ended by CR LF.
    QString ToString() const;
};

} // namespace larkspan
