/*
 * Writes a DailyBar's seven fields as text, one line each, in the order of the table below: every
 * name carries RecordName as its prefix and every value is quoted.
 */
#include "larkspan/charts/dailybar/DailyBar.h"

#include <utility>

namespace larkspan {

QString DailyBar::ToString() const
{
    const QString prefix = QString::fromLatin1(RecordName);
    // Hiduke widens from int16_t to int32_t in this table.
    const std::pair<const char*, int32_t> fields[] = {{"Time", Time}, {"High", High}, {"Low", Low},
                                                      {"Start", Start}, {"End", End}, {"Deki", Deki},
                                                      {"Hiduke", Hiduke}};
    QString text;
    for (const auto& [name, value] : fields)
        text += prefix + QLatin1String(name) + QStringLiteral(" = \"") + QString::number(value) + QStringLiteral("\"\r\n");
    return text;
}

} // namespace larkspan
