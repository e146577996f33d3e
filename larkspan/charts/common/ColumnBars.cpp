#include "larkspan/charts/common/ColumnBars.h"

#include <algorithm>

namespace larkspan {

void ColumnBars::Add(int32_t x, int32_t top)
{
    if (pending_ && x != x_)
        Finish();
    if (!pending_) {
        pending_ = true;
        x_ = x;
        above_ = base_;
        below_ = base_;
    }
    above_ = std::min(above_, top);
    below_ = std::max(below_, top);
}

void ColumnBars::Finish()
{
    if (!pending_)
        return;
    pending_ = false;
    // A bar of no height paints nothing, as its line would not.
    if (above_ < base_)
        picture_.Line(x_, base_, x_, above_);
    if (below_ > base_)
        picture_.Line(x_, base_, x_, below_);
}

} // namespace larkspan
