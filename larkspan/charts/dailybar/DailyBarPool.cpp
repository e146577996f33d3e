#include "larkspan/charts/dailybar/DailyBarPool.h"

#include "platform/core/NumberedError.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace larkspan {

namespace {

bool AllZero(const DailyBar& bar)
{
    return bar.Start == 0 && bar.Deki == 0 && bar.End == 0 && bar.High == 0 && bar.Low == 0;
}

} // namespace

DailyBarPool::DailyBarPool(const DailyBarKind& kind) : ChartValuePool("DailyBarPool", InitialSize), kind_(kind)
{
    Clear();
}

void DailyBarPool::CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length)
{
    if (Length <= 0)
        return;
    CheckIndex(Dest, DestPos);
    CheckIndex(Dest, DestPos + Length - 1);
    CheckIndex(Src, SrcPos);
    CheckIndex(Src, SrcPos + Length - 1);
    std::copy(Src.cbegin() + SrcPos, Src.cbegin() + SrcPos + Length, Dest.begin() + DestPos);
}

void DailyBarPool::Union(Values& Target)
{
    const auto count = int32_t(Target.size());
    if (count < 1)
        return;
    if (curSize_ + count > allocSize_) {
        allocSize_ += Growth;
        values_.resize(allocSize_ + 1);
    }
    CopyValue(values_, curSize_, Target, 0, count);
    curSize_ += count;
}

DailyBarPool::Stored DailyBarPool::Store(const std::shared_ptr<DailyBar>& bar)
{
    storedPosition_ = -1;
    if (AllZero(*bar))
        return Stored::Skipped;
    // The newest day is the one re-sent most, so the search from the end usually stops at once.
    int32_t index = curSize_ - 1;
    while (index >= 0 && static_cast<const DailyBar&>(*values_[index]).Time != bar->Time)
        --index;
    Stored stored = Stored::Replaced;
    const int32_t maxDeki = maxDeki_;
    maxDeki_ = std::max(maxDeki_, bar->Deki);
    if (index >= 0) {
        NoteReplaced(index, static_cast<const DailyBar&>(*values_[index]), *bar);
        values_[index] = bar;
        lastGetPosition_ = index;
    } else {
        Values one{bar};
        Union(one);
        index = curSize_ - 1;
        stored = Stored::Appended;
        whole_ = true;
    }
    storedPosition_ = index;
    maxNedan_ = std::max(maxNedan_, bar->High);
    if (bar->Low < minNedan_ && (bar->Low > 0 || !kind_.PositiveLowsOnly))
        minNedan_ = bar->Low;
    // The volume captions and scale follow the peak.
    if (maxDeki_ != maxDeki)
        whole_ = true;
    refreshNecesaly_ = true;
    return stored;
}

// The date captions and month lines follow each day's date; while the whole chart is owed a redraw anyway,
// no day needs listing.
void DailyBarPool::NoteReplaced(int32_t position, const DailyBar& before, const DailyBar& after)
{
    const bool listed = changed_.contains(position);
    if (before.Hiduke != after.Hiduke || (!listed && changed_.size() == MaxChangedDays))
        whole_ = true;
    else if (!whole_ && !listed)
        changed_.append(position);
}

void DailyBarPool::AppendValue(const std::shared_ptr<Value>& objValue)
{
    auto bar = std::dynamic_pointer_cast<DailyBar>(objValue);
    if (!bar)
        throw platform::NumberedError(13, QStringLiteral("型が一致しません。"), source_);
    Store(bar);
}

ValuePool::Values DailyBarPool::GetLastAppendValues()
{
    return TakeFrom(std::max(lastGetPosition_ - 1, 0));
}

std::shared_ptr<Value> DailyBarPool::GetValue(int32_t Index)
{
    CheckIndex(values_, Index);
    return values_[Index];
}

// Every lower bottom is taken, one equal to the margin included, so a lowest low of twice the margin still
// brings the bottom down from where an empty pool left it.
void DailyBarPool::AdjustNedanRange()
{
    const int32_t margin = kind_.Prices.ClassOf(nedanKbn_).Margin;
    const int32_t top = Saturated(int64_t(maxNedan_) + margin);
    if (adjustMaxNedan_ < top) {
        adjustMaxNedan_ = top;
        refreshNecesaly_ = true;
        whole_ = true;
    }
    const int32_t low = Saturated(int64_t(minNedan_) - margin);
    if (low < adjustMinNedan_) {
        adjustMinNedan_ = std::max(low, 0);
        refreshNecesaly_ = true;
        whole_ = true;
    }
}

void DailyBarPool::Clear()
{
    ChartValuePool::Clear();
    changed_.clear();
    whole_ = true;
}

void DailyBarPool::RefreshNecesalyForce()
{
    ChartValuePool::RefreshNecesalyForce();
    whole_ = true;
}

bool DailyBarPool::IsRefreshNecesaly()
{
    const bool refresh = ChartValuePool::IsRefreshNecesaly();
    if (refresh) {
        changed_.clear();
        whole_ = false;
    }
    return refresh;
}

} // namespace larkspan
