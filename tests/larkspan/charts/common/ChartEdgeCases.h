#pragma once

// What every chart kind's draw method holds at the edges, checked over a table of the kinds a test program
// draws: the price ladder stays bounded whatever the price span, and data past the end of the time axis is
// drawn only inside the frame, never over the margins where the captions are.

#include "larkspan/charts/common/LayerPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

namespace larkspan::test {

struct PriceSpan {
    int32_t low;
    int32_t high;
};

// The spans a ladder must survive: the full int32 span, halves of it, a range upside down and none at all.
inline constexpr PriceSpan LadderSpans[] = {
    {INT32_MIN, INT32_MAX}, {0, INT32_MAX}, {INT32_MIN, 0}, {3000, 1000}, {2000, 2000}};

// The ladder a kind drew over one span: the rows it drew, and the most its plot has room for (one row per
// text height and a few at the ends).
struct LadderRows {
    int drawn;
    int most;
};

// One row of the table: a kind, the whole drawing of a chart holding one bar or point across a span
// (the pool scaled to it, the base, the frame and the values), and the drawing of data at and past the end
// of its time axis on the picture given.
struct ChartKindEdges {
    const char* name;
    std::function<LadderRows(PriceSpan)> ladder;
    std::function<void(LayerPicture&)> pastTheEnd;
};

// Every kind draws the chart of every span within a second and its ladder within its bound.
inline void ExpectBoundedLadders(std::span<const ChartKindEdges> kinds)
{
    for (const ChartKindEdges& kind : kinds) {
        for (const PriceSpan& span : LadderSpans) {
            const auto start = std::chrono::steady_clock::now();
            const LadderRows rows = kind.ladder(span);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
                << kind.name << ' ' << span.low << ".." << span.high;
            EXPECT_LE(rows.drawn, rows.most) << kind.name << ' ' << span.low << ".." << span.high;
        }
    }
}

// Every kind's data past the end of its axis paints something, and nothing outside the frame of a
// width x height picture whose margins are 50 pixels left and right, 10 above and 30 below.
inline void ExpectDrawnInsideTheFrame(std::span<const ChartKindEdges> kinds, int width, int height)
{
    for (const ChartKindEdges& kind : kinds) {
        LayerPicture picture(width, height);
        kind.pastTheEnd(picture);
        int outside = 0;
        int inside = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool interior = 50 < x && x < width - 51 && 10 < y && y < height - 31;
                (interior ? inside : outside) += picture.Pixel(x, y) != 0xFFFFFF;
            }
        }
        EXPECT_EQ(outside, 0) << kind.name;
        EXPECT_GT(inside, 0) << kind.name << ": the data cut at the frame is drawn up to it";
    }
}

} // namespace larkspan::test
