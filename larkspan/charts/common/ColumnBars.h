#pragma once

#include "larkspan/charts/common/ChartPicture.h"

#include <cstdint>

namespace larkspan {

// Vertical bars from one baseline, drawn as Line(x, base, x, top) would draw each, with the bars that share a
// pixel column joined into the lines of their column: a chart with more bars than columns paints each column
// once. The bars are in one pen, so the order of their pixels does not matter.
class ColumnBars {
public:
    ColumnBars(ChartPicture& picture, int32_t base) : picture_(picture), base_(base) {}
    ~ColumnBars() { Finish(); }
    ColumnBars(const ColumnBars&) = delete;
    ColumnBars& operator=(const ColumnBars&) = delete;

    void Add(int32_t x, int32_t top);
    // Paints what is pending.
    void Finish();

private:
    ChartPicture& picture_;
    const int32_t base_;
    bool pending_ = false;
    int32_t x_ = 0;
    // The furthest tops above and below the baseline in the column; the baseline itself where none is.
    int32_t above_ = 0;
    int32_t below_ = 0;
};

} // namespace larkspan
