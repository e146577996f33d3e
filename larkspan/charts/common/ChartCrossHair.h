#pragma once

#include <cstdint>

namespace larkspan {

class ChartPicture;

// The cross-hair a draw method puts at the pointer: a line down at its column and one across at its row,
// one pixel wide, on the picture and, where there is one, on its mask.
class ChartCrossHair {
public:
    static constexpr uint32_t Color = 0xFFCC99;       // RGB(153, 204, 255)
    static constexpr uint32_t MaskColor = 0xFFFFFF00;

    // The line down runs from row top to row bottom, the one across from column left to column right.
    static void Draw(ChartPicture& picture, ChartPicture* mask, int32_t x, int32_t y, int32_t left, int32_t top,
                     int32_t right, int32_t bottom);
};

} // namespace larkspan
