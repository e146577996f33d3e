/*
 * Turns wall-clock stamps into a caption text and formats it only when the whole second changes.
 */
#include "larkspan/foundation/CaptionClock.h"

#include <QDateTime>

namespace larkspan {

namespace {
// Stamps count milliseconds times 10000.
constexpr int64_t kStampsPerSecond = 10000000;
} // namespace

bool CaptionClock::Advance(int64_t stamp)
{
    // Floors toward minus infinity, so stamp -1 falls in second -1, not 0.
    const int64_t second = stamp >= 0 ? stamp / kStampsPerSecond : (stamp + 1) / kStampsPerSecond - 1;
    if (second == second_)
        return false;
    second_ = second;
    text_ = QDateTime::fromMSecsSinceEpoch(second * 1000).time().toString(QStringLiteral("HH:mm:ss"));
    return true;
}

} // namespace larkspan
