/*
 * Maps pixel columns to shared values, answering a lookup with the nearest recorded value at or
 * left of the column.
 */
#include "larkspan/charts/common/ColumnValues.h"

#include <algorithm>

namespace larkspan {

void ColumnValues::Reset(int32_t width)
{
    // Width + 1 slots, all null: a width of 300 gives columns 0 to 300; a negative width gives the
    // single column 0.
    values_.assign(size_t(std::max(width, 0)) + 1, nullptr);
}

void ColumnValues::Record(int32_t left, int32_t right, const std::shared_ptr<Value>& value)
{
    const int32_t last = int32_t(values_.size()) - 1;
    for (int32_t column = std::max(left, 0); column <= std::min(right, last); ++column)
        values_[size_t(column)] = value;
}

std::shared_ptr<Value> ColumnValues::At(int32_t x) const
{
    if (x < 0 || size_t(x) >= values_.size())
        return nullptr;
    for (int32_t column = x; column >= 0; --column) {
        if (values_[size_t(column)])
            return values_[size_t(column)];
    }
    return nullptr;
}

} // namespace larkspan
