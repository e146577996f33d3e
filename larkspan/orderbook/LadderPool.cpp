/*
 * Copies snapshot fields into a ladder record and stamps a field when it changes from one real
 * value to another. The CopyValue overloads copy values the store already holds. CopyText and
 * CopyCount take raw snapshot fields: they skip work when the field matches the last snapshot, and
 * otherwise build the new text in scratch_. TakeScratch then marks and swaps that text in. MaisuOf
 * and NedanOf reach a level's quantity or price through tables of member-function pointers.
 */
#include "larkspan/orderbook/LadderPool.h"

#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/messages/ItaLevels.h"
#include "larkspan/messages/MessageText.h"
#include "larkspan/orderbook/LadderNumber.h"

#include <charconv>

namespace larkspan {

namespace {

using LevelGetter = int32_t (ItaLevels::*)() const;
using PriceGetter = const MessageText& (ItaLevels::*)() const;

// Entry i holds the getter of level i+1, so index 0 of kUMaisu calls UMaisu1. The side flag picks
// the U or K table.
constexpr std::array<LevelGetter, LadderRecord::Levels> kUMaisu{
    &ItaLevels::UMaisu1, &ItaLevels::UMaisu2, &ItaLevels::UMaisu3, &ItaLevels::UMaisu4, &ItaLevels::UMaisu5,
    &ItaLevels::UMaisu6, &ItaLevels::UMaisu7, &ItaLevels::UMaisu8, &ItaLevels::UMaisu9, &ItaLevels::UMaisu10};
constexpr std::array<PriceGetter, LadderRecord::Levels> kUNedan{
    &ItaLevels::UNedan1Field, &ItaLevels::UNedan2Field, &ItaLevels::UNedan3Field, &ItaLevels::UNedan4Field,
    &ItaLevels::UNedan5Field, &ItaLevels::UNedan6Field, &ItaLevels::UNedan7Field, &ItaLevels::UNedan8Field,
    &ItaLevels::UNedan9Field, &ItaLevels::UNedan10Field};
constexpr std::array<LevelGetter, LadderRecord::Levels> kKMaisu{
    &ItaLevels::KMaisu1, &ItaLevels::KMaisu2, &ItaLevels::KMaisu3, &ItaLevels::KMaisu4, &ItaLevels::KMaisu5,
    &ItaLevels::KMaisu6, &ItaLevels::KMaisu7, &ItaLevels::KMaisu8, &ItaLevels::KMaisu9, &ItaLevels::KMaisu10};
constexpr std::array<PriceGetter, LadderRecord::Levels> kKNedan{
    &ItaLevels::KNedan1Field, &ItaLevels::KNedan2Field, &ItaLevels::KNedan3Field, &ItaLevels::KNedan4Field,
    &ItaLevels::KNedan5Field, &ItaLevels::KNedan6Field, &ItaLevels::KNedan7Field, &ItaLevels::KNedan8Field,
    &ItaLevels::KNedan9Field, &ItaLevels::KNedan10Field};

// A value is stamped only when it changes from one real value to another: appearing, vanishing or
// becoming 0 is not a change worth showing in red.
bool WorthMarking(const QString& dest, const QString& value)
{
    return !LadderNumber::IsZeroOrEmpty(value) && !LadderNumber::IsZeroOrEmpty(dest) && value != dest;
}

} // namespace

// An empty clock falls back to GuiLogic::NowMonotonicMillis, so clock_ is always callable in
// Arrived and Refresh.
LadderPool::LadderPool(Clock clock) : clock_(clock ? std::move(clock) : Clock(&GuiLogic::NowMonotonicMillis)) {}

void LadderPool::CopyValue(QString& dest, ItaStamp& diff, const QString& value) const
{
    // The mark is decided before the assignment because it needs the old value of dest.
    const bool mark = WorthMarking(dest, value);
    dest = value;
    if (mark)
        diff = stamp_;
}

void LadderPool::CopyValue(int32_t& dest, ItaStamp& diff, int32_t value) const
{
    // The integer form of the same rule, with 0 standing for no value: 10 to 12 stamps, but 0 to
    // 12 or 12 to 0 does not.
    const bool mark = value != 0 && dest != 0 && value != dest;
    dest = value;
    if (mark)
        diff = stamp_;
}

void LadderPool::CopyText(QString& dest, ItaStamp& diff, const MessageText& value, const MessageText* last)
{
    // Returning early also leaves diff untouched, so the field keeps its earlier stamp.
    if (last && last->SameBytes(value))
        return;
    // Decoding into scratch_ rather than into dest keeps the old text in place for TakeScratch's
    // comparison.
    value.CopyTo(scratch_);
    TakeScratch(dest, diff);
}

bool LadderPool::CopyCount(QString& dest, ItaStamp& diff, int32_t value, const int32_t* last)
{
    if (last && *last == value)
        return false;
    // An int32 needs at most 11 characters with its sign, so 16 always holds it.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    MessageText::AssignAscii(scratch_, QByteArrayView(digits, end - digits));
    // This is compared before the swap, which moves the old text out of dest. It can be true while
    // no stamp is set, for example 0 to 5.
    const bool changed = LadderNumber::OrZero(scratch_) != LadderNumber::OrZero(dest);
    TakeScratch(dest, diff);
    return changed;
}

void LadderPool::TakeScratch(QString& dest, ItaStamp& diff)
{
    const bool mark = WorthMarking(dest, scratch_);
    // Swapping hands dest's old buffer to scratch_ for reuse by the next copy.
    dest.swap(scratch_);
    if (mark)
        diff = stamp_;
}

int32_t LadderPool::MaisuOf(const ItaLevels& src, bool sell, int index)
{
    return (src.*(sell ? kUMaisu : kKMaisu)[size_t(index)])();
}

const MessageText& LadderPool::NedanOf(const ItaLevels& src, bool sell, int index)
{
    return (src.*(sell ? kUNedan : kKNedan)[size_t(index)])();
}

} // namespace larkspan
