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

// Composing only what changed since the last composition keeps the chart what a whole composition gives,
// round after round, when the rounds clear, draw elsewhere, leave a layer alone or resize, and says what it
// composed: nothing when nothing was drawn.
TEST(ChartLayersTest, ComposingWhatChangedKeepsTheWholeComposition)
{
    ChartLayers changed;
    ChartLayers whole;
    struct Round {
        const char* what;
        QSize size;
        QPoint from, to;
        bool lines;
    };
    const Round rounds[] = {{"first", {60, 40}, {10, 10}, {20, 30}, true},
                            {"elsewhere", {60, 40}, {40, 5}, {45, 15}, false},
                            {"lines moved", {60, 40}, {40, 5}, {45, 15}, true},
                            {"resized", {70, 30}, {30, 3}, {50, 25}, true}};
    for (const auto& [what, size, from, to, lines] : rounds) {
        for (ChartLayers* layers : {&changed, &whole}) {
            layers->Resize(size.width(), size.height());
            layers->Secondary.Clear();
            layers->Secondary.SelectBrush({0xEEEEEE, false});
            layers->Secondary.Rectangle(from.x() / 2, 5, size.width() - 5, size.height() - 5);
            layers->Temp.Clear();
            layers->Temp.SelectPen({0x0000FF, 3, ChartPicture::PenStyle::Solid});
            layers->Temp.Line(from.x(), from.y(), to.x(), to.y());
            if (lines) {
                layers->Line.SetBackColor(0x000000);
                layers->Line.SelectPen({0xFFCC99, 1, ChartPicture::PenStyle::Solid});
                layers->Line.Line(to.x() - from.y(), 0, to.x(), size.height());
            }
        }
        EXPECT_FALSE(changed.ComposeChanged().IsEmpty()) << what;
        whole.Compose(false, {});
        EXPECT_EQ(changed.Chart.Image(), whole.Chart.Image()) << what;
        EXPECT_TRUE(changed.ComposeChanged().IsEmpty()) << what << ", again";
    }
}

} // namespace
} // namespace larkspan
