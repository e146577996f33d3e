/*
 * Interpolates the vertical lines that fill the cloud between two positions of the leading spans,
 * one line every Step pixels.
 */
#include "larkspan/charts/indicators/TechnicalChartLogic.h"

#include <cmath>

namespace larkspan {

int32_t TechnicalChartLogic::CalcKumoLines(int32_t X0, int32_t Y10, int32_t Y20, int32_t X1, int32_t Y11,
                                           int32_t Y21, int32_t LastX, int32_t Step, std::vector<KumoLine>& lines,
                                           size_t capacity)
{
    // The int64 arithmetic keeps LastX + Step and the differences from overflowing.
    if (Step <= 0 || int64_t(X1) < int64_t(LastX) + Step || X1 <= X0)
        return 0;
    // Take X0 0, Y10 0, Y20 10, X1 10, Y11 5, Y21 0, LastX 0 and Step 4: count is 2. That gives
    // lines at x 4 with ys 2 and 6, and at x 8 with ys 4 and 2. No line falls at 10.
    const auto count = int32_t((int64_t(X1) - LastX) / Step);
    const double slope1 = double(int64_t(Y11) - Y10) / double(int64_t(X1) - X0);
    const double slope2 = double(int64_t(Y21) - Y20) / double(int64_t(X1) - X0);
    for (int32_t j = 0; j < count && lines.size() < capacity; ++j) {
        LastX += Step;
        if (LastX == X1) {
            lines.push_back({LastX, Y11, Y21});
            continue;
        }
        const double dx = double(int64_t(LastX) - X0);
        // std::rint rounds as std::nearbyint does (half to even) and is inlined.
        lines.push_back({LastX, Y10 + int32_t(std::rint(dx * slope1)), Y20 + int32_t(std::rint(dx * slope2))});
    }
    return count;
}

} // namespace larkspan
