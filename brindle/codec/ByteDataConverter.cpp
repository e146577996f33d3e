/*
 * Converts between the wire's little-endian Integer, Long and Currency fields and host numbers,
 * divides Currency values, and renders byte ranges as hexadecimal text. Every reader checks its
 * range through At before it touches a byte. Every failure is a NumberedError with source Brindle,
 * except the Integer reader's own 0x80040202. Writers build a fresh QByteArray through
 * LittleEndianBytes. A Currency travels as its whole part and is scaled by CurrencyScale when it
 * is read back.
 */
#include "brindle/codec/ByteDataConverter.h"

#include "platform/core/NumberedError.h"

#include <QtEndian>

namespace brindle {

namespace {

const QString kSource = QStringLiteral("Brindle");
// The largest whole part whose scaled value still fits int64_t. Reads and quotients above it raise
// error 6 instead of overflowing the multiplication by CurrencyScale.
constexpr int64_t kMaxWholeCurrency = INT64_MAX / ByteDataConverter::CurrencyScale; // 922337203685477

// The bytes at..at+size-1 of the array, or error 9 when any of them lies outside it.
const uchar* At(QByteArrayView bytes, int32_t at, int32_t size)
{
    // The sum is taken in 64 bits, so an at near INT32_MAX cannot wrap round to a small value and
    // pass the check.
    if (at < 0 || static_cast<int64_t>(at) + size > bytes.size())
        throw platform::NumberedError::IndexOutOfRange(kSource);
    return reinterpret_cast<const uchar*>(bytes.data()) + at;
}

template <typename T>
QByteArray LittleEndianBytes(T value)
{
    // Uninitialized is enough here because qToLittleEndian writes all sizeof(T) bytes.
    QByteArray out(sizeof(T), Qt::Uninitialized);
    qToLittleEndian<T>(value, out.data());
    return out;
}

} // namespace

QByteArray ByteDataConverter::IntegerToBytes(int16_t value)
{
    if (value < 0)
        throw platform::NumberedError::Overflow(kSource);
    return LittleEndianBytes(static_cast<quint16>(value));
}

QByteArray ByteDataConverter::LongToBytes(int32_t value)
{
    if (value < 0)
        throw platform::NumberedError::Overflow(kSource);
    return LittleEndianBytes(static_cast<quint32>(value));
}

QByteArray ByteDataConverter::CurrencyToBytes(int64_t value)
{
    return LittleEndianBytes(WireCurrency(value));
}

int16_t ByteDataConverter::BytesToInteger(QByteArrayView bytes, int32_t at)
{
    const uchar* p = At(bytes, at, 2);
    // Byte at+1 is the high byte. At 0x80 or more the value would be 32768 or larger: bytes 00 80
    // give 0x8000.
    if (p[1] >= 0x80)
        throw platform::NumberedError(static_cast<int32_t>(0x80040202u),
                                      QStringLiteral("Integerの範囲を超える値を変換しようとしました。"),
                                      QStringLiteral("ByteDataConverter"));
    return static_cast<int16_t>(qFromLittleEndian<quint16>(p));
}

int32_t ByteDataConverter::BytesToLong(QByteArrayView bytes, int32_t at)
{
    const quint32 value = qFromLittleEndian<quint32>(At(bytes, at, 4));
    if (value > static_cast<quint32>(INT32_MAX))
        throw platform::NumberedError::Overflow(kSource);
    return static_cast<int32_t>(value);
}

int64_t ByteDataConverter::BytesToCurrency(QByteArrayView bytes, int32_t at)
{
    const uchar* p = At(bytes, at, 7);
    quint64 whole = 0;
    // Assembles the seven bytes from the highest down, so byte at+6 ends up most significant.
    for (int k = 6; k >= 0; --k)
        whole = (whole << 8) | p[k];
    // Seven bytes can hold up to 2^56-1, which is above the limit, so this check can fire on real
    // input.
    if (whole > static_cast<quint64>(kMaxWholeCurrency))
        throw platform::NumberedError::Overflow(kSource);
    return static_cast<int64_t>(whole) * CurrencyScale;
}

int64_t ByteDataConverter::CurrencyDivMod(int64_t a, int64_t b, int64_t& remainder)
{
    // Dividing by zero or a negative number would never end the original's subtraction loop.
    if (b == 0)
        throw platform::NumberedError::DivisionByZero(kSource);
    if (b < 0)
        throw platform::NumberedError::InvalidCall(kSource);
    // This early return also covers every negative a, whose remainder is then a itself.
    if (a < b) {
        remainder = a;
        return 0;
    }
    const int64_t quotient = a / b;
    if (quotient > kMaxWholeCurrency)
        throw platform::NumberedError::Overflow(kSource);
    remainder = a - quotient * b;
    // With a 25 and b 10, the quotient is 2 and the remainder 5, and the return is 20000, the
    // Currency for 2.
    return quotient * CurrencyScale;
}

int64_t ByteDataConverter::CurrencyDivide(int64_t a, int64_t b)
{
    int64_t remainder = 0;
    return CurrencyDivMod(a, b, remainder);
}

int64_t ByteDataConverter::CurrencyMod(int64_t a, int64_t b)
{
    int64_t remainder = 0;
    CurrencyDivMod(a, b, remainder);
    return remainder;
}

QString ByteDataConverter::BytesToHex(QByteArrayView bytes)
{
    return HexDump(bytes, 0, static_cast<int32_t>(bytes.size()));
}

QString ByteDataConverter::BufferToHex(QByteArrayView bytes, int32_t count)
{
    return HexDump(bytes, 0, count);
}

QString ByteDataConverter::HexDump(QByteArrayView bytes, int32_t first, int32_t end)
{
    if (end <= first)
        return {};
    if (first < 0 || end > bytes.size())
        throw platform::NumberedError::IndexOutOfRange(kSource);
    const auto* p = reinterpret_cast<const uchar*>(bytes.data()) + first;
    const qsizetype count = end - first;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Three characters per byte plus CR LF per full group of 16. For 20 bytes that is 60 + 2 = 62
    // characters, so the loop fills the string exactly.
    QString out(count * 3 + (count / 16) * 2, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < count; ++i) {
        *dst++ = QLatin1Char(kDigits[p[i] >> 4]);
        *dst++ = QLatin1Char(kDigits[p[i] & 0x0F]);
        *dst++ = QLatin1Char(',');
        if ((i + 1) % 16 == 0) {
            *dst++ = QLatin1Char('\r');
            *dst++ = QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace brindle
