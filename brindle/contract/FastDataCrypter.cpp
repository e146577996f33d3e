#include "brindle/contract/FastDataCrypter.h"

#include "platform/core/NumberedError.h"

#include <utility>

namespace brindle {

namespace {
const QString kSource = QStringLiteral("Brindle");
}

FastDataCrypter::~FastDataCrypter()
{
    // The keyed state is as good as the key: leave nothing of it behind in freed memory.
    volatile uint8_t* p = state_.data();
    for (size_t i = 0; i < state_.size(); ++i)
        p[i] = 0;
}

void FastDataCrypter::Encrypt(QByteArray& ByteArray)
{
    ApplyKeystream(ByteArray);
}

void FastDataCrypter::Decrypt(QByteArray& ByteArray)
{
    ApplyKeystream(ByteArray);
}

void FastDataCrypter::SetCryptKey(const QByteArray& Key)
{
    ScheduleKey(Key);
}

void FastDataCrypter::ScheduleKey(const QByteArray& Key)
{
    const qsizetype length = Key.size();
    if (length == 0)
        throw platform::NumberedError::DivisionByZero(kSource);
    const auto* key = reinterpret_cast<const uint8_t*>(Key.constData());
    std::array<uint8_t, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    qsizetype k = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + s[i] + key[k]);
        std::swap(s[i], s[j]);
        if (++k == length)
            k = 0;
    }
    state_ = s;
    keyed_ = true;
}

void FastDataCrypter::ApplyKeystream(QByteArray& ByteArray) const
{
    const qsizetype n = ByteArray.size();
    if (n == 0)
        return;
    if (!keyed_)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    // Working copy widened to 32 bits: indexed loads and stores of words are faster than of bytes here.
    uint32_t t[256];
    for (int i = 0; i < 256; ++i)
        t[i] = state_[i];
    auto* p = reinterpret_cast<uint8_t*>(ByteArray.data());
    uint32_t i = 0;
    uint32_t j = 0;
    for (qsizetype q = 0; q < n; ++q) {
        i = (i + 1) & 0xFF;
        const uint32_t ti = t[i];
        j = (j + ti) & 0xFF;
        const uint32_t tj = t[j];
        t[i] = tj;
        t[j] = ti;
        p[q] ^= static_cast<uint8_t>(t[(ti + tj) & 0xFF]);
    }
}

} // namespace brindle
