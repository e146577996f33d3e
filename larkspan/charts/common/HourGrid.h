#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace larkspan {

class ChartPicture;

// The hour lines and captions under a chart of whole trading days: SlotsPerDay hours a day from FirstHour,
// dotted, solid where a new day starts, and EndHour at the right end. Lines run from Bottom up to Top; the
// captions are centred on CaptionRow, each at least a space clear of the last one drawn.
class HourGrid {
public:
    int32_t SlotsPerDay = 22;
    int32_t FirstHour = 8;
    int32_t EndHour = 30;

    struct Frame {
        int32_t CaptionRow = 0;
        int32_t Bottom = 0;
        int32_t Top = 0;
    };

    // xOf gives the x of an hour slot counted from the first day's start; days × SlotsPerDay + 1 lines.
    void Paint(ChartPicture& picture, const Frame& frame, int32_t days, uint32_t color,
               const std::function<int32_t(int32_t)>& xOf) const;
    // Two digits; hours past midnight count on from 24 ("30" is "06").
    static QString HourText(int32_t hour);
};

} // namespace larkspan
