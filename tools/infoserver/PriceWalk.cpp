/*
 * Turns a product's Scale and Shape into prices that are the same on every run. Node gives a
 * tick-rounded price for each minute from seeded sine waves and hashed noise, and At runs straight
 * between two nodes. Over, Day and PreviousCloses build bars and closes from those nodes, so the
 * extremes of a span need only its ends and the nodes inside it. Volumes come from a separate hash
 * of each minute, and Text writes a price with its class's decimals.
 */
#include "tools/infoserver/PriceWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace larkspan {

namespace {

constexpr int64_t SecondsPerMinute = 60;

// Rounds toward negative infinity for a positive divisor: FloorDiv(-30, 60) is -1 where plain
// division gives 0, so second -30 falls in minute -1.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// A well-mixed 64-bit value of a minute and a seed.
uint64_t Mix(int64_t minute, uint32_t seed)
{
    uint64_t x = uint64_t(minute) * 0x9E3779B97F4A7C15ull + seed;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A sine of `days` with the given period in days, its phase taken from the seed.
double Wave(double days, double period, uint32_t seed)
{
    // The phase lies between 0 and 6.282 radians, so each seed starts its wave at its own point of
    // the cycle.
    const double phase = double(seed % 6283) / 1000.0;
    return std::sin(2.0 * std::numbers::pi * days / period + phase);
}

} // namespace

// A day of at least one minute keeps the minutes a day at one or more and a day's last node at or
// after its start.
PriceWalk::PriceWalk(Scale scale, Shape shape, int32_t secondsPerDay)
    : scale_(std::move(scale)), shape_(shape), secondsPerDay_(std::max(secondsPerDay, 60))
{
}

PriceWalk::Scale PriceWalk::ScaleOf(const QString& nedanKbn)
{
    static const std::array<Scale, 6> kScales{{
        {QStringLiteral("1"), 10, 0, 100, 50000, 150000},
        {QStringLiteral("2"), 100, 0, 100, 100000, 1900000},
        {QStringLiteral("3"), 100, 1, 10, 30000, 170000},
        {QStringLiteral("4"), 100, 2, 1, 1000, 19000},
        {QStringLiteral("5"), 1000, 3, 1, 80000, 100000},
        {QStringLiteral("6"), 10000, 4, 1, 8000, 10000},
    }};
    for (const Scale& scale : kScales) {
        if (scale.NedanKbn == nedanKbn)
            return scale;
    }
    // Any class not in the table, including an empty one, falls back to class "1".
    return kScales[0];
}

// Slow waves over weeks and days, a daily swing, a little noise a minute, and the month's own offset and sway,
// so that two months of a product move together and their spread moves a little.
int64_t PriceWalk::Node(int64_t minute) const
{
    const double days = double(minute * SecondsPerMinute) / double(secondsPerDay_);
    const double base = double(shape_.Base);
    const uint32_t seed = shape_.ProductSeed;
    // The noise is at least a tick and a half, so that a class with a coarse tick still shows candles, not dashes.
    const double noise = (double(Mix(minute, seed) % 2001) / 1000.0 - 1.0)
                         * std::max(0.0003 * base, 1.5 * double(scale_.Tick));
    const double price = base
                             * (1.0 + 0.04 * Wave(days, 37.0, seed) + 0.02 * Wave(days, 8.7, seed >> 5)
                                + 0.006 * Wave(days, 0.43, seed >> 10) + 0.002 * Wave(days, 0.09, seed >> 15)
                                + 0.001 * Wave(days, 0.6, shape_.MonthSeed))
                         + noise - double(shape_.MonthOffset);
    const int64_t ticks = std::llround(price / double(scale_.Tick));
    // Holding the result at one tick or more keeps a price positive even when the month offset or
    // the waves pull it below zero.
    return std::max<int64_t>(ticks, 1) * scale_.Tick;
}

int64_t PriceWalk::At(int64_t second) const
{
    const int64_t minute = FloorDiv(second, SecondsPerMinute);
    const int64_t into = second - minute * SecondsPerMinute;
    const int64_t from = Node(minute);
    // On a minute boundary the node itself is the price, so Day and PreviousCloses agree with At
    // there.
    if (into == 0)
        return from;
    const int64_t to = Node(minute + 1);
    const double between = double(from) + double(to - from) * double(into) / double(SecondsPerMinute);
    // The straight line is rounded back to the tick: halfway between 100000 and 100300 is 100150,
    // which rounds to 100200 with tick 100.
    return std::llround(between / double(scale_.Tick)) * scale_.Tick;
}

PriceWalk::Bar PriceWalk::Over(int64_t from, int64_t to) const
{
    to = std::max(to, from);
    Bar bar;
    bar.Open = At(from);
    bar.Close = At(to);
    bar.High = std::max(bar.Open, bar.Close);
    bar.Low = std::min(bar.Open, bar.Close);
    // Only nodes strictly inside the span are visited: with from 90 and to 200 these are minutes 2
    // and 3, at seconds 120 and 180.
    for (int64_t minute = FloorDiv(from, SecondsPerMinute) + 1; minute * SecondsPerMinute < to; ++minute) {
        const int64_t price = Node(minute);
        bar.High = std::max(bar.High, price);
        bar.Low = std::min(bar.Low, price);
    }
    bar.Volume = Volume(from, to);
    return bar;
}

int64_t PriceWalk::Volume(int64_t from, int64_t to) const
{
    int64_t volume = 0;
    // Starts at the first minute beginning at or after from, the ceiling of from over 60: from 90
    // and to 200 count minutes 2 and 3, while from 60 would count minute 1 too.
    for (int64_t minute = -FloorDiv(-from, SecondsPerMinute); minute * SecondsPerMinute < to; ++minute)
        volume += MinuteVolume(minute);
    return volume;
}

PriceWalk::Bar PriceWalk::Day(int32_t day, int64_t now) const
{
    const int64_t start = int64_t(day) * secondsPerDay_;
    // Today's bar ends at now, held between the day's start and its last minute; a past day always
    // ends at its last minute, so FX day -1 spans seconds -86400 to -60.
    const int64_t end = day >= 0 ? std::clamp<int64_t>(now, start, start + secondsPerDay_ - SecondsPerMinute)
                                 : start + secondsPerDay_ - SecondsPerMinute;
    return Over(start, end);
}

QList<int32_t> PriceWalk::PreviousCloses(int32_t days) const
{
    const int64_t minutesPerDay = secondsPerDay_ / SecondsPerMinute;
    QList<int32_t> closes;
    // Each close is the node of the last minute of the day before: with days 3 and 1320 minutes a
    // day these are nodes -2641, -1321 and -1, the last being PreviousClose().
    for (int32_t day = 1 - days; day <= 0; ++day)
        closes << int32_t(Node(day * minutesPerDay - 1));
    return closes;
}

int64_t PriceWalk::MinuteVolume(int64_t minute) const
{
    // Mixing in the month seed gives each contract month its own volumes; each minute's volume
    // runs from 1 to 40.
    return int64_t(Mix(minute, shape_.ProductSeed ^ shape_.MonthSeed ^ 0x5bd1e995u) % 40) + 1;
}

QString PriceWalk::Text(int64_t price) const
{
    int64_t scale = 1;
    for (int32_t i = 0; i < scale_.Decimals; ++i)
        scale *= 10;
    // Drops the digits below the shown decimals: class "3" (Divisor 100, one decimal) turns 12345
    // into 1234 units and the text "123.4".
    const int64_t units = price / std::max<int64_t>(scale_.Divisor / scale, 1);
    const int64_t magnitude = units < 0 ? -units : units;
    QString text = QString::number(magnitude / scale);
    if (scale_.Decimals > 0)
        text += u'.' + QString::number(magnitude % scale).rightJustified(scale_.Decimals, u'0');
    // The sign is written apart from the magnitude, so the remainder padded as decimals is never
    // negative.
    return units < 0 ? u'-' + text : text;
}

} // namespace larkspan
