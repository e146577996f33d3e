/*
 * Writes a Nedan record as inspection text: the four codes, then every value, then the stamps of
 * all values but the first, each under its value's name marked as a difference, and last the
 * product name.
 */
#include "larkspan/boards/Nedan.h"

namespace larkspan {

namespace {

struct ValueName {
    const char16_t* label;
    const char16_t* name;
};

// Index i gives the label and name of NedanValue i, so the order must follow the enum.
constexpr std::array<ValueName, kNedanValueCount> kValueNames{{
    {u"前日", u"Zenjitsu"},
    {u"夜始", u"Hajimari"},
    {u"朝始", u"HajimariAsa"},
    {u"高値", u"Taka"},
    {u"安値", u"Yasu"},
    {u"現在", u"Genzai"},
    {u"売気", u"UriKehai"},
    {u"買気", u"KaiKehai"},
    {u"歩１", u"Ayumi1"},
    {u"歩２", u"Ayumi2"},
    {u"基準", u"Kijyun"},
    {u"帳入", u"Tyouire"},
    {u"出来", u"Deki"},
    {u"前比", u"Zenjituhi"},
    {u"前比率", u"Zenjituhiritu"},
}};

void AppendLine(QString& text, QStringView label, QStringView name, QStringView value)
{
    text.append(u'(').append(label).append(u") ").append(name).append(u" = \"").append(value).append(u"\"\r\n");
}

// A stamp in the currency text form: whole milliseconds, with the fraction only when there is one.
QString StampText(int64_t stamp)
{
    // A stamp of 0, meaning no change has been seen, prints as empty text.
    if (stamp == 0)
        return {};
    // For example, 12345670 gives 1234 with a fraction of 5670, which prints as 1234.567.
    QString text = QString::number(stamp / 10000);
    if (const int64_t fraction = stamp % 10000; fraction != 0) {
        QString digits = QString::number(fraction < 0 ? -fraction : fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

} // namespace

QString Nedan::ToString() const
{
    QString text;
    AppendLine(text, u"取引所コード", u"ToriCD", ToriCD);
    AppendLine(text, u"市場コード", u"ShiCD", ShiCD);
    AppendLine(text, u"商品コード", u"ShnCD", ShnCD);
    AppendLine(text, u"限月", u"Gen", Gen);
    for (size_t i = 0; i < kNedanValueCount; ++i)
        AppendLine(text, kValueNames[i].label, kValueNames[i].name, values_[i]);
    // The stamp of the first value is not printed.
    for (size_t i = 1; i < kNedanValueCount; ++i) {
        // Each stamp line adds 差分 to its value's label and Diff to its value's name.
        AppendLine(text, QString::fromUtf16(kValueNames[i].label) + QStringLiteral("(差分)"),
                   QString::fromUtf16(kValueNames[i].name) + QStringLiteral("Diff"), StampText(stamps_[i]));
    }
    AppendLine(text, u"商品名", u"ShnMei", ShnMei);
    return text;
}

} // namespace larkspan
