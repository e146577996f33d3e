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
    copied_.reset();
}

void ItaPool::UpdateIta(std::shared_ptr<const ItaData> data)
{
    received_ = std::move(data);
    Arrived();
}

const Ita& ItaPool::GetCurrentIta()
{
    Refresh([this] {
        if (received_) {
            CopyIta(*received_);
            copied_ = received_;
        }
    });
    return ita_;
}

// An unchanged quantity at or beyond its side's trade limit is still marked when the side's market
// quantity changed with this snapshot: the market orders there match it. The day's values are read from
// the record, which holds this snapshot's by then.
void ItaPool::CopyValueMaisu(ItaLevel& dest, int32_t value, bool sell, const QString& nedan, bool marketChanged) const
{
    const int32_t old = dest.Maisu;
    dest.Maisu = value;
    if (value == 0 || old == 0)
        return;
    if (value != old) {
        dest.MaisuDiff = Stamp();
        return;
    }
    if (!marketChanged || ita_.Genzai.isEmpty())
        return;
    const auto price = LadderNumber::Parse(nedan);
    if (!price)
        return;
    // Limits compare as numbers; a missing limit is no limit, so no level lies beyond it.
    const auto limit = LadderNumber::Parse(sell ? ita_.TradeUpperLimitNedan : ita_.TradeLowerLimitNedan);
    if (!limit)
        return;
    const double genzai = LadderNumber::Leading(ita_.Genzai);
    const bool atLimit = sell ? (*price >= genzai && *price >= *limit) : (*price <= genzai && *price <= *limit);
    if (atLimit)
        dest.MaisuDiff = Stamp();
}

// Texts whose received bytes equal those of the snapshot copied last are left as they are; the others are
// decoded into the record's own storage. The day's values come first: the levels' marks read them.
void ItaPool::CopyIta(const ItaData& src)
{
    const ItaData* last = copied_.get();
    using Field = const MessageText& (ItaData::*)() const;
    const auto text = [&](QString& dest, ItaStamp& diff, Field field) {
        CopyText(dest, diff, (src.*field)(), last ? &(last->*field)() : nullptr);
    };
    text(ita_.Zenjitsu, ita_.ZenjitsuDiff, &ItaData::ZenjitsuField);
    CopyValue(ita_.Deki, ita_.DekiDiff, src.Deki());
    text(ita_.Genzai, ita_.GenzaiDiff, &ItaData::GenzaiField);
    text(ita_.Zenjitsuhi, ita_.ZenjitsuhiDiff, &ItaData::ZenjitsuhiField);
    text(ita_.Kijunne, ita_.KijunneDiff, &ItaData::KijunneField);
    text(ita_.CenterNedan, ita_.CenterNedanDiff, &ItaData::CenterNedanField);
    text(ita_.TradeUpperLimitNedan, ita_.TradeUpperLimitNedanDiff, &ItaData::TradeUpperLimitNedanField);
    text(ita_.TradeLowerLimitNedan, ita_.TradeLowerLimitNedanDiff, &ItaData::TradeLowerLimitNedanField);
    text(ita_.Status, ita_.StatusDiff, &ItaData::StatusField);
    text(ita_.NedanTani, ita_.NedanTaniDiff, &ItaData::NedanTaniField);
    CopyFugou(src);

    const int32_t lastNariU = last ? last->NariyukiUMaisu() : 0;
    const bool uChanged = CopyCount(ita_.NariyukiUMaisu, ita_.NariyukiUMaisuDiff, src.NariyukiUMaisu(),
                                    last ? &lastNariU : nullptr);
    CopySide(
        ita_.U, src, true,
        [&](ItaLevel& dest, int32_t value, const QString& nedan) { CopyValueMaisu(dest, value, true, nedan, uChanged); },
        last);

    const int32_t lastNariK = last ? last->NariyukiKMaisu() : 0;
    const bool kChanged = CopyCount(ita_.NariyukiKMaisu, ita_.NariyukiKMaisuDiff, src.NariyukiKMaisu(),
                                    last ? &lastNariK : nullptr);
    CopySide(
        ita_.K, src, false,
        [&](ItaLevel& dest, int32_t value, const QString& nedan) { CopyValueMaisu(dest, value, false, nedan, kChanged); },
        last);
}

void ItaPool::CopyFugou(const ItaData& src)
{
    if (!ita_.Status.isEmpty()) {
        ita_.Fugou = ita_.Status;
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
