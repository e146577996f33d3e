/*
 * Exercises the plot store of the intraday chart. Appended points keep arrival order in a store
 * that starts at 20000 slots and grows in steps of 10000. The highest price, lowest price and
 * highest volume are tracked, and a refresh flag is raised on a new extreme and cleared when read.
 * Delivery hands out the points that arrived since the previous delivery, and AdjustNedanRange
 * widens the drawn range by a margin taken from the price class table given to the constructor.
 * One test holds the intraday, daily-bar and candle stores to the same rule for a bottom near
 * zero.
 */
#include "larkspan/charts/intraday/PlotPool.h"

#include "larkspan/charts/dailybar/DailyBarPool.h"
#include "larkspan/charts/intraday/Plot.h"
#include "larkspan/charts/minute/CandlePool.h"
#include "platform/core/NumberedError.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace larkspan {
namespace {

// Volume defaults to 0, so only the tests that pass a volume can move the highest volume.
std::shared_ptr<Plot> MakePlot(int32_t time, int32_t nedan, int32_t deki = 0)
{
    auto plot = std::make_shared<Plot>();
    plot->PlotTime = time;
    plot->PlotNedan = nedan;
    plot->PlotDeki = deki;
    return plot;
}

// GetValue returns the base value type, which the cast reads as a Plot; call it only below
// GetCurSize, where a point is stored.
int32_t TimeAt(PlotPool& pool, int32_t index)
{
    return static_cast<const Plot&>(*pool.GetValue(index)).PlotTime;
}

TEST(PlotPoolTest, AFreshPoolDeliversNothingAndHasNoLowestPrice)
{
    PlotPool pool;
    // An empty store has nothing to deliver and no flag raised, and its lowest price sits at the
    // 10000000 start value, so a lower first price replaces it.
    EXPECT_TRUE(pool.GetLastAppendValues().isEmpty());
    EXPECT_FALSE(pool.IsRefreshNecesaly());
    EXPECT_EQ(pool.GetMinNedan(), 10000000);
    EXPECT_EQ(pool.GetAllocSize(), 20000);
    // Index 0 lies inside the 20000 allocated slots but holds nothing, so it reads null; 20001
    // lies outside them and raises instead.
    EXPECT_EQ(pool.GetValue(0), nullptr);
    EXPECT_THROW(pool.GetValue(20001), platform::NumberedError);
}

TEST(PlotPoolTest, OnlyANewExtremeAsksForAFullRedraw)
{
    PlotPool pool;
    pool.AppendValue(MakePlot(100, 5000, 10));
    EXPECT_EQ(pool.GetMaxNedan(), 5000);
    EXPECT_EQ(pool.GetMinNedan(), 5000);
    // The first point sets both extremes and raises the flag; reading the flag clears it, so each
    // redraw request is seen once.
    EXPECT_TRUE(pool.IsRefreshNecesaly());
    EXPECT_FALSE(pool.IsRefreshNecesaly()) << "read once";
    pool.AppendValue(MakePlot(101, 5000, 10));
    EXPECT_FALSE(pool.IsRefreshNecesaly()) << "same price, volume not above the highest";
    // Volume 11 beats the highest so far, 10, which raises the flag though the price did not move.
    pool.AppendValue(MakePlot(102, 5000, 11));
    EXPECT_TRUE(pool.IsRefreshNecesaly()) << "a new highest volume";
    pool.RefreshNecesalyForce();
    EXPECT_TRUE(pool.IsRefreshNecesaly());
    EXPECT_FALSE(pool.IsRefreshNecesaly());
}

TEST(PlotPoolTest, PointsOfEqualOrEarlierTimeAreKeptInArrivalOrder)
{
    PlotPool pool;
    // There is no sorting or merging by time: the repeated 100 and the earlier 90 each take their
    // own slot.
    for (int32_t time : {100, 100, 90})
        pool.AppendValue(MakePlot(time, 1000));
    ASSERT_EQ(pool.GetCurSize(), 3);
    EXPECT_EQ(TimeAt(pool, 0), 100);
    EXPECT_EQ(TimeAt(pool, 1), 100);
    EXPECT_EQ(TimeAt(pool, 2), 90);
}

TEST(PlotPoolTest, DeliveryHandsOutWhatCameSinceTheLastOne)
{
    PlotPool pool;
    pool.AppendValue(MakePlot(1, 1000));
    pool.AppendValue(MakePlot(2, 1000));
    EXPECT_EQ(pool.GetLastAppendValues().size(), 2);
    EXPECT_TRUE(pool.GetLastAppendValues().isEmpty());
    // The position counts the points already delivered; ClearLastGetPosition rewinds it to 0, so
    // the next delivery repeats all three.
    EXPECT_EQ(pool.GetLastGetPosition(), 2);
    pool.AppendValue(MakePlot(3, 1000));
    const auto values = pool.GetLastAppendValues();
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(static_cast<const Plot&>(*values[0]).PlotTime, 3);
    pool.ClearLastGetPosition();
    EXPECT_EQ(pool.GetLastAppendValues().size(), 3);
}

TEST(PlotPoolTest, TheStoreGrowsByTenThousandKeepingEveryPoint)
{
    PlotPool pool;
    for (int32_t i = 0; i < 20000; ++i)
        pool.AppendValue(MakePlot(i, 1000));
    EXPECT_EQ(pool.GetAllocSize(), 20000);
    // The 20001st point overflows the first 20000 slots and grows the store by one step of 10000,
    // keeping every earlier point in place.
    pool.AppendValue(MakePlot(20000, 1000));
    EXPECT_EQ(pool.GetAllocSize(), 30000);
    EXPECT_EQ(pool.GetCurSize(), 20001);
    EXPECT_EQ(TimeAt(pool, 0), 0);
    EXPECT_EQ(TimeAt(pool, 19999), 19999);
    EXPECT_EQ(TimeAt(pool, 20000), 20000);
    PlotPool::Values batch(25000, MakePlot(1, 1000));
    // 25000 more points need more than one step beyond 30000 slots, yet Union stores the whole
    // batch: 20001 + 25000 = 45001.
    pool.Union(batch);
    EXPECT_EQ(pool.GetCurSize(), 45001) << "a batch beyond one step still fits whole";
}

// The margin kept around the extremes, by pool and price class.
TEST(PlotPoolTest, TheDrawnRangeWidensByTheMarginOfThePriceClass)
{
    struct Case {
        bool fx;
        QString nedanKbn;
        int32_t margin;
    };
    const Case cases[] = {
        {false, QStringLiteral("1"), 1000}, {false, QStringLiteral("2"), 100}, {false, QStringLiteral("3"), 10},
        {false, QStringLiteral("4"), 1},    {false, QStringLiteral("5"), 100}, {false, QStringLiteral("6"), 100},
        {false, QString(), 100},            {false, QStringLiteral("01"), 100}, {true, QStringLiteral("1"), 1000},
        {true, QStringLiteral("2"), 100},   {true, QStringLiteral("3"), 10},   {true, QStringLiteral("4"), 1},
        {true, QStringLiteral("5"), 1},     {true, QStringLiteral("6"), 1},    {true, QStringLiteral("9"), 100},
    };
    for (const Case& c : cases) {
        // The table given to the constructor decides the margin: class 5 gives 100 on the exchange
        // table but 1 on the FX one, and codes not listed, such as an empty code or "01", fall
        // back to 100.
        PlotPool pool(c.fx ? PriceClassTable::Fx() : PriceClassTable::Exchange());
        pool.SetNedanKbn(c.nedanKbn);
        pool.AppendValue(MakePlot(1, 50000));
        pool.AppendValue(MakePlot(2, 40000));
        // This clears the flag raised by the appends, so the check below sees only what
        // AdjustNedanRange raised.
        pool.IsRefreshNecesaly();
        pool.AdjustNedanRange();
        EXPECT_EQ(pool.GetAdjustMaxNedan(), 50000 + c.margin) << c.fx << ' ' << c.nedanKbn.toStdString();
        EXPECT_EQ(pool.GetAdjustMinNedan(), 40000 - c.margin) << c.fx << ' ' << c.nedanKbn.toStdString();
        EXPECT_TRUE(pool.IsRefreshNecesaly());
        pool.AdjustNedanRange();
        EXPECT_FALSE(pool.IsRefreshNecesaly()) << "a second call without new points changes nothing";
    }
}

TEST(PlotPoolTest, TheRangeNeverGoesBelowZeroNorNarrows)
{
    PlotPool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    pool.AdjustNedanRange();
    // With no points the extremes stay at 0 and 10000000, and the margin is applied to them as
    // they are, giving 0 + 100 at the top and 10000000 − 100 at the bottom.
    EXPECT_EQ(pool.GetAdjustMaxNedan(), 100) << "no points: an inverted range";
    EXPECT_EQ(pool.GetAdjustMinNedan(), 10000000 - 100);
    pool.AppendValue(MakePlot(1, 0));
    pool.AdjustNedanRange();
    EXPECT_EQ(pool.GetMinNedan(), 0);
    // A lowest price of 0 minus the margin would go below zero, so the bottom stays at 0.
    EXPECT_EQ(pool.GetAdjustMinNedan(), 0);
    // This clears the flag; the second point at price 0 sets no new extreme, so a true result
    // below can only come from AdjustNedanRange.
    pool.IsRefreshNecesaly();
    pool.AppendValue(MakePlot(2, 0));
    pool.AdjustNedanRange();
    EXPECT_TRUE(pool.IsRefreshNecesaly()) << "a lowest price within the margin of 0 redraws, as in the other stores";
    EXPECT_EQ(pool.GetAdjustMinNedan(), 0);
    // A top set above the computed one survives the next adjustment, because the range only
    // widens.
    pool.SetAdjustMaxNedan(99999);
    pool.AdjustNedanRange();
    EXPECT_EQ(pool.GetAdjustMaxNedan(), 99999);
}

// The chart stores follow one rule for the bottom of the drawn range: a lowest price within the margin of 0
// keeps the bottom at 0 and asks for a redraw at every call.
TEST(PlotPoolTest, TheChartStoresShareTheRuleForALowestPriceNearZero)
{
    // Each factory fills a store with one value at price 50, so with the class 2 margin of 100 the
    // bottom would be 50 − 100 = −50 before it is held at 0.
    const std::pair<const char*, std::function<std::unique_ptr<ChartValuePool>()>> stores[] = {
        {"intraday", [] {
             auto pool = std::make_unique<PlotPool>();
             pool->AppendValue(MakePlot(1, 50));
             return pool;
         }},
        {"daily bars", [] {
             auto pool = std::make_unique<DailyBarPool>();
             auto bar = std::make_shared<DailyBar>();
             bar->High = bar->Low = bar->Start = bar->End = 50;
             pool->AppendValue(bar);
             return pool;
         }},
        {"candles", [] {
             auto pool = std::make_unique<CandlePool>();
             auto candle = std::make_shared<Candle>();
             candle->CandleHigh = candle->CandleLow = candle->CandleStart = candle->CandleEnd = 50;
             pool->AppendValue(candle);
             return pool;
         }},
    };
    for (const auto& [name, make] : stores) {
        const auto pool = make();
        pool->SetNedanKbn(QStringLiteral("2"));
        pool->AdjustNedanRange();
        EXPECT_EQ(pool->GetAdjustMinNedan(), 0) << name;
        EXPECT_TRUE(pool->IsRefreshNecesaly()) << name;
        pool->AdjustNedanRange();
        EXPECT_EQ(pool->GetAdjustMinNedan(), 0) << name;
        EXPECT_TRUE(pool->IsRefreshNecesaly()) << name << ": again, with nothing new";
    }
}

TEST(PlotPoolTest, ClosingPricesAreACopy)
{
    PlotPool pool;
    QList<int32_t> owari{1, 2, 3};
    // The store keeps its own list: changing the caller's list afterwards leaves the stored one as
    // 1, 2, 3.
    pool.SetOwarine(owari);
    owari[0] = 99;
    EXPECT_EQ(pool.GetOwarine(), (QList<int32_t>{1, 2, 3}));
}

TEST(PlotPoolTest, ClearKeepsTheStoreAndClosingPrices)
{
    PlotPool pool;
    pool.SetOwarine({5, 6});
    pool.AppendValue(MakePlot(1, 777, 3));
    pool.AdjustNedanRange();
    // Clear returns the size, the extremes, the highest volume and the adjusted bottom to their
    // fresh values, while the closing prices set before stay.
    pool.Clear();
    EXPECT_EQ(pool.GetCurSize(), 0);
    EXPECT_EQ(pool.GetMaxNedan(), 0);
    EXPECT_EQ(pool.GetMinNedan(), 10000000);
    EXPECT_EQ(pool.GetMaxDeki(), 0);
    EXPECT_EQ(pool.GetAdjustMinNedan(), 10000000);
    EXPECT_EQ(pool.GetOwarine(), (QList<int32_t>{5, 6}));
}

TEST(PlotPoolTest, APlotReadsAsItsThreeFields)
{
    // Each field reads as name = "value" with a CRLF line end, in the order time, price, volume,
    // and a negative keeps its sign.
    EXPECT_EQ(MakePlot(10, -5, 3)->ToString(),
              QStringLiteral("PlotTime = \"10\"\r\nPlotNedan = \"-5\"\r\nPlotDeki = \"3\"\r\n"));
}

} // namespace
} // namespace larkspan
