/*
 * Reads the number a text starts with, skipping blanks anywhere; for example "1 2.5D+3x" collects
 * "12.5e+3" and gives 12500.
 */
#include "larkspan/hub/LeadingNumber.h"

namespace larkspan {

namespace {

bool IsBlank(QChar c)
{
    // Besides ASCII blanks, the ideographic space U+3000 counts as a blank.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000';
}

} // namespace

double LeadingNumber::Read(const QString& text)
{
    QByteArray number;
    number.reserve(text.size());
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (QChar c : text) {
        if (IsBlank(c))
            continue;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            number.append(char(u));
            digits = true;
        } else if ((u == u'+' || u == u'-') && (number.isEmpty() || number.endsWith('e'))) {
            number.append(char(u));
        } else if (u == u'.' && !point && !exponent) {
            number.append('.');
            point = true;
        } else if ((u == u'e' || u == u'E' || u == u'd' || u == u'D') && digits && !exponent) {
            number.append('e');
            exponent = true;
        } else {
            break;
        }
    }
    // An exponent without digits counts for nothing, as a sign or a point alone does.
    while (!number.isEmpty() && (number.endsWith('e') || number.endsWith('+') || number.endsWith('-')))
        number.chop(1);
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

} // namespace larkspan
