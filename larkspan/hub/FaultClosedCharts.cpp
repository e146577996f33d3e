/*
 * Keeps, per kind, the saved-list entries of charts closed by a fault, keyed by their codes run
 * together. Keep logs the close on one line and replaces any earlier entry under the same key.
 * Listed appends the kept entries to a saved list in the order they were kept.
 */
#include "larkspan/hub/FaultClosedCharts.h"

#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/foundation/Common.h"

namespace larkspan {

void FaultClosedCharts::Keep(const QString& kind, const QStringList& codes, const QString& reason)
{
    // The reason may hold the line break of a shown message; the log keeps one line per close.
    QString flat = reason;
    // "\r\n" is replaced first so a CRLF becomes one space rather than two.
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    Common::WriteErrorLog(kind + QStringLiteral(" ") + codes.join(u':')
                          + QStringLiteral(": closed by a fault in its data, kept in the saved list: ") + flat);
    const QString key = codes.join(QString());
    // Removing first keeps at most one entry per key when the same chart closes twice.
    Forget(key);
    const QString entry = OpenChartList::Entry(codes);
    // A chart whose entry is empty is still logged but not kept.
    if (!entry.isEmpty())
        kept_.append({key, entry});
}

void FaultClosedCharts::Forget(const QString& key)
{
    // Keys match without regard to case, so "abc" forgets a chart kept as "ABC".
    kept_.removeIf([&](const QPair<QString, QString>& kept) {
        return kept.first.compare(key, Qt::CaseInsensitive) == 0;
    });
}

QString FaultClosedCharts::Listed(const QString& list) const
{
    QString listed = list;
    // Each kept entry is added in turn, so later entries follow earlier ones.
    for (const auto& kept : kept_)
        listed = OpenChartList::Appended(listed, kept.second);
    return listed;
}

} // namespace larkspan
