#pragma once

#include <QString>
#include <QStringList>

namespace larkspan {

// The lists of open chart windows in the main settings: entries "<field>:<field>:...:<field>," one after
// the other. Entries are compared whole, so "1:2:3:4," never matches inside "11:2:3:4,". A closing chart takes
// its entry out through OpenWindowList::RemoveSaved, as every window does.
class OpenChartList {
public:
    // The entry of the key fields; empty when a field could not be read back from the list (CodeText).
    static QString Entry(const QStringList& fields);
    // The entries of a list value in order, each with its closing ",".
    static QStringList Entries(const QString& value);
    // The value with the entry added at the end unless it is already there.
    static QString Appended(const QString& value, const QString& entry);
};

} // namespace larkspan
