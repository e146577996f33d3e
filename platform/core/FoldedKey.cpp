/*
 * Builds a FoldedKey's bytes. Append writes text straight into the inline array until it outgrows
 * it; GrowSpilled then moves the bytes into spill_, which holds the whole key from then on.
 */
#include "platform/core/FoldedKey.h"

namespace platform {

void FoldedKey::Append(QStringView text)
{
    qsizetype wide = 0;
    for (const QChar c : text)
        wide += c.unicode() >= 0x80;
    // A non-ASCII unit takes two bytes beyond its own one. For example, "aé" has size 2 and wide
    // 1, so it needs 2 + 2 = 4 bytes.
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
