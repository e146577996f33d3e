/*
 * Turns the window's measurements into pixel places for the chart and its controls, and the slider
 * into a window opacity.
 */
#include "larkspan/charts/common/ChartWindowLayout.h"

#include "larkspan/foundation/Twips.h"

#include <cmath>

namespace larkspan {

ChartWindowLayout::Places ChartWindowLayout::Compute(int32_t outerWidthTwips, int32_t clientHeight, bool expanded)
{
    const auto px = [](int32_t twips) { return Twips::ToPixels(twips); };
    Places places;
    places.ChartHeight = clientHeight - px(expanded ? ExpandedBottom : ClosedBottom);
    places.PanelTop = places.ChartHeight + px(350);
    places.ButtonTop = places.ChartHeight + px(50);
    places.UnitListTop = places.ChartHeight + px(40);
    places.PatternTop = places.ChartHeight + px(90);
    // Lefts are offsets from the outer width taken in twips, and are converted to pixels only
    // afterwards.
    places.ExpandLeft = px(outerWidthTwips - 600);
    places.DailyLeft = px(outerWidthTwips - 2300);
    places.Candle5Left = px(outerWidthTwips - 3200);
    places.OneDayLeft = px(outerWidthTwips - 4100);
    places.InheritanceLeft = px(outerWidthTwips - 5000);
    places.UnitListLeft = px(1100);
    places.PatternLeft = px(30);
    return places;
}

double ChartWindowLayout::Opacity(int32_t slider, bool windowTicked)
{
    if (!windowTicked)
        return 1.0;
    // The slider is a share of 100 taken off full alpha and rounded to a whole step of 255: 50
    // gives 127.5, rounded to 128, so 128 / 255.
    return std::nearbyint(255 - slider / 100.0 * 255) / 255;
}

} // namespace larkspan
