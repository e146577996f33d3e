/*
 * Reads a draw method's parameters as typed values: Number parses decimal or "&H" hexadecimal
 * text, the integer readers round half to even and check their range, and each failure is thrown
 * as a numbered error naming the source.
 */
#include "larkspan/charts/common/ParamValues.h"

#include "platform/core/NumberedError.h"

#include <cmath>

namespace larkspan {

namespace {

platform::NumberedError TypeMismatch(const char* source)
{
    return platform::NumberedError(13, QStringLiteral("型が一致しません。"), QString::fromLatin1(source));
}

} // namespace

ParamValues::ParamValues(const ChartDrawMethod::ParamContext& context, const char* source)
    : context_(context), source_(source)
{
}

void ParamValues::RaiseOverflow(const char* source)
{
    throw platform::NumberedError::Overflow(QString::fromLatin1(source));
}

double ParamValues::Number(const char16_t* key) const
{
    const QString text = context_.Item(key).trimmed();
    bool ok = false;
    double value = 0;
    // Hex digits go through a 64-bit integer, so "&HFFFFFFFF" reads as 4294967295 rather than −1,
    // and more digits than 64 bits hold fail the conversion and raise 13.
    if (text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive))
        value = double(text.mid(2).toLongLong(&ok, 16));
    else
        value = text.toDouble(&ok);
    if (!ok)
        throw TypeMismatch(source_);
    return value;
}

int16_t ParamValues::Int16(const char16_t* key) const
{
    const int32_t value = Nearest(Number(key), source_);
    // The range is checked after rounding, so 32767.4 passes while 32767.5 rounds to the even
    // 32768 and raises 6.
    if (value < INT16_MIN || value > INT16_MAX)
        throw platform::NumberedError::Overflow(QString::fromLatin1(source_));
    return int16_t(value);
}

int32_t ParamValues::Int32(const char16_t* key) const
{
    return Nearest(Number(key), source_);
}

uint32_t ParamValues::Color(const char16_t* key) const
{
    const double value = Number(key);
    // Accepts −2^31 up to 2^32−1, so a negative colour keeps its 32-bit pattern: −1 becomes
    // 0xFFFFFFFF; the negated comparison also rejects NaN.
    if (!(value >= INT32_MIN && value <= UINT32_MAX))
        throw platform::NumberedError::Overflow(QString::fromLatin1(source_));
    return uint32_t(int64_t(value));
}

bool ParamValues::Bool(const char16_t* key) const
{
    const QString text = context_.Item(key).trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw TypeMismatch(source_);
}

} // namespace larkspan
