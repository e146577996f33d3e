/*
 * Builds the two intraday chart kinds and turns times of the frame into text and picker choices
 * into times. Each kind is a function-local static made once, on the first call. A time counts
 * seconds from the start of the frame's first day, and each day spans SecondsPerDay seconds
 * starting at FirstHour().
 */
#include "larkspan/charts/intraday/IntradayKind.h"

#include "larkspan/foundation/Common.h"

namespace larkspan {

// Example for the exchange kind (7 days of 79200 s, first hour 8): today (day 4) at hour 9, minute
// 30, second 0 gives 6 × 79200 + 3600 + 1800 = 480600. The day term is widened to int64 before it
// is multiplied.
int64_t IntradayKind::PickedTime(int32_t day, int32_t hour, int32_t minute, int32_t second) const
{
    // The picker's days are the last five of the frame.
    return int64_t(day + Days - 5) * SecondsPerDay + int64_t(hour - FirstHour()) * 3600 + minute * 60 + second;
}

QString IntradayKind::TimeText(int32_t jikan) const
{
    // Also folds negative times into 0 to SecondsPerDay − 1. On the exchange kind, −1 becomes
    // 79199, which is 21 h 59 m 59 s past hour 8.
    const int32_t s = ((jikan % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    int32_t hour = FirstHour() + s / 3600;
    // Hours past 23 lose 24 once, so that example shows as 05:59:59.
    if (hour > 23)
        hour -= 24;
    const auto two = [](int32_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(hour) + u':' + two(s % 3600 / 60) + u':' + two(s % 60);
}

const IntradayKind& IntradayKind::Exchange()
{
    // The lambda runs once; every later call returns the same object.
    static const IntradayKind kind = [] {
        IntradayKind k;
        k.WindowName = "DailyChartWindow";
        k.ListKey = QStringLiteral("ShowDailys");
        k.FirstHour = [] { return 8; };
        k.Prices = &PriceClassTable::Exchange();
        k.RangeTexts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5")};
        k.DayNames = {QStringLiteral("本日"), QStringLiteral("1営業日前"), QStringLiteral("2営業日前"),
                      QStringLiteral("3営業日前"), QStringLiteral("4営業日前")};
        return k;
    }();
    return kind;
}

const IntradayKind& IntradayKind::Fx()
{
    static const IntradayKind kind = [] {
        IntradayKind k;
        k.WindowName = "FxDailyChartWindow";
        k.ListKey = QStringLiteral("ShowFxDailys");
        // Only these fields differ from the exchange kind. The rest keep the struct's defaults.
        k.HasGen = false;
        k.HasVolume = false;
        k.DrawGate = true;
        k.RangeByItemData = true;
        k.Days = 5;
        k.SecondsPerDay = 86400;
        k.HourSlots = 24;
        // The start hour is read on every call, so a changed FX start hour reaches the next frame
        // and time text.
        k.FirstHour = [] { return Common::GetFxDayHours().StartHour; };
        k.Prices = &PriceClassTable::Fx();
        k.RangeTexts = {QStringLiteral("24時間"), QStringLiteral("48時間"), QStringLiteral("72時間"),
                        QStringLiteral("96時間"), QStringLiteral("120時間")};
        k.DayNames = {QStringLiteral("本日"), QStringLiteral("1日前"), QStringLiteral("2日前"), QStringLiteral("3日前"),
                      QStringLiteral("4日前")};
        return k;
    }();
    return kind;
}

} // namespace larkspan
