#include "larkspan/charts/intraday/PlotPool.h"

#include "larkspan/charts/intraday/Plot.h"
#include "platform/core/NumberedError.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace larkspan {

namespace {

} // namespace

PlotPool::PlotPool(const PriceClassTable& prices) : ChartValuePool("PlotPool", InitialSize), prices_(prices)
{
    Clear();
}

// Grows by whole steps until count more fit: a batch of any size is kept whole.
void PlotPool::Reserve(int32_t count)
{
    if (int64_t(curSize_) + count <= allocSize_)
        return;
    while (int64_t(curSize_) + count > allocSize_)
        allocSize_ += Growth;
    values_.resize(qsizetype(allocSize_) + 1);
}

void PlotPool::CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length)
{
    if (Length <= 0)
        return;
    if (DestPos < 0 || SrcPos < 0 || int64_t(DestPos) + Length > Dest.size() || int64_t(SrcPos) + Length > Src.size())
        throw platform::NumberedError::IndexOutOfRange(source_);
    std::copy(Src.cbegin() + SrcPos, Src.cbegin() + SrcPos + Length, Dest.begin() + DestPos);
}

void PlotPool::Union(Values& Target)
{
    const auto count = int32_t(Target.size());
    if (count < 1)
        return;
    Reserve(count);
    CopyValue(values_, curSize_, Target, 0, count);
    curSize_ += count;
}

void PlotPool::AppendValue(const std::shared_ptr<Value>& objValue)
{
    const auto* plot = dynamic_cast<const Plot*>(objValue.get());
    if (!plot)
        throw platform::NumberedError(13, QStringLiteral("型が一致しません。"), source_);
    // One point goes straight into the store: no one-element array per point.
    Reserve(1);
    values_[curSize_++] = objValue;
    if (plot->PlotNedan > maxNedan_) {
        maxNedan_ = plot->PlotNedan;
        refreshNecesaly_ = true;
    }
    if (plot->PlotNedan < minNedan_) {
        minNedan_ = plot->PlotNedan;
        refreshNecesaly_ = true;
    }
    if (plot->PlotDeki > maxDeki_) {
        maxDeki_ = plot->PlotDeki;
        refreshNecesaly_ = true;
    }
}

PlotPool::Values PlotPool::GetLastAppendValues()
{
    return TakeFrom(lastGetPosition_);
}

std::shared_ptr<Value> PlotPool::GetValue(int32_t Index)
{
    if (Index < 0 || Index > allocSize_)
        throw platform::NumberedError::IndexOutOfRange(source_);
    return Index < curSize_ ? values_[Index] : nullptr;
}

void PlotPool::AdjustNedanRange()
{
    const int64_t margin = prices_.ClassOf(nedanKbn_).Margin;
    if (adjustMaxNedan_ < int64_t(maxNedan_) + margin) {
        adjustMaxNedan_ = Saturated(int64_t(maxNedan_) + margin);
        refreshNecesaly_ = true;
    }
    // The lower end stops at 0. A lowest price within the margin of 0 asks for a redraw on every call, as it
    // does in the other chart stores.
    const int64_t low = int64_t(minNedan_) - margin;
    if (low < adjustMinNedan_) {
        adjustMinNedan_ = Saturated(std::max<int64_t>(low, 0));
        refreshNecesaly_ = true;
    }
}

} // namespace larkspan
