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
        EXPECT_FALSE(changed.ComposeChanged(false, {}).IsEmpty()) << what;
        whole.Compose(false, {});
        EXPECT_EQ(changed.Chart.Image(), whole.Chart.Image()) << what;
        EXPECT_TRUE(changed.ComposeChanged(false, {}).IsEmpty()) << what << ", again";
    }
}

// Composing only what the layers changed since the last composition gives the whole composition, whatever
// layer changed; a composition with nothing changed copies nothing.
TEST(ChartLayersTest, ComposingWhatChangedMatchesTheWholeComposition)
{
    ChartLayers layers;
    layers.Resize(60, 40);
    const ChartLayers::Margins margins{5, 4, 5, 4};
    EXPECT_EQ(layers.ComposeChanged(true, margins), (GdiRect{0, 0, 60, 40})) << "all of it after a resize";
    const auto paint = [](LayerPicture& layer, uint32_t color, QPoint from, QPoint to) {
        layer.SelectPen({color, 2, ChartPicture::PenStyle::Solid});
        layer.Line(from.x(), from.y(), to.x(), to.y());
    };
    layers.Secondary.SelectBrush({0xEEEEEE, false});
    layers.Secondary.Rectangle(5, 5, 55, 35);
    layers.ComposeChanged(true, margins);
    const std::pair<LayerPicture ChartLayers::*, uint32_t> changes[] = {
        {&ChartLayers::Secondary, 0x123456}, {&ChartLayers::Temp, 0x0000FF}, {&ChartLayers::TechnicalChart, 0x00FF00},
        {&ChartLayers::TechnicalChartTemp, 0xFF0000}, {&ChartLayers::Line, 0xFFCC99}};
    int round = 0;
    for (const auto& [layer, color] : changes) {
        ++round;
        paint(layers.*layer, color, {round * 7, 2}, {round * 7 + 3, 38});
        if (round == 3)
            layers.Temp.Clear();
        const GdiRect changed = layers.ComposeChanged(true, margins);
        EXPECT_FALSE(changed.IsEmpty()) << round;
        const QImage partial = layers.Chart.Image().copy();
        layers.Compose(true, margins);
        EXPECT_EQ(partial, layers.Chart.Image()) << round;
        layers.ComposeChanged(true, margins);
    }
    EXPECT_TRUE(layers.ComposeChanged(true, margins).IsEmpty()) << "nothing changed";
}

// Where the layers overlap, composing what changed stacks them as the whole composition does: the
// indicators over the newest bar and the finished drawing, the lines over all, the indicators left out in
// the margins and when not shown.
TEST(ChartLayersTest, ComposingWhatChangedStacksOverlappingLayersAsTheWholeComposition)
{
    const ChartLayers::Margins margins{8, 6, 8, 6};
    struct Case {
        const char* what;
        bool withIndicators;
        QPoint indicatorFrom, indicatorTo;
    };
    const Case cases[] = {{"indicators across the newest bar", true, {4, 20}, {56, 20}},
                          {"indicators inside the plot only", true, {20, 10}, {40, 30}},
                          {"indicators not shown", false, {4, 20}, {56, 20}}};
    for (const auto& [what, withIndicators, indicatorFrom, indicatorTo] : cases) {
        ChartLayers layers;
        layers.Resize(60, 40);
        layers.ComposeChanged(withIndicators, margins);
        const auto paint = [](LayerPicture& layer, uint32_t color, int32_t width, QPoint from, QPoint to) {
            layer.SelectPen({color, width, ChartPicture::PenStyle::Solid});
            layer.Line(from.x(), from.y(), to.x(), to.y());
        };
        layers.Secondary.SelectBrush({0xEEEEEE, false});
        layers.Secondary.Rectangle(3, 3, 57, 37);
        paint(layers.Temp, 0x0000FF, 5, {30, 2}, {30, 38});
        paint(layers.TechnicalChart, 0x00FF00, 3, indicatorFrom, indicatorTo);
        paint(layers.TechnicalChartTemp, 0xFF0000, 1, {10, 35}, {50, 5});
        layers.Line.SetBackColor(0x000000);
        paint(layers.Line, 0xFFCC99, 1, {0, 25}, {60, 25});
        layers.ComposeChanged(withIndicators, margins);
        const QImage changed = layers.Chart.Image().copy();
        layers.Compose(withIndicators, margins);
        EXPECT_EQ(changed, layers.Chart.Image()) << what;
    }
    // The whole composition itself puts the indicators over the newest bar.
    ChartLayers layers;
    layers.Resize(60, 40);
    layers.Temp.SelectPen({0x0000FF, 5, ChartPicture::PenStyle::Solid});
    layers.Temp.Line(30, 2, 30, 38);
    layers.TechnicalChart.SelectPen({0x00FF00, 3, ChartPicture::PenStyle::Solid});
    layers.TechnicalChart.Line(4, 20, 56, 20);
    layers.ComposeChanged(true, margins);
    EXPECT_EQ(layers.Chart.Pixel(30, 20), 0x00FF00u);
    EXPECT_EQ(layers.Chart.Pixel(30, 10), 0x0000FFu);
    EXPECT_EQ(layers.Chart.Pixel(5, 20), 0xFFFFFFu) << "the margin";
}

// The newest bar's price stays readable under the indicators: inside its text's rectangle the chart shows the
// finished drawing and the text, with no indicator line through the digits, while around it the lines stay;
// composing what changed gives the same, also once the price moved on.
TEST(ChartLayersTest, IndicatorLinesLeaveTheNewestPriceReadable)
{
    const ChartLayers::Margins margins{5, 4, 5, 4};
    ChartLayers layers;
    layers.Resize(80, 40);
    layers.Secondary.SelectBrush({0xEEEEEE, false});
    layers.Secondary.Rectangle(3, 3, 77, 37);
    layers.TechnicalChart.SelectPen({0x808080, 1, ChartPicture::PenStyle::Solid});
    for (int32_t x = 6; x < 74; x += 3)
        layers.TechnicalChart.Line(x, 5, x, 35);
    for (const QPoint at : {QPoint(20, 12), QPoint(40, 18)}) {
        layers.Temp.Clear();
        layers.Temp.TextOut(at.x(), at.y(), QStringLiteral("6594"));
        ASSERT_EQ(layers.Temp.TextInks().size(), 1u);
        const GdiRect ink = layers.Temp.TextInks().front();
        layers.ComposeChanged(true, margins);
        const QImage changed = layers.Chart.Image().copy();
        int lines = 0;
        for (int32_t y = 5; y < 35; ++y) {
            for (int32_t x = 6; x < 74; ++x) {
                const uint32_t temp = layers.Temp.Pixel(x, y);
                const uint32_t chart = layers.Chart.Pixel(x, y);
                if (x >= ink.Left && x < ink.Right && y >= ink.Top && y < ink.Bottom)
                    EXPECT_EQ(chart, temp == 0xFFFFFF ? layers.Secondary.Pixel(x, y) : temp) << x << ", " << y;
                else
                    lines += chart == 0x808080;
            }
        }
        EXPECT_GT(lines, 0) << "the lines around the price";
        layers.Compose(true, margins);
        EXPECT_EQ(changed, layers.Chart.Image()) << at.x();
    }
}

} // namespace
} // namespace larkspan
