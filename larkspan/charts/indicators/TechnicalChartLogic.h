#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace larkspan {

// One vertical line of the Ichimoku cloud, in pixels of the indicator picture.
struct KumoLine {
    int32_t X = 0;
    int32_t Y1 = 0;
    int32_t Y2 = 0;
    friend bool operator==(const KumoLine&, const KumoLine&) = default;
};

// The cloud between two positions of the leading spans.
class TechnicalChartLogic {
public:
    // Appends the lines between (X0; Y10, Y20) and (X1; Y11, Y21), one every Step pixels after LastX; the
    // ys are interpolated, halves to even, except at X1, which carries Y11 and Y21. None when X1 < LastX +
    // Step or X1 <= X0. Answers how many lines the rhythm holds; lines beyond capacity are left out, so
    // a time far off the picture cannot exhaust memory.
    static int32_t CalcKumoLines(int32_t X0, int32_t Y10, int32_t Y20, int32_t X1, int32_t Y11, int32_t Y21,
                                 int32_t LastX, int32_t Step, std::vector<KumoLine>& lines,
                                 size_t capacity = SIZE_MAX);
};

} // namespace larkspan
