#pragma once

#include "platform/core/FoldedKey.h"
#include "platform/core/FoldedKeyHash.h"
#include "platform/core/NumberedError.h"

#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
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
        const FoldedKey folded(key);
        if (index_.contains(View(folded.Bytes())))
            throw NumberedError::DuplicateKey();
        index_.emplace(View(folded.Bytes()), static_cast<qsizetype>(entries_.size()));
        entries_.emplace_back(key, std::move(value));
    }

    bool Contains(QStringView key) const { return Find(key) != nullptr; }

    // Looks the key up without allocating while it is short: it is folded on the stack.
    const T* Find(QStringView key) const { return FindFolded(FoldedKey(key).Bytes()); }
    // Looks up a key already in the folded form (FoldedKey's bytes), as a received message's key is built.
    const T* FindFolded(QByteArrayView folded) const
    {
        const auto it = index_.find(View(folded));
        return it == index_.end() ? nullptr : &entries_[static_cast<size_t>(it->second)].second;
    }
    T* FindFolded(QByteArrayView folded) { return const_cast<T*>(std::as_const(*this).FindFolded(folded)); }

    T* Find(QStringView key) { return const_cast<T*>(std::as_const(*this).Find(key)); }

    const T& Item(QStringView key) const
    {
        if (const T* found = Find(key))
            return *found;
        throw NumberedError::InvalidCall();
    }

    void Remove(QStringView key)
    {
        const auto it = index_.find(View(FoldedKey(key).Bytes()));
        if (it == index_.end())
            throw NumberedError::InvalidCall();
        const qsizetype at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + at);
        for (auto& [folded, position] : index_) {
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
    static std::string_view View(QByteArrayView bytes) noexcept { return {bytes.data(), size_t(bytes.size())}; }
    std::vector<Entry> entries_;
    std::unordered_map<std::string, qsizetype, FoldedKeyHash, std::equal_to<>> index_;  // by the folded key's bytes
};

} // namespace platform
