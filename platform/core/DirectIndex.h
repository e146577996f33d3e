#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {

// The position of a key in a fixed list of distinct keys (integers or pointers), found in about one probe:
// an open-addressing table at least twice the list's size, a power of two, built once. For tables read for
// every received message, where a binary search costs several branches each time.
template <typename Key>
class DirectIndex {
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>);

public:
    static constexpr size_t None = SIZE_MAX;

    DirectIndex() = default;
    explicit DirectIndex(std::span<const Key> keys) { Build(keys); }

    // Key i of the list is found at position i. A key listed twice keeps its first position.
    void Build(std::span<const Key> keys)
    {
        const size_t size = std::bit_ceil(std::max<size_t>(2 * keys.size(), 2));
        shift_ = 64 - std::countr_zero(size);
        mask_ = size - 1;
        slots_.assign(size, Slot{});
        for (size_t position = 0; position < keys.size(); ++position) {
            size_t at = Home(keys[position]);
            while (slots_[at].position != None && slots_[at].key != keys[position])
                at = (at + 1) & mask_;
            if (slots_[at].position == None)
                slots_[at] = Slot{keys[position], position};
        }
    }

    // The key's position, or None for a key not listed. At least half the slots are empty, so the probe
    // ends at one.
    size_t Find(Key key) const noexcept
    {
        if (slots_.empty())
            return None;
        for (size_t at = Home(key);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.position == None || slot.key == key)
                return slot.position;
        }
    }

private:
    struct Slot {
        Key key{};
        size_t position = None;
    };

    // Fibonacci hashing: the multiplication spreads the key's low and middle bits into the top bits taken.
    size_t Home(Key key) const noexcept
    {
        uint64_t bits;
        if constexpr (std::is_pointer_v<Key>)
            bits = reinterpret_cast<uintptr_t>(key);
        else
            bits = static_cast<uint64_t>(key);
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::vector<Slot> slots_;
    int shift_ = 63;
    size_t mask_ = 0;
};

} // namespace platform
