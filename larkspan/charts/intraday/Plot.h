#pragma once

#include "larkspan/foundation/Value.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// One point of an intraday chart: its time on the chart's axis (seconds), price and volume (0 for FX).
// A point never changes once it is in a pool.
class Plot : public Value {
public:
    int32_t PlotTime = 0;
    int32_t PlotNedan = 0;
    int32_t PlotDeki = 0;

    // One "Name = "value"" line per field, each ended by CR LF.
    QString ToString() const;
};

} // namespace larkspan
