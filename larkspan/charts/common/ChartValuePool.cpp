/*
 * Implements the state that all chart value stores share: resetting counters and extremes, a
 * refresh flag that clears when read, and reads of the filled part of values_. TakeFrom and
 * TakeViewFrom end by moving the last-get position to curSize_, so a repeated call returns only
 * values added since the previous one.
 */
#include "larkspan/charts/common/ChartValuePool.h"

#include "platform/core/NumberedError.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace larkspan {

// values_ has allocSize+1 elements from the start, and only the first curSize_ of them count as
// filled.
ChartValuePool::ChartValuePool(const char* source, int32_t allocSize)
    : source_(QString::fromLatin1(source)), allocSize_(allocSize), values_(qsizetype(allocSize) + 1)
{
}

void ChartValuePool::Clear()
{
    offset_ = 0;
    curSize_ = 0;
    lastGetPosition_ = 0;
    maxNedan_ = 0;
    minNedan_ = NoMinNedan;
    maxDeki_ = 0;
    adjustMaxNedan_ = 0;
    adjustMinNedan_ = NoMinNedan;
}

ValuePool::Values ChartValuePool::ToArray()
{
    return values_.mid(0, curSize_);
}

bool ChartValuePool::IsRefreshNecesaly()
{
    // Reading the flag clears it, so only the first caller after RefreshNecesalyForce sees true.
    return std::exchange(refreshNecesaly_, false);
}

ValuePool::Values ChartValuePool::TakeFrom(int32_t position)
{
    const std::span<const std::shared_ptr<Value>> taken = TakeViewFrom(position);
    return Values(taken.begin(), taken.end());
}

std::span<const std::shared_ptr<Value>> ChartValuePool::TakeViewFrom(int32_t position)
{
    // When nothing lies past position, the view is empty and the last-get position stays at
    // position rather than curSize_.
    lastGetPosition_ = position;
    // For example, curSize_ 10 and position 7 give a count of 3, a view of elements 7 to 9, and a
    // last-get position of 10. Position -2 with curSize_ 5 clamps first to 0 and yields elements 0
    // to 4.
    const int32_t count = curSize_ - lastGetPosition_;
    if (count <= 0)
        return {};
    // Clipped to the list as a copy of a part of it would be.
    const qsizetype first = std::clamp<qsizetype>(position, 0, values_.size());
    const qsizetype last = std::clamp<qsizetype>(qsizetype(position) + count, first, values_.size());
    lastGetPosition_ = curSize_;
    return {std::as_const(values_).constData() + first, size_t(last - first)};
}

void ChartValuePool::CheckIndex(const Values& values, int32_t index) const
{
    if (index < 0 || index >= values.size())
        throw platform::NumberedError::IndexOutOfRange(source_);
}

int32_t ChartValuePool::Saturated(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace larkspan
