/*
 * Runs FxCandleService in-process, with a RequestTable and a session that only records what it is
 * sent. A candle request with unit 5 must get one reply and one snapshot right away. Timed candles
 * then follow until the matching end request. Last, a day roll sent over the service's own session
 * set reaches the client once. The PriceModel is built without fixtures.
 */
#include "tools/infoserver/FxCandleService.h"
#include "tools/infoserver/PriceModel.h"
#include "tools/infoserver/FxDayRoll.h"

#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandleReply.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QObject>

namespace larkspan {
namespace {

// Keeps every message passed to Send, in order, and ignores delayed sends and closes, so the test
// only sees what is sent at once or pushed through the event loop.
class RecordingSession : public QObject, public InfoSession {
public:
    void Send(const std::shared_ptr<brindle::StandardData>& message) override { sent.push_back(message); }
    void CloseAfter(int) override {}
    void SendAfter(int, std::shared_ptr<brindle::StandardData>) override {}
    // Filters the recording by dynamic type. The pointers stay valid as long as the session does,
    // because sent keeps owning the messages.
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

// Builds the USDJPY key for either message type. The requires clause sets Range only on types that
// have SetRange, so one helper serves both the get and the end request.
template <typename M>
M Request(int unit)
{
    M request;
    request.SetToriCD(QStringLiteral("99"));
    request.SetShiCD(QStringLiteral("1"));
    request.SetShnCD(QStringLiteral("USDJPY"));
    request.SetUnit(unit);
    if constexpr (requires { request.SetRange(uint8_t(1)); })
        request.SetRange(2);
    return request;
}

TEST(FxCandleServiceTest, SnapshotOfTheFxDayThenLiveCandlesUntilTheEndRequestAndTheDayRoll)
{
    FxCandleService service(50, std::make_shared<const PriceModel>(nullptr, 600));
    RequestTable table;
    service.Register(table);
    RecordingSession session;

    // The reply and the snapshot are sent inside Handle itself, so they can be counted with no
    // wait.
    ASSERT_TRUE(table.Handle(GetFxCandle::kDataType, Request<GetFxCandle>(5), session));
    ASSERT_EQ(session.Of<GetFxCandleReply>().size(), 1u);
    const auto snapshot = session.Of<FxCandleData>();
    ASSERT_EQ(snapshot.size(), 1u);
    // The snapshot echoes the request's Range of 2.
    EXPECT_EQ(snapshot[0]->Range(), 2);
    // With unit 5 the first time must be 4 * 1440 / 5 = 1152. The last time must not pass 7200,
    // which is 5 * 1440.
    EXPECT_EQ(snapshot[0]->Jikan().first(), 4 * 1440 / 5) << "the current FX day is the fifth";
    EXPECT_LE(snapshot[0]->Jikan().last(), 7200);

    // Live candles come through the event loop, so WaitFor spins it until at least two have
    // followed the snapshot.
    ASSERT_TRUE(test::WaitFor([&] { return session.Of<FxCandleData>().size() >= 3; }));
    ASSERT_TRUE(table.Handle(EndGetFxCandleRequest::kDataType, Request<EndGetFxCandleRequest>(5), session));
    // The first spin lets a push already in flight land before the count is taken. The second spin
    // then shows that nothing more arrives.
    test::Spin(50);
    const size_t stopped = session.Of<FxCandleData>().size();
    test::Spin(100);
    EXPECT_EQ(session.Of<FxCandleData>().size(), stopped);

    // The roll carries start time 9 and is sent over the single session set the service exposes.
    FxDayRoll::Send(9, {&service.Sessions()});
    const auto rolls = session.Of<FxDailyDataClearNotify>();
    ASSERT_EQ(rolls.size(), 1u);
    EXPECT_EQ(rolls[0]->FxStartTime(), 9);
}

} // namespace
} // namespace larkspan
