/*
 * Keeps the caption's clock text to the second, rebuilding it only when a stamp falls in a new
 * second.
 */
#include "larkspan/boards/CaptionClock.h"

#include "larkspan/boards/BoardCell.h"

namespace larkspan {

namespace {
// Stamps count milliseconds times 10000.
constexpr int64_t kStampsPerSecond = 10000000;
} // namespace

bool CaptionClock::Advance(int64_t stamp)
{
    // Floor division, so that a stamp of -1 belongs to second -1, not 0.
    const int64_t second = stamp >= 0 ? stamp / kStampsPerSecond : (stamp + 1) / kStampsPerSecond - 1;
    if (second == second_)
        return false;
    second_ = second;
    text_ = BoardCell::TimeText(second * kStampsPerSecond);
    return true;
}

} // namespace larkspan
