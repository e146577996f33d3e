/*
 * Tests the hub that opens candle chart windows in a main window loaded through InfoFacade,
 * talking to a fake information server. Each fixture test loads the main window, waits for the
 * host sink to record InfoLoadEnd, then empties the server's received list, so assertions see only
 * the message types the chart traffic sent, in order. Those types are compared against the
 * constants below. The prune tests build their own facade over a prewritten ShowCandles entry and
 * chart settings file, then check what survives the load and the unload.
 */
#include "HubTestSupport.h"

#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// The fake server records these type numbers in server.received. Expected lists are written as
// sequences of them, so their order in a list is the order the client must send.
constexpr int32_t GetCandleType = 0x20503;
constexpr int32_t CandleExecutedType = 0x20506;
constexpr int32_t EndGetCandleType = 0x20507;
constexpr int32_t GetCandlePreType = 0x20509;
constexpr int32_t EndGetCandlePreType = 0x20513;

// Every per-entry list gets exactly one element, so the lists agree in length. The codes match
// those Open passes, so the push is for the chart Open made; the slot is the only thing the tests
// vary.
std::shared_ptr<CandleData> Push(int32_t slot)
{
    auto push = std::make_shared<CandleData>();
    push->SetToriCD(QStringLiteral("01"));
    push->SetShiCD(QStringLiteral("1"));
    push->SetShnCD(QStringLiteral("11"));
    push->SetGen(QStringLiteral("202612"));
    push->SetUnit(5);
    push->SetRange(1);
    push->SetJikan({slot});
    push->SetHighNedan({2100});
    push->SetLowNedan({1900});
    push->SetStartNedan({2000});
    push->SetEndNedan({2050});
    push->SetDeki({7});
    push->SetSerialIndex({1});
    return push;
}

// Tests read this before and after an action to check that exactly one message window was added.
int MessageWindows()
{
    int count = 0;
    for (QWidget* form : LoadedForms::Forms())
        count += qobject_cast<MessageWindow*>(form) != nullptr;
    return count;
}

class CandleChartHubTest : public ::testing::Test {
protected:
    // Message boxes are answered Ok at once so no modal dialog stalls the test, and the exit
    // function does nothing so an exit the facade asks for cannot end the test run.
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        // Loading sends its own requests; clearing here leaves the list for what the tests
        // themselves cause.
        server.received.clear();
    }
    void TearDown() override
    {
        // The facade is dropped before the auto answer is removed, so any box raised while
        // unloading is still answered.
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }
    // The four codes and the month are the contract every test and Push use; the saved list entry
    // they produce is "01:1:11:202612,".
    void Open(const QString& nedanKbn = QStringLiteral("2"))
    {
        main->CandleCharts().AppendCandleChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                     QStringLiteral("202612"), QStringLiteral("金"), nedanKbn, 1);
    }

    FakeInfoServer server;
    // Members are initialised in declaration order, so server exists and has its port before
    // config is built from it.
    ConfigFolder config{server.Port(), TestKeyText()};
    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

TEST_F(CandleChartHubTest, OpensOnceRelaysRequestsAcknowledgesAndRestartsOnTheClearNotice)
{
    // Opening twice: the second call finds the open window, so only one GetCandlePre and one
    // GetCandle reach the server and Count stays 1.
    Open();
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t>{GetCandlePreType, GetCandleType})) << "the second open only raises";
    EXPECT_EQ(main->CandleCharts().Count(), 1);

    server.received.clear();
    // A push the chart takes is acknowledged with CandleExecutedType.
    server.Send(Push(1600));
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(CandleExecutedType); }));

    server.received.clear();
    // The clear notice ends both requests and then makes them again in the same order, four
    // messages in all.
    server.Send(std::make_shared<DailyDataClearNotify>());
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 4; }));
    EXPECT_EQ(server.received, (QList<int32_t>{EndGetCandlePreType, EndGetCandleType, GetCandlePreType,
                                               GetCandleType}));
}

TEST_F(CandleChartHubTest, BadPushClosesTheChartUnacknowledgedAndExplains)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    server.received.clear();
    const int shown = MessageWindows();
    // A push at slot 9241 closes the chart: no CandleExecutedType is sent, one message window is
    // added, and both End requests follow.
    server.Send(Push(9241));
    ASSERT_TRUE(WaitFor([&] { return main->CandleCharts().Count() == 0; }));
    EXPECT_EQ(MessageWindows(), shown + 1);
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    EXPECT_EQ(server.received, (QList<int32_t>{EndGetCandlePreType, EndGetCandleType}));
}

// Both requests carry the range in one byte; a range it cannot hold raises the overflow error to the window
// and sends nothing.
TEST_F(CandleChartHubTest, ARangeTheRequestsByteCannotHoldRaisesOverflowAndSendsNothing)
{
    using Request = void (CandleChartHub::*)(const QString&, const QString&, const QString&, const QString&,
                                             int32_t, int16_t);
    // Each hub request is paired with the type number the server should record for it.
    const std::pair<Request, int32_t> requests[] = {{&CandleChartHub::GetCandle, GetCandleType},
                                                    {&CandleChartHub::GetCandlePre, GetCandlePreType}};
    CandleChartHub& hub = main->CandleCharts();
    const auto send = [&](Request request, int16_t range) {
        (hub.*request)(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("202612"), 5,
                       range);
    };
    for (const auto& [request, type] : requests) {
        // -1, 256 and 32767 all fall outside 0 to 255, so each call must throw NumberedError with
        // Overflow; a call that returns is reported as a failure.
        for (const int16_t range : {int16_t(-1), int16_t(256), int16_t(32767)}) {
            try {
                send(request, range);
                ADD_FAILURE() << type << " sent range " << range;
            } catch (const platform::NumberedError& error) {
                EXPECT_EQ(error.Number(), platform::ErrorNumber::Overflow) << type << ' ' << range;
            }
        }
        // Both lists are cleared so that the check below sees only the send with range 255, the
        // largest value a byte holds.
        server.messages.clear();
        server.received.clear();
        send(request, 255);
        ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
        EXPECT_EQ(server.received, QList<int32_t>{type}) << "only the range that fits was sent";
        // The recorded message is cast to its request type to read back the range that was sent.
        if (type == GetCandleType)
            EXPECT_EQ(std::static_pointer_cast<GetCandle>(server.messages.first())->Range(), 255);
        else
            EXPECT_EQ(std::static_pointer_cast<GetCandlePre>(server.messages.first())->Range(), 255);
    }
}

// The close is the data's doing: the error log tells the kind, the codes and the reason, and the chart stays
// in the saved list for the next start.
TEST_F(CandleChartHubTest, ChartClosedByItsDataIsLoggedAndStaysInTheSavedList)
{
    Open();
    auto push = Push(1600);
    // Two times against one price each makes the push's lists disagree in length, which closes the
    // chart.
    push->SetJikan({1600, 1601});  // one time more than prices
    server.Send(push);
    ASSERT_TRUE(WaitFor([&] { return main->CandleCharts().Count() == 0; }));
    const QString log = config.ErrorLogs().join(QString());
    // The log line names the window kind and the four codes joined by colons, and the window kind
    // appears only once.
    EXPECT_TRUE(log.contains(QStringLiteral(":CandleChartWindow 01:1:11:202612:"))) << qPrintable(log);
    EXPECT_EQ(log.count(QStringLiteral("CandleChartWindow")), 1) << qPrintable(log);
    // Closing by the data does not remove the entry, so the chart opens again on the next start.
    EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QStringLiteral("01:1:11:202612,"))
        << "listed while the client runs, should it end abruptly";
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QStringLiteral("01:1:11:202612,"));
}

TEST_F(CandleChartHubTest, ChartWhoseLoadFailsIsForgottenAndCanBeOpenedAgain)
{
    const int shown = MessageWindows();
    // The load fails before the chart is kept. Nothing is listed, and a message window explains
    // the failure.
    Open(QStringLiteral("x"));  // a price class the draw method cannot read fails the load
    EXPECT_EQ(main->CandleCharts().Count(), 0);
    EXPECT_EQ(MessageWindows(), shown + 1);
    EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QString());
    // The failed window was forgotten, so the same contract opens as if for the first time.
    Open();
    EXPECT_EQ(main->CandleCharts().Count(), 1);
    ASSERT_NE(main->CandleCharts().GetCandleChartWindow(QStringLiteral("01"), QStringLiteral("1"),
                                                        QStringLiteral("11"), QStringLiteral("202612")),
              nullptr);
}

TEST_F(CandleChartHubTest, SavedListNamesTheChartsOpenAtTheEnd)
{
    Open();
    // The list is written at unload, one entry per open chart, each ending in a comma.
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QStringLiteral("01:1:11:202612,"));
}

TEST(CandleChartHubPruneTest, ContractsTheMastersDoNotListLeaveTheSavedListAndTheSettings)
{
    platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
        return platform::MessageBox::Answer::Ok;
    });
    // The masters list no product, so the listed contract is pruned and no chart opens.
    FakeInfoServer server;  // its masters list no product
    ConfigFolder config(server.Port(), TestKeyText(), {QStringLiteral("ShowCandles=01:1:11:202612,")});
    QFile chartSettings(config.Path() + QStringLiteral("/CandleChartWindow.dat"));
    ASSERT_TRUE(chartSettings.open(QIODevice::WriteOnly));
    // One section belongs to the listed contract and one is the general section. After the unload,
    // only one section header may remain.
    chartSettings.write("[CandleChartWindow.011112202612]\r\nUnit=3\r\n[CandleChartWindow]\r\nUnit=1\r\n");
    chartSettings.close();
    RecordingHostSink sink;
    {
        InfoFacade facade(&sink);
        facade.SetExitFunction([] {});
        facade.SetConfigPath(config.Path());
        facade.LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        EXPECT_EQ(InfoFacade::FindLoadedMainWindow()->CandleCharts().Count(), 0);
        facade.UnloadMain();
    }
    EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QString());
    ASSERT_TRUE(chartSettings.open(QIODevice::ReadOnly));
    // Only the general section is left, so exactly one "[CandleChartWindow" header remains.
    EXPECT_EQ(QString::fromLatin1(chartSettings.readAll()).count(QStringLiteral("[CandleChartWindow")), 1);
    platform::MessageBox::SetAutoAnswer({});
}

TEST(CandleChartHubPruneTest, ListedContractsStayAndEntriesAreMatchedWhole)
{
    // The prune tests have no fixture, so they set and clear the auto answer themselves.
    platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
        return platform::MessageBox::Answer::Ok;
    });
    FakeInfoServer server;
    // The intraday masters prune; the candle masters let the kept chart open.
    server.fillMasters = [](GetAllMasterReply& reply) {
        // The generic lambda fills both master types the same way, so both name the contract
        // 01:1:11:202612.
        const auto fill = [](auto& master) {
            master.SetToriCD(QStringLiteral("01"));
            master.SetShiCD(QStringLiteral("1"));
            master.SetShnCD(QStringLiteral("11"));
            master.SetNedanKbn(QStringLiteral("2"));
            master.SetGens({QStringLiteral("202612")});
        };
        auto daily = std::make_shared<DailyShnMaster>();
        fill(*daily);
        reply.SetDailyShnMasterDatas({daily});
        auto candle = std::make_shared<CandleShnMaster>();
        fill(*candle);
        reply.SetCandleShnMasterDatas({candle});
    };
    // "1:1:11:202612," differs from the listed contract only by a leading digit; the other month is not listed.
    ConfigFolder config(server.Port(), TestKeyText(),
                        {QStringLiteral("ShowCandles=1:1:11:202612,01:1:11:202612,01:1:11:202701,")});
    // The first section name is the second without its leading 0. If names were matched by prefix
    // or suffix, one entry's pruning could take the other's section.
    QFile chartSettings(config.Path() + QStringLiteral("/CandleChartWindow.dat"));
    ASSERT_TRUE(chartSettings.open(QIODevice::WriteOnly));
    chartSettings.write("[CandleChartWindow.1111202612]\r\nUnit=3\r\n[CandleChartWindow.01111202612]\r\nUnit=3\r\n"
                        "[CandleChartWindow]\r\nUnit=1\r\n");
    chartSettings.close();
    RecordingHostSink sink;
    {
        InfoFacade facade(&sink);
        facade.SetExitFunction([] {});
        facade.SetConfigPath(config.Path());
        facade.LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        // Written back as soon as the masters are in, before anything rebuilds the list.
        EXPECT_EQ(config.Value(QStringLiteral("ShowCandles")), QStringLiteral("01:1:11:202612,"));
        // Of the three listed entries, only 01:1:11:202612 is in the masters, so exactly one chart
        // opens.
        EXPECT_EQ(InfoFacade::FindLoadedMainWindow()->CandleCharts().Count(), 1);
        facade.UnloadMain();
    }
    ASSERT_TRUE(chartSettings.open(QIODevice::ReadOnly));
    const QString settings = QString::fromLatin1(chartSettings.readAll());
    // The section for the pruned entry "1:1:11:202612" is removed. The kept contract's section and
    // the general section stay.
    EXPECT_FALSE(settings.contains(QStringLiteral("[CandleChartWindow.1111202612]")));
    EXPECT_TRUE(settings.contains(QStringLiteral("[CandleChartWindow.01111202612]")));
    EXPECT_TRUE(settings.contains(QStringLiteral("[CandleChartWindow]")));
    platform::MessageBox::SetAutoAnswer({});
}

} // namespace
} // namespace larkspan::test
