#include "larkspan/charts/common/ColumnBars.h"
#include "larkspan/charts/common/ColumnPolyline.h"
#include "larkspan/charts/common/LayerPicture.h"

#include <QPoint>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace larkspan {
namespace {

// A repeatable walk of count points over 120 x 80 pixels, perPixel points to a column on average, with jumps
// out of the picture now and then.
std::vector<QPoint> Walk(int32_t count, int32_t perPixel, int32_t seed)
{
    std::vector<QPoint> points;
    uint32_t state = uint32_t(seed) * 2654435761u + 1;
    for (int32_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const int32_t y = int32_t(state >> 8) % 100 - 10;
        points.emplace_back(5 + i / perPixel, i % 37 == 0 ? 200 : y);
    }
    return points;
}

// A repeatable wander of count points over the same pixels whose steps go back a column, stay, go on one
// or several columns, repeat a point or run flat, steep or far out of the picture.
std::vector<QPoint> Wander(int32_t count, int32_t seed)
{
    std::vector<QPoint> points;
    uint32_t state = uint32_t(seed) * 2654435761u + 7;
    QPoint at(40, 40);
    for (int32_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const int32_t across[] = {-1, 0, 0, 1, 1, 1, 3};
        at.setX(std::clamp(at.x() + across[(state >> 8) % 7], 0, 119));
        const uint32_t kind = (state >> 16) % 8;
        if (kind == 0)
            continue;  // the same point again
        at.setY(kind == 1 ? at.y() : kind == 2 ? (i % 5 == 0 ? 300 : 60) : int32_t(state >> 20) % 100 - 10);
        points.push_back(at);
    }
    return points;
}

struct Case {
    const char* name;
    int32_t count, perPixel, width;
    ChartPicture::PenStyle style;
    std::optional<GdiRect> clip;
};

const Case Cases[] = {
    {"sparse", 40, 1, 1, ChartPicture::PenStyle::Solid, std::nullopt},
    {"dense", 900, 9, 1, ChartPicture::PenStyle::Solid, std::nullopt},
    {"dense, clipped", 900, 9, 1, ChartPicture::PenStyle::Solid, GdiRect{10, 8, 90, 60}},
    {"dense, wide pen", 900, 9, 3, ChartPicture::PenStyle::Solid, GdiRect{10, 8, 90, 60}},
    {"dense, pen of two", 600, 5, 2, ChartPicture::PenStyle::Solid, std::nullopt},
    {"dense, dotted", 600, 5, 1, ChartPicture::PenStyle::Dot, std::nullopt},
};

LayerPicture Layer(const Case& c)
{
    LayerPicture layer(120, 80);
    layer.SelectPen({0x3366CC, c.width, c.style});
    layer.SelectClip(c.clip);
    return layer;
}

// Steps within a column joined into runs, steps into the next column split between the two runs, painted
// row by row or not, give the pixels of the steps one by one.
TEST(ColumnPolylineTest, PaintsWhatItsStepsPaintOneByOne)
{
    for (const Case& c : Cases) {
        for (const bool wander : {false, true}) {
            const std::vector<QPoint> points = wander ? Wander(c.count, c.count) : Walk(c.count, c.perPixel, c.count);
            LayerPicture expected = Layer(c);
            expected.MoveTo(points.front().x(), points.front().y());
            for (const QPoint& point : points)
                expected.LineTo(point.x(), point.y());
            LayerPicture joined = Layer(c);
            {
                ColumnPolyline line(joined, points.front());
                for (const QPoint& point : points)
                    line.LineTo(point);
            }
            EXPECT_EQ(joined.Image(), expected.Image()) << c.name << (wander ? ", wandering" : "");
            EXPECT_EQ(joined.CurrentPosition(), points.back()) << c.name << (wander ? ", wandering" : "");
            EXPECT_EQ(joined.PaintedRect(), expected.PaintedRect()) << c.name << (wander ? ", wandering" : "");
        }
    }
}

// A step into the next column paints what its line paints, however many rows it crosses either way, with
// the pen's width and a clip cutting it.
TEST(ColumnPolylineTest, AStepIntoTheNextColumnPaintsWhatItsLinePaints)
{
    for (const Case& c : Cases) {
        for (int32_t rows = -12; rows <= 12; ++rows) {
            for (const int32_t across : {-1, 1}) {
                const QPoint from(50, 30);
                const QPoint to(from.x() + across, from.y() + rows);
                LayerPicture expected = Layer(c);
                expected.Line(from.x(), from.y(), to.x(), to.y());
                LayerPicture joined = Layer(c);
                {
                    ColumnPolyline line(joined, from);
                    line.LineTo(to);
                }
                EXPECT_EQ(joined.Image(), expected.Image()) << c.name << ", rows " << rows << ", across " << across;
            }
        }
    }
}

// Bars of one column, above and below the baseline or of no height, give the pixels of their lines.
TEST(ColumnPolylineTest, ColumnBarsPaintWhatTheirLinesPaint)
{
    for (const Case& c : Cases) {
        if (c.style != ChartPicture::PenStyle::Solid)
            continue;
        const std::vector<QPoint> points = Walk(c.count, c.perPixel, c.count + 1);
        const int32_t base = 50;
        LayerPicture expected = Layer(c);
        LayerPicture joined = Layer(c);
        ColumnBars bars(joined, base);
        for (const QPoint& point : points) {
            const int32_t top = point.y() % 3 == 0 ? base : point.y();
            expected.Line(point.x(), base, point.x(), top);
            bars.Add(point.x(), top);
        }
        bars.Finish();
        EXPECT_EQ(joined.Image(), expected.Image()) << c.name;
    }
}

} // namespace
} // namespace larkspan

namespace larkspan {
namespace {

// Runs that cannot reach the drawable area write nothing: a copy of the layer held elsewhere (the composed
// or shown chart) stays shared.
TEST(ColumnPolylineTest, RunsOutsideTheClipLeaveTheImageShared)
{
    LayerPicture layer(120, 80);
    layer.SelectPen({0x3366CC, 1, ChartPicture::PenStyle::Solid});
    layer.SelectClip(GdiRect{10, 8, 90, 60});
    const QImage shown = layer.Image();
    {
        ColumnPolyline line(layer, {100, 10});
        for (int32_t i = 0; i < 40; ++i)
            line.LineTo({100 + i / 4, (i * 7) % 50});
    }
    EXPECT_EQ(shown.constBits(), layer.Image().constBits());
    EXPECT_TRUE(layer.PaintedRect().IsEmpty());
}

} // namespace
} // namespace larkspan
