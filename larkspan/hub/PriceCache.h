#pragma once

#include "platform/core/FoldedKey.h"
#include "platform/core/FoldedKeyHash.h"

#include <QByteArrayView>
#include <QStringView>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace larkspan {

// The latest push of each price key, for at most a fixed number of keys. A key that a board subscribes is
// held, and a held key is never evicted in favour of one that is not: when the cache is full, a new key
// takes the place of the key that has gone longest without a board, and is not kept when every kept key is
// held. Keys compare without regard to ASCII case, looked up in FoldedKey's bytes.
template <typename Value>
class PriceCache {
public:
    explicit PriceCache(qsizetype capacity) : capacity_(capacity) {}
    PriceCache(const PriceCache&) = delete;
    PriceCache& operator=(const PriceCache&) = delete;

    Value* FindFolded(QByteArrayView folded)
    {
        const auto it = entries_.find(View(folded));
        return it == entries_.end() ? nullptr : &it->second.value;
    }
    const Value* Find(QStringView key) const
    {
        const platform::FoldedKey folded(key);
        const auto it = entries_.find(View(folded.Bytes()));
        return it == entries_.end() ? nullptr : &it->second.value;
    }

    // Keeps value under a key not kept yet; null, keeping nothing, when the cache is full of held keys. The
    // entry stays where it is until its key is evicted.
    Value* Add(QByteArrayView folded, bool held, Value value)
    {
        if (Count() >= capacity_ && !EvictLongestUnheld())
            return nullptr;
        // The queue's node is made before the key is kept, so that nothing can fail once it is.
        Queue node;
        if (!held)
            node.push_back(nullptr);
        const auto it = entries_.try_emplace(std::string(View(folded)), std::move(value), held).first;
        if (!held) {
            node.front() = &it->first;
            it->second.queued = node.begin();
            unheld_.splice(unheld_.end(), node);
        }
        return &it->second.value;
    }

    // A key gains its first board or loses its last; a key not kept is left alone.
    void SetHeld(QStringView key, bool held)
    {
        const platform::FoldedKey folded(key);
        const auto it = entries_.find(View(folded.Bytes()));
        if (it == entries_.end() || it->second.held == held)
            return;
        Entry& entry = it->second;
        if (held)
            unheld_.erase(entry.queued);
        else
            entry.queued = unheld_.insert(unheld_.end(), &it->first);
        entry.held = held;
    }

    qsizetype Count() const noexcept { return static_cast<qsizetype>(entries_.size()); }
    qsizetype Capacity() const noexcept { return capacity_; }

private:
    using Queue = std::list<const std::string*>; // keys of entries_, oldest first
    struct Entry {
        Entry(Value v, bool h) : value(std::move(v)), held(h) {}
        Value value;
        bool held;
        typename Queue::iterator queued; // its place in unheld_ while not held
    };

    static std::string_view View(QByteArrayView bytes) noexcept { return {bytes.data(), size_t(bytes.size())}; }

    bool EvictLongestUnheld()
    {
        if (unheld_.empty())
            return false;
        const auto it = entries_.find(*unheld_.front());
        unheld_.pop_front();
        entries_.erase(it);
        return true;
    }

    qsizetype capacity_;
    std::unordered_map<std::string, Entry, platform::FoldedKeyHash, std::equal_to<>> entries_;
    Queue unheld_;
};

} // namespace larkspan
