#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace larkspan {

class ChartPicture;

// The grid of a chart's price scale: the first step of the list under which the range spans fewer than
// MaxGridLines steps (in grid units of the price class), else the fallback; one dotted line and one text for
// each multiple of the step. Long() is the exchange list, Short() the one the FX candle and daily-bar charts
// stop at.
class PriceLadder {
public:
    QList<int32_t> Steps;
    int32_t FallbackStep = 10000;
    int32_t MaxGridLines = 20;
    bool AvoidOverlap = true;  // skip a text that would overlap the one above (its line stays)
    bool ClearOfEnds = false;  // skip a text within a text height of an end's text drawn (its line stays)

    // Where the ladder goes: texts left-aligned at TextLeft, lines from LineLeft to LineRight; the rows of the
    // range's ends, and the band strictly between Top and Bottom in which grid rows are captioned.
    struct Frame {
        int32_t TextLeft = 0;
        int32_t LineLeft = 0;
        int32_t LineRight = 0;
        int32_t TopRow = 0;
        int32_t BottomRow = 0;
        double Top = 0;
        double Bottom = 0;
    };

    int64_t StepOf(int64_t gridUnit, int64_t span) const;
    // The multiples of gridUnit × step from low to high; only these are visited, so a range of any width
    // costs its captions alone.
    QList<int64_t> Prices(int64_t gridUnit, int64_t low, int64_t high) const;
    // The distance of the grid rows on a ladder `rows` pixels high with texts `textHeight` high: the list's
    // step, or, once the list has run out and the fallback would put the rows closer than a text height,
    // the smallest multiple of the fallback that keeps them a text height apart. However wide the span,
    // the ladder so visits no more prices than its pixels can caption.
    int64_t StrideOf(int64_t gridUnit, int64_t low, int64_t high, int64_t rows, int64_t textHeight) const;
    // Draws the grid rows in the frame's band, then the texts and lines of both ends when their texts differ,
    // with the picture's current font, colour and pen.
    void Paint(ChartPicture& picture, const Frame& frame, int64_t gridUnit, int64_t low, int64_t high,
               const std::function<int32_t(int64_t)>& rowOf,
               const std::function<QString(int64_t)>& textOf) const;

    static const PriceLadder& Long();
    static const PriceLadder& Short();
};

} // namespace larkspan
