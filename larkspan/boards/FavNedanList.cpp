/*
 * Reads, edits and writes the favourites list. Positions in the public calls count from 1, while
 * entries_ holds them from 0; Read and Add each keep every contract key at most once.
 */
#include "larkspan/boards/FavNedanList.h"

namespace larkspan {

FavNedanList FavNedanList::Read(const QStringList& values, const Log& log)
{
    FavNedanList list;
    for (const QString& value : values) {
        const auto entry = FavNedanEntry::Parse(value);
        // The tests run in this order: a damaged value is logged as damaged even when the list is
        // already full.
        if (!entry) {
            log(QStringLiteral("FavNedanList: the favourite \"%1\" is damaged and is skipped.").arg(value));
        } else if (list.IndexOf(entry->Key()) > 0) {
            log(QStringLiteral("FavNedanList: the favourite \"%1\" is listed again and is skipped.").arg(value));
        } else if (list.Count() >= Limit) {
            log(QStringLiteral("FavNedanList: the favourite \"%1\" is past the limit of %2 and is skipped.")
                    .arg(value)
                    .arg(Limit));
        } else {
            list.entries_.push_back(*entry);
        }
    }
    return list;
}

QStringList FavNedanList::Values() const
{
    QStringList values;
    for (const FavNedanEntry& entry : entries_)
        values.push_back(entry.ToText());
    return values;
}

qsizetype FavNedanList::IndexOf(const QString& key) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Key() == key)
            return i + 1;
    }
    return -1;
}

bool FavNedanList::Add(const FavNedanEntry& entry, qsizetype before, bool* moved)
{
    if (entries_.size() >= Limit)
        return false;
    FavNedanEntry added = entry;
    const qsizetype at = IndexOf(entry.Key());
    if (at > 0) {
        // Taking the entry out shifts later positions down by one. With A,B,C, moving A (at 1)
        // before 3 leaves B,C, lowers before to 2 and inserts at index 1, giving B,A,C.
        added = entries_.takeAt(at - 1);
        if (at < before)
            --before;
    }
    if (moved)
        *moved = at > 0;
    if (before >= 1 && before <= entries_.size())
        entries_.insert(before - 1, added);
    else
        entries_.push_back(added);
    return true;
}

void FavNedanList::RemoveAt(qsizetype position)
{
    // Positions outside the list, IndexOf's -1 among them, change nothing.
    if (position >= 1 && position <= entries_.size())
        entries_.removeAt(position - 1);
}

void FavNedanList::SetWidth(qsizetype position, const QString& width)
{
    if (position >= 1 && position <= entries_.size())
        entries_[position - 1].Width = width;
}

} // namespace larkspan
