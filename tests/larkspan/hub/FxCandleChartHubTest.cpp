/*
 * Drives FxCandleChartHub through a logged-in InfoFacade against FakeInfoServer, and judges each
 * step by the data types listed in server.received. SetUp logs in, waits for InfoLoadEnd and
 * clears received, so each test sees only its own traffic. The tests cover four things: a second
 * open only raises the chart, a push is acknowledged, and the day-clear notice ends the
 * subscription and starts it again after setting the start hour. A range too big for a byte is
 * refused before anything is sent, and a chart closed by its own data stays in the ShowFxCandles
 * list.
 */
#include "HubTestSupport.h"

#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/FxCandleChartHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// Data types compared with server.received: the subscription request, the acknowledgement of a
// candle push, and the end of a subscription.
constexpr int32_t GetFxCandleType = 0x21103;
constexpr int32_t FxCandleExecutedType = 0x21106;
constexpr int32_t EndGetFxCandleType = 0x21107;

// A one-candle push for the chart that Open creates (99:1:USDJPY). The slot is the caller's, so
// one test can send an accepted slot and another a slot past the end.
std::shared_ptr<FxCandleData> Push(int32_t slot)
{
    auto push = std::make_shared<FxCandleData>();
    push->SetToriCD(QStringLiteral("99"));
    push->SetShiCD(QStringLiteral("1"));
    push->SetShnCD(QStringLiteral("USDJPY"));
    push->SetUnit(5);
    push->SetRange(1);
    push->SetJikan({slot});
    push->SetHighNedan({15100});
    push->SetLowNedan({14900});
    push->SetStartNedan({15000});
    push->SetEndNedan({15050});
    return push;
}

class FxCandleChartHubTest : public ::testing::Test {
protected:
    // The auto-answer returns Ok, so no message box can block the test.
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        // The config path is set before LoadMain, so the login reads the server port and key that
        // ConfigFolder wrote.
        facade->SetConfigPath(config.Path());
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        // Drops the login traffic, so later checks on the exact list of types see only the chart's
        // messages.
        server.received.clear();
    }
    void TearDown() override
    {
        // The facade is destroyed while the auto-answer still holds, so any box raised during
        // shutdown is still answered.
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }
    void Open()
    {
        // Uses the same three codes on every call, so a second Open finds the existing window
        // instead of adding one.
        main->FxCandleCharts().AppendFxCandleChartWindow(QStringLiteral("99"), QStringLiteral("1"),
                                                         QStringLiteral("USDJPY"), QStringLiteral("米ドル/円"),
                                                         QStringLiteral("4"), 1);
    }

    // Declared before config, because config's initializer reads server.Port() and members are
    // built in declaration order.
    FakeInfoServer server;
    ConfigFolder config{server.Port(), TestKeyText()};
    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

TEST_F(FxCandleChartHubTest, OpensOnceRelaysAcknowledgesAndRestartsOnTheNewFxDay)
{
    Open();
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    // An exact list: a second GetFxCandle here would mean the repeated Open subscribed again.
    EXPECT_EQ(server.received, (QList<int32_t>{GetFxCandleType})) << "one subscription; the second open only raises";
    EXPECT_EQ(main->FxCandleCharts().Count(), 1);

    server.received.clear();
    server.Send(Push(1600));
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(FxCandleExecutedType); }));

    server.received.clear();
    auto notice = std::make_shared<FxDailyDataClearNotify>();
    notice->SetFxStartTime(9);
    server.Send(notice);
    // Waits for two messages, then demands the end of the old subscription followed by a new
    // request.
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t>{EndGetFxCandleType, GetFxCandleType}));
    EXPECT_EQ(Common::GetFxDayHours().StartHour, 9) << "the start hour is set first";
    auto* window = main->FxCandleCharts().GetFxCandleChartWindow(QStringLiteral("99"), QStringLiteral("1"),
                                                                 QStringLiteral("USDJPY"));
    ASSERT_NE(window, nullptr);
    // The chart's first time choice shows the new start hour 9 as the two digits "09".
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cmbSelectTime"))->itemText(0), QStringLiteral("09"));
}

TEST_F(FxCandleChartHubTest, ARangeTheRequestsByteCannotHoldRaisesOverflowAndSendsNothing)
{
    FxCandleChartHub& hub = main->FxCandleCharts();
    // -1, 256 and 32767 all fall outside 0 to 255, the values a byte holds. ADD_FAILURE is reached
    // only if GetFxCandle returns without throwing.
    for (const int16_t range : {int16_t(-1), int16_t(256), int16_t(32767)}) {
        try {
            hub.GetFxCandle(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("USDJPY"), 5, range);
            ADD_FAILURE() << "sent range " << range;
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), platform::ErrorNumber::Overflow) << range;
        }
    }
    server.messages.clear();
    // 255 is the largest range that fits, so it must be sent, and it must be the first message
    // after messages was cleared.
    hub.GetFxCandle(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("USDJPY"), 5, 255);
    ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
    EXPECT_EQ(server.received, QList<int32_t>{GetFxCandleType}) << "only the range that fits was sent";
    EXPECT_EQ(std::static_pointer_cast<GetFxCandle>(server.messages.first())->Range(), 255);
}

TEST_F(FxCandleChartHubTest, ChartClosedByItsDataIsLoggedAndStaysInTheSavedList)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    // The window is expected to close itself on this slot, which the wait on Count() == 0
    // observes.
    server.Send(Push(7201));  // past the last slot
    ASSERT_TRUE(WaitFor([&] { return main->FxCandleCharts().Count() == 0; }));
    const QString log = config.ErrorLogs().join(QString());
    EXPECT_TRUE(log.contains(QStringLiteral(":FxCandleChartWindow 99:1:USDJPY:"))) << qPrintable(log);
    // The saved list was written while the chart was open, and UnloadMain keeps the entry even
    // though the chart is gone.
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxCandles")), QStringLiteral("99:1:USDJPY,")) << "listed meanwhile";
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxCandles")), QStringLiteral("99:1:USDJPY,"));
}

TEST_F(FxCandleChartHubTest, BadPushClosesTheChartAndTheSavedListNamesTheOpenOnes)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    server.Send(Push(7201));
    ASSERT_TRUE(WaitFor([&] { return main->FxCandleCharts().Count() == 0; }));
    Open();
    facade->UnloadMain();
    // After the close and a reopen, the codes still appear only once in the saved list.
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxCandles")), QStringLiteral("99:1:USDJPY,"));
}

} // namespace
} // namespace larkspan::test
