/*
 * Tests ChartZoom, which keeps an enlarge ratio of 100 to 900 % and a view offset into the
 * enlarged picture. Step changes the ratio, a Press, Move and Release drag pans the view, and
 * Clamp fits the view after a resize. Compose fills a shown LayerPicture from the enlarged one.
 * The plot area comes from the view, the side price strips follow only vertical panning and the
 * time strip only horizontal panning, and rows above the top margin keep their old pixels. The
 * last tests check the bounds of LayerPicture::CopyFrom and that captions cut by a view edge are
 * dropped.
 */
#include "larkspan/charts/common/ChartZoom.h"

#include "larkspan/charts/common/LayerPicture.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// The size of the shown chart for the tests that do not set their own.
const QSize Shown(400, 300);

// The expected zoom state: ratio in percent, view offset, and which directions can still zoom.
struct After {
    int32_t ratio, viewX, viewTop;
    bool reduce, enlarge;
};

void Expect(const ChartZoom& zoom, const After& after, const char* what)
{
    EXPECT_EQ(zoom.EnlargeRatio(), after.ratio) << what;
    EXPECT_EQ(zoom.ViewX(), after.viewX) << what;
    EXPECT_EQ(zoom.ViewTop(), after.viewTop) << what;
    EXPECT_EQ(zoom.CanReduce(), after.reduce) << what;
    EXPECT_EQ(zoom.CanEnlarge(), after.enlarge) << what;
}

TEST(ChartZoomTest, StepsKeepTheCentreAndStopAtBothEnds)
{
    ChartZoom zoom;
    // Already at 100 %, reducing changes nothing.
    zoom.Step(-100, Shown);
    Expect(zoom, {100, 0, 0, false, true}, "below 100 %");
    // At 200 % the picture is 800 x 600. The shown centre 200, 150 becomes 400, 300, and taking
    // away half the shown size gives the view 200, 150.
    zoom.Step(100, Shown);
    Expect(zoom, {200, 200, 150, true, true}, "to 200 %: the centre stays the centre");
    for (int i = 0; i < 6; ++i)
        zoom.Step(100, Shown);
    EXPECT_EQ(zoom.EnlargeRatio(), 800);
    // At 900 % the picture is 3600 x 2700: the centre 1800, 1350 less 200, 150 gives 1600, 1200.
    zoom.Step(100, Shown);
    Expect(zoom, {900, 1600, 1200, true, false}, "900 %");
    zoom.Step(100, Shown);
    Expect(zoom, {900, 1600, 1200, true, false}, "beyond 900 %");
    // Back at 800 % the picture is 3200 x 2400, which gives 1400, 1050.
    zoom.Step(-100, Shown);
    Expect(zoom, {800, 1400, 1050, true, true}, "back to 800 %");
    zoom.Step(ChartZoom::ResetStep, Shown);
    Expect(zoom, {100, 0, 0, false, true}, "reset");
}

TEST(ChartZoomTest, ZoomingOutNearTheEdgeKeepsTheViewInside)
{
    ChartZoom zoom;
    zoom.Step(100, Shown);
    zoom.Step(100, Shown);
    zoom.Press(0, 0);
    // A huge drag pushes the view to its limit: a picture width of 1200 less a shown width of 400.
    zoom.Move(-1000, -1000, true, Shown);
    EXPECT_EQ(zoom.ViewX(), 800) << "the right edge of a 1200-pixel picture";
    zoom.Release(-1000, -1000, Shown);
    // At 200 % the kept centre would put the view near 466, 350. That lies beyond the 800 x 600
    // picture's limits of 400, 300, so the view is clamped.
    zoom.Step(-100, Shown);
    EXPECT_EQ(zoom.ViewX(), 400);
    EXPECT_EQ(zoom.ViewTop(), 300);
}

TEST(ChartZoomTest, PanningWaitsForMoreThanTenPixelsAndFinishesOnRelease)
{
    ChartZoom fresh;
    fresh.Step(100, Shown);
    fresh.Press(0, 0);
    // While moving, an 8 x 8 drag is not yet a pan. Release applies it, and the view goes from
    // 200, 150 to 192, 142.
    EXPECT_FALSE(fresh.Move(8, 8, true, Shown));
    EXPECT_TRUE(fresh.Release(8, 8, Shown));
    EXPECT_EQ(fresh.ViewX(), 192);
    EXPECT_EQ(fresh.ViewTop(), 142);
    fresh.Press(8, 8);
    EXPECT_FALSE(fresh.Move(16, 8, true, Shown));
    EXPECT_FALSE(fresh.Release(16, 8, Shown)) << "a move straight right pans nothing on release";
    EXPECT_EQ(fresh.ViewX(), 192);
    fresh.Press(16, 8);
    // A 24-pixel drag pans at once, moving the view 24 pixels left.
    EXPECT_TRUE(fresh.Move(40, 8, true, Shown));
    EXPECT_EQ(fresh.ViewX(), 168) << "dragging right shows earlier times";
    EXPECT_FALSE(fresh.Move(80, 8, false, Shown)) << "only with the left button alone";
}

// A resize while zoomed keeps the view inside the enlarged picture of the new size.
TEST(ChartZoomTest, AResizeClampsTheView)
{
    ChartZoom zoom;
    // Eight steps reach 900 %, where the 400 x 300 chart allows a view of at most 3200.
    for (int i = 0; i < 8; ++i)
        zoom.Step(100, Shown);
    zoom.Press(0, 0);
    zoom.Move(-5000, -5000, true, Shown);
    EXPECT_EQ(zoom.ViewX(), 3200);
    // A 100 x 50 chart at 900 % makes a 900 x 450 picture, so the view may go no farther than 800,
    // 400.
    zoom.Clamp({100, 50});
    EXPECT_EQ(zoom.ViewX(), 800);
    EXPECT_EQ(zoom.ViewTop(), 400);
}

// Pixel probes: the shown picture takes each strip from its own place of the enlarged one.
TEST(ChartZoomTest, CompositionTakesTheStripsFromInsideTheEnlargedPicture)
{
    const QSize shown(200, 100);
    ChartZoom zoom;
    zoom.Step(100, shown);
    zoom.Step(100, shown);
    // Each pixel encodes its x and the low byte of its y, so a probe tells where a shown pixel was
    // read from.
    LayerPicture enlarged(600, 300);
    for (int x = 0; x < 600; ++x) {
        for (int y = 0; y < 300; ++y)
            enlarged.SetPixel(x, y, uint32_t((x << 8) | (y & 0xFF)));
    }
    LayerPicture chart(200, 100, 0x123456);
    const ChartZoom::Margins m{20, 5, 20, 15, 5};
    zoom.Compose(chart, enlarged, m);
    const auto source = [&](int x, int y) { return enlarged.Pixel(x, y); };
    // With a top margin of 5 rows, shown row 50 reads enlarged row ViewTop + 45, and column 10
    // reads column 10 whatever the horizontal pan.
    EXPECT_EQ(chart.Pixel(10, 50), source(10, zoom.ViewTop() + 45)) << "left strip follows vertical panning";
    EXPECT_EQ(chart.Pixel(190, 50), source(590, zoom.ViewTop() + 45)) << "right strip";
    EXPECT_EQ(chart.Pixel(100, 95), source(zoom.ViewX() + 100, 300 - 15 + 5)) << "time strip";
    EXPECT_EQ(chart.Pixel(100, 50), source(zoom.ViewX() + 100, zoom.ViewTop() + 45)) << "plot area";
    EXPECT_EQ(chart.Pixel(100, 2), 0x123456u) << "above the top margin nothing is copied";

    // A view pushed beyond the picture by hand still reads inside it.
    LayerPicture small(150, 80);
    LayerPicture target(200, 100, 0x00FF00);
    // Target pixel x, y reads the source at x + 100, y + 50, so only a 50 x 30 corner lies inside
    // the 150 x 80 source.
    target.CopyFrom(small, 100, 50, {0, 0, 200, 100});
    EXPECT_EQ(target.Pixel(49, 29), small.Pixel(149, 79));
    EXPECT_EQ(target.Pixel(50, 30), target.Pixel(199, 99)) << "beyond the source nothing is written";
}

// Zoomed, a caption that an edge moved by panning would cut is left out, and one wholly in view shows whole:
// the price strips are cut by the view's top and by the time strip, the time strip by the view's sides.
TEST(ChartZoomTest, ZoomedCaptionsShowWholeOrNotAtAll)
{
    // At 300 % the picture is 600 x 360, and the kept centre puts the view at 200, 120.
    const QSize shown(200, 120);
    const ChartZoom::Margins m{50, 10, 50, 30, 10};
    ChartZoom zoom;
    zoom.Step(100, shown);
    zoom.Step(100, shown);
    const int32_t top = zoom.ViewTop();
    const int32_t viewX = zoom.ViewX();
    LayerPicture enlarged(600, 360);
    struct Case {
        const char* what;
        int32_t x, y;
        // The shown chart's point for an enlarged one of the piece the text lies in.
        int32_t dx, dy;
        bool whole;
    };
    // Price strips shift only by the view's top. The time strip is aligned by its bottom margin,
    // so its rows shift by the height difference and its columns by the view's x.
    const int32_t stripDy = m.Top - top;
    const int32_t timeDy = 100 - (360 - m.Bottom);
    const Case cases[] = {
        {"inside the left strip", 2, top + 40, 0, stripDy, true},
        {"across the view's top", 2, top - 5, 0, stripDy, false},
        {"across the time strip's top, right strip", 552, top + 85, 200 - 600, stripDy, false},
        {"inside the time strip", viewX + 80, 332, -viewX, timeDy, true},
        {"across the view's left side", viewX - 5, 332, -viewX, timeDy, false},
    };
    std::vector<GdiRect> inks;
    for (const Case& c : cases) {
        // Each caption's ink rectangle is recorded as it is drawn, before the chart is composed.
        enlarged.TextOut(c.x, c.y, QStringLiteral("12"));
        inks.push_back(enlarged.TextInks().back());
    }
    LayerPicture chart(200, 120, 0x00FF00);
    zoom.Compose(chart, enlarged, m);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int inked = 0;
        int left = 0;
        for (int32_t y = inks[i].Top; y < inks[i].Bottom; ++y) {
            for (int32_t x = inks[i].Left; x < inks[i].Right; ++x) {
                const int32_t cx = x + c.dx;
                const int32_t cy = y + c.dy;
                // Only the text's own pixels, those drawn as 0, that land inside the shown chart
                // are counted. The chart starts green, so a 0 there means the pixel was copied.
                if (cx < 0 || cx >= 200 || cy < 0 || cy >= 120 || enlarged.Pixel(x, y) != 0)
                    continue;
                ++inked;
                left += chart.Pixel(cx, cy) == 0 ? 0 : 1;
            }
        }
        // Each case must put some ink inside the chart, or the checks below would pass on nothing.
        ASSERT_GT(inked, 0) << c.what;
        if (c.whole)
            EXPECT_EQ(left, 0) << c.what << ": every pixel of the text shows";
        else
            EXPECT_EQ(left, inked) << c.what << ": none of the text shows";
    }
}

} // namespace
} // namespace larkspan
