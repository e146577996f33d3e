#pragma once

#include "larkspan/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace larkspan {

// What a chart drew at each pixel column of its picture, for the read-out under the pointer: a column
// answers the value recorded there or, where none is, the nearest one to its left.
class ColumnValues {
public:
    // Empties the table: one column per pixel of a picture width pixels wide and one for its right edge.
    void Reset(int32_t width);
    // Records value over the columns left to right; those outside the table are left out.
    void Record(int32_t left, int32_t right, const std::shared_ptr<Value>& value);
    // Null left of the first value and outside the table.
    std::shared_ptr<Value> At(int32_t x) const;

private:
    std::vector<std::shared_ptr<Value>> values_;
};

} // namespace larkspan
