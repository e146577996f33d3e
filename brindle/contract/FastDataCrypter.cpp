#include "brindle/contract/FastDataCrypter.h"

#include "platform/core/NumberedError.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>

namespace brindle {

namespace {
const QString kSource = QStringLiteral("Brindle");

void Wipe(void* data, size_t size)
{
    auto* p = static_cast<volatile uint8_t*>(data);
    for (size_t k = 0; k < size; ++k)
        p[k] = 0;
}
} // namespace

FastDataCrypter::~FastDataCrypter()
{
    // The keystream and the generator state are as good as the key: leave nothing of them in freed memory.
    Wipe(prefix_.data(), prefix_.size());
    Wipe(&afterPrefix_, sizeof afterPrefix_);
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

// One RC4 output step on the permutation t with the indices x and y.
inline uint32_t FastDataCrypter::Generator::Next(uint8_t& x, uint8_t& y)
{
    ++x;
    const uint32_t tx = t[x];
    y = static_cast<uint8_t>(y + tx);
    const uint32_t ty = t[y];
    t[y] = tx;
    t[x] = ty;
    return t[static_cast<uint8_t>(tx + ty)];
}

// The RC4 generator over size bytes in place. Eight keystream bytes are gathered into one word before
// they touch the data, which keeps the data's stores out of the permutation's load-store chain.
void FastDataCrypter::Generator::Apply(uint8_t* data, qsizetype size)
{
    uint8_t x = i;
    uint8_t y = j;
    qsizetype q = 0;
    for (; q + 8 <= size; q += 8) {
        uint64_t stream = 0;
        for (int b = 0; b < 8; ++b)
            stream |= static_cast<uint64_t>(Next(x, y)) << (8 * b);
        uint64_t word;
        std::memcpy(&word, data + q, sizeof word);
        word ^= qToLittleEndian(stream);
        std::memcpy(data + q, &word, sizeof word);
    }
    for (; q < size; ++q)
        data[q] ^= static_cast<uint8_t>(Next(x, y));
    i = x;
    j = y;
}

void FastDataCrypter::ScheduleKey(const QByteArray& Key)
{
    const qsizetype length = Key.size();
    if (length == 0)
        throw platform::NumberedError::DivisionByZero(kSource);
    const auto* key = reinterpret_cast<const uint8_t*>(Key.constData());
    Generator generator;
    for (int k = 0; k < 256; ++k)
        generator.t[k] = static_cast<uint32_t>(k);
    uint8_t y = 0;
    qsizetype at = 0;
    for (int x = 0; x < 256; ++x) {
        y = static_cast<uint8_t>(y + generator.t[x] + key[at]);
        std::swap(generator.t[x], generator.t[y]);
        if (++at == length)
            at = 0;
    }
    generator.i = 0;
    generator.j = 0;
    prefix_.fill(0);
    generator.Apply(prefix_.data(), PrefixSize);
    afterPrefix_ = generator;
    Wipe(&generator, sizeof generator);
    keyed_ = true;
}

void FastDataCrypter::ApplyKeystream(QByteArray& ByteArray) const
{
    const qsizetype size = ByteArray.size();
    if (size == 0)
        return;
    if (!keyed_)
        throw platform::NumberedError::IndexOutOfRange(kSource);
    auto* data = reinterpret_cast<uint8_t*>(ByteArray.data());
    const qsizetype head = std::min(size, PrefixSize);
    qsizetype q = 0;
    for (; q + 8 <= head; q += 8) {
        uint64_t word;
        uint64_t stream;
        std::memcpy(&word, data + q, sizeof word);
        std::memcpy(&stream, prefix_.data() + q, sizeof stream);
        word ^= stream;
        std::memcpy(data + q, &word, sizeof word);
    }
    for (; q < head; ++q)
        data[q] ^= prefix_[q];
    if (size > head) {
        Generator generator = afterPrefix_;
        generator.Apply(data + head, size - head);
    }
}

} // namespace brindle
