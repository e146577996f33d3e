/*
 * Holds a chart's candles in a growable slot list, a candle whose time is already held replacing
 * its slot, and tracks their price and volume extremes; with pre-history on, each candle is also
 * filed among the pre-values under its serial index. AdjustNedanRange and
 * AdjustTechnicalNedanRange widen the candle and indicator extremes by the price class's margin,
 * which SetNedanKbn sets. Each passes its result to ApplyNedanRange, which only lowers the drawn
 * bottom and raises the drawn top, and flags a redraw when either moves.
 */
#include "larkspan/charts/minute/CandlePool.h"

#include "platform/core/NumberedError.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace larkspan {

namespace {

bool AllZero(const Candle& candle)
{
    // Time is not checked, so a zero-price, zero-volume candle at any time counts as empty and
    // AppendValue drops it.
    return candle.CandleStart == 0 && candle.CandleDeki == 0 && candle.CandleEnd == 0 && candle.CandleHigh == 0
           && candle.CandleLow == 0;
}

} // namespace

CandlePool::CandlePool(const CandleAxis& axis)
    : ChartValuePool("CandlePool", axis.PoolSize), axis_(axis), preValues_(axis.PoolSize + 1)
{
    Clear();
}

void CandlePool::Clear()
{
    ChartValuePool::Clear();
    valueRangeMax_ = 0;
    valueRangeMin_ = NoMinNedan;
    technicalMaxNedan_ = 0;
    technicalRangeMax_ = 0;
    technicalMinNedan_ = NoMinNedan;
    technicalRangeMin_ = NoMinNedan;
}

void CandlePool::CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length)
{
    if (Length <= 0)
        return;
    // Both ends of both spans are checked before copying, so a copy out of range fails before any
    // element is written.
    CheckIndex(Dest, DestPos);
    CheckIndex(Dest, DestPos + Length - 1);
    CheckIndex(Src, SrcPos);
    CheckIndex(Src, SrcPos + Length - 1);
    std::copy(Src.cbegin() + SrcPos, Src.cbegin() + SrcPos + Length, Dest.begin() + DestPos);
}

void CandlePool::Union(Values& Target)
{
    const auto count = int32_t(Target.size());
    if (count < 1)
        return;
    if (curSize_ + count > allocSize_) {
        allocSize_ += axis_.PoolGrowth;
        values_.resize(allocSize_ + 1);
    }
    CopyValue(values_, curSize_, Target, 0, count);
    curSize_ += count;
}

void CandlePool::AppendValue(const std::shared_ptr<Value>& objValue)
{
    auto candle = std::dynamic_pointer_cast<Candle>(objValue);
    if (!candle)
        throw platform::NumberedError(13, QStringLiteral("型が一致しません。"), source_);
    if (AllZero(*candle))
        return;
    if (axis_.PreHistory)
        AppendPreValue(candle);
    // The live candle is the newest, so the search from the end usually stops at once.
    int32_t index = curSize_ - 1;
    while (index >= 0 && static_cast<const Candle&>(*values_[index]).CandleTime != candle->CandleTime)
        --index;
    if (index >= 0) {
        // A repeated time replaces its slot in place and becomes the position GetLastAppendValues
        // resumes from; a new time goes to the end.
        values_[index] = candle;
        lastGetPosition_ = index;
    } else {
        Values one{candle};
        Union(one);
    }
    // Extremes only move outward and set refreshNecesaly_; the range fields change only in the
    // adjust steps.
    if (candle->CandleHigh > maxNedan_) {
        maxNedan_ = candle->CandleHigh;
        refreshNecesaly_ = true;
    }
    if (candle->CandleLow < minNedan_) {
        minNedan_ = candle->CandleLow;
        refreshNecesaly_ = true;
    }
    if (candle->CandleDeki > maxDeki_) {
        maxDeki_ = candle->CandleDeki;
        refreshNecesaly_ = true;
    }
}

ValuePool::Values CandlePool::GetLastAppendValues()
{
    // Example: a lastGetPosition_ of 5 hands out from 4; at 0 the max keeps the start at 0.
    return TakeFrom(std::max(lastGetPosition_ - 1, 0));
}

std::shared_ptr<Value> CandlePool::GetValue(int32_t Index)
{
    CheckIndex(values_, Index);
    return values_[Index];
}

void CandlePool::SetNedanKbn(const QString& NewNedanKbn)
{
    nedanKbn_ = NewNedanKbn;
    nedanMargin_ = axis_.ClassOf(NewNedanKbn).Margin;
}

// Every lower candidate moves the bottom, a candidate equal to the margin included, so a lowest price of
// twice the margin still gives a scale.
void CandlePool::ApplyNedanRange(int32_t high, int32_t low)
{
    if (adjustMaxNedan_ < high) {
        adjustMaxNedan_ = high;
        refreshNecesaly_ = true;
    }
    if (low < adjustMinNedan_) {
        // A low below zero is floored at 0, so the drawn bottom never goes negative.
        adjustMinNedan_ = std::max(low, 0);
        refreshNecesaly_ = true;
    }
}

void CandlePool::AdjustNedanRange()
{
    // Sums are taken in 64 bits before Saturated narrows them. Example: maxNedan_ 1050 with margin
    // 10 gives 1060, but an earlier valueRangeMax_ of 1100 stays, because this range only widens.
    valueRangeMax_ = std::max(valueRangeMax_, Saturated(int64_t(maxNedan_) + nedanMargin_));
    valueRangeMin_ = std::min(valueRangeMin_, Saturated(int64_t(minNedan_) - nedanMargin_));
    ApplyNedanRange(valueRangeMax_, valueRangeMin_);
}

void CandlePool::AppendPreValue(const std::shared_ptr<Candle>& value)
{
    const int32_t index = value->SerialIndex;
    if (index < 0 || index >= preValues_.size())
        throw platform::NumberedError::IndexOutOfRange(source_);
    preValues_[index] = value;
    // preCurSize_ is the largest index stored, not a count: storing 3 and then 1 leaves it at 3.
    preCurSize_ = std::max(preCurSize_, index);
}

std::shared_ptr<Candle> CandlePool::GetPreValue(int32_t index) const
{
    if (index < 0 || index >= preValues_.size())
        throw platform::NumberedError::IndexOutOfRange(source_);
    return preValues_[index];
}

void CandlePool::SetTechnicalMaxNedan(int32_t price)
{
    technicalMaxNedan_ = std::max(technicalMaxNedan_, price);
}

void CandlePool::SetTechnicalMinNedan(int32_t price)
{
    technicalMinNedan_ = std::min(technicalMinNedan_, price);
}

void CandlePool::AdjustTechnicalNedanRange()
{
    technicalRangeMax_ = std::max(technicalRangeMax_, Saturated(int64_t(technicalMaxNedan_) + nedanMargin_));
    technicalRangeMin_ = std::min(technicalRangeMin_, Saturated(int64_t(technicalMinNedan_) - nedanMargin_));
    ApplyNedanRange(technicalRangeMax_, technicalRangeMin_);
}

void CandlePool::ClearAdjustNedan()
{
    adjustMaxNedan_ = 0;
    adjustMinNedan_ = NoMinNedan;
    technicalMaxNedan_ = 0;
    technicalMinNedan_ = NoMinNedan;
    technicalRangeMax_ = 0;
    technicalRangeMin_ = NoMinNedan;
    AdjustNedanRange();
}

} // namespace larkspan
