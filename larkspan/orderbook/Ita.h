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

// The order-book record a ladder paints: the values of the last snapshot copied field by field, each with
// the stamp of its last change. Prices, market quantities and the tick are the texts the server sent.
// Levels are U[0] (sell level 1) to U[9] and K[0] (buy level 1) to K[9].
struct Ita {
    static constexpr int Levels = 10;

    QString NariyukiUMaisu;
    ItaStamp NariyukiUMaisuDiff = NoStamp;
    std::array<ItaLevel, Levels> U;
    QString NariyukiKMaisu;
    ItaStamp NariyukiKMaisuDiff = NoStamp;
    std::array<ItaLevel, Levels> K;
    QString Zenjitsu;
    ItaStamp ZenjitsuDiff = NoStamp;
    int32_t Deki = 0;
    ItaStamp DekiDiff = NoStamp;
    QString Genzai;
    ItaStamp GenzaiDiff = NoStamp;
    QString Zenjitsuhi;
    ItaStamp ZenjitsuhiDiff = NoStamp;
    QString Fugou;
    QString Nehaba;
    QString Kijunne;
    ItaStamp KijunneDiff = NoStamp;
    QString CenterNedan;
    ItaStamp CenterNedanDiff = NoStamp;
    QString TradeUpperLimitNedan;
    ItaStamp TradeUpperLimitNedanDiff = NoStamp;
    QString TradeLowerLimitNedan;
    ItaStamp TradeLowerLimitNedanDiff = NoStamp;
    QString Status;
    ItaStamp StatusDiff = NoStamp;
    QString NedanTani;
    ItaStamp NedanTaniDiff = NoStamp;
};

} // namespace larkspan
