#pragma once

#include "tools/infoserver/PriceWalk.h"

#include <cstdint>

namespace larkspan {

// What a contract has traded today up to a present that only moves on: the day's extremes and volume, taken in
// span by span, so that a push costs only the minutes since the one before. At any present they are the
// extremes and the volume of the walk's day up to it (`PriceWalk::Day(0, now)`), which the daily bars show.
class DayTally {
public:
    // The day at its open.
    explicit DayTally(const PriceWalk& walk);

    // Takes in the day from where the last call ended up to `now` of the same walk.
    void Advance(const PriceWalk& walk, int64_t now);

    int64_t High() const noexcept { return high_; }
    int64_t Low() const noexcept { return low_; }
    int64_t Volume() const noexcept { return volume_; }

private:
    int64_t through_ = 0;  // the second up to which the day is taken in
    int64_t high_ = 0;
    int64_t low_ = 0;
    int64_t volume_ = 0;
};

} // namespace larkspan
