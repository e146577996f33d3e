#include "larkspan/charts/common/ChartLayers.h"

#include <algorithm>
#include <array>

namespace larkspan {

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// Where a keyed copy of the layer can change anything: what was painted on it when it was cleared to the
// key colour, all of it otherwise.
GdiRect KeyedArea(const LayerPicture& layer, uint32_t key)
{
    return layer.BackColor() == key ? layer.PaintedRect() : GdiRect{0, 0, layer.Width(), layer.Height()};
}

// The bands of outer that inner, a rectangle inside it, leaves: above, below, left and right of it.
std::array<GdiRect, 4> Around(const GdiRect& outer, const GdiRect& inner)
{
    return {GdiRect{outer.Left, outer.Top, outer.Right, inner.Top},
            GdiRect{outer.Left, inner.Bottom, outer.Right, outer.Bottom},
            GdiRect{outer.Left, inner.Top, inner.Left, inner.Bottom},
            GdiRect{inner.Right, inner.Top, outer.Right, inner.Bottom}};
}

} // namespace

void ChartLayers::Resize(int32_t width, int32_t height)
{
    if (width == Chart.Width() && height == Chart.Height())
        return;
    for (LayerPicture* layer : {&Chart, &Secondary, &Temp, &TechnicalChart, &TechnicalChartTemp, &Line, &LineMask})
        layer->Resize(width, height);
}

void ChartLayers::Compose(bool withIndicators, const Margins& margins)
{
    const GdiRect whole{0, 0, Chart.Width(), Chart.Height()};
    Chart.Copy(Secondary, whole);
    Chart.CopyKeyed(Temp, whole, White);
    if (withIndicators) {
        const GdiRect plot{margins.Left, margins.Top, Chart.Width() - margins.Right, Chart.Height() - margins.Bottom};
        Chart.CopyKeyed(TechnicalChart, plot, White);
        Chart.CopyKeyed(TechnicalChartTemp, plot, White);
        UncoverTexts(plot);
    }
    Chart.CopyKeyed(Line, whole, Black);
}

GdiRect ChartLayers::ComposeChanged(bool withIndicators, const Margins& margins)
{
    GdiRect changed = Chart.TakeDamage();
    for (LayerPicture* layer : {&Secondary, &Temp, &TechnicalChart, &TechnicalChartTemp, &Line})
        changed = LayerPicture::Union(changed, layer->TakeDamage());
    changed = changed.Intersected({0, 0, Chart.Width(), Chart.Height()});
    if (changed.IsEmpty())
        return {};
    const GdiRect plot =
        withIndicators
            ? changed.Intersected({margins.Left, margins.Top, Chart.Width() - margins.Right, Chart.Height() - margins.Bottom})
            : GdiRect{};
    // Where the indicators were painted they go over the finished drawing in the pass that copies it; the
    // rest of what changed is copied as it is.
    const GdiRect overlaid = plot.Intersected(KeyedArea(TechnicalChart, White));
    if (overlaid.IsEmpty())
        Chart.Copy(Secondary, changed);
    else {
        for (const GdiRect& band : Around(changed, overlaid))
            Chart.Copy(Secondary, band);
        Chart.CopyOverlaid(Secondary, TechnicalChart, overlaid, White);
    }
    // The newest bar lies under the indicators: where both were painted, the indicators go over it again.
    Chart.CopyKeyed(Temp, changed, White);
    if (!overlaid.IsEmpty())
        Chart.CopyKeyed(TechnicalChart, overlaid.Intersected(KeyedArea(Temp, White)), White);
    if (withIndicators) {
        Chart.CopyKeyed(TechnicalChartTemp, plot, White);
        UncoverTexts(plot);
    }
    Chart.CopyKeyed(Line, changed, Black);
    // The composition's own writes are no change of the layers.
    Chart.TakeDamage();
    return changed;
}

// The indicators' lines would run through the digits of the newest bar's price: inside each text of that
// layer the chart shows the layers under the indicators again.
void ChartLayers::UncoverTexts(const GdiRect& area)
{
    for (const GdiRect& ink : Temp.TextInks()) {
        const GdiRect box = ink.Intersected(area);
        if (box.IsEmpty())
            continue;
        Chart.Copy(Secondary, box);
        Chart.CopyKeyed(Temp, box, White);
    }
}

void ChartLayers::ComposePainted()
{
    Chart.Copy(Secondary, {0, 0, Chart.Width(), Chart.Height()});
    if (!Temp.PaintedRect().IsEmpty())
        Chart.CopyKeyed(Temp, Temp.PaintedRect(), White);
    if (!Line.PaintedRect().IsEmpty())
        Chart.CopyKeyed(Line, Line.PaintedRect(), Black);
}

void ChartLayers::ComposeMasked()
{
    const GdiRect whole{0, 0, Chart.Width(), Chart.Height()};
    Chart.Copy(Secondary, whole);
    Chart.CopyKeyed(Temp, whole, White);
    Chart.CombineAnd(LineMask, whole);
    Chart.CombineXor(Line, whole);
}

} // namespace larkspan
