/*
 * Checks how CandlePool merges candles by time, keeps price and volume extremes behind a refresh
 * flag that clears when read, widens an adjusted price range by a margin taken from the price
 * class text, and bounds pre-values by serial. Each test builds a fresh pool, feeds it candles
 * from MakeCandle through AppendValue or AppendPreValue, and reads the result back through the
 * pool's getters. Times reduces a value list to its candle times, so that orders compare as plain
 * lists.
 */
#include "larkspan/charts/minute/CandlePool.h"

#include "platform/core/NumberedError.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// Start equals low and end equals high, so every candle lies inside its own high/low. The
// INT32_MIN default tells the helper to reuse the time as the serial, so MakeCandle(11, 210, 100)
// gets SerialIndex 11.
std::shared_ptr<Candle> MakeCandle(int32_t time, int32_t high, int32_t low, int32_t deki = 10,
                                   int32_t serial = INT32_MIN)
{
    auto candle = std::make_shared<Candle>();
    candle->CandleTime = time;
    candle->CandleHigh = high;
    candle->CandleLow = low;
    candle->CandleStart = low;
    candle->CandleEnd = high;
    candle->CandleDeki = deki;
    candle->SerialIndex = serial == INT32_MIN ? time : serial;
    return candle;
}

QList<int32_t> Times(const ValuePool::Values& values)
{
    QList<int32_t> times;
    // The static_cast assumes every pooled value is a Candle, which holds here because only
    // MakeCandle candles are ever appended.
    for (const auto& value : values)
        times << static_cast<const Candle&>(*value).CandleTime;
    return times;
}

TEST(CandlePoolTest, MarginFollowsThePriceClassText)
{
    // Only "1" to "4" pick their own margins, 1000 down to 1; "01", the empty text and "9" all
    // fall back to 100, the same as "2".
    const std::pair<const char*, int32_t> cases[] = {{"1", 1000}, {"2", 100}, {"3", 10}, {"4", 1},
                                                     {"01", 100}, {"", 100}, {"9", 100}};
    for (const auto& [kbn, margin] : cases) {
        CandlePool pool;
        pool.SetNedanKbn(QString::fromLatin1(kbn));
        EXPECT_EQ(pool.NedanMargin(), margin) << kbn;
    }
}

TEST(CandlePoolTest, SameTimeReplacesInPlaceAndNewTimesGoToTheEnd)
{
    CandlePool pool;
    for (const int32_t time : {10, 11, 12})
        pool.AppendValue(MakeCandle(time, 200, 100));
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{10, 11, 12}));

    // Time 11 already sits in slot 1, so the new candle overwrites that slot and the size stays 3.
    // The last-append list then starts one slot before it, at slot 0.
    const auto replacement = MakeCandle(11, 210, 100);
    pool.AppendValue(replacement);
    EXPECT_EQ(pool.GetCurSize(), 3);
    EXPECT_EQ(pool.GetValue(1), replacement);
    EXPECT_EQ(pool.GetLastGetPosition(), 1);
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{10, 11, 12})) << "starts one slot earlier";

    // A time not yet stored goes after the others even though it is earlier, so the pool keeps
    // arrival order, not time order. The next last-append list starts one slot before it, giving
    // 12 and 5.
    pool.AppendValue(MakeCandle(5, 200, 100));
    EXPECT_EQ(Times(pool.ToArray()), (QList<int32_t>{10, 11, 12, 5})) << "an earlier new time is appended";
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{12, 5}));
    // With no append since the previous call, only the newest candle comes back; an empty pool
    // gives an empty list.
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{5})) << "nothing new: the newest alone";
    EXPECT_TRUE(CandlePool().GetLastAppendValues().isEmpty());
}

TEST(CandlePoolTest, AllZeroCandleChangesNothingNotEvenThePreValues)
{
    CandlePool pool;
    // High, low and volume are all zero, so the candle is dropped whole: no slot, no pre-value
    // under serial 30, and no refresh flag.
    auto zero = MakeCandle(7, 0, 0, 0, 30);
    pool.AppendValue(zero);
    EXPECT_EQ(pool.GetCurSize(), 0);
    EXPECT_EQ(pool.GetPreValue(30), nullptr);
    EXPECT_FALSE(pool.IsRefreshNecesaly());
}

TEST(CandlePoolTest, ExtremesSetTheRefreshFlagOnceAndNeverShrink)
{
    CandlePool pool;
    // The first candle sets max 300, min 200 and volume 50 and raises the flag. Reading the flag
    // lowers it again.
    pool.AppendValue(MakeCandle(1, 300, 200, 50));
    EXPECT_TRUE(pool.IsRefreshNecesaly());
    EXPECT_FALSE(pool.IsRefreshNecesaly()) << "answered once";
    // This replaces the time-1 candle with one inside the old extremes, so the flag stays down and
    // the maximum stays 300 even though the stored high is now 250.
    pool.AppendValue(MakeCandle(1, 250, 220, 40));
    EXPECT_FALSE(pool.IsRefreshNecesaly());
    EXPECT_EQ(pool.GetMaxNedan(), 300);
    EXPECT_EQ(pool.GetMinNedan(), 200);
    EXPECT_EQ(pool.GetMaxDeki(), 50);
    pool.RefreshNecesalyForce();
    EXPECT_TRUE(pool.IsRefreshNecesaly());
}

TEST(CandlePoolTest, AdjustedRangeWidensByTheMarginAndStopsAtZero)
{
    struct Case {
        const char* name;
        QList<std::pair<int32_t, int32_t>> highLow;
        int32_t adjustMax, adjustMin;
    };
    // Price class "2" gives a margin of 100. An empty pool widens its starting maximum of 0 and
    // its minimum sentinel. 3000/1000 becomes 3100/900, a low of 0 clamps to 0, and a high of
    // INT32_MAX stays there instead of wrapping.
    const Case cases[] = {
        {"empty pool", {}, 100, 10000000 - 100},
        {"margin each side", {{3000, 1000}}, 3100, 900},
        {"low of twice the margin still moves the bottom", {{300, 200}}, 400, 100},
        {"low of 0 counts and the bottom stops at 0", {{300, 0}}, 400, 0},
        {"top of the 32-bit range", {{INT32_MAX, 1000}}, INT32_MAX, 900},
    };
    for (const Case& c : cases) {
        CandlePool pool;
        pool.SetNedanKbn(QStringLiteral("2"));
        // Each high/low pair gets its own time, so each becomes a separate candle rather than a
        // replacement.
        int32_t time = 0;
        for (const auto& [high, low] : c.highLow)
            pool.AppendValue(MakeCandle(time++, high, low));
        pool.AdjustNedanRange();
        EXPECT_EQ(pool.GetAdjustMaxNedan(), c.adjustMax) << c.name;
        EXPECT_EQ(pool.GetAdjustMinNedan(), c.adjustMin) << c.name;
    }
}

TEST(CandlePoolTest, IndicatorExtremesShareTheRangeUntilCleared)
{
    CandlePool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    pool.AppendValue(MakeCandle(1, 3000, 2000));
    pool.AdjustNedanRange();
    pool.SetTechnicalMaxNedan(5000);
    pool.SetTechnicalMinNedan(1000);
    // A lower technical maximum is ignored, so 5000 stays.
    pool.SetTechnicalMaxNedan(4000);
    EXPECT_EQ(pool.GetTechnicalMaxNedan(), 5000);
    // The technical extremes 5000/1000 widen by the margin of 100 to 5100/900 and override the
    // candle range 3000/2000.
    pool.AdjustTechnicalNedanRange();
    EXPECT_EQ(pool.GetAdjustMaxNedan(), 5100);
    EXPECT_EQ(pool.GetAdjustMinNedan(), 900);
    // Reading the flag here lowers it, so the later true result can only come from
    // ClearAdjustNedan.
    pool.IsRefreshNecesaly();

    // Clearing drops the technical extremes and returns to the candle range widened by the margin:
    // 3000/2000 becomes 3100/1900.
    pool.ClearAdjustNedan();
    EXPECT_EQ(pool.GetAdjustMaxNedan(), 3100);
    EXPECT_EQ(pool.GetAdjustMinNedan(), 1900);
    EXPECT_EQ(pool.GetTechnicalMinNedan(), ValuePool::NoMinNedan);
    EXPECT_TRUE(pool.IsRefreshNecesaly());
}

TEST(CandlePoolTest, PreValuesKeepTheLatestOfEachSerialWithinTheirBounds)
{
    CandlePool pool;
    // GetPreCurSize reports the highest serial stored so far, not a count: after serial 20000 it
    // is 20000, and a later serial 4 does not lower it.
    const auto early = MakeCandle(1, 300, 200, 10, 20000);
    pool.AppendPreValue(early);
    EXPECT_EQ(pool.GetPreValue(20000), early);
    EXPECT_EQ(pool.GetPreCurSize(), 20000);
    pool.AppendPreValue(MakeCandle(1, 300, 200, 10, 4));
    EXPECT_EQ(pool.GetPreCurSize(), 20000) << "the highest serial stays";

    // Serials 20001 and -1 lie outside the accepted 0 to 20000. Both entry points throw
    // IndexOutOfRange, and AppendValue stores nothing for them.
    for (const int32_t serial : {20001, -1}) {
        EXPECT_THROW(pool.AppendPreValue(MakeCandle(2, 300, 200, 10, serial)), platform::NumberedError) << serial;
        try {
            pool.AppendValue(MakeCandle(2, 300, 200, 10, serial));
            ADD_FAILURE() << "no error for serial " << serial;
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), platform::ErrorNumber::IndexOutOfRange);
        }
        EXPECT_EQ(pool.GetCurSize(), 0) << "a candle with a bad serial is not merged";
    }
}

TEST(CandlePoolTest, StoreGrowsByOneStepWhenFull)
{
    CandlePool pool;
    // All candles share serial 0, so only the candle store grows. It fills its first 20000 slots,
    // and the next candle grows it by 10000 to 30000.
    for (int32_t time = 0; time < 20000; ++time)
        pool.AppendValue(MakeCandle(time, 300, 200, 10, 0));
    EXPECT_EQ(pool.GetAllocSize(), 20000);
    pool.AppendValue(MakeCandle(20000, 300, 200, 10, 0));
    EXPECT_EQ(pool.GetAllocSize(), 30000);
    EXPECT_EQ(pool.GetCurSize(), 20001);
    // Index 30001 lies past even the grown allocation, so the read throws.
    EXPECT_THROW(pool.GetValue(30001), platform::NumberedError);
}

TEST(CandlePoolTest, ClearKeepsPreValuesCloseAndClass)
{
    CandlePool pool;
    pool.SetNedanKbn(QStringLiteral("3"));
    // Clear resets candles and extremes (max 0, min and adjusted min to the sentinel) but keeps
    // the serial-3 pre-value, the seven close values and the price class.
    pool.SetOwarine({1, 2, 3, 4, 5, 6, 7});
    pool.AppendValue(MakeCandle(1, 300, 200, 10, 3));
    pool.AdjustNedanRange();
    pool.Clear();
    EXPECT_EQ(pool.GetCurSize(), 0);
    EXPECT_EQ(pool.GetMaxNedan(), 0);
    EXPECT_EQ(pool.GetMinNedan(), ValuePool::NoMinNedan);
    EXPECT_EQ(pool.GetAdjustMinNedan(), ValuePool::NoMinNedan);
    EXPECT_NE(pool.GetPreValue(3), nullptr);
    EXPECT_EQ(pool.GetOwarine().size(), 7);
    EXPECT_EQ(pool.GetNedanKbn(), QStringLiteral("3"));
}

TEST(CandleTest, ToStringListsEveryFieldOnItsOwnLine)
{
    Candle candle;
    candle.CandleTime = 1;
    candle.CandleDeki = -5;
    candle.SerialIndex = 7;
    // Every field is written as name = "value" followed by CRLF, in this order, and unset fields
    // print as 0.
    EXPECT_EQ(candle.ToString(), QStringLiteral("CandleTime = \"1\"\r\nCandleHigh = \"0\"\r\nCandleLow = \"0\"\r\n"
                                                "CandleStart = \"0\"\r\nCandleEnd = \"0\"\r\nCandleDeki = \"-5\"\r\n"
                                                "SerialIndex = \"7\"\r\n"));
}

} // namespace
} // namespace larkspan
