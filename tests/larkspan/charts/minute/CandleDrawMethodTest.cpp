/*
 * Tests CandleDrawMethod, which draws a minute candle chart. Each test sets the parameters with
 * SetParamContext, lets RecalcBase derive scales from the pool's adjusted price range and the
 * picture size, and then calls DrawFrame, DrawValue or DrawUserLine. The output goes to a
 * RecordingPicture, which records each drawing call as a text line, so the assertions compare
 * those lines and their pixel coordinates. The last two tests run the shared edge-case checks on
 * both candle axes.
 */
#include "larkspan/charts/minute/CandleDrawMethod.h"

#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/charts/common/ChartEdgeCases.h"
#include "tests/larkspan/charts/common/RecordingPicture.h"
#include "tests/support/QStringPrinter.h"

#include <array>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace larkspan {
namespace {

using test::RecordingPicture;

// A 1440 x 460 picture leaves a plot of 1320 x 400 pixels: with one day shown a pixel is one minute, and a
// price range of 1000 to 3000 gives 0.2 pixels per price unit, the plot's bottom row being 420.
constexpr int W = 1440;
constexpr int H = 460;

// Fills every key the draw method reads, so SetParamContext succeeds; the error test removes or
// replaces one key at a time. nedanKbn sets NEDANKBN, which decides how prices are written.
ChartDrawMethod::ParamContext Params(int unit, int range, const QString& nedanKbn = QStringLiteral("2"))
{
    ChartDrawMethod::ParamContext context;
    context.Add(QStringLiteral("UNIT"), QString::number(unit));
    context.Add(QStringLiteral("RANGE"), QString::number(range));
    context.Add(QStringLiteral("NEDANLINECOLOR"), QStringLiteral("&HFF0000"));
    context.Add(QStringLiteral("DEKILINECOLOR"), QStringLiteral("&H009900"));
    context.Add(QStringLiteral("PENLINECOLOR"), QStringLiteral("&H0000FF"));
    context.Add(QStringLiteral("NEDANSHOW"), QStringLiteral("True"));
    context.Add(QStringLiteral("DEKISHOW"), QStringLiteral("True"));
    context.Add(QStringLiteral("PENSHOW"), QStringLiteral("True"));
    context.Add(QStringLiteral("NEDANLINEWIDTH"), QStringLiteral("1"));
    context.Add(QStringLiteral("DEKILINEWIDTH"), QStringLiteral("2"));
    context.Add(QStringLiteral("PENLINEWIDTH"), QStringLiteral("1"));
    context.Add(QStringLiteral("NEDANKBN"), nedanKbn);
    return context;
}

// The time is a slot number counted in UNIT minutes, so slot 1600 at UNIT 5 is minute 8000.
// SerialIndex is always 0 here.
std::shared_ptr<Candle> MakeCandle(int32_t time, int32_t open, int32_t high, int32_t low, int32_t close,
                                   int32_t deki)
{
    auto candle = std::make_shared<Candle>();
    candle->CandleTime = time;
    candle->CandleStart = open;
    candle->CandleHigh = high;
    candle->CandleLow = low;
    candle->CandleEnd = close;
    candle->CandleDeki = deki;
    candle->SerialIndex = 0;
    return candle;
}

// A pool scaled to 1000..3000 holding the candles given.
std::unique_ptr<CandlePool> ScaledPool(const QList<std::shared_ptr<Candle>>& candles)
{
    auto pool = std::make_unique<CandlePool>();
    pool->SetNedanKbn(QStringLiteral("2"));
    for (const auto& candle : candles)
        pool->AppendValue(candle);
    pool->SetAdjustMaxNedan(3000);
    pool->SetAdjustMinNedan(1000);
    return pool;
}

// The method and its two pictures at the standard size. temp is the second picture that
// RecalcBase, DrawFrame and DrawValue may be given.
struct Drawn {
    CandleDrawMethod method;
    RecordingPicture picture{W, H};
    RecordingPicture temp{W, H};
};

TEST(CandleDrawMethodTest, ScalesAndConversions)
{
    // Volume 120 fills 120 pixels, 30 % of the 400-pixel plot, which makes ScaleDeki 1.0.
    CandleDrawMethod method;
    method.SetParamContext(Params(5, 1));
    RecordingPicture picture(W, H);
    auto pool = ScaledPool({MakeCandle(1600, 1500, 2100, 1400, 2000, 120)});
    method.RecalcBase(picture, *pool, nullptr);
    EXPECT_DOUBLE_EQ(method.ScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(method.ScaleNedan(), 0.2);
    EXPECT_DOUBLE_EQ(method.ScaleDeki(), 1.0);
    EXPECT_EQ(method.GetXFromJikan(1600), 80) << "slot 1600 of 5 minutes is minute 80 of the last day";
    // Pixel 140 is 80 pixels into a plot that starts at 60. The last day starts at minute 7920 (6
    // × 1320), so 7920 + 80 gives 8000.
    EXPECT_EQ(method.GetJikanFromX(picture, 140), 8000);
    // Row 320 is 100 pixels above the bottom row 420, and 100 / 0.2 = 500.
    EXPECT_EQ(method.GetNedanFromY(picture, 320), 500);
    // Prices and volumes are converted as distances, so negative values give negative pixels: -500
    // × 0.2 = -100.
    EXPECT_EQ(method.GetYFromNedan(-500), -100);
    EXPECT_EQ(method.GetYFromDeki(-60), -60);

    // Half a pixel goes to the even neighbour; a pixel beyond 32 bits raises 6.
    pool->SetAdjustMaxNedan(1800);
    // A range of 800 prices over 400 rows gives 0.5: 5 and 7 become 2.5 and 3.5, which round to 2
    // and 4.
    method.RecalcBase(picture, *pool, nullptr);
    EXPECT_EQ((std::array{method.GetYFromNedan(5), method.GetYFromNedan(7), method.GetYFromNedan(-5),
                          method.GetYFromNedan(-7)}),
              (std::array{2, 4, -2, -4}));
    pool->SetAdjustMaxNedan(1100);
    // At 4 pixels a price, INT32_MAX × 4 does not fit in 32 bits.
    method.RecalcBase(picture, *pool, nullptr);
    try {
        method.GetYFromNedan(INT32_MAX);
        FAIL() << "no error beyond 32 bits";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), platform::ErrorNumber::Overflow);
    }

    pool->SetAdjustMaxNedan(900);
    // A maximum below the minimum gives a zero scale rather than a negative one, and converting
    // back from rows then gives 0.
    method.RecalcBase(picture, *pool, nullptr);
    EXPECT_EQ(method.ScaleNedan(), 0);
    EXPECT_EQ(method.GetNedanFromY(picture, 320), 0);

    // This method never received parameters, so RecalcBase must raise an error, not return.
    CandleDrawMethod unset;
    try {
        unset.RecalcBase(picture, *pool, nullptr);
        FAIL() << "no error without a range";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), platform::ErrorNumber::DivisionByZero);
    }
}

TEST(CandleDrawMethodTest, ParametersThatAreMissingOrDoNotConvertRaise)
{
    struct Case {
        const char* key;
        const char* value;  // null removes the key
        int32_t number;
    };
    // Each case expects the error number listed. A null value removes the key, and any other value
    // replaces it.
    const Case cases[] = {{"UNIT", nullptr, 5}, {"NEDANKBN", "", 13}, {"NEDANKBN", "x", 13},
                          {"PENSHOW", "yes", 13}, {"RANGE", "40000", 6}, {"DEKILINECOLOR", "&HZZ", 13}};
    for (const Case& c : cases) {
        auto context = Params(5, 1);
        // The key is removed before the case's value is added, so the context never holds the key
        // twice.
        context.Remove(QString::fromLatin1(c.key));
        if (c.value)
            context.Add(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        CandleDrawMethod method;
        try {
            method.SetParamContext(context);
            // ADD_FAILURE rather than FAIL, so the rest of the cases still run after one fails.
            ADD_FAILURE() << c.key << " " << (c.value ? c.value : "missing");
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), c.number) << c.key;
        }
    }
    CandleDrawMethod method;
    method.SetParamContext(Params(5, 1, QStringLiteral("01")));
    // "01" must give the same text as class "1" in the next test.
    EXPECT_EQ(method.GetNedanText(12300), QStringLiteral("  1230")) << "\"01\" is class 1 to the draw method";
}

TEST(CandleDrawMethodTest, TextsOfPricesVolumesAndHours)
{
    struct Case {
        const char* kbn;
        int64_t price;
        const char* text;
    };
    // Texts are six characters, right-aligned. Class 1 divides by 10 and leaves a price that is
    // not a multiple of 10 blank. Class 2 divides by 100 and rounds (1234.56 to 1235). Class 3
    // shows one decimal of price / 100 (12.35 to 12.4). Class 4 shows two decimals. Class 9 drops
    // the fraction.
    const Case prices[] = {{"1", 12300, "  1230"}, {"1", 12340, "      "}, {"2", 123456, "  1235"},
                           {"3", 1235, "  12.4"},  {"4", 5, "  0.05"},      {"4", 12345, "123.45"},
                           {"9", 12345, "   123"}};
    for (const Case& c : prices) {
        CandleDrawMethod method;
        method.SetParamContext(Params(5, 1, QString::fromLatin1(c.kbn)));
        EXPECT_EQ(method.GetNedanText(c.price), QString::fromLatin1(c.text)) << c.kbn << " " << c.price;
    }
    // Shorter volumes get one leading space; the six-digit volume gets none.
    EXPECT_EQ(CandleDrawMethod::GetDekiText(0), QStringLiteral(" 0"));
    EXPECT_EQ(CandleDrawMethod::GetDekiText(12345), QStringLiteral(" 12345"));
    EXPECT_EQ(CandleDrawMethod::GetDekiText(123456), QStringLiteral("123456"));
    CandleDrawMethod method;
    // Hours wrap at 24: 24 is "00" and 30 is "06".
    EXPECT_EQ(method.GetJikanText(8), QStringLiteral("08"));
    EXPECT_EQ(method.GetJikanText(24), QStringLiteral("00"));
    EXPECT_EQ(method.GetJikanText(30), QStringLiteral("06"));
}

TEST(CandleDrawMethodTest, GridPricesStepOverMultiplesOfTheStep)
{
    struct Case {
        const char* kbn;
        int32_t low, high;
        qsizetype count;
        int64_t first, last;
    };
    // The range 1000..3000 steps by 500, giving five rows. The 0..INT32_MAX case steps by 1000000,
    // giving 0 through 2147000000, which is 2148 rows.
    const Case cases[] = {
        {"2", 1000, 3000, 5, 1000, 3000},               // 2000 / 100 = 20 is not below 20: step 5
        {"2", 1050, 1950, 9, 1100, 1900},                // step 1
        {"2", 0, 3000000, 7, 0, 3000000},               // step 5000 of 100
        {"4", 0, 3000000, 301, 0, 3000000},             // beyond every step of 0.01: 10000
        {"2", 0, INT32_MAX, 2148, 0, 2147000000},       // beyond every step: 10000
        {"2", 10000000, 100, 0, 0, 0},                  // no range yet
    };
    for (const Case& c : cases) {
        CandleDrawMethod method;
        method.SetParamContext(Params(5, 1, QString::fromLatin1(c.kbn)));
        CandlePool pool;
        pool.SetAdjustMinNedan(c.low);
        pool.SetAdjustMaxNedan(c.high);
        // The 50 ms bound makes sure that huge ranges are not walked one price unit at a time.
        const auto started = std::chrono::steady_clock::now();
        const QList<int64_t> prices = method.GetNedanCaption(pool);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50)) << c.high;
        ASSERT_EQ(prices.size(), c.count) << c.kbn << " " << c.low << ".." << c.high;
        // The empty case has no first or last row to compare.
        if (c.count) {
            EXPECT_EQ(prices.first(), c.first);
            EXPECT_EQ(prices.last(), c.last);
        }
    }
}

TEST(CandleDrawMethodTest, FrameWithPriceAndVolumeCaptions)
{
    Drawn d;
    d.method.SetParamContext(Params(5, 1));
    auto pool = ScaledPool({MakeCandle(1600, 1500, 2100, 1400, 2000, 2)});
    d.method.RecalcBase(d.picture, *pool, &d.temp);
    d.method.DrawFrame(d.picture, *pool, &d.temp);
    // DrawFrame must begin by clearing the picture to white.
    EXPECT_EQ(d.picture.ops.first(), QStringLiteral("clear ffffff"));
    EXPECT_EQ(d.picture.Ops("rect"), QStringList{QStringLiteral("rect 50,10-1390,430 pen 000000 brush eeeeee")});

    // Grid rows 420 - (p - 1000) * 0.2; those within 26 < y < 414 get a caption, the ends get theirs after.
    EXPECT_EQ(d.picture.Ops("text \\d+,\\d+ \"[^\"]*\" 006600"),
              (QStringList{"text 8,314 \"    15\" 006600", "text 8,214 \"    20\" 006600",
                           "text 8,114 \"    25\" 006600", "text 8,14 \"    30\" 006600",
                           "text 8,414 \"    10\" 006600"}));
    // Each of the five grid prices gets one dotted line across the frame.
    EXPECT_EQ(d.picture.Ops("line 50,\\d+-1390,\\d+ 006600/1/dot").size(), 5);

    // Volume: a third of 2 rounds to 1; 2 is the maximum and is captioned once, at the top of the area.
    EXPECT_EQ(d.picture.Ops("text \\d+,\\d+ \"[^\"]*\" 0000ff"),
              (QStringList{"text 1390,374 \" 1\" 0000ff", "text 1390,294 \" 2\" 0000ff",
                           "text 1390,414 \" 0\" 0000ff"}));
}

TEST(CandleDrawMethodTest, OverlappingPriceCaptionsAreSkippedButTheirLinesStay)
{
    CandleDrawMethod method;
    method.SetParamContext(Params(5, 1));
    // Height 200 leaves 140 plot rows for a range of 1900 prices, which puts grid rows closer
    // together than a caption is tall.
    RecordingPicture picture(W, 200);
    auto pool = ScaledPool({MakeCandle(1600, 1500, 2100, 1400, 2000, 2)});
    pool->SetAdjustMaxNedan(2900);
    method.RecalcBase(picture, *pool, nullptr);
    method.DrawFrame(picture, *pool, nullptr);
    const QStringList texts = picture.Ops("text \\d+,\\d+ \"[^\"]*\" 006600");
    const QStringList lines = picture.Ops("line 50,\\d+-1390,\\d+ 006600/1/dot");
    // At least one caption must be dropped: the two end captions are excluded, so fewer captions
    // are expected than the interior lines.
    EXPECT_LT(texts.size(), lines.size() - 2);
    // 1000 lies below every row of a 200-pixel picture, so the first caption always passes.
    int lastTop = 1000;
    for (const QString& text : texts.mid(0, texts.size() - 2)) {
        // Reads y out of a line of the form text x,y "...".
        const int top = text.section(u',', 1, 1).section(u' ', 0, 0).toInt();
        // Interior captions run upward from the bottom, and each one must clear the one before by
        // a full character height.
        EXPECT_LE(top + RecordingPicture::CharHeight, lastTop) << qPrintable(text);
        lastTop = top;
    }
}

TEST(CandleDrawMethodTest, HourLinesAreDottedAndDayStartsSolid)
{
    for (const int range : {1, 5}) {
        Drawn d;
        d.method.SetParamContext(Params(5, range));
        // An empty pool is enough, since the hour lines depend only on UNIT and RANGE.
        CandlePool pool;
        d.method.RecalcBase(d.picture, pool, nullptr);
        d.method.DrawFrame(d.picture, pool, nullptr);
        const QStringList hourLines = d.picture.Ops("line \\d+,430-\\d+,10 ");
        // A 1320-minute day holds 22 hours, so there are 22 lines per day plus one closing line.
        ASSERT_EQ(hourLines.size(), range * 22 + 1);
        const QStringList solid = hourLines.filter(QStringLiteral("/solid"));
        const QStringList texts = d.picture.Ops("text");
        // The first hour caption is "08"; with one day shown, "00" is the 17th, because 8 + 16 =
        // 24.
        EXPECT_TRUE(texts.first().endsWith(QStringLiteral("\"08\" 000000")));
        // Five days put the hours 12 pixels apart, as wide as a caption: every other one is drawn.
        EXPECT_TRUE(texts[range == 1 ? 16 : 8].endsWith(QStringLiteral("\"00\" 000000")));
        EXPECT_TRUE(texts.last().endsWith(QStringLiteral("\"06\" 000000")));
        if (range == 1) {
            EXPECT_TRUE(solid.isEmpty());
        } else {
            // The four boundaries between five 264-pixel days are 60 + 264k.
            EXPECT_EQ(solid, (QStringList{"line 324,430-324,10 000000/1/solid", "line 588,430-588,10 000000/1/solid",
                                          "line 852,430-852,10 000000/1/solid",
                                          "line 1116,430-1116,10 000000/1/solid"}));
        }
    }
}

TEST(CandleDrawMethodTest, PreviousClosesOnlyForDaysTheArrayHolds)
{
    struct Case {
        const char* name;
        int range;
        QList<int32_t> owarine;
        QStringList lines;
    };
    // The array holds seven days with the last day at the end. Five shown days are elements 2 to
    // 6, so with three elements only 2500 falls in view, on the first shown day at row 420 - 1500
    // × 0.2 = 120. A close of 3000 lies on the top row 20 and draws nothing.
    const Case cases[] = {
        {"last day", 1, {0, 0, 0, 0, 0, 0, 2000}, {"line 60,220-1380,220 22aaaa/3/solid"}},
        {"at the top of the range", 1, {0, 0, 0, 0, 0, 0, 3000}, {}},
        {"three elements of seven", 5, {1500, 2000, 2500}, {"line 60,120-324,120 22aaaa/3/solid"}},
        {"one element", 5, {2000}, {}},
    };
    for (const Case& c : cases) {
        Drawn d;
        d.method.SetParamContext(Params(5, c.range));
        auto pool = ScaledPool({});
        pool->SetOwarine(c.owarine);
        d.method.RecalcBase(d.picture, *pool, nullptr);
        d.method.DrawFrame(d.picture, *pool, nullptr);
        EXPECT_EQ(d.picture.Ops("line .* 22aaaa"), c.lines) << c.name;
    }
}

TEST(CandleDrawMethodTest, CandlesGoToThePictureAndTheNewestToTheTemporaryPicture)
{
    Drawn d;
    d.method.SetParamContext(Params(5, 1));
    // Volume: 30 % of the 400-pixel plot for a highest volume of 60, two pixels a unit.
    auto pool = ScaledPool(
        {MakeCandle(1600, 1500, 2100, 1400, 2000, 60), MakeCandle(1601, 2000, 2000, 1500, 1500, 30)});
    d.method.RecalcBase(d.picture, *pool, &d.temp);
    d.method.DrawFrame(d.picture, *pool, &d.temp);
    // Only the DrawValue calls are compared, so the frame's operations are discarded.
    d.picture.ops.clear();
    d.method.DrawValue(d.picture, *pool, &d.temp);
    // Both volume bars and the older candle go to the picture. Volume 60 becomes 120 pixels (420
    // to 300). The rising candle 1600 has a 0000ff body from its open row 320 to its close row
    // 220.
    EXPECT_EQ(d.picture.ops, (QStringList{"line 139,420-139,300 009900/2/solid", "line 144,420-144,360 009900/2/solid",
                                          "line 140,339-140,199 000000/1/solid",
                                          "rect 138,220-142,320 pen 0000ff brush 0000ff"}));
    // temp is cleared to white and holds only the newest, falling candle, in ff0000, along with a
    // caption of its close, 1500.
    EXPECT_EQ(d.temp.ops, (QStringList{"clear ffffff", "line 145,319-145,219 000000/1/solid",
                                       "rect 142,220-148,320 pen ff0000 brush ff0000",
                                       "text 170,295 \"    15\" 000000"}));

    // The cross-hair finds the candle drawn across its column, or the nearest one to its left.
    const struct {
        int x, y;
        int32_t time;  // -1: none
    } probes[] = {{140, 100, 1600}, {143, 100, 1601}, {100, 100, -1}, {400, 100, 1601}, {0, 0, 1601}};
    RecordingPicture line(W, H), mask(W, H);
    for (const auto& probe : probes) {
        line.ops.clear();
        d.method.SetMousePosition(probe.x, probe.y);
        d.method.DrawUserLine(line, mask, *pool, nullptr, {}, nullptr);
        // GetLineValue is cast to Candle; a null result means no candle was found.
        const auto value = std::dynamic_pointer_cast<Candle>(d.method.GetLineValue());
        EXPECT_EQ(value ? value->CandleTime : -1, probe.time) << probe.x << "," << probe.y;
    }
    EXPECT_EQ(line.Ops("line"), QStringList{}) << "(0, 0) draws no cross-hair";
}

TEST(CandleDrawMethodTest, OneColumnRisingCandleIsAVerticalLine)
{
    Drawn d;
    // UNIT 1 over five days is 6600 minutes on 1320 pixels, 0.2 pixels a minute.
    d.method.SetParamContext(Params(1, 5));
    auto pool = ScaledPool({MakeCandle(8000, 1500, 2000, 1500, 2000, 0)});
    d.method.RecalcBase(d.picture, *pool, &d.temp);
    d.method.DrawValue(d.picture, *pool, &d.temp);
    // 0.2 pixels a minute: the body is one column wide, at (8000 - 2 * 1320) * 0.2 + 60.
    EXPECT_EQ(d.temp.Ops("line 1132,320"), QStringList{"line 1132,320-1132,220 0000ff/1/solid"});
}

TEST(CandleDrawMethodTest, UserLinesSnapToTheMiddleOfTheirSlotAndTheCrossHairCoversThePlot)
{
    Drawn d;
    d.method.SetParamContext(Params(3, 1));
    auto pool = ScaledPool({});
    d.method.RecalcBase(d.picture, *pool, nullptr);
    TempLine kept;
    // The end time 8100 divides evenly: minute 8100 is x 60 + 180 = 240, and price 1000 is row
    // 420.
    kept.SetStartJikan(8000);  // 8000 / 3 rounds to slot 2667, minute 8001
    kept.SetStartNedan(2000);
    kept.SetEndJikan(8100);
    kept.SetEndNedan(1000);
    TempLine drawing;
    // A line still being drawn with both ends at 7920 and 3000 is a single point at the plot's
    // top-left corner (60, 20).
    drawing.SetStartJikan(7920);
    drawing.SetStartNedan(3000);
    drawing.SetEndJikan(7920);
    drawing.SetEndNedan(3000);
    RecordingPicture line(W, H), mask(W, H);
    d.method.SetMousePosition(700, 300);
    d.method.DrawUserLine(line, mask, *pool, &drawing, {std::make_shared<TempLine>(kept)}, nullptr);
    // The line picture is cleared to black. The line in progress is drawn first, then the kept
    // lines, then the cross-hair through (700, 300) across the whole frame.
    EXPECT_EQ(line.ops, (QStringList{"clear 000000", "line 60,20-60,20 0000ff/1/solid",
                                     "line 141,220-240,420 0000ff/1/solid", "line 700,10-700,430 ffcc99/1/solid",
                                     "line 50,300-1390,300 ffcc99/1/solid"}));
    EXPECT_EQ(mask.ops.first(), QStringLiteral("clear ffffff"));
    // The mask repeats the same four lines on white.
    EXPECT_EQ(mask.Ops("line").size(), 4);
}

// Full redraw after the live candle changed, against the incremental paint that followed the first full one.
TEST(CandleDrawMethodTest, IncrementalPaintEqualsAFullRedraw)
{
    // Builds what the chart shows: secondary as the base, with temp laid over it using white, the
    // colour temp is cleared to, as the key.
    const auto compose = [](LayerPicture& secondary, LayerPicture& temp) {
        LayerPicture chart(secondary.Width(), secondary.Height());
        chart.Copy(secondary, {0, 0, chart.Width(), chart.Height()});
        chart.CopyKeyed(temp, {0, 0, chart.Width(), chart.Height()}, 0xFFFFFF);
        return chart.Image();
    };
    // Deterministic candles whose open, close and volume vary with time % 7, % 5 and % 9. Volume
    // is never below 1.
    const auto push = [](CandlePool& pool, int from, int to, int base) {
        for (int time = from; time <= to; ++time)
            pool.AppendValue(MakeCandle(time, base + time % 7 * 10, base + 80, base - 70, base + time % 5 * 12,
                                        time % 9 + 1));
    };
    // One day at one minute a slot, so the 181 candles from 7920 to 8100 fill the first 181 plot
    // columns.
    CandleDrawMethod method;
    method.SetParamContext(Params(1, 1));
    CandlePool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    push(pool, 7920, 8100, 2000);
    pool.SetAdjustMaxNedan(3000);
    pool.SetAdjustMinNedan(1000);
    LayerPicture secondary(800, 400), temp(800, 400);
    method.RecalcBase(secondary, pool, &temp);
    method.DrawFrame(secondary, pool, &temp);
    method.DrawValue(secondary, pool, &temp);
    // Starting again at 8100 appends the live candle anew with other values, then adds 8101 to
    // 8103.
    push(pool, 8100, 8103, 2010);  // the live candle changes and three new ones arrive
    method.DrawValue(secondary, pool, &temp);

    LayerPicture fullSecondary(800, 400), fullTemp(800, 400);
    // Resets the pool's remembered read position before the full redraw. RecalcBase is not
    // repeated, so the scales from the first pass still apply.
    pool.ClearLastGetPosition();
    method.DrawFrame(fullSecondary, pool, &fullTemp);
    method.DrawValue(fullSecondary, pool, &fullTemp);
    // The two pictures are compared after composing, because the incremental paint may split its
    // work between secondary and temp differently.
    EXPECT_TRUE(compose(secondary, temp) == compose(fullSecondary, fullTemp));
}

} // namespace
} // namespace larkspan

namespace larkspan {
namespace {

// The candle chart on either axis, at the edges of its price range and of its time axis. The ladder draws
// at most one row per text height (12 pixels here); the candles and volume bars past the last slot are cut
// at the frame.
std::vector<test::ChartKindEdges> CandleKinds()
{
    std::vector<test::ChartKindEdges> kinds;
    // The same two checks run once on the Exchange axis and once on the Fx axis.
    for (const CandleAxis* axis : {&CandleAxis::Exchange(), &CandleAxis::Fx()}) {
        const bool fx = axis == &CandleAxis::Fx();
        // Draws a chart with one candle spanning the given range and returns the number of 006600
        // grid lines with the upper bound for it. With 400 plot rows that bound is 400 / 12 + 3 =
        // 36.
        auto ladder = [axis, fx](test::PriceSpan r) {
            CandleDrawMethod method(*axis);
            method.SetParamContext(Params(5, 1, fx ? QStringLiteral("6") : QStringLiteral("4")));
            CandlePool pool(*axis);
            pool.AppendValue(MakeCandle(10, r.low, r.high, r.low, r.high, 1));
            pool.SetAdjustMaxNedan(r.high);
            pool.SetAdjustMinNedan(r.low);
            RecordingPicture picture(W, H);
            RecordingPicture temp(W, H);
            method.RecalcBase(picture, pool, &temp);
            // Clears the read position that RecalcBase left, so that DrawValue draws the candle.
            pool.ClearLastGetPosition();
            method.DrawFrame(picture, pool, &temp);
            method.DrawValue(picture, pool, &temp);
            const int plotRows = H - 10 - 30 - 20;
            return test::LadderRows{int(picture.Ops("line .* 006600/").size()),
                                    plotRows / RecordingPicture::CharHeight + 3};
        };
        // Adds candles one slot before the axis's last slot, at the last slot, and 5 and 200 slots
        // past it, so that DrawValue must cut what lies beyond the frame.
        auto pastTheEnd = [axis, fx](LayerPicture& picture) {
            CandleDrawMethod method(*axis);
            method.SetParamContext(Params(5, 1, fx ? QStringLiteral("6") : QStringLiteral("2")));
            const int32_t lastSlot = axis->Days * axis->MinutesPerDay / 5;
            CandlePool pool(*axis);
            for (const int32_t slot : {lastSlot - 1, lastSlot, lastSlot + 5, lastSlot + 200})
                pool.AppendValue(MakeCandle(slot, 1500, 2900, 1100, 2500, 60));
            pool.SetAdjustMaxNedan(3000);
            pool.SetAdjustMinNedan(1000);
            method.RecalcBase(picture, pool, nullptr);
            method.DrawValue(picture, pool, nullptr);
        };
        kinds.push_back({axis->WindowName, ladder, pastTheEnd});
    }
    return kinds;
}

TEST(CandleDrawMethodTest, PriceLadderOfAnyRangeIsBoundedByItsPixels)
{
    test::ExpectBoundedLadders(CandleKinds());
}

TEST(CandleDrawMethodTest, DataPastTheEndOfTheAxisStaysInsideTheFrame)
{
    test::ExpectDrawnInsideTheFrame(CandleKinds(), W, H);
}

} // namespace
} // namespace larkspan
