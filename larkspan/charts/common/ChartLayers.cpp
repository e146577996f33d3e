#include "larkspan/charts/common/ChartLayers.h"

#include <algorithm>

namespace larkspan {

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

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
    }
    Chart.CopyKeyed(Line, whole, Black);
}

GdiRect ChartLayers::ComposeChanged(bool withIndicators, const Margins& margins)
{
    GdiRect changed = Chart.TakeDamage();
    for (LayerPicture* layer : {&Secondary, &Temp, &TechnicalChart, &TechnicalChartTemp, &Line})
        changed = LayerPicture::Union(changed, layer->TakeDamage());
    const GdiRect whole{0, 0, Chart.Width(), Chart.Height()};
    changed = {std::max(changed.Left, whole.Left), std::max(changed.Top, whole.Top),
               std::min(changed.Right, whole.Right), std::min(changed.Bottom, whole.Bottom)};
    if (changed.Right <= changed.Left || changed.Bottom <= changed.Top)
        return {};
    Chart.Copy(Secondary, changed);
    Chart.CopyKeyed(Temp, changed, White);
    if (withIndicators) {
        const GdiRect plot{std::max(margins.Left, changed.Left), std::max(margins.Top, changed.Top),
                           std::min(Chart.Width() - margins.Right, changed.Right),
                           std::min(Chart.Height() - margins.Bottom, changed.Bottom)};
        Chart.CopyKeyed(TechnicalChart, plot, White);
        Chart.CopyKeyed(TechnicalChartTemp, plot, White);
    }
    Chart.CopyKeyed(Line, changed, Black);
    // The composition's own writes are no change of the layers.
    Chart.TakeDamage();
    return changed;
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
