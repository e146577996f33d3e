/*
 * Tests the daily-bar pool by feeding it bars built by MakeBar and checking what it keeps, what it
 * reports as changed and how it widens its price axis. Each test builds a fresh pool, appends or
 * stores bars, then reads back positions, extremes, refresh flags and delivered slices through
 * Times. The refresh flag and the changed-day list are used up by reading them, so the order of
 * the EXPECT calls is part of what is checked. The first test runs one sequence over all four
 * kinds in Kinds and expects the same results for each.
 */
#include "larkspan/charts/dailybar/DailyBarPool.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// Start takes the low and End the high, so every bar rises across its whole range; Hiduke is 1200
// plus the time, so bars at different times carry different dates and a bar re-sent at the same
// time carries the same date, e.g. time 5 gives 1205.
std::shared_ptr<DailyBar> MakeBar(int32_t time, int32_t high, int32_t low, int32_t deki = 0)
{
    auto bar = std::make_shared<DailyBar>();
    bar->Time = time;
    bar->High = high;
    bar->Low = low;
    bar->Start = low;
    bar->End = high;
    bar->Deki = deki;
    bar->Hiduke = int16_t(1200 + time);
    return bar;
}

// The cast holds only because these tests put nothing but DailyBar into a pool.
QList<int32_t> Times(const ValuePool::Values& values)
{
    QList<int32_t> times;
    for (const auto& value : values)
        times << static_cast<const DailyBar&>(*value).Time;
    return times;
}

const DailyBarKind* const Kinds[] = {&DailyBarKind::Inheritance(), &DailyBarKind::FxInheritance(),
                                     &DailyBarKind::FxOneDay(), &DailyBarKind::OneDay()};

TEST(DailyBarPoolTest, AllZeroDaysAreSkippedAndSameSlotsReplaceInPlace)
{
    for (const DailyBarKind* kind : Kinds) {
        DailyBarPool pool(*kind);
        // Times 3 to 7 fill positions 0 to 4, so time 5 sits at position 2.
        for (const int32_t time : {3, 4, 5, 6, 7})
            pool.AppendValue(MakeBar(time, 200, 100));
        EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{3, 4, 5, 6, 7})) << kind->WindowName;
        EXPECT_TRUE(pool.IsRefreshNecesaly());
        EXPECT_FALSE(pool.IsRefreshNecesaly()) << "the flag clears when it is read";

        // A default bar with only a time set has zero prices and zero volume.
        auto zero = std::make_shared<DailyBar>();
        zero->Time = 8;
        EXPECT_EQ(pool.Store(zero), DailyBarPool::Stored::Skipped);
        EXPECT_EQ(pool.GetCurSize(), 5);
        EXPECT_FALSE(pool.IsRefreshNecesaly()) << "a skipped day changes nothing";

        // Time 5 matches position 2, so the bar takes that slot; its 150 high is below the stored
        // 200, and the maximum still reads 200.
        const auto replacement = MakeBar(5, 150, 120);
        EXPECT_EQ(pool.Store(replacement), DailyBarPool::Stored::Replaced);
        EXPECT_EQ(pool.StoredPosition(), 2);
        EXPECT_EQ(pool.GetCurSize(), 5);
        EXPECT_EQ(pool.GetValue(2), replacement);
        EXPECT_EQ(pool.GetMaxNedan(), 200) << "a replacement never narrows the extremes";
        EXPECT_TRUE(pool.OnlyDaysChanged()) << "a replaced day of the same date and volume is all that changed";
        EXPECT_EQ(pool.TakeChangedDays(), DailyBarPool::ChangedDays{2});
        EXPECT_TRUE(pool.IsRefreshNecesaly()) << "every stored day redraws, extremes moved or not";
        // The first delivery ended at 7; the replaced slot at position 2 pulls the next delivery
        // back to the day before it, time 4 at position 1, and the call after that starts again
        // from 7.
        EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{4, 5, 6, 7}));
        EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{7})) << "the newest comes again";
        EXPECT_EQ(pool.GetValue(5), nullptr) << "the position after the newest is empty";
    }
}

// What a replaced day may change and still be all that changed: its prices and a volume under the peak. A
// new date, a new volume peak, a wider price range, a new day or one changed day too many need the whole
// chart; a day changed twice is listed once. Every store asks for a redraw, and telling it forgets the list.
TEST(DailyBarPoolTest, ReplacedDaysAreListedUnlessTheFrameChanges)
{
    // The stored bars are applied in order after ten base bars; whole says the full chart is
    // expected; changed lists positions in the order first changed.
    struct Case {
        const char* what;
        QList<std::shared_ptr<DailyBar>> stored;
        bool whole;
        DailyBarPool::ChangedDays changed;
    };
    // Same time 5 as a base bar, but Hiduke 1301 instead of the 1205 MakeBar would give, so only
    // the date differs.
    const auto redated = [] {
        auto bar = MakeBar(5, 180, 110, 9);
        bar->Hiduke = 1301;
        return bar;
    }();
    // Nine bars at times 0 to 8, each within the 200 to 100 range and under the volume peak, so
    // each alone would be a listed replacement.
    QList<std::shared_ptr<DailyBar>> nine;
    for (int32_t time = 0; time < 9; ++time)
        nine << MakeBar(time, 190, 101, 1);
    const Case cases[] = {
        {"new prices and less volume", {MakeBar(5, 150, 120, 3)}, false, {5}},
        {"the same day twice and another", {MakeBar(5, 150, 120), MakeBar(2, 199, 100), MakeBar(5, 160, 130)},
         false, {5, 2}},
        {"a high beyond the range", {MakeBar(5, 400, 120)}, true, {}},
        {"another date", {redated}, true, {}},
        {"a volume peak", {MakeBar(5, 150, 120, 11)}, true, {}},
        {"a new day", {MakeBar(10, 150, 120)}, true, {}},
        {"nine days changed", nine, true, {}},
    };
    for (const Case& c : cases) {
        DailyBarPool pool;
        pool.SetNedanKbn(QStringLiteral("2"));
        // Ten bars at 200 and 100 with volume 10 make the baseline: extremes 200 and 100, volume
        // peak 10, positions 0 to 9 matching times.
        for (int32_t time = 0; time < 10; ++time)
            pool.AppendValue(MakeBar(time, 200, 100, 10));
        // Reading the flag here clears what the initial appends set, so the later check sees only
        // the stores.
        pool.AdjustNedanRange();
        EXPECT_TRUE(pool.IsRefreshNecesaly());
        for (const auto& bar : c.stored)
            pool.Store(bar);
        // Adjusting again after the stores lets a high of 400 widen the axis before
        // OnlyDaysChanged is asked.
        pool.AdjustNedanRange();
        EXPECT_EQ(pool.OnlyDaysChanged(), !c.whole) << c.what;
        if (!c.whole) {
            EXPECT_EQ(pool.TakeChangedDays(), c.changed) << c.what;
        }
        EXPECT_TRUE(pool.IsRefreshNecesaly()) << c.what;
        EXPECT_FALSE(pool.OnlyDaysChanged()) << c.what << ": told, then nothing is owed";
        // Time 9 with 150 and 120 stays inside the range and volume 3 stays under the peak of 10.
        pool.Store(MakeBar(9, 150, 120, 3));
        EXPECT_TRUE(pool.OnlyDaysChanged()) << c.what << ": after the redraw, a replaced day alone again";
    }
}

TEST(DailyBarPoolTest, ThePriceAxisWidensByTheClassMarginAndCountsLowsByKind)
{
    struct Case {
        const DailyBarKind* kind;
        const char* nedanKbn;
        QList<std::pair<int32_t, int32_t>> highLow;
        int32_t adjustMax;
        int32_t adjustMin;
    };
    // Class 1 widens by 1000, so 25000 and 20000 give 26000 and 19000, and a low of 500 floors at
    // 0; classes 2 and 01 widen by 100; Fx classes 5, 6 and 4 widen by 1, so -50 minus 1 floors at
    // 0. A low of 0 is left out of the lowest for Inheritance and OneDay, e.g. OneDay class 3
    // gives 2000 minus 10, but counts for FxOneDay.
    const Case cases[] = {
        {&DailyBarKind::Inheritance(), "1", {{25000, 20000}, {24000, 21000}}, 26000, 19000},
        {&DailyBarKind::Inheritance(), "1", {{25000, 500}}, 26000, 0},
        // A lowest low of twice the margin still brings the bottom down to low minus margin.
        {&DailyBarKind::Inheritance(), "1", {{5000, 2000}}, 6000, 1000},
        {&DailyBarKind::Inheritance(), "2", {{3000, 0}}, 3100, ValuePool::NoMinNedan - 100},
        {&DailyBarKind::Inheritance(), "01", {{3000, 2000}}, 3100, 1900},
        {&DailyBarKind::FxInheritance(), "5", {{15020, 14980}}, 15021, 14979},
        {&DailyBarKind::FxInheritance(), "6", {{15020, 14980}}, 15021, 14979},
        {&DailyBarKind::FxOneDay(), "2", {{3000, 0}}, 3100, 0},
        {&DailyBarKind::FxOneDay(), "4", {{3000, -50}}, 3001, 0},
        // The contract-life example: class 1, days from 10000 to 12000 draw from 9000 to 13000.
        {&DailyBarKind::OneDay(), "1", {{12000, 10000}, {11000, 10500}}, 13000, 9000},
        {&DailyBarKind::OneDay(), "3", {{3000, 0}, {2990, 2000}}, 3010, 1990},
    };
    for (const Case& c : cases) {
        DailyBarPool pool(*c.kind);
        pool.SetNedanKbn(QString::fromLatin1(c.nedanKbn));
        // Bars take consecutive times from 0, one per high and low pair.
        int32_t time = 0;
        for (const auto& [high, low] : c.highLow)
            pool.AppendValue(MakeBar(time++, high, low));
        pool.AdjustNedanRange();
        EXPECT_EQ(pool.GetAdjustMaxNedan(), c.adjustMax) << c.kind->WindowName << ' ' << c.nedanKbn;
        EXPECT_EQ(pool.GetAdjustMinNedan(), c.adjustMin) << c.kind->WindowName << ' ' << c.nedanKbn;
    }
}

TEST(DailyBarPoolTest, AnEmptyPoolsAxisSetsTheFlagOnceAndTheStoreGrowsByTenThousand)
{
    DailyBarPool pool;
    pool.SetNedanKbn(QStringLiteral("2"));
    // With no bars the top is the margin alone, 100, and the bottom is NoMinNedan less the same
    // 100.
    pool.AdjustNedanRange();
    EXPECT_EQ(pool.GetAdjustMaxNedan(), 100);
    EXPECT_EQ(pool.GetAdjustMinNedan(), ValuePool::NoMinNedan - 100);
    EXPECT_TRUE(pool.IsRefreshNecesaly());
    // A second adjustment over an unchanged range leaves the flag clear.
    pool.AdjustNedanRange();
    EXPECT_FALSE(pool.IsRefreshNecesaly());

    // InitialSize plus one bars overflow the first store once; the allocation then reads 30000 and
    // position 20000 holds the bar at time 20000.
    for (int32_t time = 0; time <= DailyBarPool::InitialSize; ++time)
        pool.AppendValue(MakeBar(time, 10, 5));
    EXPECT_EQ(pool.GetAllocSize(), 30000);
    EXPECT_EQ(static_cast<const DailyBar&>(*pool.GetValue(20000)).Time, 20000);
    EXPECT_EQ(pool.GetValue(30000), nullptr);
}

TEST(DailyBarPoolTest, RecordsPrintTheirKindsNames)
{
    // A default-constructed bar prints its fields with the Inheritance prefix, each as name =
    // quoted value ending in CR LF, in the order Time, High, Low, Start, End, Deki, Hiduke.
    auto bar = MakeBar(3, 1000, 900, 12);
    bar->Start = 950;
    bar->End = 980;
    bar->Hiduke = 1225;
    EXPECT_EQ(bar->ToString(), QStringLiteral("InheritanceTime = \"3\"\r\nInheritanceHigh = \"1000\"\r\n"
                                              "InheritanceLow = \"900\"\r\nInheritanceStart = \"950\"\r\n"
                                              "InheritanceEnd = \"980\"\r\nInheritanceDeki = \"12\"\r\n"
                                              "InheritanceHiduke = \"1225\"\r\n"));
    // A bar named at construction prints that name as its prefix instead.
    DailyBar oneDay("OneDay");
    oneDay.Time = -1;
    EXPECT_TRUE(oneDay.ToString().startsWith(QStringLiteral("OneDayTime = \"-1\"\r\nOneDayHigh = \"0\"")));
}

// The contract-life pool: a day with volume alone counts; the newest day of slots 130 to 132 re-sent keeps
// its place; each delivery starts again with the day the previous one ended with.
TEST(DailyBarPoolTest, ContractLifeDaysReplaceTheirSlotAndDeliverFromTheDayBefore)
{
    DailyBarPool pool(DailyBarKind::OneDay());
    // High and Low stay 0 while Deki is 5, and the pool still appends the day.
    auto volumeOnly = std::make_shared<DailyBar>("OneDay");
    volumeOnly->Time = 129;
    volumeOnly->Deki = 5;
    EXPECT_EQ(pool.Store(volumeOnly), DailyBarPool::Stored::Appended);
    EXPECT_EQ(pool.GetMinNedan(), ValuePool::NoMinNedan) << "a low of 0 never becomes the lowest price";
    EXPECT_TRUE(pool.IsRefreshNecesaly());
    for (const int32_t time : {130, 131, 132})
        pool.AppendValue(MakeBar(time, 300, 200, 7));
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{129, 130, 131, 132}));
    // Volume defaults to 0 here, yet the peak of 7 from the day it replaces stays.
    const auto again = MakeBar(131, 250, 210);
    EXPECT_EQ(pool.Store(again), DailyBarPool::Stored::Replaced);
    EXPECT_EQ(pool.GetCurSize(), 4);
    EXPECT_EQ(pool.GetValue(2), again);
    EXPECT_EQ(pool.GetMaxNedan(), 300);
    EXPECT_EQ(pool.GetMaxDeki(), 7) << "a replaced day's volume stays counted";
    // Replacing time 131 at position 2 restarts delivery at time 130, the day before it.
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{130, 131, 132}));
    EXPECT_EQ(Times(pool.GetLastAppendValues()), (QList<int32_t>{132}));
    // Clearing the position makes the next delivery return every day from position 0 again.
    pool.ClearLastGetPosition();
    EXPECT_EQ(pool.GetLastAppendValues().size(), 4);
}

} // namespace
} // namespace larkspan
