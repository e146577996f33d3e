#pragma once

#include <cstdint>

namespace larkspan {

// Where the chart windows put the chart, the row of buttons under it and the settings panel, from the
// window's outer width (twips), its client height (pixels) and whether the panel is open. Lefts of the
// sibling-chart buttons and the panel button count from the outer width, as the settings keep it.
class ChartWindowLayout {
public:
    static constexpr int32_t ExpandedBottom = 3320;  // twips under the chart with the panel open
    static constexpr int32_t ClosedBottom = 1120;

    struct Places {
        int32_t ChartHeight = 0;  // pixels, the top of the row of buttons and lists
        int32_t PanelTop = 0;
        int32_t ButtonTop = 0;
        int32_t UnitListTop = 0;
        int32_t PatternTop = 0;
        int32_t ExpandLeft = 0;
        int32_t DailyLeft = 0;
        int32_t Candle5Left = 0;
        int32_t OneDayLeft = 0;
        int32_t InheritanceLeft = 0;
        int32_t UnitListLeft = 0;
        int32_t PatternLeft = 0;
    };

    static Places Compute(int32_t outerWidthTwips, int32_t clientHeight, bool expanded);
    // Window opacity of the translucency settings: the slider's alpha while the window box is ticked, else
    // opaque (a see-through background alone is a colour key of the chart, not a window alpha).
    static double Opacity(int32_t slider, bool windowTicked);
};

} // namespace larkspan
