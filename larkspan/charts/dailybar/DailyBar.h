#pragma once

#include "larkspan/foundation/Value.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// One trading day of a daily-bar or contract-life chart: its slot on the axis, prices, volume and date as
// month × 100 + day. Records are shared between the pool, the drawing and the read-out, never copied.
// RecordName is the name its text form gives the fields ("Inheritance" or "OneDay").
class DailyBar : public Value {
public:
    explicit DailyBar(const char* recordName = "Inheritance") : RecordName(recordName) {}

    const char* RecordName;
    int32_t Time = 0;
    int32_t High = 0;
    int32_t Low = 0;
    int32_t Start = 0;
    int32_t End = 0;
    int32_t Deki = 0;
    int16_t Hiduke = 0;

    // Seven lines "<RecordName>Time = "3"" ... "<RecordName>Hiduke = "1225"", each ended by CR LF.
    QString ToString() const;
};

} // namespace larkspan
