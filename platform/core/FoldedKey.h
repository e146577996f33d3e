#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <string>

namespace platform {

// A text key in the form KeyedCollection looks keys up by: ASCII capitals folded to small letters (keys
// compare without regard to ASCII case), each ASCII character one byte and every other UTF-16 unit three
// bytes (a mark byte above 0x7F and the unit), so that two texts give the same bytes exactly when they are
// equal after folding. The bytes are built on the stack: a key of up to 64 bytes costs no allocation, and
// a key of received ASCII bytes is made by copying them.
class FoldedKey {
public:
    FoldedKey() = default;
    explicit FoldedKey(QStringView text) { Append(text); }
    FoldedKey(const FoldedKey&) = delete;
    FoldedKey& operator=(const FoldedKey&) = delete;

    void Append(QStringView text);
    // Appends ASCII bytes (CP932 and UTF-8 keep ASCII as it is), folded; false, leaving the key as it
    // was, when a byte is not ASCII. Always inline: a received push's key is four of these, and inlined
    // into its caller the copy keeps the key's size in a register.
    Q_ALWAYS_INLINE bool AppendAscii(QByteArrayView bytes)
    {
        const qsizetype at = size_;
        char* out = Grow(bytes.size());
        unsigned char high = 0;
        for (const char c : bytes) {
            high |= static_cast<unsigned char>(c);
            *out++ = Fold(c);
        }
        if (high < 0x80)
            return true;
        Truncate(at);
        return false;
    }

    QByteArrayView Bytes() const noexcept { return {spill_.empty() ? inline_.data() : spill_.data(), size_}; }
    qsizetype Size() const noexcept { return size_; }

private:
    static constexpr qsizetype kInline = 64;

    // 'A'..'Z' to 'a'..'z' without a branch.
    static constexpr char Fold(char c) noexcept
    {
        return char(c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
    }

    // Room for n more bytes at the end; the bytes move to spill_ once they outgrow the inline room.
    char* Grow(qsizetype n)
    {
        if (spill_.empty() && size_ + n <= kInline) {
            char* at = inline_.data() + size_;
            size_ += n;
            return at;
        }
        return GrowSpilled(n);
    }
    char* GrowSpilled(qsizetype n);
    void Truncate(qsizetype size);

    std::array<char, kInline> inline_;
    std::string spill_;
    qsizetype size_ = 0;
};

} // namespace platform
