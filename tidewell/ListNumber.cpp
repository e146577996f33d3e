/*
 * Converts a list field to a 32-bit integer. Read strips blanks and hands &H or &O digits to
 * ReadRadix. Otherwise it copies the leading decimal number into ASCII for strtod, then rounds the
 * result and checks its range.
 */
#include "tidewell/ListNumber.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tidewell {

int32_t ListNumber::Read(const QString& field)
{
    QString text;
    for (QChar c : field) {
        // Carriage returns are kept; "1 2" reads as 12.
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            text += c;
    }
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return ReadRadix(text.mid(2), 16);
    if (text.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return ReadRadix(text.mid(2), 8);

    QByteArray number;
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < text.size() ? text[k].unicode() : char16_t(0); };
    const auto digits = [&] {
        const qsizetype start = i;
        while (at(i) >= u'0' && at(i) <= u'9')
            number += char(at(i++));
        return i > start;
    };
    if (at(i) == u'+' || at(i) == u'-')
        number += char(at(i++));
    bool any = digits();
    if (at(i) == u'.') {
        number += '.';
        ++i;
        any = digits() || any;
    }
    // A digit is needed before or after the point: "." gives 0, and "-.5" gives -0.5, which rounds
    // to 0.
    if (!any)
        return 0;
    if (at(i) == u'E' || at(i) == u'e' || at(i) == u'D' || at(i) == u'd') {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (at(j) == u'+' || at(j) == u'-')
            exponent += char(at(j++));
        const qsizetype start = j;
        while (at(j) >= u'0' && at(j) <= u'9')
            exponent += char(at(j++));
        // An exponent mark without digits is dropped: "1E" reads as 1 and "1D3" as 1000.
        if (j > start)
            number += exponent;
    }
    // In the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
    const double value = std::nearbyint(std::strtod(number.constData(), nullptr));
    // The test is negated, so "1E10", or an infinity from a huge exponent, gives 0.
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(value);
}

int32_t ListNumber::ReadRadix(const QString& digits, int radix)
{
    uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = c.isDigit() ? c.unicode() - u'0'
                          : (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                              ? c.toUpper().unicode() - u'A' + 10
                              : radix;
        if (digit >= radix)
            break;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    // Worked: "&HFFFF" gives -1, "&H10000" gives 65536 and "&HFFFFFFFF" gives -1. Reading stops at
    // a digit too large for the radix, so "&O18" gives 1 and "&H" alone gives 0.
    if (value <= 0xFFFF)
        return static_cast<int16_t>(value);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace tidewell
