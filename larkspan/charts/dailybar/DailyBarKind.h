#pragma once

#include "larkspan/charts/common/PriceClassTable.h"
#include "larkspan/charts/common/PriceLadder.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// What sets one daily-bar chart kind apart from the others built on the same pool, draw method and window:
// its names (window, settings, list of open charts, records, traces), its price classes and ladder, which
// lows count, whether it shows volume and month lines, its read-out rule, caption and sibling buttons.
struct DailyBarKind {
    static constexpr int32_t MonthSlots = 22;  // trading days a month takes on the axis
    static constexpr int32_t Months = 6;
    static constexpr int32_t LastSlot = MonthSlots * Months;  // 132, the newest day

    const char* WindowName = "InheritanceChartWindow";
    const char* RecordName = "Inheritance";
    const char* DrawTraceName = "InheritanceDrawMethod";
    const char* InitDrawTraceName = "InheritanceDrawMethod";
    const char* AppendDataName = "AppendInheritanceData";
    QString ListKey = QStringLiteral("ShowInheritances");
    QString Pattern = QStringLiteral("日足");
    int32_t PatternWidth = 390;  // twips
    bool HasGen = false;         // keyed by contract month as well
    PriceClassTable Prices = PriceClassTable::Exchange();
    PriceLadder Ladder = PriceLadder::Long();
    bool PositiveLowsOnly = true;      // a low of 0 or less never becomes the lowest price
    bool BlankPricesWithoutClose = true;  // the read-out shows no prices for a day without a close
    bool HasVolume = true;            // volume drawn and its settings live
    bool KeepsVolume = true;          // the push carries volume: checked and kept in the bars
    bool ShowsIdleVolumeGroup = false;  // without HasVolume, the volume group stays in sight, disabled
    bool MonthLines = true;
    // The highest slot a push may carry. A day one slot beyond the axis enters the pool, and the slot table,
    // which ends at the axis, gives it no entry of its own.
    int32_t LastPushSlot = LastSlot;
    QString CaptionSeparator = QStringLiteral(" - ");
    bool SiblingButtons = false;

    static const DailyBarKind& Inheritance();
    static const DailyBarKind& FxInheritance();
    static const DailyBarKind& FxOneDay();
    static const DailyBarKind& OneDay();
};

} // namespace larkspan
