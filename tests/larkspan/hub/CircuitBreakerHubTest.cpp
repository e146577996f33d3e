/*
 * Tests CircuitBreakerHub without a connection: MessageDispatcher stands in for the server's
 * pushes and replies. The hub's send function builds each outgoing message and records the data
 * type read from the first bytes of its source. SetUp points Common at a temporary config folder,
 * installs a sound player that only records paths, seeds the pool with one gold product with two
 * months and registers the hub's dispatch rows. TearDown unloads any window, then releases the
 * pool, the sound player and the config folder.
 */
#include "brindle/codec/ByteDataConverter.h"
#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/CircuitBreakerHub.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "platform/sound/SoundPlayer.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

std::shared_ptr<CircuitBreakerShnMaster> Breaker(const QString& ShnCD, const QString& ShnMei, const QStringList& Gens)
{
    auto master = std::make_shared<CircuitBreakerShnMaster>();
    master->SetToriCD(u"01"_s);
    master->SetShiCD(u"1"_s);
    master->SetShnCD(ShnCD);
    master->SetShnMei(ShnMei);
    master->SetGens(Gens);
    return master;
}

// A push carrying one breaker row. The tests expect month "202612" to show as "26/12" with the
// bracketed text on a second line.
std::shared_ptr<CircuitBreakerDataList> InForce(const QString& ShnCD, const QString& Gen)
{
    auto data = std::make_shared<CircuitBreakerData>();
    data->SetToriCD(u"01"_s);
    data->SetShiCD(u"1"_s);
    data->SetShnCD(ShnCD);
    data->SetGen(Gen);
    data->SetStatus(u"Circuit Breaker(60秒後終了)"_s);
    auto list = std::make_shared<CircuitBreakerDataList>();
    list->SetCircuitBreakerDatas({data});
    return list;
}

// A reply as the server's bytes make it: only such a reply replaces the masters.
std::shared_ptr<GetCircuitBreakerShnMasterReply> ReadReply(const QList<std::shared_ptr<CircuitBreakerShnMaster>>& list)
{
    GetCircuitBreakerShnMasterReply written;
    written.SetCircuitBreakerShnMasterDatas(list);
    written.Build();
    auto read = std::make_shared<GetCircuitBreakerShnMasterReply>();
    read->SetSource(written.GetSource());
    read->Analize();
    return read;
}

class MutedSounds : public platform::SoundPlayer {
public:
    void Play(const QString& path) override { played << path; }
    QStringList played;
};

class CircuitBreakerHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::SetConfigFolder(config.Path());
        platform::SoundPlayer::SetInstance(&sounds);
        MasterPool::Current().SetCircuitBreakerMastersArray({Breaker(u"11"_s, u"金"_s, {u"202612"_s, u"202702"_s})});
        hub.AddDispatchRows(dispatcher);
    }
    void TearDown() override
    {
        if (hub.Window())
            hub.Window()->Unload();
        MasterPool::Release();
        platform::SoundPlayer::SetInstance(nullptr);
        Common::SetConfigFolder(QString());
    }

    void Configure(bool notices)
    {
        config.Write(1, TestKeyText(),
                     {u"[CircuitBreakerNotifyWindow]"_s,
                      u"NotifyCircuitBreaker="_s + (notices ? u"True"_s : u"False"_s)});
    }

    QString Cell(int32_t col, int32_t row) const { return hub.Window()->Spread().GetText(col, row); }

    ConfigFolder config;
    MutedSounds sounds;
    MessageDispatcher dispatcher;
    QList<int32_t> sent;
    // BytesToLong at offset 0 of the built source yields the message's data type, which is what
    // sent collects.
    CircuitBreakerHub hub{[this](const std::shared_ptr<brindle::StandardData>& message) {
        message->Build();
        sent << brindle::ByteDataConverter::BytesToLong(message->GetSource(), 0);
    }};
};

TEST_F(CircuitBreakerHubTest, NoticesOnSendOneRequestAtLoadAndOneEndAtUnloadOffNone)
{
    // The same window is loaded and unloaded once with notices on and once with them off.
    for (const bool notices : {true, false}) {
        SCOPED_TRACE(notices);
        Configure(notices);
        sent.clear();
        hub.LoadCircuitBreakerNotifyWindow();
        ASSERT_TRUE(hub.IsLoaded());
        EXPECT_EQ(hub.Window()->isVisible(), notices);
        hub.LoadCircuitBreakerNotifyWindow();
        EXPECT_EQ(hub.Window()->isVisible(), notices) << "a second request shows no hidden window";
        // Compared as std::vector: Qt 6.4 hands memcmp a null pointer when it compares empty QLists.
        using Sent = std::vector<int32_t>;
        // Only with notices on does loading send one GetCircuitBreaker. The second load adds
        // nothing, and the unload adds one EndGetCircuitBreakerRequest.
        const Sent asked = notices ? Sent{GetCircuitBreaker::kDataType} : Sent{};
        EXPECT_EQ(Sent(sent.begin(), sent.end()), asked);
        hub.Window()->Unload();
        const Sent askedAndEnded =
            notices ? Sent{GetCircuitBreaker::kDataType, EndGetCircuitBreakerRequest::kDataType} : Sent{};
        EXPECT_EQ(Sent(sent.begin(), sent.end()), askedAndEnded);
    }
}

TEST_F(CircuitBreakerHubTest, PushesReachTheLoadedWindowShownOrHidden)
{
    // Dispatched before any window is loaded, so Cell(2, 2) below still shows only the month.
    dispatcher.Dispatch(InForce(u"11"_s, u"202612"_s));  // no window yet: dropped
    Configure(false);
    hub.LoadCircuitBreakerNotifyWindow();
    EXPECT_EQ(Cell(2, 2), u"26/12"_s);
    // Dispatch returns true once a loaded window takes the push, even while the window is hidden.
    EXPECT_TRUE(dispatcher.Dispatch(InForce(u"11"_s, u"202612"_s)));
    EXPECT_EQ(Cell(2, 2), u"26/12\r60秒後終了"_s);

    hub.Window()->Unload();
    dispatcher.Dispatch(InForce(u"11"_s, u"202702"_s));
    // The window object still exists after Unload, but a push no longer changes its cells.
    EXPECT_EQ(Cell(3, 2), u"27/02"_s) << "an unloaded window takes no push";
}

TEST_F(CircuitBreakerHubTest, TheMastersAfterAClearNoticeRebuildTheOpenWindow)
{
    Configure(true);
    hub.LoadCircuitBreakerNotifyWindow();
    dispatcher.Dispatch(InForce(u"11"_s, u"202702"_s));
    sent.clear();

    // The read reply replaces the masters. Gold's months are now 202702 and 202704, and platinum
    // is added, so the grid has 3 rows: a header and two products.
    dispatcher.Dispatch(ReadReply({Breaker(u"11"_s, u"金"_s, {u"202702"_s, u"202704"_s}),
                                   Breaker(u"12"_s, u"白金"_s, {u"202702"_s})}));
    EXPECT_EQ(MasterPool::Current().GetCircuitBreakerMasters()->Count(), 2);
    ASSERT_EQ(hub.Window()->Spread().MaxRows(), 3);
    // The status already in force on 202702 moves with that month into column 2, and no new
    // subscription is sent.
    EXPECT_EQ(Cell(2, 2), u"27/02\r60秒後終了"_s);
    EXPECT_EQ(Cell(3, 2), u"27/04"_s);
    EXPECT_EQ(Cell(1, 3), u"白金"_s);
    EXPECT_TRUE(sent.isEmpty()) << "the one subscription stays as it is";
    dispatcher.Dispatch(InForce(u"12"_s, u"202702"_s));
    EXPECT_EQ(Cell(2, 3), u"27/02\r60秒後終了"_s);

    dispatcher.Dispatch(std::make_shared<GetCircuitBreakerShnMasterReply>());
    EXPECT_EQ(hub.Window()->Spread().MaxRows(), 3) << "a reply not read from the server changes nothing";
}

} // namespace
} // namespace larkspan::test
