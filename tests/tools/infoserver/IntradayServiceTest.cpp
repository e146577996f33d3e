/*
 * Tests IntradayService in-process, with a session that only records what it is sent.
 * ServesOneRequest walks one chart family through its get, the reply, a single history message and
 * live points, then the end request and two acknowledgements. It runs for both the exchange family
 * and the FX family. A second test checks the closing prices in the exchange reply, and that both
 * ClearAll and an FX day roll reach the client.
 */
#include "tools/infoserver/FxDayRoll.h"
#include "tools/infoserver/IntradayService.h"
#include "tools/infoserver/PriceModel.h"

#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QObject>

namespace larkspan {
namespace {

// Keeps every message passed to Send, in order, and ignores delayed sends and closes.
class RecordingSession : public QObject, public InfoSession {
public:
    void Send(const std::shared_ptr<brindle::StandardData>& message) override { sent.push_back(message); }
    void CloseAfter(int) override {}
    void SendAfter(int, std::shared_ptr<brindle::StandardData>) override {}
    template <typename M>
    std::vector<const M*> Of() const
    {
        std::vector<const M*> found;
        for (const auto& message : sent) {
            if (auto* typed = dynamic_cast<const M*>(message.get()))
                found.push_back(typed);
        }
        return found;
    }
    std::vector<std::shared_ptr<brindle::StandardData>> sent;
};

// The requires clauses set Gen and Nissuu only on types that have those setters, so one helper
// builds the get, the end request and the acknowledgement. nissuu is cast to uint8_t, which fits
// the small day counts used here.
template <typename M>
M Request(int nissuu = 2)
{
    M request;
    request.SetToriCD(QStringLiteral("01"));
    request.SetShiCD(QStringLiteral("1"));
    request.SetShnCD(QStringLiteral("11"));
    if constexpr (requires { request.SetGen(QString()); })
        request.SetGen(QStringLiteral("202612"));
    if constexpr (requires { request.SetNissuu(uint8_t(1)); })
        request.SetNissuu(uint8_t(nissuu));
    return request;
}

// Each family: the reply, the history of the shown days in rising time with the request's day count, then
// live points after it until the end request; acknowledgements are counted.
template <typename Get, typename Reply, typename Push, typename End, typename Ack>
void ServesOneRequest(int32_t frameStart)
{
    // Settings {50} and a PriceModel without fixtures, the same model arguments the candle test
    // uses.
    IntradayService service({50}, std::make_shared<const PriceModel>(nullptr, 600));
    RequestTable table;
    service.Register(table);
    RecordingSession session;
    ASSERT_TRUE(table.Handle(Get::kDataType, Request<Get>(2), session));
    ASSERT_EQ(session.Of<Reply>().size(), 1u);
    const auto history = session.Of<Push>();
    // The whole history must come as one message with the request's day count of 2.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]->Nissuu(), 2);
    const QList<int32_t> jikan = history[0]->Jikan();
    // frameStart is the expected first time: 5 * 79200 = 396000 for the exchange family, and 3 *
    // 86400 = 259200 for FX.
    EXPECT_EQ(jikan.first(), frameStart);
    EXPECT_TRUE(std::is_sorted(jikan.begin(), jikan.end()));
    // Every time needs its own price, so the two lists must have the same length.
    EXPECT_EQ(history[0]->Nedan().size(), jikan.size());
    ASSERT_TRUE(test::WaitFor([&] { return session.Of<Push>().size() >= 3; }));
    // Live points must come after the last point of the history.
    EXPECT_GT(session.Of<Push>().back()->Jikan().first(), jikan.last());
    ASSERT_TRUE(table.Handle(End::kDataType, Request<End>(), session));
    // The first spin drains any point already in flight. The count must then stay the same through
    // the second spin.
    test::Spin(50);
    const size_t stopped = session.Of<Push>().size();
    test::Spin(100);
    EXPECT_EQ(session.Of<Push>().size(), stopped);
    // Two identical acknowledgements are both counted, so Acknowledged reports 2.
    table.Handle(Ack::kDataType, Request<Ack>(), session);
    table.Handle(Ack::kDataType, Request<Ack>(), session);
    EXPECT_EQ(service.Acknowledged(), 2);
}

TEST(IntradayServiceTest, ServesExchangeAndFxRequests)
{
    ServesOneRequest<GetDaily, GetDailyReply, DailyData, EndGetDailyRequest, larkspan::DailyDataExecutedNotify>(
        5 * 79200);
    ServesOneRequest<GetFxDaily, GetFxDailyReply, FxDailyData, EndGetFxDailyRequest,
                     larkspan::FxDailyDataExecutedNotify>(3 * 86400);
}

TEST(IntradayServiceTest, TheExchangeReplyCarriesSevenClosingPricesAndNoticesReachEveryClient)
{
    // Settings {0}. Only the reply and the notices, which are sent without waiting, are checked
    // here, so no push timing matters.
    IntradayService service({0}, std::make_shared<const PriceModel>(nullptr, 600));
    RequestTable table;
    service.Register(table);
    RecordingSession session;
    table.Handle(GetDaily::kDataType, Request<GetDaily>(), session);
    ASSERT_EQ(session.Of<GetDailyReply>().size(), 1u);
    EXPECT_EQ(session.Of<GetDailyReply>()[0]->Owari().size(), 7);
    // ClearAll sends the exchange clear notice to this session. The day roll then sends the FX
    // notice, with start time 6, over the service's session set.
    service.ClearAll();
    FxDayRoll::Send(6, {&service.Sessions()});
    EXPECT_EQ(session.Of<DailyDataClearNotify>().size(), 1u);
    ASSERT_EQ(session.Of<FxDailyDataClearNotify>().size(), 1u);
    EXPECT_EQ(session.Of<FxDailyDataClearNotify>()[0]->FxStartTime(), 6);
}

} // namespace
} // namespace larkspan
