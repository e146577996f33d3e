/*
 * Tests CandleService through a RequestTable and a RecordingSession: pre-history, the snapshot,
 * live candle pushes until an end request with the same unit, and the clear notice from ClearAll.
 * Request<M> builds any of the request types with the same product fields and the given unit.
 */
#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/PriceModel.h"

#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "tests/support/EventLoopWait.h"
#include "tests/tools/infoserver/RecordingSession.h"

#include <gtest/gtest.h>

#include <QObject>

namespace larkspan {
namespace {

using test::RecordingSession;

// Every request type gets the same product fields. Only the unit varies between calls.
template <typename M>
M Request(int unit)
{
    M request;
    request.SetToriCD(QStringLiteral("01"));
    request.SetShiCD(QStringLiteral("1"));
    request.SetShnCD(QStringLiteral("11"));
    request.SetGen(QStringLiteral("202612"));
    request.SetUnit(unit);
    // The requires-expression is checked at compile time, so Range is set to 2 only on types whose
    // SetRange takes a uint8_t.
    if constexpr (requires { request.SetRange(uint8_t(1)); })
        request.SetRange(2);
    return request;
}

TEST(CandleServiceTest, PreHistoryThenSnapshotThenLiveCandlesUntilTheEndRequest)
{
    CandleService service({50}, std::make_shared<const PriceModel>(nullptr, 600));
    RequestTable table;
    service.Register(table);
    RecordingSession session;

    ASSERT_TRUE(table.Handle(GetCandlePre::kDataType, Request<GetCandlePre>(5), session));
    ASSERT_EQ(session.Of<GetCandlePreReply>().size(), 1u);
    const auto pre = session.Of<CandlePreData>();
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(pre[0]->Unit(), 5);
    EXPECT_EQ(pre[0]->Range(), 2);
    // The pre-history's serial numbers start at 0.
    EXPECT_EQ(pre[0]->SerialIndex().first(), 0);

    ASSERT_TRUE(table.Handle(GetCandle::kDataType, Request<GetCandle>(5), session));
    const auto reply = session.Of<GetCandleReply>();
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0]->Owari().size(), 7);
    const auto snapshot = session.Of<CandleData>();
    ASSERT_EQ(snapshot.size(), 1u);
    const QList<int32_t> jikan = snapshot[0]->Jikan();
    // The first shown candle's time is 6 * 1320 / 5 = 1584.
    EXPECT_EQ(jikan.first(), 6 * 1320 / 5) << "the shown candles start with the latest trading day";
    // The snapshot continues the pre-history's serial numbers without a gap.
    EXPECT_EQ(snapshot[0]->SerialIndex().first(), pre[0]->SerialIndex().last() + 1) << "one serial sequence";
    EXPECT_EQ(session.Of<GetCandlePreReply>()[0]->CalcStartSerialIndex(), snapshot[0]->SerialIndex().first())
        << "the indicators start at the first candle shown";
    // At least 52 pre-history candles must be sent.
    EXPECT_GE(pre[0]->SerialIndex().size(), 52) << "enough pre-history for the longest look-back";

    // Live candles arrive later through the event loop. Three CandleData messages means the
    // snapshot plus at least two pushes.
    ASSERT_TRUE(test::WaitFor([&] { return session.Of<CandleData>().size() >= 3; }));
    ASSERT_TRUE(table.Handle(EndGetCandleRequest::kDataType, Request<EndGetCandleRequest>(5), session));
    // Spinning 50 ms lets pushes already queued arrive. After that, 100 ms more must add none.
    test::Spin(50);
    const size_t stopped = session.Of<CandleData>().size();
    test::Spin(100);
    EXPECT_EQ(session.Of<CandleData>().size(), stopped);

    service.ClearAll();
    // ClearAll reaches this session with exactly one clear notice.
    EXPECT_EQ(session.Of<DailyDataClearNotify>().size(), 1u);
}

TEST(CandleServiceTest, EndRequestOfAnotherBarLengthLeavesTheFeed)
{
    CandleService service({50}, std::make_shared<const PriceModel>(nullptr, 600));
    RequestTable table;
    service.Register(table);
    RecordingSession session;
    table.Handle(GetCandle::kDataType, Request<GetCandle>(1), session);
    // The end request names unit 5, but the subscription used unit 1, so pushes keep arriving.
    table.Handle(EndGetCandleRequest::kDataType, Request<EndGetCandleRequest>(5), session);
    EXPECT_TRUE(test::WaitFor([&] { return session.Of<CandleData>().size() >= 3; }));
}

} // namespace
} // namespace larkspan
