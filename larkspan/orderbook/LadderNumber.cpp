#include "larkspan/orderbook/LadderNumber.h"

#include "platform/core/Rounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace larkspan {

namespace {

QStringView Trimmed(QStringView text)
{
    return text.trimmed();
}

// The ASCII form of a short text for from_chars; false when it holds anything else or is too long.
bool ToAscii(QStringView text, std::array<char, 64>& out, size_t& size)
{
    if (text.size() >= qsizetype(out.size()))
        return false;
    size = 0;
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
        out[size++] = char(c.unicode());
    }
    return true;
}

} // namespace

std::optional<double> LadderNumber::Parse(QStringView text)
{
    QStringView view = Trimmed(text);
    if (view.startsWith(u'+'))
        view = view.mid(1);
    std::array<char, 64> buffer{};
    size_t size = 0;
    if (view.isEmpty() || !ToAscii(view, buffer, size))
        return std::nullopt;
    for (size_t i = 0; i < size; ++i) {
        const char c = buffer[i];
        if (!(c >= '0' && c <= '9') && c != '.' && !(c == '-' && i == 0))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + size, value);
    if (error != std::errc() || end != buffer.data() + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double LadderNumber::Leading(QStringView text)
{
    QStringView view = Trimmed(text);
    qsizetype end = 0;
    if (end < view.size() && (view[end] == u'-' || view[end] == u'+'))
        ++end;
    bool point = false;
    while (end < view.size() && (view[end].isDigit() || (view[end] == u'.' && !point))) {
        point = point || view[end] == u'.';
        ++end;
    }
    return Parse(view.first(end)).value_or(0.0);
}

bool LadderNumber::IsNonZero(QStringView text)
{
    const auto value = Parse(text);
    return value && *value != 0.0;
}

bool LadderNumber::IsZeroOrEmpty(QStringView text)
{
    const QStringView view = Trimmed(text);
    return view.isEmpty() || view == u"0";
}

QString LadderNumber::Shortest(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString LadderNumber::FormatNedanByTani(double price, const QString& NedanTani)
{
    int decimals = 0;
    if (NedanTani == u"0.0001" || NedanTani == u"0.0005")
        decimals = 4;
    else if (NedanTani == u"0.001" || NedanTani == u"0.005")
        decimals = 3;
    else if (NedanTani == u"0.01" || NedanTani == u"0.05")
        decimals = 2;
    else if (NedanTani == u"0.1" || NedanTani == u"0.5")
        decimals = 1;
    if (decimals == 0) {
        const auto whole = platform::Rounding::TryToInteger<int64_t>(price).value_or(0);
        return QString::number(whole);
    }
    // Rounded half to even at the optional extra digit; the extra digit shows only when it is not 0.
    const double scale = std::pow(10.0, decimals + 1);
    const auto scaled = platform::Rounding::TryToInteger<int64_t>(price * scale).value_or(0);
    const bool negative = scaled < 0;
    const uint64_t magnitude = uint64_t(negative ? -scaled : scaled);
    const uint64_t unit = uint64_t(scale);
    QString fraction = QString::number(magnitude % unit).rightJustified(decimals + 1, u'0');
    if (fraction.endsWith(u'0'))
        fraction.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / unit) + u'.' + fraction;
}

QString LadderNumber::FormatNedanText(const QString& text, const QString& NedanTani)
{
    const auto value = Parse(text);
    return value ? FormatNedanByTani(*value, NedanTani) : text;
}

std::optional<int32_t> LadderNumber::PositiveQuantity(QStringView text)
{
    const QStringView view = Trimmed(text);
    if (view.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : view) {
        if (!c.isDigit() || c.unicode() > 0x7f)
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    if (value <= 0)
        return std::nullopt;
    return int32_t(value);
}

} // namespace larkspan
