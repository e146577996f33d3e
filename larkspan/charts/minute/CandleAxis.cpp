#include "larkspan/charts/minute/CandleAxis.h"

#include "larkspan/foundation/Common.h"

#include <cstdlib>

namespace larkspan {

const CandleAxis::PriceClass& CandleAxis::ClassOf(const QString& nedanKbn) const
{
    for (const PriceClass& entry : Classes) {
        if (entry.NedanKbn == nedanKbn)
            return entry;
    }
    return OtherClass;
}

QString CandleAxis::PriceText(const QString& nedanKbn, int64_t price) const
{
    const PriceClass& priceClass = ClassOf(nedanKbn);
    int64_t divisor = 1;
    for (int32_t i = priceClass.Shift - priceClass.Decimals; i > 0; --i)
        divisor *= 10;
    const int64_t magnitude = std::llabs(price);
    const int64_t scaled = (magnitude + divisor / 2) / divisor;
    int64_t unit = 1;
    for (int32_t i = 0; i < priceClass.Decimals; ++i)
        unit *= 10;
    QString text = QString::number(scaled / unit);
    if (priceClass.Decimals > 0)
        text += u'.' + QString::number(scaled % unit).rightJustified(priceClass.Decimals, u'0');
    if (price < 0 && scaled != 0)
        text.prepend(u'-');
    if (priceClass.OnlyEndingInZero && !text.endsWith(u'0'))
        text.clear();
    return Common::PadLeftBytes(text, PaddedBytes, QStringLiteral(" "));
}

const CandleAxis& CandleAxis::Exchange()
{
    static const CandleAxis axis = [] {
        CandleAxis a;
        a.Steps = {1, 5, 10, 50, 100, 500, 1000, 5000};
        a.FallbackStep = 10000;
        a.Classes = {{QStringLiteral("1"), 1000, 10, 1, 0, true},
                     {QStringLiteral("2"), 100, 100, 2, 0, false},
                     {QStringLiteral("3"), 10, 10, 2, 1, false},
                     {QStringLiteral("4"), 1, 1, 2, 2, false}};
        a.OtherClass = {QString(), 100, 100, 2, 0, false};
        return a;
    }();
    return axis;
}

} // namespace larkspan
