#include "larkspan/foundation/OpenWindowList.h"

namespace larkspan {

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
        if (keep(QString(piece).remove(u':')))
            result += piece + u',';
    }
    return result;
}

} // namespace larkspan
