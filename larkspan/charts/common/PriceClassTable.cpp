/*
 * Looks up price classes and formats prices by them in integer arithmetic; each shared table is
 * built once on first use, and Fx copies the exchange table and appends classes "5" and "6".
 */
#include "larkspan/charts/common/PriceClassTable.h"

#include "larkspan/foundation/Common.h"

#include <cstdlib>

namespace larkspan {

namespace {

int64_t PowerOfTen(int32_t exponent)
{
    int64_t value = 1;
    // A zero or negative exponent gives 1, so a class with Decimals above Shift divides by 1.
    for (; exponent > 0; --exponent)
        value *= 10;
    return value;
}

} // namespace

const PriceClassTable::PriceClass& PriceClassTable::ClassOf(const QString& nedanKbn) const
{
    for (const PriceClass& entry : Classes) {
        if (entry.NedanKbn == nedanKbn)
            return entry;
    }
    return OtherClass;
}

QString PriceClassTable::Text(const QString& nedanKbn, int64_t price, Padding padding) const
{
    const PriceClass& priceClass = ClassOf(nedanKbn);
    const int64_t divisor = PowerOfTen(priceClass.Shift - priceClass.Decimals);
    // Rounds the magnitude half away from zero: class "3" (Shift 2, Decimals 1) divides by 10, so
    // 12345 becomes 1235 and shows "123.5".
    const int64_t scaled = (std::llabs(price) + divisor / 2) / divisor;
    const int64_t unit = PowerOfTen(priceClass.Decimals);
    QString text = QString::number(scaled / unit);
    if (priceClass.Decimals > 0)
        text += u'.' + QString::number(scaled % unit).rightJustified(priceClass.Decimals, u'0');
    // The sign goes on only when the shown value is not zero, so −4 in class "2" reads "0" rather
    // than "-0".
    if (price < 0 && scaled != 0)
        text.prepend(u'-');
    // Class "1" divides by 10 and keeps only texts ending in zero: 1300 shows "130", 1234 shows
    // nothing.
    if (priceClass.OnlyEndingInZero && !text.endsWith(u'0'))
        text.clear();
    if (padding == Padding::Plain)
        return text;
    return Common::PadLeftBytes(text, PaddedBytes, QStringLiteral(" "));
}

const PriceClassTable& PriceClassTable::Exchange()
{
    static const PriceClassTable table = [] {
        PriceClassTable t;
        t.Classes = {{QStringLiteral("1"), 1000, 10, 1, 0, true},
                     {QStringLiteral("2"), 100, 100, 2, 0, false},
                     {QStringLiteral("3"), 10, 10, 2, 1, false},
                     {QStringLiteral("4"), 1, 1, 2, 2, false}};
        t.OtherClass = {QString(), 100, 100, 2, 0, false};
        return t;
    }();
    return table;
}

const PriceClassTable& PriceClassTable::Fx()
{
    static const PriceClassTable table = [] {
        PriceClassTable t = Exchange();
        t.Classes.append({QStringLiteral("5"), 1, 1, 3, 3, false});
        t.Classes.append({QStringLiteral("6"), 1, 1, 4, 4, false});
        return t;
    }();
    return table;
}

} // namespace larkspan
