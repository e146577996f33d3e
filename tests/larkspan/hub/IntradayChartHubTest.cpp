/*
 * Tests the intraday chart hub through a loaded main window that talks to a fake info server. Each
 * test opens exchange or FX daily charts, pushes messages from the server and checks the request
 * types the server receives back, plus the hub counts, message windows, error log and saved config
 * lists. `Keyed` and `Push` build messages that all carry the same codes, so every push reaches
 * the chart opened by `Open` or `OpenFx`.
 */
#include "HubTestSupport.h"

#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

constexpr int32_t GetDailyType = 0x20203;
constexpr int32_t DailyExecutedType = 0x20206;
constexpr int32_t EndGetDailyType = 0x20207;
constexpr int32_t GetFxDailyType = 0x20903;
constexpr int32_t FxExecutedType = 0x20906;
constexpr int32_t EndGetFxDailyType = 0x20907;

// Gives a message the codes that `Open` and `OpenFx` use. The requires-expression sets the
// `"202612"` generation only on message types that have `SetGen`, so the FX types stay keyed by
// three codes.
template <typename M>
std::shared_ptr<M> Keyed()
{
    auto message = std::make_shared<M>();
    message->SetToriCD(QStringLiteral("01"));
    message->SetShiCD(QStringLiteral("1"));
    message->SetShnCD(QStringLiteral("11"));
    if constexpr (requires { message->SetGen(QString()); })
        message->SetGen(QStringLiteral("202612"));
    return message;
}

// Builds a one-entry push whose single time value is `jikan`. `SetDeki` is called only where the
// type has it.
template <typename M>
std::shared_ptr<M> Push(int32_t jikan)
{
    auto push = Keyed<M>();
    push->SetNissuu(1);
    push->SetNedan({2000});
    push->SetJikan({jikan});
    if constexpr (requires { push->SetDeki({}); })
        push->SetDeki({7});
    return push;
}

// Counts the loaded forms that are `MessageWindow` instances. Each match adds the bool as 1, so
// tests can compare the count before and after an event.
int MessageWindows()
{
    int count = 0;
    for (QWidget* form : LoadedForms::Forms())
        count += qobject_cast<MessageWindow*>(form) != nullptr;
    return count;
}

class IntradayChartHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every message box is answered Ok at once, so a modal box cannot block a test.
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        // Loading starts the server exchange. The wait for exactly one `InfoLoadEnd` makes sure
        // startup traffic is over before `received` is cleared. After that, each test sees only
        // the requests its own actions cause.
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        server.received.clear();
    }
    void TearDown() override
    {
        // The facade is destroyed while the auto-answer is still set, so boxes raised during
        // unload are also answered.
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }
    IntradayChartHub& Hub() { return main->IntradayCharts(); }
    void Open()
    {
        Hub().AppendDailyChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                     QStringLiteral("202612"), QStringLiteral("金"), QStringLiteral("2"), 1);
    }
    void OpenFx()
    {
        Hub().AppendFxDailyChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                       QStringLiteral("米ドル/円"), QStringLiteral("4"), 1);
    }

    // Declaration order matters: `config` is built from `server.Port()`, so `server` must be
    // constructed first.
    FakeInfoServer server;
    ConfigFolder config{server.Port(), TestKeyText()};
    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

TEST_F(IntradayChartHubTest, OpensOnceRelaysAcknowledgesAndRestartsOnTheClearNotice)
{
    Open();
    // Opening the same key twice must not send a second request.
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    EXPECT_EQ(server.received, QList<int32_t>{GetDailyType}) << "the second open only raises";
    EXPECT_EQ(Hub().Count(), 1);
    server.received.clear();
    // A push on an open chart is acknowledged with `DailyExecutedType`.
    server.Send(Push<DailyData>(6 * 79200));
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(DailyExecutedType); }));
    server.received.clear();
    server.Send(std::make_shared<DailyDataClearNotify>());
    // The clear notice ends the current request and then sends a new one, in that order.
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t>{EndGetDailyType, GetDailyType}));
}

// The FX draw gate: pushes before the reply to the current request are dropped unanswered; a day roll sets
// the FX hours, restarts the request and closes the gate again.
TEST_F(IntradayChartHubTest, FxPushesWaitForTheReplyAndADayRollRestartsTheRequest)
{
    OpenFx();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    EXPECT_EQ(server.received, QList<int32_t>{GetFxDailyType});
    server.received.clear();
    server.Send(Push<FxDailyData>(4 * 86400));
    // `Spin(200)` lets events run for a while. An empty `received` afterwards shows the push was
    // dropped rather than answered late.
    Spin(200);
    EXPECT_TRUE(server.received.isEmpty()) << "no reply yet: dropped";
    server.Send(Keyed<GetFxDailyReply>());
    server.Send(Push<FxDailyData>(4 * 86400));
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(FxExecutedType); }));

    server.received.clear();
    auto roll = std::make_shared<FxDailyDataClearNotify>();
    roll->SetFxStartTime(6);
    server.Send(roll);
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t>{EndGetFxDailyType, GetFxDailyType}));
    // The roll sets only the start hour. The end is derived as start plus 24, so 6 gives 30.
    EXPECT_EQ(Common::GetFxDayHours().StartHour, 6);
    EXPECT_EQ(Common::GetFxDayHours().EndHour, 30);
    server.received.clear();
    server.Send(Push<FxDailyData>(4 * 86400 + 1));
    Spin(200);
    EXPECT_TRUE(server.received.isEmpty()) << "the gate closed with the new request";
}

TEST_F(IntradayChartHubTest, ABadPushClosesTheChartUnacknowledgedAndExplains)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    server.received.clear();
    const int shown = MessageWindows();
    // 554401 equals 7 * 79200 + 1, the value the next test describes as past the last second of
    // the axis. The chart closes without an executed reply.
    server.Send(Push<DailyData>(554401));
    ASSERT_TRUE(WaitFor([&] { return Hub().Count() == 0; }));
    // The close opens exactly one new message window.
    EXPECT_EQ(MessageWindows(), shown + 1);
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    // Closing the chart still ends its request.
    EXPECT_EQ(server.received, QList<int32_t>{EndGetDailyType});
}

// Both kinds: a close by the data is logged with the kind, the codes and the reason, and the chart stays in
// its saved list for the next start.
TEST_F(IntradayChartHubTest, AChartClosedByItsDataIsLoggedAndStaysInTheSavedList)
{
    Open();
    OpenFx();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    // Both past the last second of their axis.
    server.Send(Push<DailyData>(7 * 79200 + 1));
    // The FX chart needs its reply first, or the push would be dropped at the gate instead of
    // closing the chart.
    server.Send(Keyed<GetFxDailyReply>());
    server.Send(Push<FxDailyData>(5 * 86400 + 1));
    ASSERT_TRUE(WaitFor([&] { return Hub().Count() == 0 && Hub().FxCount() == 0; }));
    const QString log = config.ErrorLogs().join(QString());
    // Each log entry names the window kind and its colon-joined codes. The FX key has no
    // generation part.
    EXPECT_TRUE(log.contains(QStringLiteral(":DailyChartWindow 01:1:11:202612:"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(":FxDailyChartWindow 01:1:11:"))) << qPrintable(log);
    // The saved lists are already written while the charts are closed by their data. Each entry
    // ends with a comma.
    EXPECT_EQ(config.Value(QStringLiteral("ShowDailys")), QStringLiteral("01:1:11:202612,")) << "listed meanwhile";
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxDailys")), QStringLiteral("01:1:11,")) << "listed meanwhile";
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowDailys")), QStringLiteral("01:1:11:202612,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxDailys")), QStringLiteral("01:1:11,"));
}

// Returns the first child button whose text matches exactly, or nullptr when none does.
QPushButton* Button(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The sibling-chart buttons reach the other families through the links the main window sets.
TEST_F(IntradayChartHubTest, SiblingButtonsOpenThroughTheLinksWithTheirOwnKeys)
{
    QStringList opened;
    auto& links = Hub().GetLinks();
    // The links are replaced with recording lambdas. The strings join the codes with no separator,
    // so `"01"`, `"1"`, `"11"` and `"202612"` become `"01111202612"`.
    links.appendOneDayChartWindow = [&](const QString& t, const QString& s, const QString& n, const QString& g) {
        opened << QStringLiteral("OneDay ") + t + s + n + g;
    };
    links.appendInheritanceChartWindow = [&](const QString& t, const QString& s, const QString& n) {
        opened << QStringLiteral("Inheritance ") + t + s + n;
    };
    links.appendFxCandleChartWindow = [&](const QString& t, const QString& s, const QString& n) {
        opened << QStringLiteral("FxCandle ") + t + s + n;
    };
    Open();
    OpenFx();
    QWidget* exchange = Hub().GetDailyChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                  QStringLiteral("202612"));
    QWidget* fx = Hub().GetFxDailyChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"));
    ASSERT_NE(exchange, nullptr);
    ASSERT_NE(fx, nullptr);
    Button(exchange, QStringLiteral("一代足"))->click();
    Button(exchange, QStringLiteral("日足"))->click();
    Button(fx, QStringLiteral("N分足"))->click();
    Button(fx, QStringLiteral("一代足"))->click();  // no link: nothing
    // Order follows the clicks. The exchange chart's two buttons reach the one-day link with the
    // generation and the inheritance link without it, the FX chart reaches the candle link, and
    // the last click adds nothing.
    EXPECT_EQ(opened, (QStringList{"OneDay 01111202612", "Inheritance 01111", "FxCandle 01111"}));
}

TEST_F(IntradayChartHubTest, SavedListsNameTheChartsOpenAtTheEnd)
{
    Open();
    OpenFx();
    // Unloading the main window writes one entry for each chart still open into its kind's list.
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowDailys")), QStringLiteral("01:1:11:202612,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxDailys")), QStringLiteral("01:1:11,"));
}

} // namespace
} // namespace larkspan::test
