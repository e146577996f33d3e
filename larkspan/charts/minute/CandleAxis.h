#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace larkspan {

// What an N-minute chart's pool, draw method and window need to know about its time axis, price classes and
// picture margins. The exchange chart uses Exchange(); the FX chart fills in its own values.
struct CandleAxis {
    // How a price of one class is shown: divided by 10^Shift, with Decimals decimals, and for a class that
    // labels only round values, empty unless the text ends in "0".
    struct PriceClass {
        QString NedanKbn;
        int32_t Margin = 0;     // widening of the price scale around the extremes
        int32_t GridUnit = 0;   // one displayed unit, the grid's smallest step
        int32_t Shift = 0;
        int32_t Decimals = 0;
        bool OnlyEndingInZero = false;
    };

    int32_t Days = 7;              // trading days on the axis, the last one the latest
    int32_t MinutesPerDay = 1320;
    int32_t FirstHour = 8;         // hour at which a trading day starts
    int32_t HourSlots = 22;        // hours captioned per day
    int32_t TimeMapBound = 9240;   // highest slot of the time map
    int32_t PoolSize = 20000;      // highest index of the candle store and of the pre-values
    int32_t PoolGrowth = 10000;
    QList<int32_t> Steps;          // grid steps in displayed units, tried in order
    int32_t FallbackStep = 10000;
    int32_t MaxGridLines = 20;     // a step is taken when the range spans fewer steps than this
    QList<PriceClass> Classes;
    PriceClass OtherClass;         // for a price class not in the table
    int32_t PaddedBytes = 6;       // price texts are padded on the left to this width

    // Picture margins (frame) and paddings (frame to plot), in pixels.
    int32_t LeftMargin = 50;
    int32_t TopMargin = 10;
    int32_t RightMargin = 50;
    int32_t BottomMargin = 30;
    int32_t Padding = 10;

    int32_t PlotLeft() const { return LeftMargin + Padding; }
    const PriceClass& ClassOf(const QString& nedanKbn) const;
    // Text of a price in its class, padded to PaddedBytes; integer-exact, the dropped digits rounded half
    // away from zero.
    QString PriceText(const QString& nedanKbn, int64_t price) const;

    static const CandleAxis& Exchange();
};

} // namespace larkspan
