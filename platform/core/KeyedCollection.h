#pragma once

#include "platform/core/NumberedError.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <utility>
#include <vector>

namespace platform {

// A collection keyed by text: items keep the order in which they were added, keys compare without regard
// to ASCII letter case, adding a key twice raises the duplicate-key error (457) and leaves the collection
// as it was, and a missing key raises error 5 on Item and Remove. Find never raises.
template <typename T>
class KeyedCollection {
public:
    using Entry = std::pair<QString, T>;

    static QString FoldKey(QStringView key)
    {
        QString folded = key.toString();
        for (QChar& c : folded) {
            if (IsUpper(c))
                c = QChar(c.unicode() + ('a' - 'A'));
        }
        return folded;
    }

    void Reserve(qsizetype n)
    {
        entries_.reserve(static_cast<size_t>(n));
        index_.reserve(n);
    }

    void Add(const QString& key, T value)
    {
        QString folded = FoldKey(key);
        if (index_.contains(folded))
            throw NumberedError::DuplicateKey();
        index_.insert(std::move(folded), static_cast<qsizetype>(entries_.size()));
        entries_.emplace_back(key, std::move(value));
    }

    bool Contains(QStringView key) const { return Find(key) != nullptr; }

    // Looks the key up without copying it: a key without capital ASCII letters is used in place, any other
    // is folded on the stack while it is short.
    const T* Find(QStringView key) const
    {
        qsizetype upper = 0;
        while (upper < key.size() && !IsUpper(key[upper]))
            ++upper;
        if (upper == key.size())
            return Lookup(QString::fromRawData(key.data(), key.size()));
        QVarLengthArray<QChar, 64> folded(key.begin(), key.end());
        for (qsizetype i = upper; i < folded.size(); ++i) {
            if (IsUpper(folded[i]))
                folded[i] = QChar(folded[i].unicode() + ('a' - 'A'));
        }
        return Lookup(QString::fromRawData(folded.constData(), folded.size()));
    }

    T* Find(QStringView key) { return const_cast<T*>(std::as_const(*this).Find(key)); }

    const T& Item(QStringView key) const
    {
        if (const T* found = Find(key))
            return *found;
        throw NumberedError::InvalidCall();
    }

    void Remove(QStringView key)
    {
        auto it = index_.find(FoldKey(key));
        if (it == index_.end())
            throw NumberedError::InvalidCall();
        const qsizetype at = *it;
        index_.erase(it);
        entries_.erase(entries_.begin() + at);
        for (auto& position : index_) {
            if (position > at)
                --position;
        }
    }

    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    qsizetype Count() const { return static_cast<qsizetype>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }

    // Zero-based access in insertion order.
    const Entry& At(qsizetype i) const { return entries_.at(static_cast<size_t>(i)); }
    Entry& At(qsizetype i) { return entries_.at(static_cast<size_t>(i)); }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    static bool IsUpper(QChar c) noexcept { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
    const T* Lookup(const QString& folded) const
    {
        auto it = index_.constFind(folded);
        return it == index_.cend() ? nullptr : &entries_[static_cast<size_t>(*it)].second;
    }

    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

} // namespace platform
