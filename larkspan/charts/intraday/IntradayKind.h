#pragma once

#include "larkspan/charts/common/PriceClassTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace larkspan {

// What tells the exchange intraday chart from the FX one: the time axis (days of the frame, seconds per day,
// hours per day and the first hour, which for FX is the FX start hour read each time it is needed), the
// price classes, and the window's key, names, lists, texts, volume and draw gate.
struct IntradayKind {
    const char* WindowName = "";       // trace name, settings file and section prefix
    QString ListKey;                   // the main settings' list of open windows
    bool HasGen = true;                // the key carries a contract month
    bool HasVolume = true;             // volume bars and their controls
    bool DrawGate = false;             // pushes wait for the reply to the current request
    bool RangeByItemData = false;      // the day-range list is read by its item data, not its text
    int32_t Days = 7;                  // days of the frame, the last one today
    int32_t SecondsPerDay = 79200;
    int32_t HourSlots = 22;
    std::function<int32_t()> FirstHour;
    const PriceClassTable* Prices = nullptr;
    QStringList RangeTexts;            // items of the day-range list, for 1 to 5 days
    QStringList DayNames;              // items of the day picker, today first

    int32_t TimeMapBound() const { return Days * SecondsPerDay; }
    // Seconds of the frame before the first shown day.
    int32_t HiddenSeconds(int32_t dayCount) const { return (Days - dayCount) * SecondsPerDay; }
    // The time of a day picked (4 today, 0 four days before), a clock hour from the picker's item data
    // (FirstHour() and on, past midnight counting on from 24), a minute and a second.
    int64_t PickedTime(int32_t day, int32_t hour, int32_t minute, int32_t second) const;
    // "HH:MM:SS" of a time of the frame; the day does not show.
    QString TimeText(int32_t jikan) const;

    static const IntradayKind& Exchange();
    // FX days start at the hour the hub keeps (FxDayHours).
    static const IntradayKind& Fx();
};

} // namespace larkspan
