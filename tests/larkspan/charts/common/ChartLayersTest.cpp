#include "larkspan/charts/common/ChartLayers.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// Composing from the painted parts of the see-through layers gives what composing the whole layers gives,
// also after the layers were cleared and drawn elsewhere.
TEST(ChartLayersTest, ComposingThePaintedPartsMatchesTheWholeComposition)
{
    ChartLayers layers;
    layers.Resize(60, 40);
    layers.Secondary.SelectBrush({0xEEEEEE, false});
    layers.Secondary.Rectangle(5, 5, 55, 35);
    const std::pair<QPoint, QPoint> rounds[] = {{{10, 10}, {20, 30}}, {{40, 5}, {45, 15}}};
    for (const auto& [from, to] : rounds) {
        layers.Temp.Clear();
        layers.Temp.SelectPen({0x0000FF, 3, ChartPicture::PenStyle::Solid});
        layers.Temp.Line(from.x(), from.y(), to.x(), to.y());
        layers.Line.SetBackColor(0x000000);
        layers.Line.SelectPen({0xFFCC99, 1, ChartPicture::PenStyle::Solid});
        layers.Line.Line(to.x(), 0, to.x(), 40);
        layers.Compose(false, {});
        const QImage whole = layers.Chart.Image().copy();
        layers.Chart.Clear();
        layers.ComposePainted();
        EXPECT_EQ(layers.Chart.Image(), whole) << from.x();
    }
}

} // namespace
} // namespace larkspan
