#pragma once

#include "brindle/BrindleExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace brindle {

// Little-endian conversions of the wire's number kinds, and the hexadecimal dumps of the connection log.
// Currency values are int64_t holding the value times 10000. Only non-negative numbers travel: the writers
// refuse negative Integer and Long values with error 6 and write a negative Currency as zero.
class BRINDLE_EXPORT ByteDataConverter {
public:
    static constexpr int64_t CurrencyScale = 10000;

    static QByteArray IntegerToBytes(int16_t value);
    static QByteArray LongToBytes(int32_t value);
    static QByteArray CurrencyToBytes(int64_t value);
    // The number a Currency travels as: its whole part, fraction dropped, and zero for a negative value,
    // so byte 7 of the eight stays 0.
    static constexpr quint64 WireCurrency(int64_t value) noexcept
    {
        return value > 0 ? static_cast<quint64>(value / CurrencyScale) : 0;
    }

    // Readers of the bytes at index at; error 9 when they would touch a byte beyond the array.
    // BytesToInteger raises 0x80040202 for a high byte of 0x80 or more, BytesToLong raises 6 from 2^31 on,
    // BytesToCurrency reads bytes at..at+6 and raises 6 above the Currency range.
    static int16_t BytesToInteger(QByteArrayView bytes, int32_t at);
    static int32_t BytesToLong(QByteArrayView bytes, int32_t at);
    static int64_t BytesToCurrency(QByteArrayView bytes, int32_t at);

    // Whole quotient (as a Currency whole number) and remainder of a by b; 0 and a when a < b.
    // b must be positive: error 11 for 0, error 5 below.
    static int64_t CurrencyDivide(int64_t a, int64_t b);
    static int64_t CurrencyMod(int64_t a, int64_t b);
    static int64_t CurrencyDivMod(int64_t a, int64_t b, int64_t& remainder);

    // "0A,FF," ... with CR LF after every 16th byte. A range beyond the array raises error 9.
    static QString BytesToHex(QByteArrayView bytes);
    static QString BufferToHex(QByteArrayView bytes, int32_t count);
    static QString HexDump(QByteArrayView bytes, int32_t first, int32_t end);
};

} // namespace brindle
