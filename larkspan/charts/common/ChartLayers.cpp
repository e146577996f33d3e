#include "larkspan/charts/common/ChartLayers.h"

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

void ChartLayers::ComposePainted()
{
    Chart.Copy(Secondary, {0, 0, Chart.Width(), Chart.Height()});
    if (!Temp.PaintedRect().IsEmpty())
        Chart.CopyKeyed(Temp, Temp.PaintedRect(), White);
    if (!Line.PaintedRect().IsEmpty())
        Chart.CopyKeyed(Line, Line.PaintedRect(), Black);
}

GdiRect ChartLayers::ComposeChanged()
{
    const GdiRect changed =
        LayerPicture::Union(Secondary.TakeDamage(), LayerPicture::Union(Temp.TakeDamage(), Line.TakeDamage()));
    if (changed.IsEmpty())
        return changed;
    Chart.Copy(Secondary, changed);
    Chart.CopyKeyed(Temp, changed, White);
    Chart.CopyKeyed(Line, changed, Black);
    return changed;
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
