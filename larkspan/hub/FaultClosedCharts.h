#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace larkspan {

// The charts of one kind that a fault in their data closed. Such a close is the information's doing, not
// the trader's: it goes to the error log, and the chart keeps its entry in the saved list, so the layout
// comes back at the next start. Opening the chart again ends the keeping; from then on its own window
// stands in the list, and the trader's close removes it.
class FaultClosedCharts {
public:
    // Logs the close of the chart of the codes with the reason and keeps its entry.
    void Keep(const QString& kind, const QStringList& codes, const QString& reason);
    // The chart of the key (its codes run together) is open again.
    void Forget(const QString& key);
    // The saved list with the kept entries added after those it holds.
    QString Listed(const QString& list) const;

private:
    QList<QPair<QString, QString>> kept_;  // key, entry
};

} // namespace larkspan
