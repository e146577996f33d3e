/*
 * Formats a point's time, price and volume as three Name = "value" lines, each ended by CR LF.
 */
#include "larkspan/charts/intraday/Plot.h"

namespace larkspan {

QString Plot::ToString() const
{
    const auto line = [](const char* name, int32_t value) {
        return QString::fromLatin1(name) + QStringLiteral(" = \"") + QString::number(value) + QStringLiteral("\"\r\n");
    };
    return line("PlotTime", PlotTime) + line("PlotNedan", PlotNedan) + line("PlotDeki", PlotDeki);
}

} // namespace larkspan
