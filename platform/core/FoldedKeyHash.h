#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

// The hash of a key's folded bytes (FoldedKey) for the maps that look keys up by them. A lookup of a key of
// a few bytes is a large share of a push's cost, so keys are hashed a word at a time: whole 8-byte words,
// then the rest as two loads that may overlap (each within the key), with the length mixed in so that keys
// sharing those bytes still differ.
struct FoldedKeyHash {
    using is_transparent = void;

    size_t operator()(std::string_view key) const noexcept
    {
        const char* p = key.data();
        size_t n = key.size();
        uint64_t h = Mix(n * 0x9E3779B97F4A7C15ull);
        for (; n >= 8; p += 8, n -= 8)
            h = Mix(h ^ Load<uint64_t>(p));
        if (n >= 4)
            h = Mix(h ^ (Load<uint32_t>(p) | uint64_t(Load<uint32_t>(p + n - 4)) << 32));
        else if (n > 0)
            h = Mix(h ^ (uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16));
        return static_cast<size_t>(h);
    }

private:
    template <typename W>
    static W Load(const char* p) noexcept
    {
        W word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // A multiply and fold that spreads every input bit over the whole word.
    static uint64_t Mix(uint64_t x) noexcept
    {
        x ^= x >> 32;
        x *= 0xD6E8FEB86659FD93ull;
        x ^= x >> 32;
        return x;
    }
};

} // namespace platform
