#pragma once

#include "platform/core/FoldedKey.h"

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace larkspan {

// The value of a text field. A received message keeps where its text lies in the body and decodes it from
// CP932 on the first read, so a push whose texts nobody reads costs no string; a value set in code is
// held as given. The view points into the body the message owns: the message decodes every pending view
// (Settle) before it lets go of that body. The first read of a pending view writes the decoded text back,
// so one message is not to be read from two threads at once.
class MessageText {
public:
    MessageText() = default;
    MessageText(QString text) noexcept : text_(std::move(text)), size_(text_.isEmpty() ? 0 : kUnmeasured) {}

    // A text still to be decoded from bytes that outlive this value (the owning message's body).
    static MessageText View(QByteArrayView bytes) noexcept
    {
        MessageText value;
        // An empty text reads as the null string, as an eager read gives it: nothing to decode later.
        if (!bytes.isEmpty()) {
            value.bytes_ = bytes.data();
            value.size_ = static_cast<int32_t>(bytes.size());
        }
        return value;
    }

    // Makes this value the view View(bytes) gives, in place: a received message's every text field is
    // read here, and its text is still the null string then.
    Q_ALWAYS_INLINE void SetView(QByteArrayView bytes) noexcept
    {
        if (!text_.isNull()) [[unlikely]]
            DropText();
        const bool empty = bytes.isEmpty();
        bytes_ = empty ? nullptr : bytes.data();
        size_ = empty ? 0 : static_cast<int32_t>(bytes.size());
    }
    QString Text() const;
    bool IsPending() const noexcept { return bytes_ != nullptr; }
    // Decodes a pending view now: the bytes it points into are about to go.
    void Settle() const;

    // True when both are pending views of equal bytes, so their texts are equal without decoding either;
    // false says nothing.
    bool SameBytes(const MessageText& other) const noexcept
    {
        return bytes_ && other.bytes_ && QByteArrayView(bytes_, size_) == QByteArrayView(other.bytes_, other.size_);
    }
    // Puts the text into dest without settling this value. A pending ASCII text is written into dest's own
    // storage, which costs no allocation while dest is not shared and has the room. Inline: a price
    // board's store copies every changed value of every push.
    void CopyTo(QString& dest) const
    {
        if (!bytes_ || !AssignAscii(dest, {bytes_, size_}))
            CopyOtherTo(dest);
    }
    // Appends the text to a key, received ASCII bytes as they are, without settling this value. Always
    // inline: a received push's key is four of these, and a call each costs more than the copy.
    Q_ALWAYS_INLINE void AppendTo(platform::FoldedKey& key) const
    {
        if (!bytes_ || !key.AppendAscii({bytes_, size_}))
            AppendDecodedTo(key);
    }
    // True when the text equals `text`; received ASCII bytes are compared as they are, without settling.
    // Inline, with the bytes checked and compared in one pass: a price board's store compares every
    // value of every push.
    Q_ALWAYS_INLINE bool Equals(QStringView text) const
    {
        if (bytes_ && text.size() == size_) {
            const Compared compared = CompareAscii(bytes_, text.utf16(), size_);
            if (compared.ascii)
                return compared.equal;
        }
        return EqualsOther(text);
    }
    bool IsEmpty() const noexcept { return !bytes_ && text_.isEmpty(); }
    // The text's length in CP932 bytes, as received or as it would be sent; a received text's is known
    // without decoding, one set in code is measured here.
    qsizetype ByteLength() const { return size_ != kUnmeasured ? size_ : EncodedLength(); }
    // ByteLength() for a received text, and more than any length for one set in code, read without
    // measuring: the bounds of a message's texts ORed together bound its longest text from above.
    uint32_t LengthBound() const noexcept { return static_cast<uint32_t>(size_); }

    // Writes ASCII bytes into dest's own storage (see CopyTo); false, leaving dest alone, for other bytes.
    static bool AssignAscii(QString& dest, QByteArrayView bytes)
    {
        if (!IsAscii(bytes))
            return false;
        // A value mostly keeps its length (a price), and then needs no call to resize.
        if (dest.size() != bytes.size())
            dest.resize(bytes.size());
        auto* out = reinterpret_cast<char16_t*>(dest.data());
        if (bytes.size() < 4 || bytes.size() > INT32_MAX || !kLittleEndian) {
            for (qsizetype i = 0; i < bytes.size(); ++i)
                out[i] = static_cast<unsigned char>(bytes[i]);
            return true;
        }
        const auto size = static_cast<int32_t>(bytes.size());
        ForEachEight(size, [&](int32_t first, int32_t second) {
            const uint64_t low = Widened(Four(bytes.data() + first)), high = Widened(Four(bytes.data() + second));
            std::memcpy(out + first, &low, sizeof low);
            std::memcpy(out + second, &high, sizeof high);
        });
        return true;
    }
    static bool IsAscii(QByteArrayView bytes) noexcept
    {
        if (bytes.size() < 4 || bytes.size() > INT32_MAX) {
            unsigned char high = 0;
            for (const char c : bytes)
                high |= static_cast<unsigned char>(c);
            return high < 0x80;
        }
        uint32_t high = 0;
        ForEachEight(static_cast<int32_t>(bytes.size()), [&](int32_t first, int32_t second) {
            high |= Four(bytes.data() + first) | Four(bytes.data() + second);
        });
        return (high & 0x80808080u) == 0;
    }

private:
    static constexpr bool kLittleEndian = std::endian::native == std::endian::little;

    // The four bytes at `bytes` as one word, the first in its lowest byte.
    static uint32_t Four(const char* bytes) noexcept
    {
        uint32_t four;
        std::memcpy(&four, bytes, sizeof four);
        return four;
    }
    // A word of four ASCII bytes as the four UTF-16 units they are, laid out as in a QString (little-endian).
    static uint64_t Widened(uint32_t four) noexcept
    {
#if defined(__SSE2__)
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four));
        return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpacklo_epi8(bytes, _mm_setzero_si128())));
#else
        uint64_t units = four;
        units = (units | (units << 16)) & 0x0000FFFF0000FFFFull;
        return (units | (units << 8)) & 0x00FF00FF00FF00FFull;
#endif
    }
    // Calls step(first, second) with the offsets of four bytes each that together cover `size` (at least
    // 4) bytes, eight a call, the last call overlapping the one before: a value is a few characters, and
    // a step per character costs more than its compare or copy.
    template <typename Step>
    static void ForEachEight(int32_t size, Step step)
    {
        if (size <= 8) {
            step(0, size - 4);
            return;
        }
        for (int32_t at = 0;; at += 8) {
            const int32_t from = std::min(at, size - 8);
            step(from, from + 4);
            if (from == size - 8)
                return;
        }
    }
    struct Compared {
        bool ascii;  // every byte was ASCII, so `equal` holds the answer
        bool equal;
    };
    // Compares `size` received bytes with as many UTF-16 units, four a step as AssignAscii copies them.
    static Compared CompareAscii(const char* bytes, const char16_t* units, int32_t size) noexcept
    {
        if (size < 4 || !kLittleEndian) {
            unsigned differ = 0;
            unsigned char high = 0;
            for (int32_t i = 0; i < size; ++i) {
                const auto c = static_cast<unsigned char>(bytes[i]);
                differ |= unsigned(units[i] ^ c);
                high |= c;
            }
            return {high < 0x80, differ == 0};
        }
        uint64_t differ = 0;
        uint32_t high = 0;
        ForEachEight(size, [&](int32_t first, int32_t second) {
            const uint32_t one = Four(bytes + first), two = Four(bytes + second);
            high |= one | two;
            differ |= (Widened(one) ^ Units(units + first)) | (Widened(two) ^ Units(units + second));
        });
        return {(high & 0x80808080u) == 0, differ == 0};
    }
    static uint64_t Units(const char16_t* units) noexcept
    {
        uint64_t four;
        std::memcpy(&four, units, sizeof four);
        return four;
    }

    // Out of line, so that SetView stays a few instructions.
    void DropText() noexcept;
    QString Decoded() const;
    void AppendDecodedTo(platform::FoldedKey& key) const;
    // CopyTo and Equals for a text set in code and for received bytes beyond ASCII or of another length.
    void CopyOtherTo(QString& dest) const;
    bool EqualsOther(QStringView text) const;
    qsizetype EncodedLength() const;

    static constexpr int32_t kUnmeasured = -1;

    mutable QString text_;
    mutable const char* bytes_ = nullptr;
    int32_t size_ = 0; // the view's length, which a decoded view keeps; kUnmeasured for a text set in code
};

} // namespace larkspan
