#include "larkspan/orderbook/LadderPool.h"

#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/messages/ItaLevels.h"
#include "larkspan/orderbook/LadderNumber.h"

namespace larkspan {

namespace {

using LevelGetter = int32_t (ItaLevels::*)() const;
using PriceGetter = QString (ItaLevels::*)() const;

constexpr std::array<LevelGetter, LadderRecord::Levels> kUMaisu{
    &ItaLevels::UMaisu1, &ItaLevels::UMaisu2, &ItaLevels::UMaisu3, &ItaLevels::UMaisu4, &ItaLevels::UMaisu5,
    &ItaLevels::UMaisu6, &ItaLevels::UMaisu7, &ItaLevels::UMaisu8, &ItaLevels::UMaisu9, &ItaLevels::UMaisu10};
constexpr std::array<PriceGetter, LadderRecord::Levels> kUNedan{
    &ItaLevels::UNedan1, &ItaLevels::UNedan2, &ItaLevels::UNedan3, &ItaLevels::UNedan4, &ItaLevels::UNedan5,
    &ItaLevels::UNedan6, &ItaLevels::UNedan7, &ItaLevels::UNedan8, &ItaLevels::UNedan9, &ItaLevels::UNedan10};
constexpr std::array<LevelGetter, LadderRecord::Levels> kKMaisu{
    &ItaLevels::KMaisu1, &ItaLevels::KMaisu2, &ItaLevels::KMaisu3, &ItaLevels::KMaisu4, &ItaLevels::KMaisu5,
    &ItaLevels::KMaisu6, &ItaLevels::KMaisu7, &ItaLevels::KMaisu8, &ItaLevels::KMaisu9, &ItaLevels::KMaisu10};
constexpr std::array<PriceGetter, LadderRecord::Levels> kKNedan{
    &ItaLevels::KNedan1, &ItaLevels::KNedan2, &ItaLevels::KNedan3, &ItaLevels::KNedan4, &ItaLevels::KNedan5,
    &ItaLevels::KNedan6, &ItaLevels::KNedan7, &ItaLevels::KNedan8, &ItaLevels::KNedan9, &ItaLevels::KNedan10};

} // namespace

LadderPool::LadderPool(Clock clock) : clock_(clock ? std::move(clock) : Clock(&GuiLogic::NowMonotonicMillis)) {}

// A value is stamped only when it changes from one real value to another: appearing, vanishing or
// becoming 0 is not a change worth showing in red.
void LadderPool::CopyValue(QString& dest, ItaStamp& diff, const QString& value) const
{
    const bool mark = !LadderNumber::IsZeroOrEmpty(value) && !LadderNumber::IsZeroOrEmpty(dest) && value != dest;
    dest = value;
    if (mark)
        diff = stamp_;
}

void LadderPool::CopyValue(int32_t& dest, ItaStamp& diff, int32_t value) const
{
    const bool mark = value != 0 && dest != 0 && value != dest;
    dest = value;
    if (mark)
        diff = stamp_;
}

int32_t LadderPool::MaisuOf(const ItaLevels& src, bool sell, int index)
{
    return (src.*(sell ? kUMaisu : kKMaisu)[size_t(index)])();
}

QString LadderPool::NedanOf(const ItaLevels& src, bool sell, int index)
{
    return (src.*(sell ? kUNedan : kKNedan)[size_t(index)])();
}

} // namespace larkspan
