/*
 * Checks the technical-chart drawers in two ways: against a recording picture that logs each line
 * as text, and against composed layer images. TechnicalChartLogic::CalcKumoLines is tested on its
 * own for the cloud's vertical lines. The drawer tests fill a CandlePool, compute a moving-average
 * or Ichimoku pool over it, and call DrawFrame then DrawValue. Settled segments are read from the
 * picture layer and the live last segment from the temp layer. The later tests compare drawings
 * made push by push, or after a scale change, with a fresh full drawing, and check that points
 * past the axis are cut at the frame.
 */
#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/indicators/CandleIchimokuDrawMethod.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverageDrawMethod.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "larkspan/charts/indicators/TechnicalChartLogic.h"
#include "tests/larkspan/charts/common/RecordingPicture.h"
#include "tests/larkspan/charts/indicators/IndicatorTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <random>

namespace larkspan {
namespace {

using test::Bar;
using test::Context;
using test::RecordingPicture;

// ---- Cloud lines ----

TEST(TechnicalChartLogicTest, CloudLinesFollowTheSixPixelRhythm)
{
    // Each case gives the start x with both span ys there, the end x with both span ys there, the
    // x of the last cloud line drawn before, and the lines expected for a step of 6.
    struct Case {
        const char* name;
        int32_t x0, y10, y20, x1, y11, y21, lastX;
        std::vector<KumoLine> lines;
    };
    const Case cases[] = {
        {"one step ends at X1 exactly", 0, 10, 20, 6, 13, 27, 0, {{6, 13, 27}}},
        {"five pixels: none", 0, 10, 20, 5, 13, 27, 0, {}},
        {"X1 at X0: none", 10, 10, 20, 10, 13, 27, 0, {}},
        {"X1 before X0: none", 30, 10, 20, 20, 13, 27, 0, {}},
        {"twenty pixels: +6, +12, +18, halves to even", 80, 140, 140, 100, 130, 135, 80,
         {{86, 137, 138}, {92, 134, 137}, {98, 131, 136}}},
        {"crossing spans shrink to nothing", 0, 100, 112, 12, 112, 100, 0, {{6, 106, 106}, {12, 112, 100}}},
    };
    // In every case lastX equals x0, so lines fall at x0 + 6, x0 + 12 and on up to x1 inclusive.
    // For 80 to 100 the first span falls 10 over 20 pixels, giving 137, 134 and 131. The second
    // falls 5, giving 138.5, 137 and 135.5, which round to the even 138 and 136.
    for (const Case& c : cases) {
        std::vector<KumoLine> lines;
        TechnicalChartLogic::CalcKumoLines(c.x0, c.y10, c.y20, c.x1, c.y11, c.y21, c.lastX, 6, lines);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    std::vector<KumoLine> capped;
    // 600 pixels at a step of 6 yield 100 lines, which the return value counts, while the last
    // argument, 10, limits how many are appended to capped.
    EXPECT_EQ(TechnicalChartLogic::CalcKumoLines(0, 0, 0, 600, 0, 0, 0, 6, capped, 10), 100);
    EXPECT_EQ(capped.size(), 10u) << "a capacity bounds what is kept, not the rhythm";
}

// ---- Drawers on the recording picture: x = 2t + 60, y = 200 + (90 - v) - 40 ----

struct DrawFixture {
    // Bars fed through File; SetAdjustMinNedan(90) is the v = 90 term of the mapping above, so a
    // price of 110 lands at y 140.
    CandlePool candles;
    // Gives the drawers the linear x and y mapping of the heading; the scale test changes its
    // XScale.
    test::LinearDrawMethod parent;
    // Receives the settled segments; temp below receives the live one.
    RecordingPicture picture{300, 200};
    RecordingPicture temp{300, 200};

    DrawFixture() { candles.SetAdjustMinNedan(90); }
    // Feeds bars to the candle pool in order through AppendPreValue; a bar repeating an index
    // rewrites that bar.
    void File(std::initializer_list<std::shared_ptr<Candle>> bars)
    {
        for (const auto& bar : bars)
            candles.AppendPreValue(bar);
    }
};

TEST(TechnicalChartDrawMethodTest, AveragesSettleAllButTheLastSegment)
{
    // TERM1 of 50 leaves every look-back empty, so the first average is each close: 100, 110, 120,
    // at y 150, 140, 130. TERM2 of 1 averages each close with the one before: 100, 105, 115, at y
    // 150, 145, 135. Bars 1 to 3 map to x 62, 64, 66.
    DrawFixture f;
    f.File({Bar(1, 200, 1, 100), Bar(2, 200, 1, 110), Bar(3, 200, 1, 120)});
    CandleMovingAveragePool pool;
    pool.SetPrePool(&f.candles);
    pool.SetParamContext(Context({{"TERM1", 50}, {"TERM2", 1}}));
    pool.CalcTechnicalChartData();
    CandleMovingAverageDrawMethod drawer;
    drawer.SetParentChartDrawMethod(&f.parent);
    drawer.SetParamContext(Context({{"COLOR1", 0x3C14DC}, {"COLOR2", 0x800000}}));
    drawer.DrawFrame(f.picture, pool, f.temp);
    drawer.DrawValue(f.picture, pool, f.temp);
    // For each average there is a zero-length mark at the first point, then the settled first
    // segment; the segment to the live third point goes to temp only. Pen text reads
    // colour/width/style.
    EXPECT_EQ(f.picture.ops, (QStringList{"line 62,150-62,150 3c14dc/1/solid", "line 62,150-64,140 3c14dc/1/solid",
                                          "line 62,150-62,150 800000/1/solid", "line 62,150-64,145 800000/1/solid"}));
    EXPECT_EQ(f.temp.ops, (QStringList{"line 64,140-66,130 3c14dc/1/solid", "line 64,145-66,135 800000/1/solid"}));
    EXPECT_EQ(f.picture.CurrentPen(), ChartPicture::Pen{}) << "the pens are put back";

    f.picture.ops.clear();
    f.temp.ops.clear();
    // A second DrawValue with no pass between settles nothing more but draws the live segments on
    // temp again.
    drawer.DrawValue(f.picture, pool, f.temp);
    EXPECT_TRUE(f.picture.ops.isEmpty()) << "nothing new settles";
    EXPECT_EQ(f.temp.ops, (QStringList{"line 64,140-66,130 3c14dc/1/solid", "line 64,145-66,135 800000/1/solid"}));
}

TEST(TechnicalChartDrawMethodTest, OnePointDrawsZeroLengthSegmentsOnly)
{
    DrawFixture f;
    // The single bar's midpoint is (120 + 100) / 2 = 110, which maps to y 140 for every line;
    // nothing settles, so all five lines go to temp with width 0 pens.
    f.File({Bar(1, 120, 100, 110)});
    CandleIchimokuPool pool;
    pool.SetPrePool(&f.candles);
    pool.SetParamContext(Context({{"TENKANTERM", 9}, {"KIJUNTERM", 26}, {"SENKOTERM", 52}, {"CHIKOINTERVAL", 26},
                                  {"SENKOINTERVAL", 26}}));
    CandleIchimokuDrawMethod drawer;
    drawer.SetParentChartDrawMethod(&f.parent);
    drawer.SetParamContext(Context({{"KIJUNCOLOR", 1}, {"TENKANCOLOR", 2}, {"CHIKOCOLOR", 3}, {"KUMOCOLOR", 4}}));
    drawer.DrawValue(f.picture, pool, f.temp);
    EXPECT_TRUE(f.temp.ops.isEmpty()) << "a pool without points draws nothing";
    // The lagging point at time 1 - 26 = -25 maps to x 2 * -25 + 60 = 10, and the spans at time 27
    // map to x 114.
    pool.CalcTechnicalChartData();
    drawer.DrawValue(f.picture, pool, f.temp);
    EXPECT_TRUE(f.picture.ops.isEmpty());
    // Conversion, base, lagging (26 back), both spans (26 ahead): at 110 every line.
    EXPECT_EQ(f.temp.ops, (QStringList{"line 62,140-62,140 000002/0/solid", "line 62,140-62,140 000001/0/solid",
                                       "line 10,140-10,140 000003/0/solid", "line 114,140-114,140 000004/0/solid",
                                       "line 114,140-114,140 000004/0/solid"}));
}

TEST(TechnicalChartDrawMethodTest, CloudKeepsItsRhythmIntoTheLiveSegment)
{
    DrawFixture f;
    // Bar times 10, 20 and 30 put the points at x 80, 100 and 120. Tenkan and Kijun terms of 50
    // leave only each bar's own midpoint, so the first span is 110, 120, 130. A span-2 term of 1
    // adds the bar before, giving 110, (130 + 100) / 2 = 115 and (140 + 110) / 2 = 125.
    f.File({Bar(1, 120, 100, 110, 10), Bar(2, 130, 110, 120, 20), Bar(3, 140, 120, 130, 30)});
    CandleIchimokuPool pool;
    pool.SetPrePool(&f.candles);
    pool.SetParamContext(Context({{"TENKANTERM", 50}, {"KIJUNTERM", 50}, {"SENKOTERM", 1}, {"CHIKOINTERVAL", 0},
                                  {"SENKOINTERVAL", 0}}));
    pool.CalcTechnicalChartData();
    CandleIchimokuDrawMethod drawer;
    drawer.SetParentChartDrawMethod(&f.parent);
    drawer.SetParamContext(Context({{"KIJUNCOLOR", 1}, {"TENKANCOLOR", 2}, {"CHIKOCOLOR", 3}, {"KUMOCOLOR", 4}}));
    drawer.DrawValue(f.picture, pool, f.temp);
    // Spans at x 80 (140, 140), 100 (130, 135) and 120 (120, 125).
    ASSERT_EQ(f.picture.ops.size(), 13);
    // The settled segment from 80 to 100 gives the same three cloud lines as the twenty-pixel case
    // of the logic test.
    EXPECT_EQ(f.picture.ops.mid(10), (QStringList{"line 86,137-86,138 000004/0/solid", "line 92,134-92,137 000004/0/solid",
                                                  "line 98,131-98,136 000004/0/solid"}));
    ASSERT_EQ(f.temp.ops.size(), 8);
    // The live segment's lines continue 6 pixels after the last settled line at 98, at 104, 110
    // and 116, not 6 after 100. At 104 both spans have fallen 4 of 20 pixels' worth: 130 - 2 = 128
    // and 135 - 2 = 133.
    EXPECT_EQ(f.temp.ops.mid(5), (QStringList{"line 104,128-104,133 000004/0/solid", "line 110,125-110,130 000004/0/solid",
                                              "line 116,122-116,127 000004/0/solid"}));
}

// A drawing takes the x of its points' times from the scale of its own time: after the scale changed, a
// drawer draws what a new one draws, for lines near their points' times and for lines shifted far from them.
TEST(TechnicalChartDrawMethodTest, EachDrawingTakesTheScaleOfItsTime)
{
    // A shift of 4 keeps lagging and leading points near their bars; 300 moves them far past both
    // ends of the 40 bars.
    for (const int32_t shift : {4, 300}) {
        DrawFixture f;
        for (int32_t i = 1; i <= 40; ++i)
            f.File({Bar(i, 120 + i % 7, 100 - i % 5, 110 + i % 3)});
        CandleIchimokuPool pool;
        pool.SetPrePool(&f.candles);
        pool.SetParamContext(Context({{"TENKANTERM", 3}, {"KIJUNTERM", 5}, {"SENKOTERM", 7}, {"CHIKOINTERVAL", shift},
                                      {"SENKOINTERVAL", shift}}));
        pool.CalcTechnicalChartData();
        const auto draw = [&](CandleIchimokuDrawMethod& drawer, RecordingPicture& picture) {
            drawer.SetParentChartDrawMethod(&f.parent);
            drawer.SetParamContext(Context({{"KIJUNCOLOR", 1}, {"TENKANCOLOR", 2}, {"CHIKOCOLOR", 3}, {"KUMOCOLOR", 4}}));
            // Rewinding the hand-over makes each drawing start from the first point, not from
            // after what the previous drawing took.
            pool.ClearLastGetPosition();
            drawer.DrawFrame(picture, pool, f.temp);
            drawer.DrawValue(picture, pool, f.temp);
        };
        CandleIchimokuDrawMethod drawer;
        RecordingPicture first(300, 200);
        draw(drawer, first);
        // The parent's x scale changes after the first drawing; the reused drawer must then match
        // a new drawer and differ from its own first drawing.
        f.parent.XScale = 3;
        RecordingPicture again(300, 200);
        draw(drawer, again);
        CandleIchimokuDrawMethod fresh;
        RecordingPicture expected(300, 200);
        draw(fresh, expected);
        EXPECT_EQ(again.ops, expected.ops) << "shift " << shift;
        EXPECT_NE(again.ops, first.ops) << "shift " << shift;
    }
}

// ---- Drawn push by push, the layers equal one full drawing ----

QImage Composed(const LayerPicture& picture, const LayerPicture& temp)
{
    // Starts from the settled layer and overlays temp with 0xFFFFFF given as the key colour,
    // producing one image of both layers for comparison.
    LayerPicture result(picture.Width(), picture.Height());
    result.Copy(picture, {0, 0, picture.Width(), picture.Height()});
    result.CopyKeyed(temp, {0, 0, picture.Width(), picture.Height()}, 0xFFFFFF);
    return result.Image();
}

TEST(TechnicalChartDrawMethodTest, IncrementalLayersEqualAFullRedraw)
{
    // A fixed seed makes the 300 pushes the same on every run.
    std::mt19937 random(7);
    CandlePool candles;
    candles.SetAdjustMinNedan(60);
    test::LinearDrawMethod parent;
    CandleMovingAveragePool averages;
    averages.SetParamContext(Context({{"TERM1", 3}, {"TERM2", 9}}));
    CandleIchimokuPool ichimoku;
    ichimoku.SetParamContext(Context({{"TENKANTERM", 2}, {"KIJUNTERM", 5}, {"SENKOTERM", 9}, {"CHIKOINTERVAL", 4},
                                      {"SENKOINTERVAL", 6}}));
    // One colour, so that where lines cross the order of drawing cannot show.
    CandleMovingAverageDrawMethod averageDrawer;
    averageDrawer.SetParamContext(Context({{"COLOR1", 0x800000}, {"COLOR2", 0x800000}}));
    CandleIchimokuDrawMethod ichimokuDrawer;
    ichimokuDrawer.SetParamContext(Context({{"KIJUNCOLOR", 0x800000}, {"TENKANCOLOR", 0x800000},
                                            {"CHIKOCOLOR", 0x800000}, {"KUMOCOLOR", 0x800000}}));
    const std::pair<TechnicalChartPool*, TechnicalChartDrawMethod*> indicators[] = {{&averages, &averageDrawer},
                                                                                   {&ichimoku, &ichimokuDrawer}};
    LayerPicture picture(400, 300);
    LayerPicture temp(400, 300);
    for (const auto& [pool, drawer] : indicators) {
        pool->SetPrePool(&candles);
        drawer->SetParentChartDrawMethod(&parent);
    }
    int32_t live = 0;
    for (int step = 0; step < 300; ++step) {
        // On about a third of the steps the live index moves on by 1 or 2, so gaps occur;
        // otherwise the push rewrites the live bar.
        if (live == 0 || random() % 3 == 0)
            live += 1 + int32_t(random() % 2);
        const int32_t high = 130 + int32_t(random() % 20);
        const int32_t low = high - int32_t(random() % 30);
        // The close lies between low and high inclusive, and the bar time equals its index.
        candles.AppendPreValue(Bar(live, high, low, low + int32_t(random() % (high - low + 1)), live));
        // temp is cleared before every push so it holds only that push's live segments, while
        // picture keeps gathering the settled ones.
        temp.Clear();
        for (const auto& [pool, drawer] : indicators) {
            pool->CalcTechnicalChartData();
            drawer->DrawValue(picture, *pool, temp);
        }
    }
    LayerPicture fullPicture(400, 300);
    LayerPicture fullTemp(400, 300);
    for (const auto& [pool, drawer] : indicators) {
        // The full drawing rewinds each pool so that DrawFrame and DrawValue see every point at
        // once.
        pool->ClearLastGetPosition();
        drawer->DrawFrame(fullPicture, *pool, fullTemp);
        drawer->DrawValue(fullPicture, *pool, fullTemp);
    }
    EXPECT_EQ(Composed(picture, temp), Composed(fullPicture, fullTemp));
    EXPECT_NE(Composed(fullPicture, fullTemp), LayerPicture(400, 300).Image()) << "something was drawn";
}

// Points of bars past the end of the time axis are cut at the frame's right edge (column 250 of 300), on
// the settled and the live layer alike.
TEST(TechnicalChartDrawMethodTest, PointsPastTheEndOfTheAxisStayInsideTheFrame)
{
    CandlePool candles;
    candles.SetAdjustMinNedan(90);
    // All closes are 120, so both averages sit on row 200 + (90 - 120) - 40 = 130. Times 80 to 110
    // map to x 220 to 280, past the frame edge at 250.
    for (int32_t index = 80; index <= 110; ++index)
        candles.AppendPreValue(Bar(index, 200, 1, 120));
    test::LinearDrawMethod parent;
    CandleMovingAveragePool pool;
    pool.SetPrePool(&candles);
    pool.SetParamContext(Context({{"TERM1", 1}, {"TERM2", 2}}));
    pool.CalcTechnicalChartData();
    CandleMovingAverageDrawMethod drawer;
    drawer.SetParentChartDrawMethod(&parent);
    drawer.SetParamContext(Context({{"COLOR1", 0x3C14DC}, {"COLOR2", 0x800000}}));
    LayerPicture picture(300, 200);
    LayerPicture temp(300, 200);
    drawer.DrawFrame(picture, pool, temp);
    drawer.DrawValue(picture, pool, temp);
    const QImage composed = Composed(picture, temp);
    int inside = 0;
    int outside = 0;
    for (int x = 0; x < 300; ++x) {
        // Columns 50 and below and 249 and above count as outside and must stay white in row 130.
        const bool interior = 50 < x && x < 249;
        (interior ? inside : outside) += (composed.pixel(x, 130) & 0xFFFFFF) != 0xFFFFFF;
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace larkspan
