/*
 * Checks the moving-average and Ichimoku pools in several ways: values worked by hand from bars
 * fed into a CandlePool, the rules every TechnicalChartPool shares (start position, hand-over of
 * points through GetLastAppendValues, reporting of extremes to the candle pool), and the numbered
 * errors a pass or a parameter context raises. A randomized test compares incremental passes with
 * a naive recomputation over the final bars. The factories wire a pool to a candle pool and set
 * its context. Points exist only after CalcTechnicalChartData and are read through Point,
 * AverageAt or IchimokuAt.
 */
#include "larkspan/charts/indicators/CandleIchimoku.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverage.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/charts/indicators/IndicatorTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace larkspan {
namespace {

using test::Bar;
using test::Context;

struct Fixture {
    CandlePool candles;

    void File(std::initializer_list<std::shared_ptr<Candle>> bars)
    {
        for (const auto& bar : bars)
            candles.AppendPreValue(bar);
    }
};

// Builds a pool that reads from candles; TERM2 defaults to 1 for tests that only read the first
// average.
std::unique_ptr<CandleMovingAveragePool> Averages(CandlePool& candles, int32_t term1, int32_t term2 = 1)
{
    auto pool = std::make_unique<CandleMovingAveragePool>();
    pool->SetPrePool(&candles);
    pool->SetParamContext(Context({{"TERM1", term1}, {"TERM2", term2}}));
    return pool;
}

// The chiko and senko shifts default to 26, so times move 26 back and 26 ahead.
std::unique_ptr<CandleIchimokuPool> Ichimoku(CandlePool& candles, int32_t tenkan, int32_t kijun = 1,
                                             int32_t senko = 1, int32_t chiko = 26, int32_t senkoShift = 26)
{
    auto pool = std::make_unique<CandleIchimokuPool>();
    pool->SetPrePool(&candles);
    pool->SetParamContext(Context({{"TENKANTERM", tenkan}, {"KIJUNTERM", kijun}, {"SENKOTERM", senko},
                                   {"CHIKOINTERVAL", chiko}, {"SENKOINTERVAL", senkoShift}}));
    return pool;
}

// Linear search by point time. When no point has that time it throws, and gtest reports that as a
// failure of the calling test.
const CandleMovingAverage& AverageAt(const TechnicalChartPool& pool, int32_t time)
{
    for (int32_t i = 0; i < pool.GetCurSize(); ++i) {
        if (pool.Point(i).Time == time)
            return static_cast<const CandleMovingAverage&>(pool.Point(i));
    }
    throw std::out_of_range("no point");
}

const CandleIchimoku& IchimokuAt(const TechnicalChartPool& pool, int32_t time)
{
    for (int32_t i = 0; i < pool.GetCurSize(); ++i) {
        if (pool.Point(i).Time == time)
            return static_cast<const CandleIchimoku&>(pool.Point(i));
    }
    throw std::out_of_range("no point");
}

// Lists the times of a hand-over in the order handed over.
QList<int32_t> Times(TechnicalChartPool::Points points)
{
    QList<int32_t> times;
    for (const auto& point : points)
        times << point->Time;
    return times;
}

// ---- Moving averages worked by hand ----

TEST(MovingAverageTest, AveragesCoverTheLookBackAndTheBar)
{
    Fixture f;
    for (int32_t i = 1; i <= 20; ++i)
        f.File({Bar(i, 130, 90, 100 + i)});
    // With term 12, bars 1 to 12 have index - 12 ≤ 0 and so no look-back: each average is the
    // bar's own close. Bar 13 averages closes 101 to 113: 1391 / 13 = 107. Bar 20 averages 108 to
    // 120, giving 114.
    auto pool = Averages(f.candles, 12, 48);
    pool->CalcTechnicalChartData();
    ASSERT_EQ(pool->GetCurSize(), 20);
    for (int32_t i = 1; i <= 12; ++i)
        EXPECT_EQ(AverageAt(*pool, i).MovingAverage1, 100 + i) << "own close at " << i;
    EXPECT_EQ(AverageAt(*pool, 13).MovingAverage1, 107);
    EXPECT_EQ(AverageAt(*pool, 20).MovingAverage1, 114);
    EXPECT_EQ(AverageAt(*pool, 20).MovingAverage2, 120) << "a look-back reaching index 0 is empty";
}

TEST(MovingAverageTest, HalvesGoToEvenAndGapsShrinkTheDivisor)
{
    struct Case {
        const char* name;
        int32_t term;
        std::vector<std::pair<int32_t, int32_t>> bars;  // index, close
        int32_t index;
        int32_t average;
    };
    // Term 1 averages each close with the one before: 102.5 rounds to 102 and 103.5 to 104, both
    // even. The gap cases count only bars present. Index 5 with term 3 looks at indexes 2 to 4,
    // finds bars 2 and 4, and gives (100 + 130 + 160) / 3 = 130. Index 4 finds only bar 2, giving
    // (100 + 130) / 2 = 115.
    const Case cases[] = {
        {"102.5 down", 1, {{1, 102}, {2, 103}}, 2, 102},
        {"103.5 up", 1, {{1, 103}, {2, 104}}, 2, 104},
        {"gap: 2 and 4 before 5", 3, {{2, 100}, {4, 130}, {5, 160}}, 5, 130},
        {"gap: 2 before 4", 3, {{2, 100}, {4, 130}, {5, 160}}, 4, 115},
        {"bar at Term has no look-back", 3, {{1, 10}, {2, 20}, {3, 90}}, 3, 90},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const auto& [index, close] : c.bars)
            f.File({Bar(index, 200, 1, close)});
        auto pool = Averages(f.candles, c.term);
        pool->CalcTechnicalChartData();
        EXPECT_EQ(AverageAt(*pool, c.index).MovingAverage1, c.average) << c.name;
    }
}

TEST(MovingAverageTest, LiveBarMovesTheAveragesNotTheLookBack)
{
    Fixture f;
    f.File({Bar(1, 200, 1, 100), Bar(2, 200, 1, 110)});
    auto pool = Averages(f.candles, 1, 1);
    pool->CalcTechnicalChartData();
    // After the first pass, bar 1 is the look-back of bar 2. The average uses its stored close of
    // 100 with the new live close: (100 + 130) / 2 = 115.
    f.File({Bar(1, 200, 1, 500)});  // a changed look-back bar is not read again
    f.File({Bar(2, 200, 1, 130)});
    pool->CalcTechnicalChartData();
    ASSERT_EQ(pool->GetCurSize(), 2);
    EXPECT_EQ(AverageAt(*pool, 2).MovingAverage1, 115);
    // Count1 stays 1, so recomputing the live bar does not add its look-back bar a second time.
    EXPECT_EQ(AverageAt(*pool, 2).Count1(), 1);
}

TEST(MovingAverageTest, ToStringListsTimeAndBothAverages)
{
    CandleMovingAverage point;
    point.Time = 7;
    // One look-back value of 10 plus a close of 20 gives 15 for the first average; the second
    // average, with no sum, equals the close.
    point.SumNedan1(10);
    point.CalcMovingAverage(20);
    EXPECT_EQ(point.ToString(), QStringLiteral("Time = \"7\"\r\nMovingAverage1 = \"15\"\r\nMovingAverage2 = \"20\"\r\n"));
}

// ---- Ichimoku worked by hand ----

TEST(IchimokuTest, ConversionLineOverTheLookBackAndTheBar)
{
    Fixture f;
    f.File({Bar(1, 110, 100, 105), Bar(2, 112, 104, 106), Bar(3, 109, 101, 107), Bar(4, 115, 106, 108)});
    // Tenkan term 2. Bar 2 has no look-back (2 - 2 = 0), giving (112 + 104) / 2 = 108. Bar 3 spans
    // bars 1 to 3 with high 112 and low 100, giving 106. Bar 4 spans bars 2 to 4 with high 115 and
    // low 101, giving 108.
    auto pool = Ichimoku(f.candles, 2);
    pool->CalcTechnicalChartData();
    const std::pair<int32_t, int32_t> expected[] = {{2, 108}, {3, 106}, {4, 108}};
    for (const auto& [time, tenkan] : expected)
        EXPECT_EQ(IchimokuAt(*pool, time).Tenkan, tenkan) << time;
}

TEST(IchimokuTest, LinesFromTheirLookBacks)
{
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Candle>> bars;
        int32_t tenkan;
        int32_t expected;
    };
    // In the third case, with term 3 at bar 4, bar 2's low of 0 discards the 100 before it and bar
    // 3 then gives 103. The own low of 104 keeps that, and (110 + 103) / 2 = 106.5 rounds to 106.
    const Case cases[] = {
        {"115 and 100 give 108", {Bar(1, 115, 100, 1), Bar(2, 110, 105, 1)}, 1, 108},
        {"113 and 100 give 106", {Bar(1, 113, 100, 1), Bar(2, 110, 105, 1)}, 1, 106},
        {"a low of 0 resets the lowest",
         {Bar(1, 110, 100, 1), Bar(2, 105, 0, 1), Bar(3, 108, 103, 1), Bar(4, 107, 104, 1)}, 3, 106},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const auto& bar : c.bars)
            f.candles.AppendPreValue(bar);
        auto pool = Ichimoku(f.candles, c.tenkan);
        pool->CalcTechnicalChartData();
        EXPECT_EQ(IchimokuAt(*pool, c.bars.back()->CandleTime).Tenkan, c.expected) << c.name;
    }
}

TEST(IchimokuTest, SpansShiftsAndExtremes)
{
    Fixture f;
    // Conversion over 1 bar, base over 2, span 2 over 3 bars before the bar.
    f.File({Bar(97, 120, 90, 100, 97), Bar(98, 118, 99, 100, 98), Bar(99, 111, 101, 100, 99),
            Bar(100, 112, 102, 109, 100)});
    auto pool = Ichimoku(f.candles, 1, 2, 3, 26, 26);
    pool->CalcTechnicalChartData();
    const CandleIchimoku& p = IchimokuAt(*pool, 100);
    // ChikoTime and SenkoTime are the bar time moved by the two shifts of 26: 100 - 26 and 100 +
    // 26.
    EXPECT_EQ(p.ChikoTime, 74);
    EXPECT_EQ(p.SenkoTime, 126);
    EXPECT_EQ(p.Tenkan, 106);      // (112 + 101) / 2 = 106.5
    EXPECT_EQ(p.Kijun, 108);       // (118 + 99) / 2 = 108.5
    EXPECT_EQ(p.SenkoSpan1, 107);  // (108 + 106) / 2
    EXPECT_EQ(p.SenkoSpan2, 105);  // (120 + 90) / 2
    EXPECT_EQ(p.ChikoSpan, 109);
    // Here Taka and Yasu equal the largest and smallest of Tenkan, Kijun and both spans, 108 and
    // 105; the ChikoSpan of 109 is not among them.
    EXPECT_EQ(p.Taka, 108);
    EXPECT_EQ(p.Yasu, 105);
    EXPECT_EQ(p.ToString(), QStringLiteral("Time = \"100\"\r\nChikoTime = \"74\"\r\nSenkoTime = \"126\"\r\n"
                                           "Tenkan = \"106\"\r\nKijun = \"108\"\r\nChikoSpan = \"109\"\r\n"
                                           "SenkoSpan1 = \"107\"\r\nSenkoSpan2 = \"105\"\r\n"));
    EXPECT_EQ(f.candles.GetTechnicalMaxNedan(), 108);  // the highest Taka of the pass
    EXPECT_EQ(f.candles.GetTechnicalMinNedan(), 105);
}

// ---- The shared pool rules ----

TEST(TechnicalChartPoolTest, HandOverRepeatsTheLastPoint)
{
    Fixture f;
    f.File({Bar(1, 110, 100, 105), Bar(2, 110, 100, 105)});
    auto pool = Averages(f.candles, 2);
    EXPECT_TRUE(pool->GetLastAppendValues().empty()) << "no points";
    // After a pass the hand-over gives every point here; calls with no pass between give only the
    // last point.
    pool->CalcTechnicalChartData();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{1, 2}));
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{2})) << "no pass between";
    pool->CalcTechnicalChartData();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{1, 2})) << "a pass takes the live point again";
    f.File({Bar(2, 112, 100, 111)});
    pool->CalcTechnicalChartData();
    f.File({Bar(3, 112, 100, 111)});
    pool->CalcTechnicalChartData();
    EXPECT_EQ(pool->GetCurSize(), 3) << "one point per bar time";
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{1, 2, 3}));
    // ClearLastGetPosition rewinds the hand-over to the first point.
    pool->ClearLastGetPosition();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{1, 2, 3}));
}

TEST(TechnicalChartPoolTest, StartPositionAndInitPool)
{
    Fixture f;
    f.File({Bar(1, 110, 100, 105), Bar(2, 110, 100, 105), Bar(3, 110, 100, 105)});
    auto pool = Averages(f.candles, 2);
    // A start of 2 makes the pass skip bar 1.
    pool->SetStartPosition(2);
    pool->CalcTechnicalChartData();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{2, 3}));
    pool->SetStartPosition(1);
    EXPECT_EQ(pool->GetCurSize(), 2) << "the points held stay";
    // Moving the start back recomputes nothing; only InitPool followed by a pass rebuilds from bar
    // 1.
    pool->InitPool();
    pool->CalcTechnicalChartData();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{1, 2, 3}));
}

// The start index can arrive after the live bars: the points held keep their order, none comes twice, and
// the live point goes on following its bar; the next InitPool starts at the new position.
TEST(TechnicalChartPoolTest, AStartArrivingAfterTheLiveBarsKeepsOnePointPerTimeInOrder)
{
    Fixture f;
    f.File({Bar(2, 110, 100, 105, 6102), Bar(3, 110, 100, 106, 6103), Bar(4, 110, 100, 107, 6104),
            Bar(5, 110, 100, 108, 6105), Bar(6, 110, 100, 109, 6106)});
    auto pool = Averages(f.candles, 2);
    pool->CalcTechnicalChartData();
    pool->GetLastAppendValues();
    // The start of 2 arrives after a pass, once bar 6 is already live. Bar 6 is then rewritten and
    // bar 7 added.
    pool->SetStartPosition(2);
    f.File({Bar(6, 120, 100, 119, 6106)});
    pool->CalcTechnicalChartData();
    f.File({Bar(7, 120, 100, 121, 6107)});
    pool->CalcTechnicalChartData();
    QList<int32_t> held;
    for (int32_t i = 0; i < pool->GetCurSize(); ++i)
        held << pool->Point(i).Time;
    EXPECT_EQ(held, (QList<int32_t>{6102, 6103, 6104, 6105, 6106, 6107}));
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{6105, 6106, 6107}));
    EXPECT_EQ(AverageAt(*pool, 6106).MovingAverage1, 111) << "(107 + 108 + 119) / 3: the live bar updated";
    EXPECT_EQ(AverageAt(*pool, 6107).MovingAverage1, 116) << "(108 + 119 + 121) / 3";

    // Bar 1 is added before InitPool, so the rebuilt pass shows that the start of 2 excludes it.
    f.File({Bar(1, 110, 100, 104, 6101)});
    pool->InitPool();
    pool->CalcTechnicalChartData();
    EXPECT_EQ(Times(pool->GetLastAppendValues()), (QList<int32_t>{6102, 6103, 6104, 6105, 6106, 6107}))
        << "computed from the new start";
}

TEST(TechnicalChartPoolTest, AStartBeyondTheBarsComputesNothing)
{
    for (const bool averages : {true, false}) {
        Fixture f;
        f.File({Bar(1, 110, 100, 105)});
        // A technical maximum of 7 that a pass reaching no bar must leave in place.
        f.candles.SetTechnicalMaxNedan(7);
        std::unique_ptr<TechnicalChartPool> pool;
        if (averages)
            pool = Averages(f.candles, 2);
        else
            pool = Ichimoku(f.candles, 2);
        // Start 5 lies past the only bar, index 1.
        pool->SetStartPosition(5);
        pool->CalcTechnicalChartData();
        EXPECT_EQ(pool->GetCurSize(), 0);
        EXPECT_TRUE(pool->GetLastAppendValues().empty());
        EXPECT_EQ(f.candles.GetTechnicalMaxNedan(), 7) << "0 widens nothing";
    }
}

TEST(TechnicalChartPoolTest, ExtremesAreReportedToTheCandlePool)
{
    Fixture f;
    f.File({Bar(1, 110, 100, 50), Bar(2, 110, 100, 150)});
    auto pool = Averages(f.candles, 1, 1);
    pool->CalcTechnicalChartData();
    EXPECT_EQ(pool->GetMaxNedan(), 100);  // (50 + 150) / 2 at index 2
    EXPECT_EQ(pool->GetMinNedan(), 50);
    EXPECT_EQ(f.candles.GetTechnicalMaxNedan(), 100);
    EXPECT_EQ(f.candles.GetTechnicalMinNedan(), 50);
    // A pool holding points goes on where its passes ended; on a candle pool whose bars end below that, its
    // pass reaches nothing.
    CandlePool fewer;
    pool->SetPrePool(&fewer);
    pool->CalcTechnicalChartData();
    EXPECT_EQ(fewer.GetTechnicalMaxNedan(), 100) << "the averages report after a pass that reached nothing";
    // Clears the candle pool's technical extremes so the last check sees only what the Ichimoku
    // pass reports.
    f.candles.ClearAdjustNedan();
    auto ichimoku = Ichimoku(f.candles, 1);
    f.candles.ClearAdjustNedan();
    // Start 9 lies past both bars, so the Ichimoku pass reaches nothing.
    ichimoku->SetStartPosition(9);
    ichimoku->CalcTechnicalChartData();
    EXPECT_EQ(f.candles.GetTechnicalMaxNedan(), 0) << "Ichimoku does not";
}

TEST(TechnicalChartPoolTest, MorePointsThanTheReservedStoreKeepComputing)
{
    Fixture f;
    constexpr int32_t Bars = 12000;
    for (int32_t i = 1; i <= Bars; ++i)
        f.File({Bar(i, 200, 100, 100 + i % 7)});
    auto pool = Averages(f.candles, 1, 1);
    pool->CalcTechnicalChartData();
    ASSERT_EQ(pool->GetCurSize(), Bars);
    const auto& last = AverageAt(*pool, Bars);
    // With term 1 the last average takes the closes of bars 11999 and 12000, 100 + 1 and 100 + 2;
    // 203 / 2 = 101.5 rounds to even, giving 102.
    EXPECT_EQ(last.MovingAverage1, int32_t(std::nearbyint((100 + (Bars - 1) % 7 + 100 + Bars % 7) / 2.0)));
    EXPECT_EQ(Times(pool->GetLastAppendValues()).size(), Bars);
}

TEST(TechnicalChartPoolTest, ErrorsReachTheCaller)
{
    // A pool with a context but no candle pool raises number 91 on a pass.
    CandleMovingAveragePool orphan;
    orphan.SetParamContext(Context({{"TERM1", 1}, {"TERM2", 2}}));
    try {
        orphan.CalcTechnicalChartData();
        FAIL() << "a pass without a candle pool";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 91);
    }
    // A context missing TERM2 raises 5, and one whose TERM2 is not a number raises 13; both are
    // raised by SetParamContext itself.
    const std::pair<ChartDrawMethod::ParamContext, int32_t> contexts[] = {
        {Context({{"TERM1", 1}}), 5},
        {[] { auto c = Context({{"TERM1", 1}}); c.Add(QStringLiteral("TERM2"), QStringLiteral("x")); return c; }(), 13},
    };
    for (const auto& [context, number] : contexts) {
        try {
            orphan.SetParamContext(context);
            FAIL() << number;
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), number);
        }
    }
}

// ---- Incremental pools against a naive computation over the final bars ----

struct Naive {
    // Final bars keyed by index; std::map keeps them ascending, the order in which the look-backs
    // walk them.
    std::map<int32_t, std::shared_ptr<Candle>> bars;

    // Returns the bars present in [index - m, index). When index - m ≤ 0 the look-back is empty,
    // the same rule the hand-worked tests show.
    std::vector<const Candle*> LookBack(int32_t index, int32_t m) const
    {
        std::vector<const Candle*> found;
        for (const auto& [i, bar] : bars) {
            if (index - m > 0 && i >= index - m && i < index)
                found.push_back(bar.get());
        }
        return found;
    }
    // Sums the own close and the look-back closes, divides by the count plus one, and rounds with
    // nearbyint, which rounds halves to even in the default rounding mode.
    int32_t Average(int32_t index, int32_t term) const
    {
        double total = bars.at(index)->CandleEnd;
        const auto found = LookBack(index, term);
        for (const Candle* bar : found)
            total += bar->CandleEnd;
        return int32_t(std::nearbyint(total / double(found.size() + 1)));
    }
    // Finds the highest high and the lowest low over the look-back and the bar, then takes their
    // midpoint, rounded as Average rounds.
    int32_t Midpoint(int32_t index, int32_t term) const
    {
        // The lows after the last 0 count; a 0 itself means none.
        int32_t high = 0;
        int32_t low = 0;
        for (const Candle* bar : LookBack(index, term)) {
            high = std::max(high, bar->CandleHigh);
            low = bar->CandleLow == 0 ? 0 : (low == 0 ? bar->CandleLow : std::min(low, bar->CandleLow));
        }
        const Candle& own = *bars.at(index);
        high = std::max(high, own.CandleHigh);
        // The own bar's low replaces an empty or higher low, so an own low of 0 wins over any
        // positive low.
        low = (low == 0 || own.CandleLow < low) ? own.CandleLow : low;
        return int32_t(std::nearbyint((double(high) + low) / 2));
    }
};

TEST(TechnicalChartPoolTest, IncrementalPassesMatchANaiveComputation)
{
    // Seed 18 fixes all 20 rounds.
    std::mt19937 random(18);
    for (int round = 0; round < 20; ++round) {
        Fixture f;
        Naive naive;
        // Terms are drawn each round: 1 to 6 and 1 to 12 for the averages; 1 to 4, 1 to 8 and 1 to
        // 12 for Ichimoku, with shifts of 3 and 5.
        auto averages = Averages(f.candles, 1 + int32_t(random() % 6), 1 + int32_t(random() % 12));
        auto ichimoku = Ichimoku(f.candles, 1 + int32_t(random() % 4), 1 + int32_t(random() % 8),
                                 1 + int32_t(random() % 12), 3, 5);
        int32_t live = 0;
        for (int step = 0; step < 200; ++step) {
            // A later bar makes the live one final; otherwise the live bar changes.
            if (live == 0 || random() % 3 == 0)
                live += 1 + int32_t(random() % 3);
            const int32_t high = 100 + int32_t(random() % 50);
            // About one bar in 15 has a low of 0, exercising the reset in Midpoint.
            const int32_t low = random() % 15 == 0 ? 0 : high - int32_t(random() % 40);
            auto bar = Bar(live, high, low, low + int32_t(random() % (high - low + 1)));
            f.candles.AppendPreValue(bar);
            naive.bars[live] = bar;
            // About a quarter of the pushes skip the pass, so a later pass must catch up several
            // bar changes at once.
            if (random() % 4 != 0) {
                averages->CalcTechnicalChartData();
                ichimoku->CalcTechnicalChartData();
            }
        }
        // Final passes so that both pools reflect every bar before the comparison.
        averages->CalcTechnicalChartData();
        ichimoku->CalcTechnicalChartData();
        ASSERT_EQ(averages->GetCurSize(), int32_t(naive.bars.size()));
        for (const auto& [index, bar] : naive.bars) {
            const auto& a = AverageAt(*averages, index);
            EXPECT_EQ(a.MovingAverage1, naive.Average(index, averages->Term1())) << round << " " << index;
            EXPECT_EQ(a.MovingAverage2, naive.Average(index, averages->Term2())) << round << " " << index;
        }
        ASSERT_EQ(ichimoku->GetCurSize(), int32_t(naive.bars.size()));
        for (const auto& [index, bar] : naive.bars) {
            const auto& p = IchimokuAt(*ichimoku, index);
            const int32_t tenkan = naive.Midpoint(index, ichimoku->TenkanTerm());
            const int32_t kijun = naive.Midpoint(index, ichimoku->KijunTerm());
            EXPECT_EQ(p.Tenkan, tenkan) << round << " " << index;
            EXPECT_EQ(p.Kijun, kijun) << round << " " << index;
            EXPECT_EQ(p.SenkoSpan1, int32_t(std::nearbyint((double(tenkan) + kijun) / 2))) << round << " " << index;
            EXPECT_EQ(p.SenkoSpan2, naive.Midpoint(index, ichimoku->SenkoTerm())) << round << " " << index;
            EXPECT_EQ(p.ChikoSpan, bar->CandleEnd);
            EXPECT_EQ(p.ChikoTime, index - 3);
            EXPECT_EQ(p.SenkoTime, index + 5);
        }
    }
}

} // namespace
} // namespace larkspan
