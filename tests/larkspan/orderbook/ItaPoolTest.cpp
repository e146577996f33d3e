/*
 * Checks how ItaPool folds ItaData snapshots into its current Ita, and which fields get a change
 * stamp (the clock time of a change) or NoStamp. Each test moves a TestClock by hand, feeds
 * snapshots with UpdateIta and reads the result with GetCurrentIta; Feed does all three. Cases
 * that need a clean history build their own ItaPool on the same clock. The tests cover the first
 * snapshot, quantities, prices, the Fugou text, the fixed mode, the trade-limit rule, received
 * bodies and Nehaba.
 */
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaPool.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// A clock the test moves by hand.
struct TestClock {
    int64_t now = 1'000'000;
    ItaPool::Clock Fn()
    {
        // The lambda holds this, so the pool reads now at each call and the TestClock must outlive
        // the pool.
        return [this] { return now; };
    }
};

// One filled level on each side (5 at 1001 to sell, 7 at 999 to buy), plus a current price and a
// previous close.
std::shared_ptr<ItaData> Snapshot()
{
    auto data = std::make_shared<ItaData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(u"123"_s);
    data->SetGen(u"202506"_s);
    data->SetNedanTani(u"1"_s);
    data->SetGenzai(u"1000"_s);
    data->SetUNedan1(u"1001"_s);
    data->SetUMaisu1(5);
    data->SetKNedan1(u"999"_s);
    data->SetKMaisu1(7);
    data->SetZenjitsu(u"990"_s);
    return data;
}

std::shared_ptr<ItaData> Copy(const ItaData& from)
{
    return std::make_shared<ItaData>(from);
}

class ItaPoolFixture : public ::testing::Test {
protected:
    ItaPoolFixture() : pool(clock.Fn()) {}

    const Ita& Feed(const std::shared_ptr<ItaData>& data, int64_t at)
    {
        clock.now = at;
        pool.UpdateIta(data);
        return pool.GetCurrentIta();
    }

    // clock is declared before pool, so it is built first and destroyed last, which keeps the
    // pointer captured by the pool valid.
    TestClock clock;
    ItaPool pool;
};

TEST_F(ItaPoolFixture, TheFirstRealSnapshotFillsEverythingAndMarksNothing)
{
    // A key-only message with no values yet; the real snapshot after it is expected to leave every
    // field unstamped.
    auto key = std::make_shared<ItaData>();
    Feed(key, 10);
    const Ita& ita = Feed(Snapshot(), 20);
    EXPECT_EQ(ita.U[0].Maisu, 5);
    EXPECT_EQ(ita.U[0].Nedan, u"1001"_s);
    EXPECT_EQ(ita.Zenjitsu, u"990"_s);
    EXPECT_EQ(ita.U[0].MaisuDiff, NoStamp);
    EXPECT_EQ(ita.U[0].NedanDiff, NoStamp);
    EXPECT_EQ(ita.ZenjitsuDiff, NoStamp);
}

TEST_F(ItaPoolFixture, QuantitiesAreMarkedOnlyWhenTheyChangeBetweenRealValues)
{
    struct Case {
        int32_t before;
        int32_t after;
        bool marked;
    };
    // A quantity is stamped only when both values are non-zero and differ: 5 to 7 is marked at
    // 200, while 5 to 0 and 0 to 5 are not, and 5 to 5 is no change.
    const Case cases[] = {{5, 7, true}, {5, 0, false}, {0, 5, false}, {5, 5, false}};
    for (const Case& c : cases) {
        // Each case starts a new pool so no stamp from an earlier case carries over.
        ItaPool fresh(clock.Fn());
        auto first = Snapshot();
        first->SetUMaisu2(c.before);
        first->SetUNedan2(u"1002"_s);
        clock.now = 100;
        fresh.UpdateIta(first);
        // The ladder is read between the two updates, as Feed does, before the second snapshot is
        // compared with it.
        fresh.GetCurrentIta();
        auto second = Copy(*first);
        second->SetUMaisu2(c.after);
        clock.now = 200;
        fresh.UpdateIta(second);
        const Ita& ita = fresh.GetCurrentIta();
        EXPECT_EQ(ita.U[1].Maisu, c.after);
        EXPECT_EQ(ita.U[1].MaisuDiff, c.marked ? 200 : NoStamp) << c.before << " -> " << c.after;
    }
}

TEST_F(ItaPoolFixture, APriceChangeIsMarkedAndARepeatIsNot)
{
    auto first = Snapshot();
    Feed(first, 100);
    auto second = Copy(*first);
    second->SetUNedan1(u"1240"_s);
    EXPECT_EQ(Feed(second, 200).U[0].NedanDiff, 200);
    EXPECT_EQ(Feed(Copy(*second), 300).U[0].NedanDiff, 200) << "the same price again keeps its stamp";
    EXPECT_EQ(pool.GetCurrentIta().U[0].NedanDiff, 200) << "a second copy of one snapshot marks nothing";
}

TEST_F(ItaPoolFixture, FugouComesFromStatusOrTheQuoteByte)
{
    struct Case {
        QString status;
        uint8_t fugou;
        QString expected;
    };
    // A status containing Circuit Breaker, matched with its case, is shortened to CB; any other
    // status shows as is. With no status, bytes 1 and 2 give their texts and 0 gives none.
    const Case cases[] = {
        {u"Circuit Breaker 発動"_s, 1, u"CB 発動"_s},
        {u"circuit breaker"_s, 0, u"circuit breaker"_s},
        {{}, 1, u"特別気配"_s},
        {{}, 2, u"注文不足気配"_s},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        auto data = Snapshot();
        data->SetStatus(c.status);
        data->SetFugou(c.fugou);
        EXPECT_EQ(Feed(data, 10).Fugou, c.expected) << c.status.toStdString() << int(c.fugou);
    }
    // The loop ended on an empty text; byte 1 sets a text again so the test can see the unknown
    // byte 3 keep it.
    auto special = Snapshot();
    special->SetFugou(1);
    Feed(special, 10);
    auto unknown = Snapshot();
    unknown->SetFugou(3);
    EXPECT_EQ(Feed(unknown, 20).Fugou, u"特別気配"_s) << "an unknown byte keeps the last text";
}

TEST_F(ItaPoolFixture, ReleasingTheFixedLadderStampsWithTheTimeOfTheCopy)
{
    // Under Fixed the update at 200 is held back; the stamp comes from the read at 900 after
    // Follow is set again, not from the update.
    pool.SetMode(ItaPool::Fixed);
    auto first = Snapshot();
    Feed(first, 100);
    auto second = Copy(*first);
    second->SetGenzai(u"1003"_s);
    clock.now = 200;
    pool.UpdateIta(second);
    pool.SetMode(ItaPool::Follow);
    clock.now = 900;
    EXPECT_EQ(pool.GetCurrentIta().GenzaiDiff, 900);
}

// An unchanged level quantity at or beyond its side's trade limit is marked when the market quantity of
// its side moved with the same snapshot; the limits compare as numbers and an empty limit is none.
TEST_F(ItaPoolFixture, UnchangedQuantitiesAtTheTradeLimitFollowTheMarketQuantity)
{
    struct Case {
        const char* name;
        QString lowerLimit;
        QString price;
        int32_t marketBefore;
        int32_t marketAfter;
        bool marked;
    };
    // The buy side is checked against TradeLowerLimitNedan. K[0] keeps 7 in both snapshots and
    // only the market buy quantity moves. As texts, "999" would sort after "1000", so the fifth
    // case is marked only because the limits compare as numbers.
    const Case cases[] = {
        {"at the lower limit", u"999"_s, u"999"_s, 1, 2, true},
        {"below it", u"999"_s, u"998"_s, 1, 2, true},
        {"above it", u"998"_s, u"999"_s, 1, 2, false},
        {"market unchanged", u"999"_s, u"999"_s, 2, 2, false},
        {"limit compares as a number", u"1000"_s, u"999"_s, 1, 2, true},
        {"no limit", QString(), u"999"_s, 1, 2, false},
    };
    for (const Case& c : cases) {
        ItaPool fresh(clock.Fn());
        auto first = Snapshot();
        first->SetKNedan1(c.price);
        first->SetTradeLowerLimitNedan(c.lowerLimit);
        first->SetNariyukiKMaisu(c.marketBefore);
        clock.now = 100;
        fresh.UpdateIta(first);
        fresh.GetCurrentIta();
        auto second = Copy(*first);
        second->SetNariyukiKMaisu(c.marketAfter);
        clock.now = 200;
        fresh.UpdateIta(second);
        EXPECT_EQ(fresh.GetCurrentIta().K[0].MaisuDiff, c.marked ? 200 : NoStamp) << c.name;
    }
}

// A snapshot as the parser makes it: its texts view the received body until they are read.
std::shared_ptr<ItaData> Received(ItaData& built)
{
    // Building first gives the body that the new message takes with SetSource and splits into
    // fields with Analize.
    built.Build();
    auto received = std::make_shared<ItaData>();
    received->SetSource(built.GetSource());
    received->Analize();
    return received;
}

TEST_F(ItaPoolFixture, ReceivedTextsAreComparedAsBytesAndOnlyChangedOnesAreDecoded)
{
    auto first = Snapshot();
    first->SetStatus(u"売買停止"_s);
    auto second = Copy(*first);
    second->SetUNedan1(u"1240"_s);
    second->SetGenzai(u"1005"_s);
    second->SetStatus(u"Circuit Breaker 発動"_s);
    const auto one = Received(*first);
    const auto two = Received(*second);

    Feed(one, 100);
    const Ita& ita = Feed(two, 200);
    EXPECT_EQ(ita.U[0].Nedan, u"1240"_s);
    EXPECT_EQ(ita.U[0].NedanDiff, 200);
    EXPECT_EQ(ita.Genzai, u"1005"_s);
    EXPECT_EQ(ita.GenzaiDiff, 200);
    EXPECT_EQ(ita.K[0].Nedan, u"999"_s);
    EXPECT_EQ(ita.K[0].NedanDiff, NoStamp);
    EXPECT_EQ(ita.Zenjitsu, u"990"_s);
    EXPECT_EQ(ita.Status, u"Circuit Breaker 発動"_s);
    EXPECT_EQ(ita.Fugou, u"CB 発動"_s);
    // The store read the snapshot without decoding it into the message.
    for (const MessageText* field : {&two->UNedan1Field(), &two->KNedan1Field(), &two->GenzaiField(),
                                     &two->ZenjitsuField(), &two->StatusField()})
        EXPECT_TRUE(field->IsPending());

    // After Clear the record starts over, so the same snapshot fills every field without a stamp,
    // like a first real snapshot.
    pool.Clear();
    pool.UpdateIta(two);
    EXPECT_EQ(pool.GetCurrentIta().U[0].Nedan, u"1240"_s) << "a cleared record takes every text again";
    EXPECT_EQ(pool.GetCurrentIta().U[0].NedanDiff, NoStamp);
}

TEST_F(ItaPoolFixture, NehabaChangesAtOnceWithoutAStamp)
{
    Feed(Snapshot(), 100);
    pool.SetNehabaData(u"300"_s);
    EXPECT_EQ(pool.GetCurrentIta().Nehaba, u"300"_s);
}

} // namespace
} // namespace larkspan
