/*
 * Keeps a running daily high, low and volume. It starts from the walk's price at second zero, and
 * each Advance folds in only the span since the last present.
 */
#include "tools/infoserver/DayTally.h"

#include <algorithm>

namespace larkspan {

DayTally::DayTally(const PriceWalk& walk) : high_(walk.At(0)), low_(high_) {}

void DayTally::Advance(const PriceWalk& walk, int64_t now)
{
    if (now <= through_)
        return;
    const PriceWalk::Bar span = walk.Over(through_, now);
    high_ = std::max(high_, span.High);
    low_ = std::min(low_, span.Low);
    volume_ += span.Volume;
    through_ = now;
}

} // namespace larkspan
