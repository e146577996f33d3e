#pragma once

#include "larkspan/orderbook/LadderRecord.h"

#include <QString>

namespace larkspan {

// The order-book record a ladder paints: the values of the last snapshot copied field by field, each with
// the stamp of its last change: the ladder's levels, centre and tick, and the plain book's market
// quantities, day figures, limits and quote state. Prices and market quantities are the server's texts.
struct Ita : LadderRecord {
    QString NariyukiUMaisu;
    ItaStamp NariyukiUMaisuDiff = NoStamp;
    QString NariyukiKMaisu;
    ItaStamp NariyukiKMaisuDiff = NoStamp;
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
    QString TradeUpperLimitNedan;
    ItaStamp TradeUpperLimitNedanDiff = NoStamp;
    QString TradeLowerLimitNedan;
    ItaStamp TradeLowerLimitNedanDiff = NoStamp;
    QString Status;
    ItaStamp StatusDiff = NoStamp;
};

} // namespace larkspan
