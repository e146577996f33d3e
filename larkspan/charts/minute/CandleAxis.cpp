/*
 * Builds the exchange and FX candle axes as function-local statics made once, and turns bar slots
 * into clock text and read-out choices into slots. A slot counts bars of the given length from the
 * start of the axis's first day, each day MinutesPerDay long from StartHour().
 */
#include "larkspan/charts/minute/CandleAxis.h"

#include "larkspan/foundation/Common.h"

namespace larkspan {

const CandleAxis& CandleAxis::Exchange()
{
    // The exchange axis keeps the struct's defaults and sets only its ladder and price table.
    static const CandleAxis axis = [] {
        CandleAxis a;
        a.Ladder = PriceLadder::Long();
        a.Prices = PriceClassTable::Exchange();
        return a;
    }();
    return axis;
}

const CandleAxis& CandleAxis::Fx()
{
    static const CandleAxis axis = [] {
        CandleAxis a;
        a.Days = 5;
        a.MinutesPerDay = 1440;
        a.FirstHour = 0;
        a.HourSlots = 24;
        // Equals Days × MinutesPerDay, the slot count at one-minute bars; the exchange default
        // 9240 is 7 × 1320.
        a.TimeMapBound = 7200;
        a.FxDay = true;
        a.PreHistory = false;
        a.Ladder = PriceLadder::Short();
        a.Prices = PriceClassTable::Fx();
        a.WindowName = "FxCandleChartWindow";
        a.Indicators = false;
        a.Volume = false;
        a.MaskedLines = true;
        a.RangeNames = {QStringLiteral("24時間"), QStringLiteral("48時間"), QStringLiteral("72時間"),
                        QStringLiteral("96時間"), QStringLiteral("120時間")};
        a.DayAgo = QStringLiteral("日前");
        return a;
    }();
    return axis;
}

int32_t CandleAxis::StartHour() const
{
    // The FX axis reads the hub's start hour on every call; the exchange axis uses FirstHour.
    return FxDay ? Common::GetFxDayHours().StartHour : FirstHour;
}

int32_t CandleAxis::EndHour() const
{
    // On the exchange axis this is 8 + 22 = 30, beyond 23.
    return FxDay ? Common::GetFxDayHours().EndHour : FirstHour + HourSlots;
}

QString CandleAxis::JikanText(int32_t slot, int32_t unit) const
{
    // Example on the exchange axis with 5-minute bars: slot 300 is 1500 minutes, 180 into its day,
    // so hour 3 + 8 = 11 and the text is "11:00".
    const int64_t rest = int64_t(slot) * unit % MinutesPerDay;
    int64_t hour = rest / 60 + StartHour();
    if (hour > 23)
        hour -= 24;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(rest % 60, 2, 10, QLatin1Char('0'));
}

int32_t CandleAxis::SelectedSlot(int32_t day, int32_t hour, int32_t minute, int32_t unit) const
{
    // The read-out's five days are the last five of the axis.
    const int32_t perHour = 60 / unit;
    // Example on the exchange axis with 5-minute bars: today (day 4) at 9:30 gives 12 × 22 × 6 +
    // 12 × 1 + 30 / 5 = 1602.
    return perHour * HourSlots * (day + Days - 5) + perHour * (hour - StartHour()) + minute / unit;
}

} // namespace larkspan
