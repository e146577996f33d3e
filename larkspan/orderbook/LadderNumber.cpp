#include "larkspan/orderbook/LadderNumber.h"

#include "platform/core/Rounding.h"

#include <algorithm>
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

namespace {

// The decimals of the eight ticks the price texts know, with a further optional one; -1 for any other tick.
int ListedDecimals(const QString& tick)
{
    if (tick == u"0.0001" || tick == u"0.0005")
        return 4;
    if (tick == u"0.001" || tick == u"0.005")
        return 3;
    if (tick == u"0.01" || tick == u"0.05")
        return 2;
    if (tick == u"0.1" || tick == u"0.5")
        return 1;
    return -1;
}

// The listed ticks' texts: the decimals the tick asks for, rounded half to even at the optional extra digit,
// which shows only when it is not 0.
QString ListedText(double price, int decimals)
{
    const double scale = std::pow(10.0, decimals + 1);
    const auto scaled = platform::Rounding::TryToInteger<int64_t>(price * scale).value_or(0);
    const bool negative = scaled < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t unit = uint64_t(scale);
    QString fraction = QString::number(magnitude % unit).rightJustified(decimals + 1, u'0');
    if (fraction.endsWith(u'0'))
        fraction.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / unit) + u'.' + fraction;
}

// Any other tick: at least the tick's own decimals and as many more as the price needs, so that every price
// a step of the tick reaches has a text of its own. The price is rounded at the fifteenth significant digit,
// which drops what the sums of whole ticks leave behind in binary.
QString ExactText(double price, int minimum)
{
    constexpr int kSignificant = 15;
    const double magnitude = std::fabs(price);
    const int integerDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int places = std::clamp(kSignificant - integerDigits, minimum, LadderNumber::MaxDecimals);
    std::array<char, 512> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), price, std::chars_format::fixed, places);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        qsizetype end = text.size();
        while (end - point - 1 > minimum && text[end - 1] == u'0')
            --end;
        if (end - point - 1 == 0)
            --end;
        text.truncate(end);
    }
    if (text.startsWith(u'-') && !LadderNumber::IsNonZero(text))
        text.remove(0, 1);
    return text;
}

} // namespace

int LadderNumber::TickDecimals(QStringView tick)
{
    const QStringView view = Trimmed(tick);
    if (!Parse(view))
        return 0;
    const qsizetype point = view.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = view.size();
    while (end > point + 1 && view[end - 1] == u'0')
        --end;
    return int(std::min<qsizetype>(end - point - 1, MaxDecimals));
}

QString LadderNumber::FormatNedanByTani(double price, const QString& NedanTani)
{
    if (!std::isfinite(price))
        return QStringLiteral("0");
    const int listed = ListedDecimals(NedanTani);
    if (listed < 0)
        return ExactText(price, TickDecimals(NedanTani));
    // A price off the tick's steps (a centre the server put between them) is not rounded onto a neighbour.
    const QString text = ListedText(price, listed);
    const auto shown = Parse(text);
    const bool exact = shown && std::fabs(*shown - price) <= 1e-9 * std::max(1.0, std::fabs(price));
    return exact ? text : ExactText(price, listed);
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
