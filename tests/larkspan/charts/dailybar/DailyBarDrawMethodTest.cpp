/*
 * Tests for DailyBarDrawMethod, the daily-bar chart painter. They cover its price ladder steps and
 * caption texts, candle colours and placement, month lines, volume per kind, clipping on wide
 * pictures, coordinate conversions and parameter errors. The Chart fixture pairs a method with a
 * pool and two pictures. Its Draw runs SetParamContext, RecalcBase, ClearLastGetPosition,
 * DrawFrame and DrawValue in that order. The second namespace block builds per-kind edge cases for
 * the shared ChartEdgeCases helpers.
 */
#include "larkspan/charts/dailybar/DailyBarDrawMethod.h"

#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/dailybar/DailyBarPool.h"
#include "larkspan/foundation/GuiLogic.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/charts/common/ChartEdgeCases.h"
#include "tests/larkspan/charts/common/RecordingPicture.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspan {
namespace {

// With one month shown a 272 x 160 picture has day slots 6 pixels wide from slot 110 at column 70, and a
// price range of 1000 to 2000 rows 0.1 pixel per price unit down to the plot's bottom row 120.
constexpr int W = 272;
constexpr int H = 160;
// Pixel values that the tests compare against what the method paints; rising days are expected in
// Red and falling days in Blue.
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;

// The window's context; the value of key `replaced`, when given, is `value` instead.
ChartDrawMethod::ParamContext Params(int range, const QString& nedanKbn, bool dekiShow = true,
                                     const char* replaced = nullptr, const QString& value = {})
{
    ChartDrawMethod::ParamContext context;
    // Default text for each key the context carries; NEDANKBN and DEKISHOW come from the
    // arguments.
    const std::pair<const char*, QString> entries[] = {
        {"UNIT", QStringLiteral("1")},          {"RANGE", QString::number(range)},
        {"NEDANLINECOLOR", "&HFF0000"},         {"DEKILINECOLOR", "&H009900"},
        {"PENLINECOLOR", "&H0000FF"},           {"NEDANSHOW", "True"},
        {"DEKISHOW", dekiShow ? "True" : "False"}, {"PENSHOW", "True"},
        {"NEDANLINEWIDTH", "1"},                {"DEKILINEWIDTH", "2"},
        {"PENLINEWIDTH", "1"},                  {"NEDANKBN", nedanKbn}};
    // qstrcmp picks out the single key named by `replaced`, so each call overrides at most one
    // entry; a null `replaced` keeps every default.
    for (const auto& [key, text] : entries)
        context.Add(QString::fromLatin1(key), replaced && qstrcmp(key, replaced) == 0 ? value : text);
    return context;
}

// High and Low sit 50 price units beyond the body, so open 1200 and close 1800 give High 1850 and
// Low 1150; that is 5 pixels at 0.1 pixel a unit.
std::shared_ptr<DailyBar> MakeBar(int32_t time, int32_t open, int32_t close, int16_t hiduke, int32_t deki = 0)
{
    auto bar = std::make_shared<DailyBar>();
    bar->Time = time;
    bar->Start = open;
    bar->End = close;
    bar->High = std::max(open, close) + 50;
    bar->Low = std::min(open, close) - 50;
    bar->Deki = deki;
    bar->Hiduke = hiduke;
    return bar;
}

struct Chart {
    // Both pictures get the same size, and the pool's NedanKbn is fixed at "2" before any draw.
    explicit Chart(const DailyBarKind& kind, int width = W, int height = H) : method(kind), pool(kind)
    {
        secondary.Resize(width, height);
        temp.Resize(width, height);
        pool.SetNedanKbn(QStringLiteral("2"));
    }
    void Draw(const ChartDrawMethod::ParamContext& params)
    {
        // The price range is set before RecalcBase, so every chart drawn through the fixture maps
        // 1000 to 2000 onto the plot.
        pool.SetAdjustMaxNedan(2000);
        pool.SetAdjustMinNedan(1000);
        method.SetParamContext(params);
        method.RecalcBase(secondary, pool, &temp);
        pool.ClearLastGetPosition();
        method.DrawFrame(secondary, pool, &temp);
        method.DrawValue(secondary, pool, &temp);
    }
    // Scans rows from top up to, but not including, bottom; an empty range returns false.
    bool ColumnHas(const LayerPicture& picture, int x, int top, int bottom, uint32_t color) const
    {
        for (int y = top; y < bottom; ++y) {
            if (picture.Pixel(x, y) == color)
                return true;
        }
        return false;
    }

    DailyBarDrawMethod method;
    DailyBarPool pool;
    LayerPicture secondary;
    LayerPicture temp;
};

TEST(DailyBarDrawMethodTest, LaddersStepByTheKindsListAndTextsAreExact)
{
    struct Ladder {
        const DailyBarKind* kind;
        const char* nedanKbn;
        int32_t low, high, stride;
    };
    // Each entry gives a kind, a price class, a range, and the expected gap between the first two
    // captions.
    const Ladder ladders[] = {
        {&DailyBarKind::Inheritance(), "2", 10000, 12000, 500},      // 2000 / 100 = 20 is not below 20: step 5
        {&DailyBarKind::Inheritance(), "1", 20000, 20190, 10},       // below 200 at class 1: every 10
        {&DailyBarKind::FxInheritance(), "6", 100000, 125000, 1000}, // none of the short list: 1000
        {&DailyBarKind::FxOneDay(), "5", 1000, 4000, 500},
        {&DailyBarKind::Inheritance(), "2", 0, 30000000, 1000000},   // the long list falls back to 10000
        {&DailyBarKind::OneDay(), "1", 10000, 12000, 500},           // 2000 / 100 is not below 20: step 50
        {&DailyBarKind::OneDay(), "1", 10000, 10500, 50},
    };
    // A fresh method and pool for each entry, so no ladder state carries over between cases.
    for (const Ladder& l : ladders) {
        DailyBarDrawMethod method(*l.kind);
        method.SetParamContext(Params(3, QString::fromLatin1(l.nedanKbn)));
        DailyBarPool pool(*l.kind);
        pool.SetAdjustMinNedan(l.low);
        pool.SetAdjustMaxNedan(l.high);
        const QList<int64_t> prices = method.GetNedanCaption(pool);
        ASSERT_FALSE(prices.isEmpty()) << l.kind->WindowName << ' ' << l.nedanKbn;
        EXPECT_EQ(prices[1] - prices[0], l.stride) << l.kind->WindowName << ' ' << l.nedanKbn;
        // Captions must also start on a multiple of the step, not at the range's low end.
        EXPECT_EQ(prices.front() % l.stride, 0);
    }
    struct Text {
        const DailyBarKind* kind;
        const char* nedanKbn;
        int64_t price;
        const char* padded;
    };
    // The expected texts are six characters, padded on the left. Some prices at class 1 come back
    // as six spaces, and "123.456" shows a longer text is not cut to six.
    const Text texts[] = {
        {&DailyBarKind::Inheritance(), "3", 1235, "  12.4"}, {&DailyBarKind::Inheritance(), "1", 12300, "  1230"},
        {&DailyBarKind::Inheritance(), "1", 12340, "      "}, {&DailyBarKind::Inheritance(), "6", 500, "     5"},
        {&DailyBarKind::FxOneDay(), "6", 500, "0.0500"},      {&DailyBarKind::FxInheritance(), "6", 11234, "1.1234"},
        {&DailyBarKind::FxInheritance(), "5", 1500, " 1.500"}, {&DailyBarKind::FxInheritance(), "5", 123456, "123.456"},
        {&DailyBarKind::FxInheritance(), "01", 1500, "   150"},  // the draw method reads "01" as class 1
        {&DailyBarKind::OneDay(), "4", 12345, "123.45"},        {&DailyBarKind::OneDay(), "3", 12340, " 123.4"},
        {&DailyBarKind::OneDay(), "2", 5000, "    50"},         {&DailyBarKind::OneDay(), "1", 98750, "      "},
        {&DailyBarKind::OneDay(), "1", 10050, "      "},        {&DailyBarKind::OneDay(), "1", 400, "    40"},
    };
    for (const Text& t : texts) {
        DailyBarDrawMethod method(*t.kind);
        method.SetParamContext(Params(3, QString::fromLatin1(t.nedanKbn)));
        EXPECT_EQ(method.GetNedanText(t.price), QString::fromLatin1(t.padded)) << t.nedanKbn << ' ' << t.price;
    }
    // GetDekiText right-aligns a volume to six characters; a six-digit volume fills the width
    // exactly.
    EXPECT_EQ(DailyBarDrawMethod::GetDekiText(12345), QStringLiteral(" 12345"));
    EXPECT_EQ(DailyBarDrawMethod::GetDekiText(123456), QStringLiteral("123456"));
    EXPECT_EQ(DailyBarDrawMethod::DayText(105), QStringLiteral("1/05"));
}

TEST(DailyBarDrawMethodTest, CandlesAreRedRisingBlueFallingAndTheNewestGoesOnTheTemporaryPicture)
{
    for (const DailyBarKind* kind : {&DailyBarKind::Inheritance(), &DailyBarKind::OneDay()}) {
        Chart chart(*kind);
        // Slots 120, 121 and 122 hold a rising day, a falling day and another rising day.
        chart.pool.AppendValue(MakeBar(120, 1200, 1800, 1130));
        chart.pool.AppendValue(MakeBar(121, 1800, 1200, 1201));
        chart.pool.AppendValue(MakeBar(122, 1500, 1700, 1202));
        chart.Draw(Params(1, QStringLiteral("2")));
        // Slot 120 starts at column 70 + (120 - 110) * 6 = 130. Row 70 is price 1000 + (120 - 70)
        // / 0.1 = 1500, which lies inside the 1200 to 1800 body.
        EXPECT_EQ(chart.secondary.Pixel(128, 70), Red) << kind->WindowName;
        EXPECT_EQ(chart.secondary.Pixel(134, 70), Blue) << kind->WindowName;
        // Slot 122 is the newest. Row 65 (price 1550) at column 140 shows only the frame on the
        // main picture.
        EXPECT_EQ(chart.secondary.Pixel(140, 65), ChartPicture::FrameColor) << "the newest day is not on the picture";
        EXPECT_EQ(chart.temp.Pixel(140, 65), Red) << kind->WindowName;
        // The temporary picture holds only the newest day, so the oldest body's spot is white
        // there.
        EXPECT_EQ(chart.temp.Pixel(128, 65), 0xFFFFFFu);
        EXPECT_EQ(chart.method.GetDataFromX(128), chart.pool.GetValue(0));
        // Column 60 lies left of column 70, where the first shown slot begins.
        EXPECT_EQ(chart.method.GetDataFromX(60), nullptr) << "left of the first day";
        EXPECT_EQ(chart.method.GetDataFromX(W + 1), nullptr);
    }
}

// A day that opens and closes on one row is a black line across its slot.
TEST(DailyBarDrawMethodTest, AFlatContractLifeDayIsABlackLine)
{
    // Open and close are both 1500, which is row 70.
    Chart chart(DailyBarKind::OneDay());
    chart.pool.AppendValue(MakeBar(120, 1500, 1500, 1130));
    chart.pool.AppendValue(MakeBar(121, 1200, 1800, 1201));
    chart.Draw(Params(1, QStringLiteral("2")));
    EXPECT_EQ(chart.secondary.Pixel(128, 70), 0u);
    // Row 75 is price 1450, the day's Low. It must not be black, so the black mark is only the
    // one-row line.
    EXPECT_NE(chart.secondary.Pixel(128, 75), 0u) << "no body under the line";
}

// The contract-life example: 840 pixels and three months put slot 66 at the plot's left edge and the newest
// slot at 770.
TEST(DailyBarDrawMethodTest, ContractLifeSlotsOnAnEightHundredFortyPixelPicture)
{
    Chart chart(DailyBarKind::OneDay(), 840, H);
    chart.Draw(Params(3, QStringLiteral("2")));
    // Slots 66 to 132 span 66 slots across the 700-pixel plot.
    EXPECT_DOUBLE_EQ(chart.method.ScaleX(), 700.0 / 66);
    // GetXFromJikan is relative to the plot's left edge at column 70, so 70 + 700 = 770.
    EXPECT_EQ(70 + chart.method.GetXFromJikan(132), 770);
    EXPECT_EQ(70 + chart.method.GetXFromJikan(66), 70);
}

TEST(DailyBarDrawMethodTest, MonthLinesOnlyWhereTheKindHasThem)
{
    const std::pair<const DailyBarKind*, bool> kinds[] = {{&DailyBarKind::Inheritance(), true},
                                                          {&DailyBarKind::FxInheritance(), true},
                                                          {&DailyBarKind::FxOneDay(), false},
                                                          {&DailyBarKind::OneDay(), false}};
    for (const auto& [kind, lines] : kinds) {
        Chart chart(*kind);
        // Hiduke 1130 and 1201 put the month change between slots 120 and 121.
        chart.pool.AppendValue(MakeBar(120, 1200, 1800, 1130));
        chart.pool.AppendValue(MakeBar(121, 1800, 1200, 1201));
        chart.Draw(Params(1, QStringLiteral("2")));
        // Above the plot, the dotted line at the last day of November is all that can be black.
        EXPECT_EQ(chart.ColumnHas(chart.secondary, 130, 11, 20, 0), lines) << kind->WindowName;
        // Column 136 is slot 121, the first day of December; no line is drawn there.
        EXPECT_FALSE(chart.ColumnHas(chart.secondary, 136, 11, 20, 0)) << kind->WindowName;
    }
}

TEST(DailyBarDrawMethodTest, VolumeOnlyForTheExchangeKindWhateverTheFlagSays)
{
    const std::pair<const DailyBarKind*, bool> kinds[] = {{&DailyBarKind::Inheritance(), true},
                                                          {&DailyBarKind::FxInheritance(), false},
                                                          {&DailyBarKind::FxOneDay(), false},
                                                          {&DailyBarKind::OneDay(), false}};
    for (const auto& [kind, volume] : kinds) {
        Chart shown(*kind);
        Chart hidden(*kind);
        for (Chart* chart : {&shown, &hidden}) {
            // Both charts get the same bars with volumes 100 and 50; only DEKISHOW differs between
            // them.
            chart->pool.AppendValue(MakeBar(120, 1200, 1800, 1130, 100));
            chart->pool.AppendValue(MakeBar(121, 1800, 1200, 1201, 50));
        }
        shown.Draw(Params(1, QStringLiteral("2"), true));
        hidden.Draw(Params(1, QStringLiteral("2"), false));
        // The whole images are compared: they differ only when the volume is actually painted.
        EXPECT_EQ(shown.secondary.Image() != hidden.secondary.Image(), volume) << kind->WindowName;
    }
}

TEST(DailyBarDrawMethodTest, BodiesBeyondAWidePictureAreClippedToTheColumnTable)
{
    for (const DailyBarKind* kind : {&DailyBarKind::Inheritance(), &DailyBarKind::OneDay()}) {
        Chart chart(*kind, 3840, 400);
        for (int32_t time = 0; time <= DailyBarKind::LastSlot; ++time)
            chart.pool.AppendValue(MakeBar(time, 1200, 1800, int16_t(101 + time % 28)));
        EXPECT_NO_THROW(chart.Draw(Params(1, QStringLiteral("2"))));
        EXPECT_EQ(chart.method.GetDataFromX(3840), chart.pool.GetValue(DailyBarKind::LastSlot));
        // Slots before 110 have no column, so even column 0 maps to slot 110.
        EXPECT_EQ(chart.method.GetDataFromX(0), chart.pool.GetValue(110)) << "days left of the month shown are cut";
        // One column past the picture's width maps to no day.
        EXPECT_EQ(chart.method.GetDataFromX(3841), nullptr) << kind->WindowName;
    }
}

TEST(DailyBarDrawMethodTest, ConversionsAndContextErrors)
{
    Chart chart(DailyBarKind::Inheritance());
    chart.Draw(Params(1, QStringLiteral("2")));
    // 6 pixels a slot, matching the one-month layout of the 272-pixel picture.
    EXPECT_DOUBLE_EQ(chart.method.ScaleX(), 6.0);
    // (120 - 110) * 6 = 60 from the plot's left edge.
    EXPECT_EQ(chart.method.GetXFromJikan(120), 60);
    // Column 130 = 70 + 60 maps back to slot 120.
    EXPECT_EQ(chart.method.GetJikanFromX(chart.secondary, 130), 120);
    // Row 70 is 50 rows above the bottom row 120. At 0.1 pixel a unit that is 500 price units
    // above the minimum of 1000.
    EXPECT_EQ(chart.method.GetNedanFromY(chart.secondary, 70), 500);

    DailyBarDrawMethod method;
    auto zeroRange = Params(0, QStringLiteral("2"));
    // A range of 0 is accepted here; the failure comes only from RecalcBase, with error number 11.
    method.SetParamContext(zeroRange);
    try {
        method.RecalcBase(chart.secondary, chart.pool, nullptr);
        ADD_FAILURE() << "a range of 0 divides by zero";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 11);
    }
    // Each entry overrides one key with a bad value, and SetParamContext must throw the listed
    // error number at once.
    const std::tuple<const char*, const char*, int32_t> bad[] = {
        {"NEDANKBN", "", 13}, {"DEKISHOW", "1", 13}, {"RANGE", "40000", 6}, {"PENLINECOLOR", "&Hxyz", 13}};
    for (const auto& [key, value, number] : bad) {
        try {
            // The default-constructed method still holds the zero-range context; each bad override
            // replaces it.
            method.SetParamContext(Params(1, QStringLiteral("2"), true, key, QString::fromLatin1(value)));
            ADD_FAILURE() << key;
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), number) << key;
        }
    }
}

} // namespace
} // namespace larkspan

namespace larkspan {
namespace {

const DailyBarKind* const AllKinds[] = {&DailyBarKind::Inheritance(), &DailyBarKind::FxInheritance(),
                                        &DailyBarKind::FxOneDay(), &DailyBarKind::OneDay()};

// Every daily-bar kind at the edges of its price range and of its time axis. The kinds' ladders draw their
// texts without the overlap test, so without the bound a wide span would pile them up; days past the newest
// slot of the axis, and days before the months shown, are cut at the frame.
std::vector<test::ChartKindEdges> DailyBarKinds()
{
    std::vector<test::ChartKindEdges> kinds;
    for (const DailyBarKind* kind : AllKinds) {
        // Builds a ladder for a price span. Kinds with HasGen, and Inheritance, use class "4"; the
        // others use "6".
        auto ladder = [kind](test::PriceSpan r) {
            DailyBarDrawMethod method(*kind);
            method.SetParamContext(Params(1, kind->HasGen || kind == &DailyBarKind::Inheritance()
                                                 ? QStringLiteral("4") : QStringLiteral("6")));
            DailyBarPool pool(*kind);
            auto bar = MakeBar(120, 0, 0, 1130, 1);
            // The single day fills the whole span, so its body reaches both ends of the range
            // being tested.
            bar->Start = bar->Low = r.low;
            bar->End = bar->High = r.high;
            pool.AppendValue(bar);
            pool.SetAdjustMinNedan(r.low);
            pool.SetAdjustMaxNedan(r.high);
            LayerPicture picture(W, H);
            LayerPicture temp(W, H);
            method.RecalcBase(picture, pool, &temp);
            pool.ClearLastGetPosition();
            method.DrawFrame(picture, pool, &temp);
            method.DrawValue(picture, pool, &temp);
            // The ladder's rows: its dotted lines are lit on every other column from the frame's left edge;
            // column 200 is clear of the texts and the day drawn.
            int rows = 0;
            // Counts rows where column 200 shows the ladder's line colour 0x006600.
            for (int y = 0; y < H; ++y)
                rows += picture.Pixel(200, y) == 0x006600;
            int w = 0;
            int h = 0;
            GuiLogic::GetTextExtent(QStringLiteral("0"), picture, w, h);
            // Pairs the counted rows with a bound: as many text heights as fit in H - 60 pixels,
            // plus three.
            return test::LadderRows{rows, (H - 60) / h + 3};
        };
        // Puts bars before the first shown slot (100, 105), inside the axis (131, LastSlot), and
        // past the newest slot.
        auto pastTheEnd = [kind](LayerPicture& picture) {
            Chart chart(*kind);
            for (const int32_t slot : {100, 105, 131, DailyBarKind::LastSlot, DailyBarKind::LastSlot + 1,
                                       DailyBarKind::LastSlot + 5})
                chart.pool.AppendValue(MakeBar(slot, 1200, 1800, 1201, 100));
            chart.pool.SetAdjustMaxNedan(2000);
            chart.pool.SetAdjustMinNedan(1000);
            chart.method.SetParamContext(Params(1, QStringLiteral("2")));
            // Draws on the caller's picture with no temporary picture, and skips DrawFrame.
            chart.method.RecalcBase(picture, chart.pool, nullptr);
            chart.method.DrawValue(picture, chart.pool, nullptr);
        };
        kinds.push_back({kind->WindowName, ladder, pastTheEnd});
    }
    return kinds;
}

TEST(DailyBarDrawMethodTest, PriceLadderOfAnyRangeIsBoundedByItsPixels)
{
    // Each kind's ladder is checked for every span the shared helper tries.
    test::ExpectBoundedLadders(DailyBarKinds());
}

TEST(DailyBarDrawMethodTest, DataPastEitherEndOfTheAxisStaysInsideTheFrame)
{
    // Each kind's out-of-range bars are checked against the frame of a W by H picture.
    test::ExpectDrawnInsideTheFrame(DailyBarKinds(), W, H);
}

// The live day's close is written 25 pixels right of its day; a text that would run past the picture's
// right edge (272) ends two pixels before it instead. The recording picture measures 6 pixels a character.
TEST(DailyBarDrawMethodTest, TheLiveCloseEndsInsideThePicture)
{
    // The first close starts at 70 + 22 * 6 + 25 = 227, 25 pixels right of the newest slot, and
    // keeps that place. The second is nine characters, 54 pixels wide, so it is placed at 272 - 54
    // - 2 = 216 and ends two pixels before the right edge.
    const std::pair<int32_t, int32_t> cases[] = {{150000, 70 + 22 * 6 + 25}, {12345678, W - 9 * 6 - 2}};
    for (const auto& [price, x] : cases) {
        DailyBarDrawMethod method(DailyBarKind::FxInheritance());
        method.SetParamContext(Params(1, QStringLiteral("5")));
        DailyBarPool pool(DailyBarKind::FxInheritance());
        // A flat day on the newest slot, with a range of 1000 either side of its price.
        pool.AppendValue(MakeBar(DailyBarKind::LastSlot, price, price, 1211));
        pool.SetAdjustMinNedan(price - 1000);
        pool.SetAdjustMaxNedan(price + 1000);
        test::RecordingPicture picture(W, H);
        test::RecordingPicture temp(W, H);
        method.RecalcBase(picture, pool, &temp);
        method.DrawValue(picture, pool, &temp);
        // The close text goes on the temporary picture, so only its recorded text operations are
        // checked.
        const QStringList texts = temp.Ops("text");
        ASSERT_EQ(texts.size(), 1) << price;
        // Each recorded operation begins with "text", the x position and a comma.
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("text %1,").arg(x))) << qPrintable(texts[0]);
    }
}

} // namespace
} // namespace larkspan
