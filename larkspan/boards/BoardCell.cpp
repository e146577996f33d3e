/*
 * Formatting helpers for the price boards' value cells: they blank zero values, sign day changes,
 * give decimal and currency texts in short form, and write month headers and clock times. Each is
 * a static function of its input alone.
 */
#include "larkspan/boards/BoardCell.h"

#include "larkspan/boards/NedanStore.h"
#include "larkspan/foundation/ContractMonth.h"

#include <QDateTime>
#include <charconv>
#include <cmath>

namespace larkspan {

namespace {

// True for a decimal number of value 0, blanks around it and a leading sign allowed.
bool IsNumericZero(const QString& text)
{
    // Only '+' or '-' at the front, one '.' and the digit '0' may appear: "+0.00" and "-0" are
    // zero, while "0.0.0", "." and "" are not, and any other digit, as in "10", returns false at
    // once.
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c == u'.' && !point)
            point = true;
        else if (c == u'0')
            digits = true;
        else
            return false;
    }
    return digits;
}

} // namespace

QString BoardCell::Text(const QString& text)
{
    return IsNumericZero(text) ? QString() : text;
}

QString BoardCell::SignedChange(const QString& change)
{
    if (change.isEmpty() || change.startsWith(u'-') || change == u"0")
        return change;
    return u'+' + change;
}

QString BoardCell::DecimalText(QStringView text)
{
    const double value = nedan_store::LeadingDecimal(text);
    if (!std::isfinite(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // The largest double written in full is 309 digits long.
    char buffer[400];
    // Fixed format without a precision gives the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString BoardCell::CurrencyText(int64_t currency)
{
    // The magnitude as unsigned, so that the lowest value has one too.
    const uint64_t magnitude = currency < 0 ? 0 - static_cast<uint64_t>(currency) : static_cast<uint64_t>(currency);
    // Four decimal places: -35000 gives magnitude 35000, then "3" and fraction 5000, padded
    // "5000", chopped to "5", so "-3.5"; a currency of 1 gives "0.0001".
    QString text = QString::number(magnitude / 10000);
    if (const uint64_t fraction = magnitude % 10000) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return currency < 0 ? u'-' + text : text;
}

QString BoardCell::MonthHeader(const QString& gen)
{
    return ContractMonth::ShortText(gen);
}

QString BoardCell::TimeText(int64_t stamp)
{
    // Dividing by 10000 turns the stamp into milliseconds.
    return QDateTime::fromMSecsSinceEpoch(stamp / 10000).time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace larkspan
