#pragma once

#include "larkspan/boards/FavNedanEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace larkspan {

// The favourites board's list: at most 60 favourites, each contract once, in board order; read from and
// written to the settings section "FavNedanList".
class FavNedanList {
public:
    static constexpr qsizetype Limit = 60;
    using Log = std::function<void(const QString& line)>;

    // The stored values in file order. A damaged favourite (fewer than five fields, or a contract already
    // read) is skipped with a line to the log; the others are kept.
    static FavNedanList Read(const QStringList& values, const Log& log);
    // The values to store, in board order.
    QStringList Values() const;

    // Puts the contract before the favourite at position `before` (from 1; 0 or a position past the end
    // appends it). A contract already listed moves there, keeping its name and width; `moved` tells so.
    // False, changing nothing, while the list is full.
    bool Add(const FavNedanEntry& entry, qsizetype before, bool* moved = nullptr);
    void RemoveAt(qsizetype position);
    // The column width of the favourite at a position from 1; nothing outside the list.
    void SetWidth(qsizetype position, const QString& width);
    // The 1-based position of the contract, -1 when it is not listed.
    qsizetype IndexOf(const QString& key) const;

    const QList<FavNedanEntry>& Entries() const { return entries_; }
    qsizetype Count() const { return entries_.size(); }

private:
    QList<FavNedanEntry> entries_;
};

} // namespace larkspan
