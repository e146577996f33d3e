/*
 * Builds, splits and extends the settings list of open charts, whose entries are colon-joined
 * fields each closed by ",".
 */
#include "larkspan/charts/common/OpenChartList.h"

#include "larkspan/foundation/CodeText.h"

namespace larkspan {

QString OpenChartList::Entry(const QStringList& fields)
{
    if (!CodeText::Fault(fields).isEmpty())
        return {};
    return fields.join(u':') + u',';
}

QStringList OpenChartList::Entries(const QString& value)
{
    QStringList entries = value.split(u',', Qt::SkipEmptyParts);
    for (QString& entry : entries)
        entry += u',';
    return entries;
}

QString OpenChartList::Appended(const QString& value, const QString& entry)
{
    if (entry.isEmpty() || Entries(value).contains(entry))
        return value;
    // Rebuilding through Entries drops empty pieces, so "a,,b," becomes "a,b," before the entry is
    // added.
    return Entries(value).join(QString()) + entry;
}

} // namespace larkspan
