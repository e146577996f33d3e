/*
 * Tests CircuitBreakerService against master fixtures loaded from INFOSERVER_FIXTURES_DIR. It
 * checks a subscription's reply, the breaker set and lift pushes until the subscription's end, and
 * the rolls that move the months each connection is served. Pushed flattens pushes into strings,
 * MonthsOf picks one product's months out of a masters reply, and MastersOverRolls collects the
 * masters served before and after each roll. The push tests register with {0.02, 0}. The roll
 * tests register with {0, 0.05} and see no pushes at all.
 */
#include "tools/infoserver/CircuitBreakerService.h"

#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreakerReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tests/tools/infoserver/RecordingSession.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::RecordingSession;

// EXPECT rather than ASSERT, so a load failure is reported with the loader's error and the
// fixtures are still returned.
std::shared_ptr<const MasterFixtures> Shipped()
{
    auto fixtures = std::make_shared<MasterFixtures>();
    EXPECT_TRUE(fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) << fixtures->Error().toStdString();
    return fixtures;
}

// Each push element as "ShnCD Gen=Status".
QStringList Pushed(const RecordingSession& session)
{
    // The order follows the lists as sent and the elements within each list.
    QStringList pushed;
    for (const CircuitBreakerDataList* list : session.Of<CircuitBreakerDataList>())
        for (const auto& data : list->CircuitBreakerDatas())
            pushed << data->ShnCD() + u' ' + data->Gen() + u'=' + data->Status();
    return pushed;
}

QStringList MonthsOf(const GetCircuitBreakerShnMasterReply& reply, const QString& ShnCD)
{
    for (const auto& master : reply.CircuitBreakerShnMasterDatas())
        if (master->ShnCD() == ShnCD)
            return master->Gens();
    // A missing product yields a distinct single-entry list, so a failed comparison shows the
    // cause instead of an empty list.
    return {u"no product"_s};
}

// The TOPIX case below depends on a product whose months start with an empty entry followed by a
// real month.
TEST(CircuitBreakerServiceTest, TheFixturesHoldAProductWithAnEmptyMonthEntryFirst)
{
    const auto fixtures = Shipped();
    bool found = false;
    for (const auto& master : fixtures->All().CircuitBreakerShnMasterDatas())
        found = found || (master->Gens().size() > 1 && master->Gens()[0].isEmpty() && !master->Gens()[1].isEmpty());
    EXPECT_TRUE(found);
}

TEST(CircuitBreakerServiceTest, ASubscriptionGetsItsReplyThenBreakersSetAndLiftedUntilItsEnd)
{
    RequestTable table;
    CircuitBreakerService::Register(table, Shipped(), {0.02, 0});
    RecordingSession session;
    ASSERT_TRUE(table.Handle(GetCircuitBreaker::kDataType, GetCircuitBreaker(), session));
    ASSERT_FALSE(session.sent.empty());
    // The reply is the first message sent, before any push.
    EXPECT_TRUE(dynamic_cast<const GetCircuitBreakerReply*>(session.sent.front().get()));

    ASSERT_TRUE(test::WaitFor([&] { return Pushed(session).size() >= 4; }));
    // Product 11 is set and then lifted (an empty status), then product 12 the same way, all for
    // 202612.
    EXPECT_EQ(Pushed(session).mid(0, 4), (QStringList{u"11 202612=Circuit Breaker(60秒後終了)"_s, u"11 202612="_s,
                                                      u"12 202612=Circuit Breaker(60秒後終了)"_s, u"12 202612="_s}));

    // After the end request the push count must stop growing.
    ASSERT_TRUE(table.Handle(EndGetCircuitBreakerRequest::kDataType, EndGetCircuitBreakerRequest(), session));
    const qsizetype ended = Pushed(session).size();
    test::Spin(100);
    EXPECT_EQ(Pushed(session).size(), ended);
}

// The masters a connection is served after each of its first rolls (the served ones first): a roll sends the
// clear notice, and the masters then name the months as they stand after it.
std::vector<std::shared_ptr<const GetCircuitBreakerShnMasterReply>> MastersOverRolls(int rolls)
{
    // A zero first value gives no pushes, so only the clear notices of rolls arrive.
    RequestTable table;
    CircuitBreakerService::Register(table, Shipped(), {0, 0.05});
    RecordingSession session;
    std::vector<std::shared_ptr<const GetCircuitBreakerShnMasterReply>> served;
    // ask sends a masters request and keeps the last message sent, cast to the reply. That pointer
    // is null if the last message is not a masters reply.
    const auto ask = [&] {
        table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), session);
        served.push_back(std::dynamic_pointer_cast<const GetCircuitBreakerShnMasterReply>(session.sent.back()));
    };
    // The first ask comes before subscribing, so it records the months as first served.
    ask();
    table.Handle(GetCircuitBreaker::kDataType, GetCircuitBreaker(), session);
    for (int roll = 1; roll <= rolls; ++roll) {
        // Waiting for the roll-th notice and then requiring exactly that count ensures no roll
        // slips in between two asks.
        EXPECT_TRUE(test::WaitFor([&] { return session.Of<CircuitBreakerDataClearNotify>().size() >= size_t(roll); }));
        EXPECT_EQ(session.Of<CircuitBreakerDataClearNotify>().size(), size_t(roll));
        ask();
    }
    table.Handle(EndGetCircuitBreakerRequest::kDataType, EndGetCircuitBreakerRequest(), session);
    EXPECT_TRUE(session.Of<CircuitBreakerDataList>().empty()) << "no pushes without a period";
    return served;
}

// A roll moves each product's months on by the next month its other masters list (gold is bi-monthly); past
// the last listed month the product starts again from the months first served.
TEST(CircuitBreakerServiceTest, ARollServesTheNextListedMonthAndStartsAgainPastTheLast)
{
    // Three rolls give four replies: as served, then one after each roll.
    const auto served = MastersOverRolls(3);
    ASSERT_EQ(served.size(), 4u);
    // TOPIX is served with an empty first month, and it alternates between these months and the
    // rolled list.
    const QStringList topixServed{QString(), u"202703"_s, u"202706"_s};
    const struct {
        const char* shn;
        QStringList months[4];  // as served, then after each roll
    } cases[] = {
        {"11",
         {{u"202612"_s, u"202702"_s, u"202704"_s, u"202706"_s},
          {u"202702"_s, u"202704"_s, u"202706"_s, u"202708"_s},
          {u"202704"_s, u"202706"_s, u"202708"_s, u"202710"_s},
          {u"202612"_s, u"202702"_s, u"202704"_s, u"202706"_s}}},
        {"TOPIX", {topixServed, {u"202703"_s, u"202706"_s, u"202709"_s}, topixServed, {u"202703"_s, u"202706"_s, u"202709"_s}}},
        {"N225M",
         {{u"202612"_s, u"202701"_s, u"202702"_s},
          {u"202701"_s, u"202702"_s, u"202703"_s},
          {u"202612"_s, u"202701"_s, u"202702"_s},
          {u"202701"_s, u"202702"_s, u"202703"_s}}},
    };
    // Product 11 moves by the next listed month each roll, from 202612 to 202702 and then to
    // 202704. After the third roll it returns to 202612. N225M returns after its second roll.
    for (const auto& c : cases) {
        for (size_t roll = 0; roll < served.size(); ++roll) {
            ASSERT_TRUE(served[roll]);
            EXPECT_EQ(MonthsOf(*served[roll], QString::fromLatin1(c.shn)), c.months[roll]) << c.shn << " roll " << roll;
        }
    }
}

// Another connection keeps its own months: a roll belongs to the connection whose subscription it runs on.
TEST(CircuitBreakerServiceTest, ARollLeavesOtherConnectionsMonths)
{
    // Two sessions share one table, and only rolling subscribes.
    RequestTable table;
    CircuitBreakerService::Register(table, Shipped(), {0, 0.05});
    RecordingSession rolling;
    RecordingSession other;
    table.Handle(GetCircuitBreaker::kDataType, GetCircuitBreaker(), rolling);
    // Waiting for rolling's first clear notice ensures a roll has happened before either session
    // asks for masters.
    ASSERT_TRUE(test::WaitFor([&] { return !rolling.Of<CircuitBreakerDataClearNotify>().empty(); }));
    table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), rolling);
    table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), other);
    // Product 11's first month moved from 202612 to 202702 for rolling only. The other session
    // still gets 202612.
    EXPECT_EQ(MonthsOf(*rolling.Of<GetCircuitBreakerShnMasterReply>().at(0), u"11"_s).first(), u"202702"_s);
    EXPECT_EQ(MonthsOf(*other.Of<GetCircuitBreakerShnMasterReply>().at(0), u"11"_s).first(), u"202612"_s);
    EXPECT_TRUE(other.Of<CircuitBreakerDataClearNotify>().empty());
}

// Every month a breaker notice can name, as served and over enough rolls to start again, is one that every
// exchange family's masters list for the product: no window shows a month another window lacks.
TEST(CircuitBreakerServiceTest, BreakerMonthsAreMonthsEveryOtherMasterLists)
{
    const auto fixtures = Shipped();
    const GetAllMasterReply& all = fixtures->All();
    // The months each family lists for a product, or "no product" when it lists none.
    const auto listedBy = [](const auto& records, const CircuitBreakerShnMaster& product) {
        for (const auto& record : records) {
            if (record->ToriCD() == product.ToriCD() && record->ShiCD() == product.ShiCD()
                && record->ShnCD() == product.ShnCD())
                return record->Gens();
        }
        return QStringList{u"no product"_s};
    };
    // Six rolls are enough for product 11, which returns after three, to start over within the
    // replies checked.
    const auto served = MastersOverRolls(6);
    for (size_t roll = 0; roll < served.size(); ++roll) {
        ASSERT_TRUE(served[roll]);
        for (const auto& product : served[roll]->CircuitBreakerShnMasterDatas()) {
            // Five families of masters: Nedan, Ita, Candle, Daily and OneDay.
            const QStringList families[] = {listedBy(all.NedanShnMasterDatas(), *product),
                                            listedBy(all.ItaShnMasterDatas(), *product),
                                            listedBy(all.CandleShnMasterDatas(), *product),
                                            listedBy(all.DailyShnMasterDatas(), *product),
                                            listedBy(all.OneDayShnMasterDatas(), *product)};
            for (const QString& gen : product->Gens()) {
                // Empty month entries, such as TOPIX's first, are skipped.
                if (gen.isEmpty())
                    continue;
                for (size_t family = 0; family < std::size(families); ++family)
                    EXPECT_TRUE(families[family].contains(gen))
                        << product->ShnCD().toStdString() << " " << gen.toStdString() << " roll " << roll
                        << " family " << family;
            }
        }
    }
}

} // namespace
} // namespace larkspan
