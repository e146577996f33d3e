/*
 * Keeps the text of the windows to reopen, one entry per window with its codes joined by ":" and
 * ended by ",". Append adds an entry only when CodeText::Fault finds nothing against its codes.
 * Remove and Keep build a new list piece by piece, so entries are matched whole. RemoveSaved reads
 * a list from the "MainWindow" settings section, removes the entry and writes it back.
 */
#include "larkspan/foundation/OpenWindowList.h"

#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/HubWindow.h"

namespace larkspan {

QString OpenWindowList::Append(const QString& list, const QStringList& codes)
{
    // An empty fault means the codes can be listed and read back.
    const QString fault = CodeText::Fault(codes);
    if (fault.isEmpty())
        return list + Entry(codes);
    Common::WriteErrorLog(QStringLiteral("A window is not kept in its list of windows to reopen (") + fault + u')');
    return list;
}

QList<QStringList> OpenWindowList::Entries(const QString& list, qsizetype fieldCount)
{
    QList<QStringList> entries;
    for (const QString& piece : list.split(u',')) {
        QStringList codes = piece.split(u':');
        if (codes.size() == fieldCount)
            entries.push_back(std::move(codes));
    }
    return entries;
}

QString OpenWindowList::Remove(const QString& list, const QStringList& codes)
{
    // The entry is compared whole, so {"a","b"} never removes "xa:b".
    const QString entry = codes.join(u':');
    QString result;
    for (const QString& piece : list.split(u',', Qt::SkipEmptyParts)) {
        if (piece != entry)
            result += piece + u',';
    }
    return result;
}

QString OpenWindowList::Keep(const QString& list, const std::function<bool(const QString& key)>& keep)
{
    QString result;
    for (const QString& piece : list.split(u',', Qt::SkipEmptyParts)) {
        // The key is the entry with its colons dropped, so "7203:1" is tested as "72031".
        if (keep(QString(piece).remove(u':')))
            result += piece + u',';
    }
    return result;
}

void OpenWindowList::RemoveSaved(const QString& listKey, const QStringList& codes)
{
    if (const HubWindow* main = Common::FindMainWindow(); main && main->RebuildsSavedLists())
        return;
    const QString section = QStringLiteral("MainWindow");
    ConfigUtil settings;
    const QString list = settings.GetKeyProperty(listKey, section);
    const QString removed = Remove(list, codes);
    // Saving only on a change leaves the settings untouched when the window had no entry.
    if (removed != list)
        settings.SaveKeyProperty(removed, listKey, section);
}

} // namespace larkspan
