#pragma once

#include "larkspan/charts/common/LayerPicture.h"

namespace larkspan {

// The off-screen pictures of a chart window, all of one size, and their composition into the shown chart:
// the finished drawing, the volatile newest bar (white see-through), the indicator layers inside the plot
// margins (white see-through) but not over the newest bar's texts, which stay readable, and the line layer
// (black see-through). The mask layer is kept for the draw methods that write it.
class ChartLayers {
public:
    struct Margins {
        int32_t Left = 60;
        int32_t Top = 20;
        int32_t Right = 60;
        int32_t Bottom = 40;
    };

    // Reallocates every layer when the size changed; 480 when one cannot be made.
    void Resize(int32_t width, int32_t height);
    int32_t Width() const { return Chart.Width(); }
    int32_t Height() const { return Chart.Height(); }
    // Composes Chart from the others; the indicator layers only when withIndicators.
    void Compose(bool withIndicators, const Margins& margins);
    // The same over only what any layer wrote since the last call (all of it after a resize), giving the same
    // chart: a push that draws a bar or two then copies a few columns, not the whole picture. Returns the
    // rectangle composed, empty when nothing changed.
    GdiRect ComposeChanged(bool withIndicators, const Margins& margins);
    // The same without indicators, reading the see-through layers only where they were painted since their
    // last clear: outside that they hold their key colour, so the result is the same at a fraction of the cost.
    void ComposePainted();
    // Composes Chart with the line layers by raster operations: the mask by AND, then the lines by XOR, so a
    // line pixel (black on the mask) shows exactly its colour.
    void ComposeMasked();

    LayerPicture Chart;
    LayerPicture Secondary;
    LayerPicture Temp;
    LayerPicture TechnicalChart;
    LayerPicture TechnicalChartTemp;
    LayerPicture Line{0, 0, 0x000000};
    LayerPicture LineMask;

private:
    void UncoverTexts(const GdiRect& area);
};

} // namespace larkspan
