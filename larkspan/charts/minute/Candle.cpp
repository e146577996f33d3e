/*
 * Formats all seven of a bar's fields, from time to serial index, as Name = "value" lines in
 * declaration order, each ended by CR LF.
 */
#include "larkspan/charts/minute/Candle.h"

namespace larkspan {

QString Candle::ToString() const
{
    const auto line = [](const char* name, int32_t value) {
        return QStringLiteral("%1 = \"%2\"\r\n").arg(QLatin1String(name)).arg(value);
    };
    return line("CandleTime", CandleTime) + line("CandleHigh", CandleHigh) + line("CandleLow", CandleLow)
           + line("CandleStart", CandleStart) + line("CandleEnd", CandleEnd) + line("CandleDeki", CandleDeki)
           + line("SerialIndex", SerialIndex);
}

} // namespace larkspan
