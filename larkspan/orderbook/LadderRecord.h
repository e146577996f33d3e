#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <limits>

namespace larkspan {

// A change stamp: the monotonic time (milliseconds times 10000) at which the store saw a value change, or
// NoStamp for a value never marked, which counts as a change long ago.
using ItaStamp = int64_t;
inline constexpr ItaStamp NoStamp = std::numeric_limits<int64_t>::min();

// One depth level as the snapshot numbers it: the quantity, the price text and their change stamps.
struct ItaLevel {
    int32_t Maisu = 0;
    QString Nedan;
    ItaStamp MaisuDiff = NoStamp;
    ItaStamp NedanDiff = NoStamp;
};

// What every ladder book paints: ten sell and ten buy levels, the centre the server proposes and the
// tick, each value with the stamp of its last change. Levels are U[0] (sell level 1) to U[9] and K[0]
// (buy level 1) to K[9]; prices and the tick are the texts the server sent.
struct LadderRecord {
    static constexpr int Levels = 10;

    std::array<ItaLevel, Levels> U;
    std::array<ItaLevel, Levels> K;
    QString CenterNedan;
    ItaStamp CenterNedanDiff = NoStamp;
    QString NedanTani;
    ItaStamp NedanTaniDiff = NoStamp;
};

} // namespace larkspan
