#include "larkspan/orderbook/ItaPool.h"

#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/LadderNumber.h"

namespace larkspan {

namespace {

using LevelGetter = int32_t (ItaLevels::*)() const;
using PriceGetter = QString (ItaLevels::*)() const;

constexpr std::array<LevelGetter, Ita::Levels> kUMaisu{
    &ItaLevels::UMaisu1, &ItaLevels::UMaisu2, &ItaLevels::UMaisu3, &ItaLevels::UMaisu4, &ItaLevels::UMaisu5,
    &ItaLevels::UMaisu6, &ItaLevels::UMaisu7, &ItaLevels::UMaisu8, &ItaLevels::UMaisu9, &ItaLevels::UMaisu10};
constexpr std::array<PriceGetter, Ita::Levels> kUNedan{
    &ItaLevels::UNedan1, &ItaLevels::UNedan2, &ItaLevels::UNedan3, &ItaLevels::UNedan4, &ItaLevels::UNedan5,
    &ItaLevels::UNedan6, &ItaLevels::UNedan7, &ItaLevels::UNedan8, &ItaLevels::UNedan9, &ItaLevels::UNedan10};
constexpr std::array<LevelGetter, Ita::Levels> kKMaisu{
    &ItaLevels::KMaisu1, &ItaLevels::KMaisu2, &ItaLevels::KMaisu3, &ItaLevels::KMaisu4, &ItaLevels::KMaisu5,
    &ItaLevels::KMaisu6, &ItaLevels::KMaisu7, &ItaLevels::KMaisu8, &ItaLevels::KMaisu9, &ItaLevels::KMaisu10};
constexpr std::array<PriceGetter, Ita::Levels> kKNedan{
    &ItaLevels::KNedan1, &ItaLevels::KNedan2, &ItaLevels::KNedan3, &ItaLevels::KNedan4, &ItaLevels::KNedan5,
    &ItaLevels::KNedan6, &ItaLevels::KNedan7, &ItaLevels::KNedan8, &ItaLevels::KNedan9, &ItaLevels::KNedan10};

} // namespace

ItaPool::ItaPool(Clock clock) : clock_(clock ? std::move(clock) : Clock(&GuiLogic::NowMonotonicMillis))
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
    stamp_ = clock_();
}

const Ita& ItaPool::GetCurrentIta()
{
    if (previousMode_ == Fixed && mode_ == Follow)
        stamp_ = clock_();
    if (received_)
        CopyIta(*received_);
    previousMode_ = mode_;
    return ita_;
}

// A value is stamped only when it changes from one real value to another: appearing, vanishing or
// becoming 0 is not a change worth showing in red.
void ItaPool::CopyValue(QString& dest, ItaStamp& diff, const QString& value) const
{
    const bool mark = !LadderNumber::IsZeroOrEmpty(value) && !LadderNumber::IsZeroOrEmpty(dest) && value != dest;
    dest = value;
    if (mark)
        diff = stamp_;
}

void ItaPool::CopyValue(int32_t& dest, ItaStamp& diff, int32_t value) const
{
    const bool mark = value != 0 && dest != 0 && value != dest;
    dest = value;
    if (mark)
        diff = stamp_;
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
        dest.MaisuDiff = stamp_;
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
        dest.MaisuDiff = stamp_;
}

void ItaPool::CopyIta(const ItaData& src)
{
    const QString nariU = QString::number(src.NariyukiUMaisu());
    const bool uChanged = LadderNumber::OrZero(nariU) != LadderNumber::OrZero(ita_.NariyukiUMaisu);
    CopyValue(ita_.NariyukiUMaisu, ita_.NariyukiUMaisuDiff, nariU);
    for (int i = 0; i < Ita::Levels; ++i)
        CopyValueMaisu(ita_.U[i], (src.*kUMaisu[i])(), true, (src.*kUNedan[i])(), src, uChanged);
    for (int i = 0; i < Ita::Levels; ++i)
        CopyValue(ita_.U[i].Nedan, ita_.U[i].NedanDiff, (src.*kUNedan[i])());

    const QString nariK = QString::number(src.NariyukiKMaisu());
    const bool kChanged = LadderNumber::OrZero(nariK) != LadderNumber::OrZero(ita_.NariyukiKMaisu);
    CopyValue(ita_.NariyukiKMaisu, ita_.NariyukiKMaisuDiff, nariK);
    for (int i = 0; i < Ita::Levels; ++i)
        CopyValueMaisu(ita_.K[i], (src.*kKMaisu[i])(), false, (src.*kKNedan[i])(), src, kChanged);
    for (int i = 0; i < Ita::Levels; ++i)
        CopyValue(ita_.K[i].Nedan, ita_.K[i].NedanDiff, (src.*kKNedan[i])());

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
