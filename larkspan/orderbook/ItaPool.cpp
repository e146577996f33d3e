#include "larkspan/orderbook/ItaPool.h"

#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/LadderNumber.h"

namespace larkspan {

ItaPool::ItaPool(Clock clock) : LadderPool(std::move(clock))
{
    Clear();
}

void ItaPool::Clear()
{
    ita_ = Ita{};
}

void ItaPool::UpdateIta(std::shared_ptr<const ItaData> data)
{
    received_ = std::move(data);
    Arrived();
}

const Ita& ItaPool::GetCurrentIta()
{
    Refresh([this] {
        if (received_)
            CopyIta(*received_);
    });
    return ita_;
}

// An unchanged quantity at or beyond its side's trade limit is still marked when the side's market
// quantity changed with this snapshot: the market orders there match it.
void ItaPool::CopyValueMaisu(ItaLevel& dest, int32_t value, bool sell, const QString& nedan, const ItaData& src,
                             bool marketChanged) const
{
    const int32_t old = dest.Maisu;
    dest.Maisu = value;
    if (value == 0 || old == 0)
        return;
    if (value != old) {
        dest.MaisuDiff = Stamp();
        return;
    }
    if (!marketChanged || src.Genzai().isEmpty())
        return;
    const auto price = LadderNumber::Parse(nedan);
    if (!price)
        return;
    // Limits compare as numbers; a missing limit is no limit, so no level lies beyond it.
    const auto limit = LadderNumber::Parse(sell ? src.TradeUpperLimitNedan() : src.TradeLowerLimitNedan());
    if (!limit)
        return;
    const double genzai = LadderNumber::Leading(src.Genzai());
    const bool atLimit = sell ? (*price >= genzai && *price >= *limit) : (*price <= genzai && *price <= *limit);
    if (atLimit)
        dest.MaisuDiff = Stamp();
}

void ItaPool::CopyIta(const ItaData& src)
{
    const QString nariU = QString::number(src.NariyukiUMaisu());
    const bool uChanged = LadderNumber::OrZero(nariU) != LadderNumber::OrZero(ita_.NariyukiUMaisu);
    CopyValue(ita_.NariyukiUMaisu, ita_.NariyukiUMaisuDiff, nariU);
    CopySide(ita_.U, src, true, [&](ItaLevel& dest, int32_t value, const QString& nedan) {
        CopyValueMaisu(dest, value, true, nedan, src, uChanged);
    });

    const QString nariK = QString::number(src.NariyukiKMaisu());
    const bool kChanged = LadderNumber::OrZero(nariK) != LadderNumber::OrZero(ita_.NariyukiKMaisu);
    CopyValue(ita_.NariyukiKMaisu, ita_.NariyukiKMaisuDiff, nariK);
    CopySide(ita_.K, src, false, [&](ItaLevel& dest, int32_t value, const QString& nedan) {
        CopyValueMaisu(dest, value, false, nedan, src, kChanged);
    });

    CopyValue(ita_.Zenjitsu, ita_.ZenjitsuDiff, src.Zenjitsu());
    CopyValue(ita_.Deki, ita_.DekiDiff, src.Deki());
    CopyValue(ita_.Genzai, ita_.GenzaiDiff, src.Genzai());
    CopyValue(ita_.Zenjitsuhi, ita_.ZenjitsuhiDiff, src.Zenjitsuhi());
    CopyValue(ita_.Kijunne, ita_.KijunneDiff, src.Kijunne());
    CopyValue(ita_.CenterNedan, ita_.CenterNedanDiff, src.CenterNedan());
    CopyValue(ita_.TradeUpperLimitNedan, ita_.TradeUpperLimitNedanDiff, src.TradeUpperLimitNedan());
    CopyValue(ita_.TradeLowerLimitNedan, ita_.TradeLowerLimitNedanDiff, src.TradeLowerLimitNedan());
    CopyValue(ita_.Status, ita_.StatusDiff, src.Status());
    CopyValue(ita_.NedanTani, ita_.NedanTaniDiff, src.NedanTani());
    CopyFugou(src);
}

void ItaPool::CopyFugou(const ItaData& src)
{
    if (!src.Status().isEmpty()) {
        ita_.Fugou = src.Status();
        ita_.Fugou.replace(QStringLiteral("Circuit Breaker"), QStringLiteral("CB"), Qt::CaseSensitive);
        return;
    }
    switch (src.Fugou()) {
    case 0: ita_.Fugou.clear(); break;
    case 1: ita_.Fugou = QStringLiteral("特別気配"); break;
    case 2: ita_.Fugou = QStringLiteral("注文不足気配"); break;
    default: break;
    }
}

} // namespace larkspan
