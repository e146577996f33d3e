#include "larkspan/boards/BoardCell.h"

#include "larkspan/boards/NedanStore.h"
#include "larkspan/foundation/ContractMonth.h"

#include <QDateTime>
#include <charconv>

namespace larkspan {

namespace {

// True for a decimal number of value 0, blanks around it and a leading sign allowed.
bool IsNumericZero(const QString& text)
{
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
    const double value = static_cast<double>(nedan_store::LeadingCurrency(text)) / 10000.0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString BoardCell::MonthHeader(const QString& gen)
{
    return ContractMonth::ShortText(gen);
}

QString BoardCell::TimeText(int64_t stamp)
{
    return QDateTime::fromMSecsSinceEpoch(stamp / 10000).time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace larkspan
