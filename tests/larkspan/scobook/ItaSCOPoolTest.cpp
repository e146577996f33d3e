/*
 * Checks that ItaSCOPool copies each incoming ItaSCOData snapshot into a single ItaSCO record that
 * it changes in place, and that it stamps changed book fields with the time from the clock
 * callable given to its constructor. The fixture's clock returns its now member. Each test sets
 * now before UpdateItaSCO to fix the arrival time, then sets it again before GetCurrentItaSCO to
 * tell an arrival stamp from a read-time stamp. The cases cover which value changes are marked,
 * and that a mark outlives later changes to non-values. They also cover how the mode given to
 * SetMode decides the stamp, and the text that ToString gives.
 */
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCOPool.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

class ItaSCOPoolFixture : public ::testing::Test {
protected:
    // The lambda reads now each time it runs, so assigning now moves the pool's clock. Members are
    // initialised in declaration order, so now (1000) is set before pool is built.
    ItaSCOPoolFixture() : pool([this] { return now; }) {}

    // Sets sell level 3 to 101.5 with quantity 4 and buy level 1 to 100.5 with quantity 5; every
    // other level keeps its default. The key codes set here do not reach the record, as the first
    // test shows.
    std::shared_ptr<ItaSCOData> Snapshot() const
    {
        auto data = std::make_shared<ItaSCOData>();
        data->SetToriCD(u"10"_s);
        data->SetShiCD(u"11"_s);
        data->SetShnCD(u"PRD"_s);
        data->SetSCOCD(u"S1"_s);
        data->SetSouToriCD(u"20"_s);
        data->SetGen(u"202406202409"_s);
        data->SetNedanTani(u"0.5"_s);
        data->SetCenterNedan(u"101.5"_s);
        data->SetUNedan3(u"101.5"_s);
        data->SetUMaisu3(4);
        data->SetKNedan1(u"100.5"_s);
        data->SetKMaisu1(5);
        return data;
    }
    // Returns a reference to the pool's one record, so a reference kept from an earlier Feed shows
    // the later contents too.
    const ItaSCO& Feed(std::shared_ptr<ItaSCOData> data, int64_t at)
    {
        now = at;
        pool.UpdateItaSCO(std::move(data));
        return pool.GetCurrentItaSCO();
    }

    int64_t now = 1000;
    ItaSCOPool pool;
};

TEST_F(ItaSCOPoolFixture, TheFirstCopyFillsTheBookFieldsAndMarksNothingAndTheKeyStaysEmpty)
{
    const ItaSCO& first = Feed(Snapshot(), 10);
    // U and K are zero-based, so U[2] is the level that SetUNedan3 filled.
    EXPECT_EQ(first.U[2].Nedan, u"101.5"_s);
    EXPECT_EQ(first.U[2].Maisu, 4);
    EXPECT_EQ(first.K[0].Maisu, 5);
    EXPECT_EQ(first.CenterNedan, u"101.5"_s);
    EXPECT_EQ(first.NedanTani, u"0.5"_s);
    // A first copy has no earlier value to compare with, so every difference stays NoStamp.
    for (const ItaLevel& level : first.U)
        EXPECT_EQ(level.MaisuDiff, NoStamp);
    EXPECT_EQ(first.CenterNedanDiff, NoStamp);
    for (const QString* key : {&first.ToriCD, &first.ShiCD, &first.ShnCD, &first.SCOCD, &first.SouToriCD,
                               &first.SouShiCD, &first.SouShnCD, &first.Gen})
        EXPECT_TRUE(key->isEmpty());
    // The same address on a second read proves that the pool hands out one record rather than a
    // fresh copy.
    EXPECT_EQ(&pool.GetCurrentItaSCO(), &first) << "one record object, changed in place";
}

// The marking rule for every kind of book field: only a change from one real value to another is stamped,
// with the time its snapshot arrived; an unchanged value keeps its earlier mark.
TEST_F(ItaSCOPoolFixture, TheMarkingRule)
{
    // change edits the second snapshot, mark picks the stamp under test, and marked says whether
    // it must equal the arrival time 200.
    struct Case {
        const char* name;
        std::function<void(ItaSCOData&)> change;
        std::function<ItaStamp(const ItaSCO&)> mark;
        bool marked;
    };
    // The cases show that 0, an empty price and a price that trims to 0 are not real values, so 5
    // to 0 and 0 to 7 are both unmarked. 0.0 counts as real.
    const Case cases[] = {
        {"sell price 101.5 to 102.0", [](ItaSCOData& d) { d.SetUNedan3(u"102.0"_s); },
         [](const ItaSCO& r) { return r.U[2].NedanDiff; }, true},
        {"buy quantity 5 to 7", [](ItaSCOData& d) { d.SetKMaisu1(7); },
         [](const ItaSCO& r) { return r.K[0].MaisuDiff; }, true},
        {"buy quantity 5 to 0", [](ItaSCOData& d) { d.SetKMaisu1(0); },
         [](const ItaSCO& r) { return r.K[0].MaisuDiff; }, false},
        {"sell quantity from 0 to 7", [](ItaSCOData& d) { d.SetUMaisu1(7); },
         [](const ItaSCO& r) { return r.U[0].MaisuDiff; }, false},
        {"price emptied", [](ItaSCOData& d) { d.SetKNedan1(QString()); },
         [](const ItaSCO& r) { return r.K[0].NedanDiff; }, false},
        {"price to a zero within blanks", [](ItaSCOData& d) { d.SetKNedan1(u" 0 "_s); },
         [](const ItaSCO& r) { return r.K[0].NedanDiff; }, false},
        {"price to 0.0 is a real value", [](ItaSCOData& d) { d.SetKNedan1(u"0.0"_s); },
         [](const ItaSCO& r) { return r.K[0].NedanDiff; }, true},
        {"centre", [](ItaSCOData& d) { d.SetCenterNedan(u"102"_s); },
         [](const ItaSCO& r) { return r.CenterNedanDiff; }, true},
        {"tick", [](ItaSCOData& d) { d.SetNedanTani(u"0.1"_s); },
         [](const ItaSCO& r) { return r.NedanTaniDiff; }, true},
        {"nothing changed", [](ItaSCOData&) {}, [](const ItaSCO& r) { return r.U[2].NedanDiff; }, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own pool, so a mark from one case cannot leak into the next.
        ItaSCOPool fresh([this] { return now; });
        now = 100;
        fresh.UpdateItaSCO(Snapshot());
        // The first snapshot is read once, as Feed does, so the change below is compared against
        // that copy.
        fresh.GetCurrentItaSCO();
        // A copy of a fresh snapshot, so the case's change is the only difference from the first
        // one.
        auto next = std::make_shared<ItaSCOData>(*Snapshot());
        c.change(*next);
        now = 200;
        fresh.UpdateItaSCO(next);
        now = 900;  // the paint comes later; the mark is the arrival's
        EXPECT_EQ(c.mark(fresh.GetCurrentItaSCO()), c.marked ? 200 : NoStamp) << c.name;
        // A second read gives the same result, so reading a record neither clears a mark nor moves
        // it.
        EXPECT_EQ(c.mark(fresh.GetCurrentItaSCO()), c.marked ? 200 : NoStamp) << c.name << ": a second copy";
    }
}

TEST_F(ItaSCOPoolFixture, AMarkSurvivesALaterFillOrEmptying)
{
    auto first = Snapshot();
    Feed(first, 100);
    auto second = std::make_shared<ItaSCOData>(*first);
    second->SetKMaisu1(7);
    // 5 to 7 arriving at 200 is a real change, so it is stamped 200.
    EXPECT_EQ(Feed(second, 200).K[0].MaisuDiff, 200);
    auto third = std::make_shared<ItaSCOData>(*second);
    third->SetKMaisu1(0);
    // 7 to 0 is not a change between real values, so the stamp from 200 stays put.
    EXPECT_EQ(Feed(third, 300).K[0].MaisuDiff, 200);
}

// Display modes: a change first seen by the copy that follows a return from fixed to follow mode carries
// the time of that copy; every other change carries the time its snapshot arrived.
TEST_F(ItaSCOPoolFixture, ModesRenewTheStampOnlyOnLeavingFixedMode)
{
    struct Case {
        int16_t before;  // the mode of the previous copy
        int16_t mode;
        ItaStamp expected;
    };
    // Only {2, 1} expects 900, which is the clock at the read rather than the arrival time of 200.
    // Every other pair keeps the arrival time.
    const Case cases[] = {{2, 1, 900}, {1, 2, 200}, {2, 2, 200}, {1, 1, 200}, {0, 1, 200}, {0, 2, 200}};
    for (const Case& c : cases) {
        ItaSCOPool fresh([this] { return now; });
        // The mode is set before the first snapshot, so the first copy is made under before.
        fresh.SetMode(c.before);
        now = 100;
        auto data = Snapshot();
        fresh.UpdateItaSCO(data);
        fresh.GetCurrentItaSCO();
        fresh.SetMode(c.mode);
        auto next = std::make_shared<ItaSCOData>(*data);
        next->SetKMaisu1(9);
        now = 200;
        fresh.UpdateItaSCO(next);
        now = 900;
        EXPECT_EQ(fresh.GetCurrentItaSCO().K[0].MaisuDiff, c.expected) << c.before << " -> " << c.mode;
        // GetMode reports the mode set last, whatever stamp it produced.
        EXPECT_EQ(fresh.GetMode(), c.mode);
    }
}

TEST_F(ItaSCOPoolFixture, TheSequenceOneTwoTwoOneRenewsAtTheFourthCopyOnly)
{
    Feed(Snapshot(), 100);
    const int16_t modes[] = {1, 2, 2, 1};
    // The copies change UMaisu3 to 10, 11, 12 and 13 at times 110, 120, 130 and 140. Only the
    // fourth follows a mode-2 copy and switches to mode 1, so it gets the read time 900. The first
    // follows the default mode 0 and keeps 110.
    const ItaStamp expected[] = {110, 120, 130, 900};
    auto data = Snapshot();
    for (int i = 0; i < 4; ++i) {
        pool.SetMode(modes[i]);
        // Each step copies the previous snapshot, so UMaisu3 is the only field that changes from
        // one copy to the next.
        data = std::make_shared<ItaSCOData>(*data);
        data->SetUMaisu3(10 + i);
        now = 110 + 10 * i;
        pool.UpdateItaSCO(data);
        now = 900;
        EXPECT_EQ(pool.GetCurrentItaSCO().U[2].MaisuDiff, expected[i]) << "copy " << i + 1;
    }
}

TEST_F(ItaSCOPoolFixture, AFreshRecordDumpsNinetyTwoLines)
{
    const QString dump = pool.GetCurrentItaSCO().ToString();
    const QStringList lines = dump.split(u"\r\n"_s);
    // The record prints 92 lines, each ending in CRLF, so the split leaves an empty 93rd element.
    ASSERT_EQ(lines.size(), 93);
    EXPECT_TRUE(lines.last().isEmpty());
    // Each line reads "(label) Name = "value"". In a fresh record, text fields and unset
    // differences print as empty and quantities print as 0.
    EXPECT_EQ(lines[0], u"(取引所コード) ToriCD = \"\""_s);
    EXPECT_EQ(lines[8], u"(売枚数１) UMaisu1 = \"0\""_s);
    EXPECT_EQ(lines[17], u"(売枚数１０) UMaisu10 = \"0\""_s);
    EXPECT_EQ(lines[48], u"(売枚数１（差分）) UMaisu1Diff = \"\""_s);
    EXPECT_EQ(lines[91], u"(値段単位（差分）) NedanTaniDiff = \"\""_s);
    // A pool that has never been given a mode reports 0.
    EXPECT_EQ(pool.GetMode(), 0);
}

TEST_F(ItaSCOPoolFixture, AMarkDumpsAsTheStampsDecimalText)
{
    Feed(Snapshot(), 100);
    auto next = Snapshot();
    next->SetCenterNedan(u"102"_s);
    // This arrival time is stamped because 101.5 to 102 is a real change. The next line shows it
    // printed with four decimal places: 17000012345 becomes 1700001.2345.
    Feed(next, 17'000'012'345);
    EXPECT_TRUE(pool.GetCurrentItaSCO().ToString().contains(u"(板中央表示値（差分）) CenterNedanDiff = \"1700001.2345\"\r\n"_s));
}

} // namespace
} // namespace larkspan
