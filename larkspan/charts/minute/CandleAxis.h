#pragma once

#include "larkspan/charts/common/PriceClassTable.h"
#include "larkspan/charts/common/PriceLadder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

// What an N-minute chart's pool, draw method and window need to know about its time axis, price classes and
// picture margins. The exchange chart uses Exchange(); the FX chart Fx(), whose day starts at the FX start hour
// read at every frame and time text.
struct CandleAxis {
    using PriceClass = PriceClassTable::PriceClass;

    int32_t Days = 7;              // trading days on the axis, the last one the latest
    int32_t MinutesPerDay = 1320;
    int32_t FirstHour = 8;         // hour at which a trading day starts
    int32_t HourSlots = 22;        // hours captioned per day
    int32_t TimeMapBound = 9240;   // highest slot of the time map
    int32_t PoolSize = 20000;      // highest index of the candle store and of the pre-values
    int32_t PoolGrowth = 10000;
    bool FxDay = false;            // the first hour is the FX day's start hour, read when asked
    bool PreHistory = true;        // the candles are filed among the pre-values too

    // The window of the kind.
    const char* WindowName = "CandleChartWindow";
    bool Indicators = true;        // the indicator frame and layers
    bool Volume = true;            // the volume settings group
    bool MaskedLines = false;      // pen lines composed by mask AND and line XOR, every repaint a full one
    QStringList RangeNames = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5")};
    QString DayAgo = QStringLiteral("営業日前");  // "N" + this names the read-out's earlier days
    PriceLadder Ladder = PriceLadder::Long();
    PriceClassTable Prices = PriceClassTable::Exchange();

    // Picture margins (frame) and paddings (frame to plot), in pixels.
    int32_t LeftMargin = 50;
    int32_t TopMargin = 10;
    int32_t RightMargin = 50;
    int32_t BottomMargin = 30;
    int32_t Padding = 10;

    int32_t PlotLeft() const { return LeftMargin + Padding; }
    int32_t StartHour() const;
    // The hour captioned at the right end of a day.
    int32_t EndHour() const;
    // "HH:MM" of a bar slot of the given bar length; hours past 23 lose 24 once.
    QString JikanText(int32_t slot, int32_t unit) const;
    // The slot of a time on the read-out's day (4 today, 0 four days before), hour of the hour list and
    // minute, for the given bar length.
    int32_t SelectedSlot(int32_t day, int32_t hour, int32_t minute, int32_t unit) const;
    const PriceClass& ClassOf(const QString& nedanKbn) const { return Prices.ClassOf(nedanKbn); }
    // Text of a price in its class, padded to six bytes as the price ladder shows it.
    QString PriceText(const QString& nedanKbn, int64_t price) const
    {
        return Prices.Text(nedanKbn, price, PriceClassTable::Padding::Padded);
    }

    static const CandleAxis& Exchange();
    static const CandleAxis& Fx();
};

} // namespace larkspan
