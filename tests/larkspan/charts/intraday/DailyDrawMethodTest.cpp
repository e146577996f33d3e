/*
 * Checks DailyDrawMethod, the intraday chart drawer, for both the exchange and the FX kind of
 * IntradayKind. Each test follows the same order of calls: SetParamContext, then RecalcBase to fix
 * the scales from the picture and the pool, then DrawFrame for hour lines, ladder and closing
 * prices, then DrawValue for the points appended since the last draw, and DrawUserLine for the
 * cross and pen lines. Most drawings go to a RecordingPicture, whose logged operations are matched
 * as strings of coordinates, colour, width and style. One test compares real pixels on
 * LayerPicture instead. The last two tests hand per-kind lambdas to the shared edge-case checks in
 * ChartEdgeCases.
 */
#include "larkspan/charts/intraday/DailyDrawMethod.h"

#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/intraday/PlotPool.h"
#include "larkspan/foundation/Common.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/charts/common/ChartEdgeCases.h"
#include "tests/larkspan/charts/common/RecordingPicture.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace larkspan {
namespace {

using test::RecordingPicture;

// A 912 x 460 picture leaves a plot of 792 x 400 pixels from column 60 and baseline row 420: with one
// exchange day shown a pixel is 100 seconds, and a range of 1000 to 3000 gives 0.2 pixels per price unit.
constexpr int W = 912;
constexpr int H = 460;
// With one exchange day shown, this time falls on the plot's left column 60, as the pen line test
// shows. Points at this time plus n seconds land at column 60 + n / 100.
constexpr int32_t OneDayHidden = 6 * 79200;

// Builds every key the method reads. Colours are given as "&HRRGGBB" and come back in the
// recording as rrggbb, so "&HFF0000" becomes ff0000. The margins and paddings give the 60..852 by
// 20..420 plot used throughout. Leaving out a key such as BOTTOMPADDING makes SetParamContext
// throw.
ChartDrawMethod::ParamContext Params(int days, const QString& nedanKbn = QStringLiteral("2"),
                                     const QString& dekiShow = QStringLiteral("True"),
                                     const QString& nedanShow = QStringLiteral("True"),
                                     const QString& nedanWidth = QStringLiteral("1"))
{
    ChartDrawMethod::ParamContext context;
    const std::pair<const char*, QString> values[] = {
        {"NISSUU", QString::number(days)},   {"NEDANLINECOLOR", QStringLiteral("&HFF0000")},
        {"DEKILINECOLOR", QStringLiteral("&H0000FF")}, {"PENLINECOLOR", QStringLiteral("&H009900")},
        {"NEDANSHOW", nedanShow},             {"DEKISHOW", dekiShow},
        {"PENSHOW", QStringLiteral("True")},  {"NEDANLINEWIDTH", nedanWidth},
        {"DEKILINEWIDTH", QStringLiteral("2")}, {"PENLINEWIDTH", QStringLiteral("1")},
        {"NEDANKBN", nedanKbn},               {"LEFTMARGIN", QStringLiteral("50")},
        {"TOPMARGIN", QStringLiteral("10")},  {"RIGHTMARGIN", QStringLiteral("50")},
        {"BOTTOMMARGIN", QStringLiteral("30")}, {"LEFTPADDING", QStringLiteral("10")},
        {"RIGHTPADDING", QStringLiteral("10")}, {"TOPPADDING", QStringLiteral("10")},
        {"BOTTOMPADDING", QStringLiteral("10")}};
    // Structured bindings split each pair; the keys are plain ASCII, so fromLatin1 is enough.
    for (const auto& [key, value] : values)
        context.Add(QString::fromLatin1(key), value);
    return context;
}

// The volume defaults to 0, so a point built without one adds no height to the volume bars.
std::shared_ptr<Plot> MakePlot(int32_t time, int32_t nedan, int32_t deki = 0)
{
    auto plot = std::make_shared<Plot>();
    plot->PlotTime = time;
    plot->PlotNedan = nedan;
    plot->PlotDeki = deki;
    return plot;
}

// A pool scaled to 1000..3000 with the largest volume 100.
std::unique_ptr<PlotPool> ScaledPool()
{
    auto pool = std::make_unique<PlotPool>();
    pool->SetAdjustMinNedan(1000);
    pool->SetAdjustMaxNedan(3000);
    pool->AppendValue(MakePlot(OneDayHidden, 2000, 100));
    // The price-line test draws a dot at 160,220 first, not a line from column 60. So this seed
    // point does not count as new for the first DrawValue in a test, and it only sets the largest
    // volume.
    pool->GetLastAppendValues();
    return pool;
}

// Members are initialised in declaration order before the constructor body runs. The method
// therefore exists with its kind, and the pool and picture are ready, when RecalcBase is called.
struct Drawn {
    DailyDrawMethod method;
    std::unique_ptr<PlotPool> pool = ScaledPool();
    RecordingPicture picture{W, H};

    explicit Drawn(int days = 1, const IntradayKind& kind = IntradayKind::Exchange()) : method(kind)
    {
        method.SetParamContext(Params(days));
        // RecalcBase needs the parameters already set; with days = 0 it raises 11, as the next
        // test shows.
        method.RecalcBase(picture, *pool, nullptr);
    }
};

TEST(DailyDrawMethodTest, ConversionsSpanTheShownDaysOfEitherAxis)
{
    // Sets the FX day's start hour before any FX method is built; the hour-line test reads it back
    // as the caption "07".
    Common::SetFxDayHours(7);
    for (const IntradayKind* kind : {&IntradayKind::Exchange(), &IntradayKind::Fx()}) {
        for (int days = 1; days <= 5; ++days) {
            Drawn d(days, *kind);
            // HiddenSeconds(days) is the first second shown, so it must map to x 0. TimeMapBound
            // must map to the full plot width of 792.
            const int32_t first = kind->HiddenSeconds(days);
            EXPECT_EQ(d.method.GetXFromJikan(first), 0) << kind->WindowName << days;
            EXPECT_EQ(d.method.GetXFromJikan(kind->TimeMapBound()), 792) << kind->WindowName << days;
            // Picture column 60 is the plot's left edge, so it converts back to the first shown
            // second.
            EXPECT_EQ(d.method.GetJikanFromX(d.picture, 60), first) << kind->WindowName << days;
        }
    }
    Drawn d;
    // Conversions of differences: -1000 price units times 0.2 pixels per unit gives -200, negative
    // being upward.
    EXPECT_EQ(d.method.GetYFromNedan(-1000), -200);
    // The volume scale is 120 pixels for the largest volume of 100, so -100 gives -120.
    EXPECT_EQ(d.method.GetYFromDeki(-100), -120) << "the largest volume reaches 30 % of the plot";
    // Row 220 is 200 pixels above the baseline row 420; at 0.2 pixels per unit that is 1000 price
    // units.
    EXPECT_EQ(d.method.GetNedanFromY(d.picture, 220), 1000);
}

TEST(DailyDrawMethodTest, WithoutScalesConversionsGiveZeroAndNoDaysRaises11)
{
    DailyDrawMethod method;
    RecordingPicture picture(W, H);
    // Before RecalcBase there are no scales, so both reverse conversions fall back to 0 rather
    // than dividing by a zero span.
    EXPECT_EQ(method.GetJikanFromX(picture, 300), 0);
    EXPECT_EQ(method.GetNedanFromY(picture, 300), 0);
    PlotPool pool;
    // NISSUU of 0 leaves no day to lay out, which RecalcBase reports as numbered error 11.
    method.SetParamContext(Params(0));
    try {
        method.RecalcBase(picture, pool, nullptr);
        FAIL() << "no error";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 11);
    }
    auto context = Params(1);
    context.Remove(u"BOTTOMPADDING");
    EXPECT_THROW(method.SetParamContext(context), platform::NumberedError);
}

// Hour lines: one per hour and one at the right end, solid where a day starts, with their captions.
TEST(DailyDrawMethodTest, HourLinesAndCaptionsFollowTheAxis)
{
    Common::SetFxDayHours(7);
    struct Case {
        const IntradayKind* kind;
        int days;
        int lines;
        int solid;
        int captions;  // five FX days put the hours 6.6 pixels apart: one caption in three
        QString firstText;
        QString lastText;
    };
    // Lines are hours times days plus one at the right end, and solid lines are days minus one. A
    // one-day exchange axis has 22 hour lines plus the end line, 23 in all. Five FX days have 120
    // hour lines plus the end line, 121, and captions at every third line, 0, 3, …, 120, give 41.
    const Case cases[] = {
        {&IntradayKind::Exchange(), 1, 23, 0, 23, QStringLiteral("08"), QStringLiteral("06")},
        {&IntradayKind::Exchange(), 2, 45, 1, 45, QStringLiteral("08"), QStringLiteral("06")},
        {&IntradayKind::Fx(), 5, 121, 4, 41, QStringLiteral("07"), QStringLiteral("07")},
        {&IntradayKind::Fx(), 1, 25, 0, 25, QStringLiteral("07"), QStringLiteral("07")},
    };
    for (const Case& c : cases) {
        DailyDrawMethod method(*c.kind);
        PlotPool pool;
        RecordingPicture picture(W, H);
        method.SetParamContext(Params(c.days));
        method.RecalcBase(picture, pool, nullptr);
        method.DrawFrame(picture, pool, nullptr);
        // Hour lines run the full frame height, from row 430 (H minus the bottom margin) up to row
        // 10 (the top margin), in black.
        const QStringList hourLines = picture.Ops(QStringLiteral("line \\d+,430-\\d+,10 000000"));
        EXPECT_EQ(hourLines.size(), c.lines) << c.kind->WindowName << c.days;
        EXPECT_EQ(hourLines.filter(QStringLiteral("solid")).size(), c.solid) << c.kind->WindowName << c.days;
        const QStringList texts = picture.Ops(QStringLiteral("text"));
        ASSERT_EQ(texts.size(), c.captions) << "an empty pool has no price or volume texts";
        EXPECT_TRUE(texts.front().contains(u'"' + c.firstText + u'"')) << texts.front().toStdString();
        EXPECT_TRUE(texts.back().contains(u'"' + c.lastText + u'"')) << texts.back().toStdString();
    }
    // Setting the start hour to 0 before building a new method moves the first FX caption to "00".
    Common::SetFxDayHours(0);
    DailyDrawMethod method(IntradayKind::Fx());
    PlotPool pool;
    RecordingPicture picture(W, H);
    method.SetParamContext(Params(1));
    method.RecalcBase(picture, pool, nullptr);
    method.DrawFrame(picture, pool, nullptr);
    EXPECT_TRUE(picture.Ops(QStringLiteral("text")).front().contains(QStringLiteral("\"00\"")))
        << "the start hour is read when the frame is drawn";
}

TEST(DailyDrawMethodTest, LaddersAndPriceTextsFollowThePriceClass)
{
    struct Ladder {
        const IntradayKind* kind;
        QString nedanKbn;
        int32_t low, high;
        QList<int64_t> first;
        qsizetype count;
    };
    // The ladder step follows the price class and the range. Rows are (high − low) / step + 1: for
    // 10000..15000 with step 500 that is 5000 / 500 + 1 = 11, and for 100..115 with step 1 it is
    // 16.
    const Ladder ladders[] = {
        {&IntradayKind::Exchange(), QStringLiteral("4"), 100, 115, {100, 101, 102}, 16},
        {&IntradayKind::Exchange(), QStringLiteral("2"), 10000, 15000, {10000, 10500, 11000}, 11},
        {&IntradayKind::Exchange(), QStringLiteral("2"), 0, 10000000, {0, 1000000, 2000000}, 11},
        {&IntradayKind::Fx(), QStringLiteral("5"), 1000, 1150, {1000, 1010, 1020}, 16},
        {&IntradayKind::Fx(), QStringLiteral("6"), 1000, 1150, {1000, 1010, 1020}, 16},
    };
    for (const Ladder& l : ladders) {
        DailyDrawMethod method(*l.kind);
        method.SetParamContext(Params(1, l.nedanKbn));
        PlotPool pool;
        pool.SetAdjustMinNedan(l.low);
        pool.SetAdjustMaxNedan(l.high);
        // GetNedanCaption needs only the pool's adjusted bounds, so no RecalcBase is run here.
        const QList<int64_t> prices = method.GetNedanCaption(pool);
        EXPECT_EQ(prices.size(), l.count) << l.nedanKbn.toStdString() << ' ' << l.high;
        EXPECT_EQ(prices.mid(0, 3), l.first) << l.nedanKbn.toStdString() << ' ' << l.high;
    }
    struct Text {
        const IntradayKind* kind;
        QString nedanKbn;
        int64_t price;
        QString text;
    };
    const Text texts[] = {
        {&IntradayKind::Exchange(), QStringLiteral("1"), 123400, QStringLiteral(" 12340")},
        {&IntradayKind::Exchange(), QStringLiteral("1"), 123410, QStringLiteral("      ")},
        {&IntradayKind::Exchange(), QStringLiteral("4"), 101, QStringLiteral("  1.01")},
        {&IntradayKind::Exchange(), QStringLiteral("3"), 12340, QStringLiteral(" 123.4")},
        {&IntradayKind::Exchange(), QStringLiteral("5"), 12345, QStringLiteral("   123")},
        {&IntradayKind::Fx(), QStringLiteral("5"), 110123, QStringLiteral("110.123")},
        {&IntradayKind::Fx(), QStringLiteral("6"), 12345, QStringLiteral("1.2345")},
    };
    // Exchange texts here are six characters, right-aligned. Class "1" blanks 123410 while 123400
    // shows as " 12340". The FX texts "110.123" and "1.2345" keep all their decimals.
    for (const Text& t : texts) {
        DailyDrawMethod method(*t.kind);
        method.SetParamContext(Params(1, t.nedanKbn));
        EXPECT_EQ(method.GetNedanText(t.price), t.text) << t.nedanKbn.toStdString() << ' ' << t.price;
    }
}

TEST(DailyDrawMethodTest, ThePriceLineGoesOnFromTheLastPointUntilTheNextFrame)
{
    Drawn d;
    // DrawFrame comes first so that the following DrawValue adds only the newly appended points.
    d.method.DrawFrame(d.picture, *d.pool, nullptr);
    d.pool->AppendValue(MakePlot(OneDayHidden + 10000, 2000, 0));
    d.pool->AppendValue(MakePlot(OneDayHidden + 20000, 1500, 0));
    d.picture.ops.clear();
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    // The first new point has no drawn point before it, so it is a zero-length line at 160,220
    // (+10000 s is 100 pixels, and 2000 is 200 pixels up). The next point goes to 260,320, since
    // 1500 is 100 pixels up.
    EXPECT_EQ(d.picture.Ops(QStringLiteral("line .* ff0000")),
              (QStringList{QStringLiteral("line 160,220-160,220 ff0000/1/solid"),
                           QStringLiteral("line 160,220-260,320 ff0000/1/solid")}));
    // The next DrawValue starts from the previous last point at 260,320, not from the seed point,
    // and reaches 1000 at the baseline 420.
    d.pool->AppendValue(MakePlot(OneDayHidden + 30000, 1000, 0));
    d.picture.ops.clear();
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    EXPECT_EQ(d.picture.Ops(QStringLiteral("line .* ff0000")),
              QStringList{QStringLiteral("line 260,320-360,420 ff0000/1/solid")});
    d.picture.ops.clear();
    // Nothing was appended since the last call, so the recording stays empty; no line from the
    // last point is repeated.
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    EXPECT_TRUE(d.picture.ops.isEmpty()) << "nothing new, nothing drawn";
}

TEST(DailyDrawMethodTest, VolumeBarsRiseFromTheBaselineBeforeTheLine)
{
    Drawn d;
    d.method.DrawFrame(d.picture, *d.pool, nullptr);
    d.pool->AppendValue(MakePlot(OneDayHidden + 10000, 2000, 50));
    d.picture.ops.clear();
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    ASSERT_GE(d.picture.ops.size(), 2);
    // A volume of 50 at 120 pixels per 100 gives a 60-pixel bar from 420 up to 360 in blue, width
    // 2. It is the first line recorded, ahead of the price line.
    EXPECT_EQ(d.picture.Ops(QStringLiteral("line")).front(), QStringLiteral("line 160,420-160,360 0000ff/2/solid"));
}

// A price or volume whose pixel lies beyond 32 bits raises 6, whichever of the new points it is.
TEST(DailyDrawMethodTest, APointBeyondThePixelRangeRaises6)
{
    struct Case {
        const char* what;
        int32_t nedan;
        int32_t deki;
        int at;  // the position of the point among three new ones
    };
    const Case cases[] = {{"price far above", INT32_MAX, 0, 0},
                          {"price far below", INT32_MIN, 0, 2},
                          {"volume", 1000, INT32_MAX, 1}};
    for (const Case& c : cases) {
        DailyDrawMethod method;
        method.SetParamContext(Params(1));
        // 400 pixels a price unit.
        PlotPool pool;
        pool.SetAdjustMinNedan(1000);
        // A span of one unit over 400 rows makes each unit 400 pixels, so INT32_MAX or INT32_MIN
        // times 400 leaves 32 bits. A volume of INT32_MAX at 1.2 pixels per unit does too.
        pool.SetAdjustMaxNedan(1001);
        pool.AppendValue(MakePlot(OneDayHidden, 1000, 100));
        pool.GetLastAppendValues();
        RecordingPicture picture(W, H);
        method.RecalcBase(picture, pool, nullptr);
        method.DrawFrame(picture, pool, nullptr);
        // The odd point goes first, middle or last among the three, to show the check is made for
        // each point and not only the first.
        for (int i = 0; i < 3; ++i)
            pool.AppendValue(i == c.at ? MakePlot(OneDayHidden + 100 * i, c.nedan, c.deki)
                                       : MakePlot(OneDayHidden + 100 * i, 1000, 10));
        try {
            method.DrawValue(picture, pool, nullptr);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), 6) << c.what;
        }
    }
}

// Points two or three to a column, zigzagging over the whole range, some of them earlier than the one before.
std::vector<std::shared_ptr<Plot>> Walk(int count, int first)
{
    std::vector<std::shared_ptr<Plot>> plots;
    for (int i = first; i < first + count; ++i) {
        // Points are 37 seconds apart at 100 seconds a column, giving two or three per column.
        // Every eleventh one is moved 900 seconds back, so i = 11 falls at −493 seconds, before
        // its neighbours.
        const int32_t time = OneDayHidden + 37 * i - (i % 11 == 0 ? 900 : 0);
        // Multiplying by 7919 modulo 2001 scatters the prices over 1000..3000, the whole scaled
        // range. The volumes cycle through 0..100.
        plots.push_back(MakePlot(time, 1000 + (i * 7919) % 2001, i % 101));
    }
    return plots;
}

// On a picture that keeps its drawing to some parts, a drawing and a push after it leave there the pixels of the
// same drawing on the whole picture, and nothing elsewhere.
TEST(DailyDrawMethodTest, APictureKeptToSomePartsGetsThereThePixelsOfTheWholeDrawing)
{
    struct Case {
        const char* name;
        std::vector<GdiRect> parts;
    };
    const Case cases[] = {
        {"a band", {{300, 0, 500, H}}},
        {"a zoomed view's parts", {{60, 20, 400, 420}, {0, 20, 60, 420}, {60, 420, 400, H}}},
        {"one column", {{450, 100, 451, 300}}},
        {"two bands apart", {{100, 0, 150, H}, {700, 0, 760, H}}},
        {"at the edges", {{0, 0, 3, H}, {W - 2, 0, W, H}}},
        {"no part", {}},
    };
    // Both widths are run because a wider pen's edge pixels can reach outside the columns of the
    // points that drew them.
    for (const char* width : {"1", "3"}) {
        // One drawing routine is used for both the whole picture and the restricted ones, so any
        // pixel difference comes only from the restriction.
        const auto draw = [&](LayerPicture& picture) {
            DailyDrawMethod method;
            method.SetParamContext(Params(1, QStringLiteral("2"), QStringLiteral("True"), QStringLiteral("True"),
                                          QString::fromLatin1(width)));
            PlotPool pool;
            pool.SetAdjustMinNedan(1000);
            pool.SetAdjustMaxNedan(3000);
            for (const auto& plot : Walk(1500, 0))
                pool.AppendValue(plot);
            method.RecalcBase(picture, pool, nullptr);
            method.DrawFrame(picture, pool, nullptr);
            method.DrawValue(picture, pool, nullptr);
            // The second batch checks that an incremental DrawValue also respects the restriction,
            // not only the first full draw.
            for (const auto& plot : Walk(300, 1500))
                pool.AppendValue(plot);
            method.DrawValue(picture, pool, nullptr);
        };
        LayerPicture whole(W, H);
        draw(whole);
        for (const Case& c : cases) {
            LayerPicture picture(W, H);
            // Pixels unlike the drawing's everywhere, with the drawing's background kept.
            picture.SelectBrush({0x00FF00, false});
            picture.Rectangle(0, 0, W, H);
            const QImage before = picture.Image().copy();
            picture.RestrictWrites(c.parts);
            draw(picture);
            // The restriction is lifted before comparing so that reading the image is not affected
            // by it.
            picture.RestrictWrites(std::nullopt);
            int32_t differences = 0;
            for (int32_t y = 0; y < H; ++y) {
                for (int32_t x = 0; x < W; ++x) {
                    const bool inside = std::any_of(c.parts.begin(), c.parts.end(), [&](const GdiRect& part) {
                        return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
                    });
                    // Inside a part each pixel must match the unrestricted drawing; outside every
                    // part it must match the green picture taken before drawing.
                    differences += picture.Image().pixel(x, y) != (inside ? whole.Image() : before).pixel(x, y);
                }
            }
            EXPECT_EQ(differences, 0) << c.name << ", line width " << width;
        }
    }
}

// A point outside the shown days has no column; a column left of every point reads as none.
TEST(DailyDrawMethodTest, TheColumnTableHoldsOnlyShownPoints)
{
    Drawn d;
    d.method.DrawFrame(d.picture, *d.pool, nullptr);
    // Time 1000 is before the first shown second, so this point gets no column.
    const auto hidden = MakePlot(1000, 2000);
    const auto shown = MakePlot(OneDayHidden + 10000, 2000);
    // 40 seconds later is still column 160 (160.4 rounds down), so two points share one column and
    // the later one wins.
    const auto later = MakePlot(OneDayHidden + 10040, 2100);
    for (const auto& plot : {hidden, shown, later})
        d.pool->AppendValue(plot);
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    // Column 159 lies left of every shown point and reads as none.
    EXPECT_EQ(d.method.GetDataFromX(159), nullptr);
    EXPECT_EQ(d.method.GetDataFromX(160), later) << "two points in one column: the later one";
    // A column right of the last point carries the last point forward.
    EXPECT_EQ(d.method.GetDataFromX(500), later);
    // Columns outside the picture, W + 1 and −1, give null instead of indexing past the table.
    EXPECT_EQ(d.method.GetDataFromX(W + 1), nullptr);
    EXPECT_EQ(d.method.GetDataFromX(-1), nullptr);
}

TEST(DailyDrawMethodTest, ClosingPriceLinesDrawTheDaysTheArrayHolds)
{
    struct Case {
        QList<int32_t> owarine;
        int days;
        int lines;
    };
    // Closing lines are drawn in 22aaaa, width 3. A price equal to the range bound of 3000 is left
    // out, and an array of one element draws nothing.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 2000, 2500}, 2, 2},
        {{0, 0, 0, 0, 0, 2000, 3000}, 2, 1},  // a price on the bound is not drawn
        {{2000}, 5, 0},                       // an array of one element draws none
        {{0, 0, 2000, 2000}, 5, 2},           // days 2 and 3 of the five shown
        {{}, 5, 0},
    };
    for (const Case& c : cases) {
        Drawn d(c.days);
        // The closing prices are set after RecalcBase and are read by DrawFrame, which draws them.
        d.pool->SetOwarine(c.owarine);
        d.method.DrawFrame(d.picture, *d.pool, nullptr);
        EXPECT_EQ(d.picture.Ops(QStringLiteral("line .* 22aaaa/3/solid")).size(), c.lines) << c.owarine.size();
    }
}

TEST(DailyDrawMethodTest, TheCrossShowsOnlyInsideThePlotAndKeepsItsPoint)
{
    Drawn d;
    d.method.DrawFrame(d.picture, *d.pool, nullptr);
    const auto plot = MakePlot(OneDayHidden + 10000, 2000);
    d.pool->AppendValue(plot);
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    RecordingPicture line(W, H);
    RecordingPicture mask(W, H);
    struct Case {
        int x, y;
        bool cross;
    };
    // The plot's inside includes its edges: columns 60 to 852 and rows 20 to 420 show the cross,
    // and one pixel beyond any edge hides it.
    const Case cases[] = {{60, 20, true}, {852, 420, true}, {59, 200, false}, {853, 200, false},
                          {300, 19, false}, {300, 421, false}};
    for (const Case& c : cases) {
        line.ops.clear();
        d.method.SetMousePosition(c.x, c.y);
        d.method.DrawUserLine(line, mask, *d.pool, nullptr, {}, nullptr);
        EXPECT_EQ(line.Ops(QStringLiteral("line .* ffcc99")).size(), c.cross ? 2 : 0) << c.x << ',' << c.y;
    }
    // Inside the plot the cross looks up the column's point; column 300 lies right of the only
    // point, which it carries forward.
    d.method.SetMousePosition(300, 200);
    d.method.DrawUserLine(line, mask, *d.pool, nullptr, {}, nullptr);
    EXPECT_EQ(d.method.GetLineValue(), plot);
    // Outside the plot no lookup happens, so GetLineValue keeps the earlier point instead of
    // clearing it.
    d.method.SetMousePosition(10, 10);
    d.method.DrawUserLine(line, mask, *d.pool, nullptr, {}, nullptr);
    EXPECT_EQ(d.method.GetLineValue(), plot) << "outside, the last point found stays";
}

TEST(DailyDrawMethodTest, PenLinesAndTheCurrentPriceGoOnTheLineLayerAndItsMask)
{
    Drawn d;
    d.method.DrawFrame(d.picture, *d.pool, nullptr);
    d.pool->AppendValue(MakePlot(OneDayHidden + 10000, 2000));
    d.method.DrawValue(d.picture, *d.pool, nullptr);
    RecordingPicture line(W, H);
    RecordingPicture mask(W, H);
    auto pen = std::make_shared<TempLine>();
    // The pen runs from the first shown second at price 1000 to one full exchange day later at
    // 3000, the plot's bottom-left corner to its top-right.
    pen->SetStartJikan(OneDayHidden);
    pen->SetStartNedan(1000);
    pen->SetEndJikan(OneDayHidden + 79200);
    pen->SetEndNedan(3000);
    d.method.DrawUserLine(line, mask, *d.pool, nullptr, {pen}, nullptr);
    // Each pen line goes on the line layer in its pen colour and, at the same place, on the mask
    // in ffffff00.
    EXPECT_EQ(line.Ops(QStringLiteral("line")), QStringList{QStringLiteral("line 60,420-852,20 009900/1/solid")});
    EXPECT_EQ(mask.Ops(QStringLiteral("line")), QStringList{QStringLiteral("line 60,420-852,20 ffffff00/1/solid")});
    // The current price text is drawn once in the price colour on the line layer and once in black
    // on the mask, at the same position.
    EXPECT_EQ(line.Ops(QStringLiteral("text")), QStringList{QStringLiteral("text 185,195 \"    20\" ff0000")});
    EXPECT_EQ(mask.Ops(QStringLiteral("text")), QStringList{QStringLiteral("text 185,195 \"    20\" 000000")});
}

} // namespace
} // namespace larkspan

namespace larkspan {
namespace {

// The intraday chart of either kind, at the edges of its price range and of its time axis. The ladder draws
// at most one row per text height (12 pixels here); the line towards points past the last second is cut at
// the frame, and so are their volume bars.
std::vector<test::ChartKindEdges> IntradayKinds()
{
    std::vector<test::ChartKindEdges> kinds;
    for (const IntradayKind* kind : {&IntradayKind::Exchange(), &IntradayKind::Fx()}) {
        // The FX kind uses price class "6" and the exchange kind class "4" or "2", matching the
        // ladder cases above.
        const bool fx = kind == &IntradayKind::Fx();
        auto ladder = [kind, fx](test::PriceSpan r) {
            DailyDrawMethod method(*kind);
            method.SetParamContext(Params(1, fx ? QStringLiteral("6") : QStringLiteral("4")));
            PlotPool pool(*kind->Prices);
            pool.AppendValue(MakePlot(OneDayHidden, r.low, 1));
            pool.AppendValue(MakePlot(OneDayHidden + 100, r.high, 1));
            pool.SetAdjustMinNedan(r.low);
            pool.SetAdjustMaxNedan(r.high);
            RecordingPicture picture(W, H);
            method.RecalcBase(picture, pool, nullptr);
            // Placed after RecalcBase and before the drawing calls, so DrawValue starts from the
            // pool's first point.
            pool.ClearLastGetPosition();
            method.DrawFrame(picture, pool, nullptr);
            method.DrawValue(picture, pool, nullptr);
            // 460 minus the top margin of 10, the bottom margin of 30 and 20 of padding leaves 400
            // plot rows. At 12 per text row that allows 33, plus 3 to spare, as the upper bound
            // for the ladder's 006600 lines.
            const int plotRows = H - 10 - 30 - 20;
            return test::LadderRows{int(picture.Ops("line .* 006600/").size()),
                                    plotRows / RecordingPicture::CharHeight + 3};
        };
        auto pastTheEnd = [kind, fx](LayerPicture& picture) {
            DailyDrawMethod method(*kind);
            method.SetParamContext(Params(1, fx ? QStringLiteral("6") : QStringLiteral("2")));
            // The axis ends after Days full days; the points sit 600 seconds before it, on it, an
            // hour after it and a day after it.
            const int32_t end = kind->Days * kind->SecondsPerDay;
            PlotPool pool(*kind->Prices);
            for (const int32_t time : {end - 600, end, end + 3600, end + 86400})
                pool.AppendValue(MakePlot(time, 2900, 100));
            pool.SetAdjustMinNedan(1000);
            pool.SetAdjustMaxNedan(3000);
            method.RecalcBase(picture, pool, nullptr);
            // No DrawFrame is called here, so the check sees only the line and volume bars, which
            // must be cut at the frame.
            method.DrawValue(picture, pool, nullptr);
        };
        kinds.push_back({kind->WindowName, ladder, pastTheEnd});
    }
    return kinds;
}

TEST(DailyDrawMethodTest, PriceLadderOfAnyRangeIsBoundedByItsPixels)
{
    // Both kinds come from IntradayKinds, and each ladder lambda runs over the ranges the shared
    // check supplies.
    test::ExpectBoundedLadders(IntradayKinds());
}

TEST(DailyDrawMethodTest, DataPastTheEndOfTheAxisStaysInsideTheFrame)
{
    // The shared check draws each kind's pastTheEnd on a W x H LayerPicture and looks for pixels
    // outside the frame.
    test::ExpectDrawnInsideTheFrame(IntradayKinds(), W, H);
}

} // namespace
} // namespace larkspan
