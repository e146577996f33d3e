#include "platform/core/FoldedKey.h"

namespace platform {

namespace {

// 'A'..'Z' to 'a'..'z' without a branch: the bytes of a key are folded one by one.
constexpr char Fold(char c) noexcept
{
    return char(c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
}

} // namespace

void FoldedKey::Append(QStringView text)
{
    qsizetype wide = 0;
    for (const QChar c : text)
        wide += c.unicode() >= 0x80;
    char* out = Grow(text.size() + 2 * wide);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            *out++ = Fold(char(unit));
        } else {
            *out++ = char(0x80);
            *out++ = char(unit >> 8);
            *out++ = char(unit & 0xFF);
        }
    }
}

bool FoldedKey::AppendAscii(QByteArrayView bytes)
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

char* FoldedKey::GrowSpilled(qsizetype n)
{
    if (spill_.empty())
        spill_.assign(inline_.data(), size_t(size_));
    spill_.resize(size_t(size_ + n));
    size_ += n;
    return spill_.data() + (size_ - n);
}

void FoldedKey::Truncate(qsizetype size)
{
    size_ = size;
    if (!spill_.empty())
        spill_.resize(size_t(size));
}

} // namespace platform
