#pragma once

#include "platform/core/NumberedError.h"

#include <QHash>
#include <QString>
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
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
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

    bool Contains(QStringView key) const { return index_.contains(FoldKey(key)); }

    const T* Find(QStringView key) const
    {
        auto it = index_.constFind(FoldKey(key));
        return it == index_.cend() ? nullptr : &entries_[static_cast<size_t>(*it)].second;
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
    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

} // namespace platform
