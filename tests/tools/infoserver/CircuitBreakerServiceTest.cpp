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

std::shared_ptr<const MasterFixtures> Shipped()
{
    auto fixtures = std::make_shared<MasterFixtures>();
    EXPECT_TRUE(fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) << fixtures->Error().toStdString();
    return fixtures;
}

// Each push element as "ShnCD Gen=Status".
QStringList Pushed(const RecordingSession& session)
{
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
    return {u"no product"_s};
}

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
    EXPECT_TRUE(dynamic_cast<const GetCircuitBreakerReply*>(session.sent.front().get()));

    ASSERT_TRUE(test::WaitFor([&] { return Pushed(session).size() >= 4; }));
    EXPECT_EQ(Pushed(session).mid(0, 4), (QStringList{u"11 202612=Circuit Breaker(60秒後終了)"_s, u"11 202612="_s,
                                                      u"12 202612=Circuit Breaker(60秒後終了)"_s, u"12 202612="_s}));

    ASSERT_TRUE(table.Handle(EndGetCircuitBreakerRequest::kDataType, EndGetCircuitBreakerRequest(), session));
    const qsizetype ended = Pushed(session).size();
    test::Spin(100);
    EXPECT_EQ(Pushed(session).size(), ended);
}

TEST(CircuitBreakerServiceTest, ARollSendsTheClearNoticeAndServesTheNextMonths)
{
    RequestTable table;
    CircuitBreakerService::Register(table, Shipped(), {0, 0.05});
    RecordingSession other;
    ASSERT_TRUE(table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), other));
    const auto* asShipped = other.Of<GetCircuitBreakerShnMasterReply>().at(0);
    EXPECT_EQ(MonthsOf(*asShipped, u"JGB"_s), (QStringList{QString(), u"202703"_s, u"202706"_s}));

    RecordingSession session;
    table.Handle(GetCircuitBreaker::kDataType, GetCircuitBreaker(), session);
    ASSERT_TRUE(test::WaitFor([&] { return !session.Of<CircuitBreakerDataClearNotify>().empty(); }));
    table.Handle(EndGetCircuitBreakerRequest::kDataType, EndGetCircuitBreakerRequest(), session);
    EXPECT_EQ(session.Of<CircuitBreakerDataClearNotify>().size(), 1u);
    EXPECT_TRUE(session.Of<CircuitBreakerDataList>().empty()) << "no pushes without a period";

    ASSERT_TRUE(table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), session));
    const auto* rolled = session.Of<GetCircuitBreakerShnMasterReply>().at(0);
    EXPECT_EQ(MonthsOf(*rolled, u"11"_s),
              (QStringList{u"202702"_s, u"202704"_s, u"202706"_s, u"202708"_s, u"202710"_s, u"202711"_s}));
    EXPECT_EQ(MonthsOf(*rolled, u"JGB"_s), (QStringList{u"202703"_s, u"202706"_s, u"202707"_s}));
    EXPECT_EQ(MonthsOf(*rolled, u"41"_s).last(), u"202802"_s);

    table.Handle(GetCircuitBreakerShnMaster::kDataType, GetCircuitBreakerShnMaster(), other);
    EXPECT_EQ(MonthsOf(*other.Of<GetCircuitBreakerShnMasterReply>().at(1), u"11"_s).first(), u"202612"_s)
        << "another connection keeps its own months";
}

} // namespace
} // namespace larkspan
