#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace larkspan {

// The prices of one product and contract month over time, the same from run to run. Time is in seconds from
// the start of the current trading day (earlier days are negative); a price is an integer of the product's
// price class, as the charts take it, and its text carries the class's decimals, as boards and books take it.
// The walk has a node a minute, rounded to the tick; between two nodes it runs straight, so the extremes of
// any span lie on its ends or on the nodes inside it.
class PriceWalk {
public:
    // How a price class writes its integers: shown divided by Divisor with Decimals decimals, moving by Tick.
    // LowestBase and BaseSpan bound the levels the products of the class start from.
    struct Scale {
        QString NedanKbn;
        int64_t Divisor = 10;
        int32_t Decimals = 0;
        int64_t Tick = 100;
        int64_t LowestBase = 10000;
        int64_t BaseSpan = 190000;
    };

    // Where the walk lies: its level, the offset of its contract month from the product's nearest month and the
    // seeds of its product and month.
    struct Shape {
        int64_t Base = 0;
        int64_t MonthOffset = 0;
        uint32_t ProductSeed = 0;
        uint32_t MonthSeed = 0;
    };

    struct Bar {
        int64_t Open = 0;
        int64_t High = 0;
        int64_t Low = 0;
        int64_t Close = 0;
        int64_t Volume = 0;
    };

    PriceWalk() = default;
    PriceWalk(Scale scale, Shape shape, int32_t secondsPerDay);

    // The scale of the exchange classes "1" to "4" and the FX classes "5" and "6"; "1" for any other class.
    static Scale ScaleOf(const QString& nedanKbn);

    int64_t At(int64_t second) const;
    // Open at `from`, close at `to`, the extremes between them, the volume of the minutes begun in the span.
    Bar Over(int64_t from, int64_t to) const;
    // The quantity traded in the minutes that begin at or after `from` and before `to`: a minute's trades count
    // from its first second, so that spans laid end to end add up to the span they cover.
    int64_t Volume(int64_t from, int64_t to) const;
    // The day `day` days before today (0 today, up to `now`).
    Bar Day(int32_t day, int64_t now) const;
    // The closing price of the day before each of the last `days` days, oldest first.
    QList<int32_t> PreviousCloses(int32_t days) const;
    // Yesterday's close, the reference of today's change.
    int64_t PreviousClose() const { return Node(-1); }
    // The quantity traded in minute `minute` of the walk.
    int64_t MinuteVolume(int64_t minute) const;

    // The price as text with the class's decimals: 150123 of class "5" is "150.123".
    QString Text(int64_t price) const;

    const Scale& PriceScale() const noexcept { return scale_; }
    int64_t Tick() const noexcept { return scale_.Tick; }
    int32_t SecondsPerDay() const noexcept { return secondsPerDay_; }

private:
    int64_t Node(int64_t minute) const;

    Scale scale_;
    Shape shape_;
    int32_t secondsPerDay_ = 86400;
};

} // namespace larkspan
