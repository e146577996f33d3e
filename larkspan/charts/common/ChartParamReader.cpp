/*
 * Converts the parameter texts a draw method receives into numbers, 16-bit values, colours and
 * flags. Text that does not parse raises error 13, and a value out of range raises Overflow; both
 * are numbered errors tagged with the reader's source.
 */
#include "larkspan/charts/common/ChartParamReader.h"

#include "platform/core/NumberedError.h"

#include <climits>
#include <cmath>

namespace larkspan {

namespace {

constexpr int32_t TypeMismatch = 13;

} // namespace

int32_t ChartParamReader::Nearest(double value) const
{
    // nearbyint follows the current rounding mode, by default to the nearest even number: 2.5
    // gives 2 and 3.5 gives 4. The negated test also rejects NaN, since NaN compares false.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX))
        throw platform::NumberedError::Overflow(source_);
    return int32_t(rounded);
}

double ChartParamReader::Number(const QString& text) const
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw platform::NumberedError(TypeMismatch, QStringLiteral("型が一致しません。"), source_);
    return value;
}

int32_t ChartParamReader::Int16(const QString& text) const
{
    // Rounded first, then range-checked: 32767.4 passes as 32767, but 32767.6 rounds to 32768 and
    // overflows.
    const int32_t value = Nearest(Number(text));
    if (value < INT16_MIN || value > INT16_MAX)
        throw platform::NumberedError::Overflow(source_);
    return value;
}

uint32_t ChartParamReader::Color(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        // Only the digits after the prefix are read, as hexadecimal, so "&HFF" gives 255, which is
        // red in 0x00BBGGRR.
        const uint32_t value = trimmed.mid(2).toUInt(&ok, 16);
        if (!ok)
            throw platform::NumberedError(TypeMismatch, QStringLiteral("型が一致しません。"), source_);
        return value;
    }
    // Decimal text passes through 64 bits before the unsigned cast, so "-1" wraps to 0xFFFFFFFF.
    return uint32_t(int64_t(Number(trimmed)));
}

bool ChartParamReader::Flag(const QString& text) const
{
    // Case is ignored but surrounding spaces are not, so " True" raises 13.
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw platform::NumberedError(TypeMismatch, QStringLiteral("型が一致しません。"), source_);
}

} // namespace larkspan
