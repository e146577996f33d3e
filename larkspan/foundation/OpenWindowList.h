#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace larkspan {

// The text of a list of windows to reopen: one entry per window, its codes joined by ":" and followed by
// ",". Entries are handled whole, so removing one never touches another whose text ends the same way. A window
// whose codes could not be read back from the list (CodeText) is not listed, so that it never costs the others
// their place.
class OpenWindowList {
public:
    static QString Entry(const QStringList& codes) { return codes.join(u':') + u','; }

    // The entries with exactly fieldCount codes, in list order; others (the empty piece after the last
    // "," included) are skipped.
    static QList<QStringList> Entries(const QString& list, qsizetype fieldCount);

    // The list with the window's entry at the end; the list as it was, with a line in the error log, when the
    // window's codes cannot be listed.
    static QString Append(const QString& list, const QStringList& codes);
    // The list without any copy of the window's entry.
    static QString Remove(const QString& list, const QStringList& codes);
    // The list without the entries whose codes run together fail keep; empty pieces go too.
    static QString Keep(const QString& list, const std::function<bool(const QString& key)>& keep);

    // Takes a closing window's entry out of the saved list `listKey` of the main settings. While the main window
    // rebuilds the saved lists itself (its unload) the list is left alone, so that a process ended at any moment
    // of the unload reopens every window.
    static void RemoveSaved(const QString& listKey, const QStringList& codes);
};

} // namespace larkspan
