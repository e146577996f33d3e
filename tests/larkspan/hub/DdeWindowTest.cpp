#include "FakeDdeTransport.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/hub/DdeWindow.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using Channel = DdeWindow::Channel;
using test::FakeDdeTransport;

class DdeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::CreateTraceList();
        window.Load();
    }
    void TearDown() override { window.Unload(); }

    bool SendBoard() { return window.SendNariyukiFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s); }

    FakeDdeTransport host;
    DdeWindow window{&host};
};

// Every public send names its channel's item and joins the fields as given, empty ones included.
TEST_F(DdeWindowTest, SendsJoinTheFieldsOnTheirChannel)
{
    struct Case {
        const char* name;
        std::function<bool(DdeWindow&)> send;
        QString expectedPoke;
        Channel channel;
    };
    const QString a = u"10"_s, b = u"11"_s, c = u"123"_s, gen, kbn = u"2"_s, price = u"995"_s;
    const Case cases[] = {
        {"board market", [&](DdeWindow& w) { return w.SendNariyukiFromNedan(a, b, c, gen, kbn); },
         u"Poke txtDdeInfoNedan=10:11:123::2"_s, Channel::Nedan},
        {"board limit", [&](DdeWindow& w) { return w.SendSashineFromNedan(a, b, c, gen, kbn, price); },
         u"Poke txtDdeInfoNedan=10:11:123::2:995"_s, Channel::Nedan},
        {"book market", [&](DdeWindow& w) { return w.SendNariyukiFromIta(a, b, c, u"202612"_s, u"1"_s); },
         u"Poke txtDdeInfoIta=10:11:123:202612:1"_s, Channel::Ita},
        {"book limit", [&](DdeWindow& w) { return w.SendSashineFromIta(a, b, c, gen, u"1"_s, price); },
         u"Poke txtDdeInfoIta=10:11:123::1:995"_s, Channel::Ita},
        {"chart market", [&](DdeWindow& w) { return w.SendNariyukiFromDailyChart(a, b, c, gen, kbn); },
         u"Poke txtDdeInfoDailyChart=10:11:123::2"_s, Channel::DailyChart},
        {"chart limit", [&](DdeWindow& w) { return w.SendSashineFromDailyChart({}, {}, {}, {}, {}, {}); },
         u"Poke txtDdeInfoDailyChart=:::::"_s, Channel::DailyChart},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        host.calls.clear();
        const QString item = DdeWindow::ItemName(testCase.channel);
        ASSERT_TRUE(testCase.send(window));
        // A fresh manual conversation for every send, one request of the empty item, then the poke.
        EXPECT_EQ(host.calls, (QStringList{u"Close "_s + item, u"Open "_s + item, u"Request "_s + item,
                                           testCase.expectedPoke}));
        EXPECT_EQ(window.ChannelText(testCase.channel), testCase.expectedPoke.section(u'=', 1));
        EXPECT_FALSE(window.IsBusy(testCase.channel));
    }
}

// Failures at each step: the result is false, nothing is poked after a failed link or request, and the busy
// flag and the trace are back as they were.
TEST_F(DdeWindowTest, EveryFailureGivesFalse)
{
    struct Case {
        const char* name;
        std::function<void(FakeDdeTransport&)> arrange;
        int expectedRequests;
        int expectedPokes;
    };
    const Case cases[] = {
        {"host does not serve the topic", [](FakeDdeTransport& h) { h.serves = false; }, 0, 0},
        {"request fails", [](FakeDdeTransport& h) { h.failRequest = true; }, 1, 0},
        {"request fails while the item is full",
         [](FakeDdeTransport& h) {
             h.fullRounds[u"txtDdeInfoNedan"_s] = 5;
             h.onRequest = [&h](const QString&) { h.failRequest = h.requests == 3; };
         },
         3, 0},
        {"poke fails", [](FakeDdeTransport& h) { h.failPoke = true; }, 1, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FakeDdeTransport fake;
        DdeWindow link(&fake);
        link.Load();
        testCase.arrange(fake);
        const int32_t depth = Common::TraceDepth();
        EXPECT_FALSE(link.SendNariyukiFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s));
        EXPECT_EQ(fake.requests, testCase.expectedRequests);
        EXPECT_EQ(fake.PokeCount(), testCase.expectedPokes);
        EXPECT_FALSE(link.IsBusy(Channel::Nedan));
        EXPECT_EQ(Common::TraceDepth(), depth);
        link.Unload();
    }
}

TEST_F(DdeWindowTest, FailedPokeLeavesTheLineInTheBox)
{
    host.failPoke = true;
    EXPECT_FALSE(SendBoard());
    EXPECT_EQ(window.ChannelText(Channel::Nedan), u"10:11:123::2"_s);
}

TEST(DdeWindowWithoutHost, FailsWithoutATransport)
{
    DdeWindow window(nullptr);
    window.Load();
    EXPECT_FALSE(window.SendNariyukiFromNedan(u"1"_s, u"2"_s, u"3"_s, {}, u"2"_s));
    EXPECT_FALSE(window.IsBusy(Channel::Nedan));
    window.Unload();
}

// A full item is requested again every poll interval until the host empties it; then the line goes.
TEST_F(DdeWindowTest, WaitsWhileTheHostHasNotTakenTheLastOrder)
{
    for (const int rounds : {1, 3}) {
        SCOPED_TRACE(rounds);
        host.calls.clear();
        host.requests = 0;
        host.fullRounds[u"txtDdeInfoNedan"_s] = rounds;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(SendBoard());
        EXPECT_GE(clock.elapsed(), 100 * rounds - 10);
        EXPECT_EQ(host.requests, rounds + 1);
        EXPECT_EQ(host.calls.last(), u"Poke txtDdeInfoNedan=10:11:123::2"_s);
    }
}

// During a wait: a second send on the same channel fails at once and the first still completes; a send on
// another channel runs to its end inside the wait.
TEST_F(DdeWindowTest, SendsDuringAWait)
{
    host.fullRounds[u"txtDdeInfoNedan"_s] = 2;
    bool again = true;
    bool other = false;
    bool busyInside = false;
    host.onRequest = [&](const QString& item) {
        if (item != u"txtDdeInfoNedan" || host.requests != 2)
            return;
        busyInside = window.IsBusy(Channel::Nedan);
        again = SendBoard();
        other = window.SendNariyukiFromIta(u"1"_s, u"2"_s, u"3"_s, {}, u"1"_s);
    };
    EXPECT_TRUE(SendBoard());
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(again);
    EXPECT_TRUE(other);
    EXPECT_EQ(host.calls.filter(u"Poke txtDdeInfoNedan"_s).size(), 1);
    EXPECT_TRUE(host.calls.contains(u"Poke txtDdeInfoIta=1:2:3::1"_s));
    EXPECT_FALSE(window.IsBusy(Channel::Nedan));
    EXPECT_FALSE(window.IsBusy(Channel::Ita));
}

// The window unloading ends a wait that the host would never end: false, no poke, the flag cleared and the
// trace back at its depth, whether the unload comes from a request or from the poll pause.
TEST_F(DdeWindowTest, UnloadEndsTheWait)
{
    struct Case {
        const char* name;
        bool unloadInsideRequest;
    };
    for (const Case testCase : {Case{"unloaded while a request runs", true}, Case{"unloaded in the pause", false}}) {
        SCOPED_TRACE(testCase.name);
        FakeDdeTransport fake;
        DdeWindow link(&fake);
        link.Load();
        fake.fullRounds[u"txtDdeInfoNedan"_s] = 1000000;
        if (testCase.unloadInsideRequest) {
            fake.onRequest = [&](const QString&) {
                if (fake.requests == 3)
                    link.Unload();
            };
        } else {
            QTimer::singleShot(250, &link, &DdeWindow::Unload);
        }
        Common::TraceEnter("Caller", "Send");
        const int32_t depth = Common::TraceDepth();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(link.SendNariyukiFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s));
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(fake.PokeCount(), 0);
        EXPECT_FALSE(link.IsBusy(Channel::Nedan));
        EXPECT_EQ(Common::TraceDepth(), depth);
        Common::TraceLeave();
        // An unloaded window sends nothing.
        fake.calls.clear();
        EXPECT_FALSE(link.SendNariyukiFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s));
        EXPECT_TRUE(fake.calls.isEmpty());
    }
}

} // namespace
} // namespace larkspan
