/*
 * Renders the SCO display record as a text dump, one line per field through Line. The eight code
 * fields come first. Next come the four families (sell quantity, sell price, buy quantity, buy
 * price) for levels 1 to Levels. The same families follow again with each level's change stamp,
 * and then the centre and the tick, each followed by its stamp. Stamps are printed as fixed-point
 * decimals by StampText, and as empty text when there is none.
 */
#include "larkspan/scobook/ItaSCO.h"

namespace larkspan {

namespace {

// "１" to "１０": the level number in full-width digits.
QString WideNumber(int n)
{
    // The offset from '0' to U+FF10 turns each ASCII digit into its full-width form: 10 becomes
    // "1","0" and then U+FF11 U+FF10.
    QString text;
    for (QChar c : QString::number(n))
        text += QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

// The stamp as the decimal text of its fixed-point value (four decimals, trailing zeros dropped).
QString StampText(ItaStamp stamp)
{
    // A missing stamp prints as an empty value, not as "0".
    if (stamp == NoStamp)
        return {};
    const bool negative = stamp < 0;
    // The negation is done in unsigned arithmetic so that the most negative stamp still yields its
    // magnitude instead of overflowing.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(stamp) : uint64_t(stamp);
    // Whole part, then the four fractional digits with trailing zeros cut: 12345 gives "1.2345",
    // 15000 gives "1.5", 10000 gives "1", and 50 gives "0" plus "0050", trimmed to "0.005".
    QString text = QString::number(magnitude / 10000);
    if (const uint64_t fraction = magnitude % 10000) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

void Line(QString& out, const QString& label, const QString& name, const QString& value)
{
    out += u'(' + label + QStringLiteral(") ") + name + QStringLiteral(" = \"") + value + QStringLiteral("\"\r\n");
}

} // namespace

QString ItaSCO::ToString() const
{
    QString out;
    // keys and names are parallel arrays read by the same index, so an entry added to one must be
    // added to the other at the same place.
    const std::pair<const char*, const QString*> keys[] = {
        {"取引所コード", &ToriCD},         {"市場コード", &ShiCD},         {"商品コード", &ShnCD},
        {"ＳＣＯコード", &SCOCD},          {"相対取引所コード", &SouToriCD}, {"相対市場コード", &SouShiCD},
        {"相対商品コード", &SouShnCD},     {"限月", &Gen}};
    const char* const names[] = {"ToriCD", "ShiCD", "ShnCD", "SCOCD", "SouToriCD", "SouShiCD", "SouShnCD", "Gen"};
    for (size_t i = 0; i < std::size(keys); ++i)
        Line(out, QString::fromUtf8(keys[i].first), QString::fromLatin1(names[i]), *keys[i].second);

    struct Family {
        const char* label;
        const char* name;
        bool sell;
        bool maisu;
    };
    const Family families[] = {{"売枚数", "UMaisu", true, true},
                               {"売値段", "UNedan", true, false},
                               {"買枚数", "KMaisu", false, true},
                               {"買値段", "KNedan", false, false}};
    // The plain pass runs over all families before the marks pass, so a level's value line and its
    // stamp line are far apart in the output.
    for (bool marks : {false, true}) {
        for (const Family& f : families) {
            // U holds the sell side and K the buy side; level n is read from index n - 1.
            const auto& side = f.sell ? U : K;
            for (int n = 1; n <= Levels; ++n) {
                const ItaLevel& level = side[size_t(n - 1)];
                const QString label = QString::fromUtf8(f.label) + WideNumber(n) + (marks ? QStringLiteral("（差分）") : QString());
                const QString name = QString::fromLatin1(f.name) + QString::number(n) + (marks ? QStringLiteral("Diff") : QString());
                QString value;
                if (marks)
                    value = StampText(f.maisu ? level.MaisuDiff : level.NedanDiff);
                else
                    value = f.maisu ? QString::number(level.Maisu) : level.Nedan;
                Line(out, label, name, value);
            }
        }
    }
    Line(out, QStringLiteral("板中央表示値"), QStringLiteral("CenterNedan"), CenterNedan);
    Line(out, QStringLiteral("板中央表示値（差分）"), QStringLiteral("CenterNedanDiff"), StampText(CenterNedanDiff));
    Line(out, QStringLiteral("値段単位"), QStringLiteral("NedanTani"), NedanTani);
    Line(out, QStringLiteral("値段単位（差分）"), QStringLiteral("NedanTaniDiff"), StampText(NedanTaniDiff));
    return out;
}

} // namespace larkspan
