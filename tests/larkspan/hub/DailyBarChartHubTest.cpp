/*
 * Tests the hub that opens and tracks the four kinds of daily-bar and contract-life chart window
 * (Inheritance, FxInheritance, FxOneDay, OneDay), driving it through a real InfoFacade and main
 * window against a fake info server. Each test opens charts with Open or OpenAll. It then checks
 * the message type codes the server records in received, the hub's Count per family, the
 * MessageWindow forms that appear, and the Show* lists kept in the config folder. SetUp waits for
 * the load to finish and clears received, so every test starts from an empty record. TearDown
 * drops the facade, flushes deferred deletes and releases the master pool.
 */
#include "HubTestSupport.h"

#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <algorithm>
#include <QEvent>

#include <gtest/gtest.h>

#include <QPushButton>

namespace larkspan::test {
namespace {

using Family = DailyBarChartHub::Family;

// Message type codes as the fake server records them. Each family has three: its request, the
// acknowledgement sent after a push is taken, and the end message that comes before a restart and
// when a chart closes.
constexpr int32_t GetInheritanceType = 0x20703;
constexpr int32_t InheritanceExecutedType = 0x20706;
constexpr int32_t EndGetInheritanceType = 0x20707;
constexpr int32_t GetOneDayType = 0x20603;
constexpr int32_t OneDayExecutedType = 0x20606;
constexpr int32_t EndGetOneDayType = 0x20607;
constexpr int32_t GetFxOneDayType = 0x21203;
constexpr int32_t FxOneDayExecutedType = 0x21206;
constexpr int32_t EndGetFxOneDayType = 0x21207;
constexpr int32_t GetFxInheritanceType = 0x21303;
constexpr int32_t FxInheritanceExecutedType = 0x21306;
constexpr int32_t EndGetFxInheritanceType = 0x21307;

// Builds a push of one bar for any of the four data types. Each price list holds one value to
// match the single Jikan entry. Tests vary only the slot: 130 is taken and acknowledged, while 133
// and 134 close their charts in the failure test.
template <typename Push>
std::shared_ptr<Push> MakePush(const QString& tori, const QString& shn, int32_t slot)
{
    auto push = std::make_shared<Push>();
    push->SetToriCD(tori);
    push->SetShiCD(QStringLiteral("1"));
    push->SetShnCD(shn);
    push->SetUnit(1);
    push->SetRange(3);
    push->SetJikan({slot});
    push->SetHighNedan({2100});
    push->SetLowNedan({1900});
    push->SetStartNedan({2000});
    push->SetEndNedan({2050});
    push->SetHiduke({1225});
    // The setters are called only on push types that have them, so one template serves all four.
    // Gen "202406" matches the month Open gives the one-day chart, so the push reaches that chart.
    if constexpr (requires { push->SetDeki({7}); })
        push->SetDeki({7});
    if constexpr (requires { push->SetGen(QString()); })
        push->SetGen(QStringLiteral("202406"));
    return push;
}

// Counts the MessageWindow forms now loaded. Tests take a count before and after to see that
// exactly one message was shown.
int MessageWindows()
{
    int count = 0;
    for (QWidget* form : LoadedForms::Forms())
        count += qobject_cast<MessageWindow*>(form) != nullptr;
    return count;
}

class DailyBarChartHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every message box is answered Ok at once, so no dialog waits for input during a test.
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        facade = std::make_unique<InfoFacade>(&sink);
        // An empty exit function, so nothing runs when the facade would otherwise end the program.
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
        main = InfoFacade::FindLoadedMainWindow();
        ASSERT_NE(main, nullptr);
        // Exactly one InfoLoadEnd marks a finished load. Clearing received afterwards keeps the
        // load's own traffic out of every test's checks.
        ASSERT_TRUE(WaitFor([&] { return sink.Count(QStringLiteral("InfoLoadEnd")) == 1; }));
        server.received.clear();
    }
    void TearDown() override
    {
        // The facade goes first so its main window and charts close before their deferred deletes
        // are flushed below.
        facade.reset();
        // Closed charts go by deleteLater; no event loop runs after the test to take them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Releases the pool that the last test fills through MasterPool::Current(), so its masters
        // do not reach the next test.
        MasterPool::Release();
        platform::MessageBox::SetAutoAnswer({});
    }
    DailyBarChartHub& Hub() { return main->DailyBarCharts(); }
    // Exchange families use "01"/"11" named 金, FX families use "99"/"USDJPY" named ドル/円. Only
    // OneDay takes the contract month "202406". All four use range 3, with nedanKbn "2" unless a
    // test passes another.
    void Open(Family family, const QString& nedanKbn = QStringLiteral("2"))
    {
        const bool exchange = family == Family::Inheritance || family == Family::OneDay;
        const QString tori = exchange ? QStringLiteral("01") : QStringLiteral("99");
        const QString shn = exchange ? QStringLiteral("11") : QStringLiteral("USDJPY");
        if (family == Family::OneDay)
            Hub().AppendOneDayChartWindow(tori, QStringLiteral("1"), shn, QStringLiteral("202406"),
                                          QStringLiteral("金"), nedanKbn, 3);
        else if (family == Family::Inheritance)
            Hub().AppendInheritanceChartWindow(tori, QStringLiteral("1"), shn, QStringLiteral("金"), nedanKbn, 3);
        else if (family == Family::FxInheritance)
            Hub().AppendFxInheritanceChartWindow(tori, QStringLiteral("1"), shn, QStringLiteral("ドル/円"), nedanKbn, 3);
        else
            Hub().AppendFxOneDayChartWindow(tori, QStringLiteral("1"), shn, QStringLiteral("ドル/円"), nedanKbn, 3);
    }
    // Opens one chart of each family and waits for their four requests, then clears received so
    // only what follows is checked.
    void OpenAll()
    {
        for (const Family family : {Family::Inheritance, Family::FxInheritance, Family::FxOneDay, Family::OneDay})
            Open(family);
        ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 4; }));
        server.received.clear();
    }

    FakeInfoServer server;
    // Declared after server because its initializer reads server.Port(), and members are
    // initialised in declaration order.
    ConfigFolder config{server.Port(), TestKeyText()};
    RecordingHostSink sink;
    // Reset in TearDown before the other members go, so the main window is gone before the server
    // and config folder are destroyed.
    std::unique_ptr<InfoFacade> facade;
    MainWindow* main = nullptr;
};

TEST_F(DailyBarChartHubTest, EachKindOpensOnceSendsItsRequestAndAcknowledgesItsPushes)
{
    struct Case {
        Family family;
        int32_t request;
        int32_t ack;
        std::shared_ptr<brindle::StandardData> push;
        const char* list;
    };
    const Case cases[] = {
        {Family::Inheritance, GetInheritanceType, InheritanceExecutedType,
         MakePush<InheritanceData>(QStringLiteral("01"), QStringLiteral("11"), 130), "ShowInheritances"},
        {Family::FxInheritance, GetFxInheritanceType, FxInheritanceExecutedType,
         MakePush<FxInheritanceData>(QStringLiteral("99"), QStringLiteral("USDJPY"), 130), "ShowFxInheritances"},
        {Family::FxOneDay, GetFxOneDayType, FxOneDayExecutedType,
         MakePush<FxOneDayData>(QStringLiteral("99"), QStringLiteral("USDJPY"), 130), "ShowFxOneDays"},
        {Family::OneDay, GetOneDayType, OneDayExecutedType,
         MakePush<OneDayData>(QStringLiteral("01"), QStringLiteral("11"), 130), "ShowOneDays"},
    };
    for (const Case& c : cases) {
        server.received.clear();
        // Opening the same key twice must give one window and one request; the second call only
        // brings the existing chart forward.
        Open(c.family);
        Open(c.family);
        ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
        EXPECT_EQ(server.received, QList<int32_t>{c.request}) << "the second open only raises";
        EXPECT_EQ(Hub().Count(c.family), 1);
        // The family's saved list is already written while the chart is open, not only at unload.
        EXPECT_EQ(config.Value(QString::fromLatin1(c.list)).isEmpty(), false);
        server.received.clear();
        // A push keyed like the open chart must come back as that family's acknowledgement code.
        server.Send(c.push);
        ASSERT_TRUE(WaitFor([&] { return server.received.contains(c.ack); })) << c.list;
    }
    // The exchange request's body: no contract month, unit 1, range 3.
    bool checked = false;
    // messages is not cleared in the loop, so it still holds the requests from all four opens.
    for (const auto& message : server.messages) {
        if (const auto* request = dynamic_cast<const GetInheritance*>(message.get())) {
            // The inheritance request carries no contract month, while the one-day request carries
            // the "202406" given to Open.
            EXPECT_EQ(request->Gen(), QString());
            EXPECT_EQ(request->Unit(), 1);
            EXPECT_EQ(request->Range(), 3);
            checked = true;
        }
        if (const auto* request = dynamic_cast<const GetOneDay*>(message.get())) {
            EXPECT_EQ(request->Gen(), QStringLiteral("202406"));
            EXPECT_EQ(request->Unit(), 1);
            EXPECT_EQ(request->Range(), 3);
        }
        if (const auto* request = dynamic_cast<const GetFxOneDay*>(message.get())) {
            EXPECT_EQ(request->ShnCD(), QStringLiteral("USDJPY"));
            EXPECT_EQ(request->Range(), 3);
        }
    }
    // Only the inheritance check sets checked, so a missing GetInheritance fails here instead of
    // passing by an empty loop.
    EXPECT_TRUE(checked);
}

TEST_F(DailyBarChartHubTest, ClearNoticesRestartTheKindsTheyReachInOrder)
{
    OpenAll();
    // Each exchange daily notice restarts OneDay and then Inheritance, each as an end message
    // followed by a new request. The FX daily notice does the same for the FX pair. The last two
    // notices cause no traffic at all.
    const std::pair<std::shared_ptr<brindle::StandardData>, QList<int32_t>> cases[] = {
        {std::make_shared<DailyDataClearNotify>(),
         {EndGetOneDayType, GetOneDayType, EndGetInheritanceType, GetInheritanceType}},
        {std::make_shared<OneDayDataClearNotify>(),
         {EndGetOneDayType, GetOneDayType, EndGetInheritanceType, GetInheritanceType}},
        {std::make_shared<FxDailyDataClearNotify>(),
         {EndGetFxOneDayType, GetFxOneDayType, EndGetFxInheritanceType, GetFxInheritanceType}},
        {std::make_shared<FxOneDayDataClearNotify>(), {}},
        {std::make_shared<InheritanceDataClearNotify>(), {}},
    };
    for (const auto& [notice, requests] : cases) {
        server.received.clear();
        server.Send(notice);
        // Silence cannot be waited for. The follow-up notice is sent instead: had the silent
        // notice sent anything, it would come first. The first code being EndGetOneDayType, from
        // the follow-up, shows it sent nothing.
        if (requests.isEmpty()) {
            // Nothing comes; the ping of the next notice shows the connection still works.
            server.Send(std::make_shared<DailyDataClearNotify>());
            ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
            EXPECT_EQ(server.received.first(), EndGetOneDayType);
        } else {
            // Waits for as many codes as expected, then compares the whole list, so both order and
            // content are checked.
            ASSERT_TRUE(WaitFor([&] { return server.received.size() >= requests.size(); }));
            EXPECT_EQ(server.received, requests);
        }
    }
}

TEST_F(DailyBarChartHubTest, AFailedPushOrDrawingMemoryClosesTheChartOnceWithOneMessage)
{
    Open(Family::Inheritance);
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 1; }));
    server.received.clear();
    int shown = MessageWindows();
    // Slot 133 makes the inheritance chart fail on this push. It must close, show one message, and
    // send only its end message.
    server.Send(MakePush<InheritanceData>(QStringLiteral("01"), QStringLiteral("11"), 133));
    ASSERT_TRUE(WaitFor([&] { return Hub().Count(Family::Inheritance) == 0; }));
    EXPECT_EQ(MessageWindows(), shown + 1);
    ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
    // The failed push is not acknowledged; the only traffic is the end message of the closing
    // chart.
    EXPECT_EQ(server.received, QList<int32_t>{EndGetInheritanceType}) << "no acknowledgement";

    Open(Family::OneDay);
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(GetOneDayType); }));
    server.received.clear();
    shown = MessageWindows();
    server.Send(MakePush<OneDayData>(QStringLiteral("01"), QStringLiteral("11"), 134));
    ASSERT_TRUE(WaitFor([&] { return Hub().Count(Family::OneDay) == 0; }));
    EXPECT_EQ(MessageWindows(), shown + 1);
    ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
    EXPECT_EQ(server.received, QList<int32_t>{EndGetOneDayType}) << "no acknowledgement";

#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator stops the program at an allocation this size instead of failing it.
    return;
#endif
    // The third case fails on drawing memory instead of on a push.
    Open(Family::FxOneDay);
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(GetFxOneDayType); }));
    server.received.clear();
    shown = MessageWindows();
    // The window for this key exists because Open just ran. No image can be made at this size, so
    // the chart fails while it resizes.
    Hub().GetFxOneDayChartWindow(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("USDJPY"))
        ->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // no image of that size can be made
    // Checked without waiting: the close and its message happen inside the resize call.
    EXPECT_EQ(Hub().Count(Family::FxOneDay), 0);
    EXPECT_EQ(MessageWindows(), shown + 1);
    ASSERT_TRUE(WaitFor([&] { return !server.received.isEmpty(); }));
    EXPECT_EQ(server.received, QList<int32_t>{EndGetFxOneDayType});
}

// A push with one time more than prices closes its chart; the close is the data's doing, so the error log
// tells it and the chart stays in its kind's saved list. Opening it again and closing it is the trader's.
TEST_F(DailyBarChartHubTest, AChartClosedByItsDataIsLoggedAndStaysInTheSavedList)
{
    OpenAll();
    // A generic lambda, so one replacement of Jikan fits all four push types; it returns the same
    // pointer.
    const auto longJikan = [](auto push) {
        push->SetJikan({10, 11});
        return push;
    };
    server.Send(longJikan(MakePush<InheritanceData>(QStringLiteral("01"), QStringLiteral("11"), 10)));
    server.Send(longJikan(MakePush<FxInheritanceData>(QStringLiteral("99"), QStringLiteral("USDJPY"), 10)));
    server.Send(longJikan(MakePush<FxOneDayData>(QStringLiteral("99"), QStringLiteral("USDJPY"), 10)));
    server.Send(longJikan(MakePush<OneDayData>(QStringLiteral("01"), QStringLiteral("11"), 10)));
    const Family families[] = {Family::Inheritance, Family::FxInheritance, Family::FxOneDay, Family::OneDay};
    // All four charts must close; each push closes only its own family.
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(std::begin(families), std::end(families), [&](Family f) { return Hub().Count(f) == 0; });
    }));
    // The error logs are joined into one string. Each close is found by its window class and key
    // joined with colons; the one-day key adds the month.
    const QString log = config.ErrorLogs().join(QString());
    for (const char* line : {":InheritanceChartWindow 01:1:11:", ":FxInheritanceChartWindow 99:1:USDJPY:",
                             ":FxOneDayChartWindow 99:1:USDJPY:", ":OneDayChartWindow 01:1:11:202406:"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(log);
    // Checked before unload: a chart closed by its data keeps its place in the saved list at once.
    EXPECT_EQ(config.Value(QStringLiteral("ShowOneDays")), QStringLiteral("01:1:11:202406,")) << "listed meanwhile";
    // The FX one-day chart is reopened and then closed as the trader would close it, which drops
    // it from its list.
    Open(Family::FxOneDay);
    Hub().GetFxOneDayChartWindow(QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("USDJPY"))->close();
    ASSERT_TRUE(WaitFor([&] { return Hub().Count(Family::FxOneDay) == 0; }));
    // Unloading the main window writes the final saved lists.
    facade->UnloadMain();
    EXPECT_EQ(config.Value(QStringLiteral("ShowInheritances")), QStringLiteral("01:1:11,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxInheritances")), QStringLiteral("99:1:USDJPY,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxOneDays")), QString()) << "reopened, then closed by the trader";
    EXPECT_EQ(config.Value(QStringLiteral("ShowOneDays")), QStringLiteral("01:1:11:202406,"));
}

TEST_F(DailyBarChartHubTest, AChartWhoseLoadFailsIsForgottenExplainedAndOpensAgain)
{
    const int shown = MessageWindows();
    Open(Family::FxInheritance, QStringLiteral("x"));  // a price class the draw method cannot read
    // Counted right after Open, so the failed load ends inside the append call and leaves no
    // chart.
    EXPECT_EQ(Hub().Count(Family::FxInheritance), 0);
    EXPECT_EQ(MessageWindows(), shown + 1);
    // A chart that failed to load is never listed.
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxInheritances")), QString());
    // The failed chart left no entry behind, so the same key opens normally with a readable price
    // class.
    Open(Family::FxInheritance);
    EXPECT_EQ(Hub().Count(Family::FxInheritance), 1);
}

TEST_F(DailyBarChartHubTest, SavedListsNameTheChartsOpenAtTheEnd)
{
    OpenAll();
    facade->UnloadMain();
    // Each entry is the key fields joined by colons and followed by a comma; the one-day entry
    // adds its month.
    EXPECT_EQ(config.Value(QStringLiteral("ShowInheritances")), QStringLiteral("01:1:11,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxInheritances")), QStringLiteral("99:1:USDJPY,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFxOneDays")), QStringLiteral("99:1:USDJPY,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowOneDays")), QStringLiteral("01:1:11:202406,"));
}

// The chooser opens the contract-life chart of the month picked; another month of the product is a chart of
// its own, and its pushes reach only it.
TEST_F(DailyBarChartHubTest, ContractMonthsAreChartsOfTheirOwn)
{
    // June opens through the chooser's link and September through the hub directly. Both end in
    // the same OneDay family with different months.
    main->Choosers().GetLinks().appendOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"),
                                                        QStringLiteral("11"), QStringLiteral("202406"),
                                                        QStringLiteral("金"), QStringLiteral("2"), 3);
    Hub().AppendOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                  QStringLiteral("202409"), QStringLiteral("金"), QStringLiteral("2"), 3);
    EXPECT_EQ(Hub().Count(Family::OneDay), 2);
    // Two requests show that both months were requested separately.
    ASSERT_TRUE(WaitFor([&] { return server.received.size() >= 2; }));
    // The push carries Gen "202406" from MakePush, so only the June chart may take it.
    server.Send(MakePush<OneDayData>(QStringLiteral("01"), QStringLiteral("11"), 130));
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(OneDayExecutedType); }));
    const auto* june = Hub().GetOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                  QStringLiteral("202406"));
    const auto* september = Hub().GetOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"),
                                                       QStringLiteral("11"), QStringLiteral("202409"));
    ASSERT_TRUE(june && september);
    // Pool sizes show where the bar went: one in June and none in September.
    EXPECT_EQ(june->Pool()->GetCurSize(), 1);
    EXPECT_EQ(september->Pool()->GetCurSize(), 0);
    facade->UnloadMain();
    // Both months are listed in the order they were opened.
    EXPECT_EQ(config.Value(QStringLiteral("ShowOneDays")), QStringLiteral("01:1:11:202406,01:1:11:202409,"));
}

// Builds a master record for product "11" under "01"/"1", named 金, with NedanKbn "1". Tests give
// it to the pool for both chart kinds.
template <typename Record>
std::shared_ptr<Record> Gold()
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(QStringLiteral("01"));
    record->SetShiCD(QStringLiteral("1"));
    record->SetShnCD(QStringLiteral("11"));
    record->SetShnMei(QStringLiteral("金"));
    record->SetNedanKbn(QStringLiteral("1"));
    return record;
}

// The N-minute and intraday charts open a month's contract-life chart by key, a product the masters do not
// list opens nothing, and the contract-life chart's "日足" opens the product's daily bars.
TEST_F(DailyBarChartHubTest, OtherChartsOpenContractLifeChartsByKeyAndItOpensTheDailyBars)
{
    // With these masters, charts opened by key alone can find their name and price class.
    MasterPool::Current().SetOneDayMastersArray({Gold<OneDayShnMaster>()});
    MasterPool::Current().SetInheritanceMastersArray({Gold<InheritanceShnMaster>()});
    // The candle hub opens June and the intraday hub opens September, passing only the key and
    // month.
    main->CandleCharts().AppendOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                 QStringLiteral("202406"));
    main->IntradayCharts().AppendOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                                   QStringLiteral("202409"));
    // Product "12" is not in the masters, so this call opens nothing and the count stays at two.
    main->IntradayCharts().AppendOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("12"),
                                                   QStringLiteral("202409"));
    EXPECT_EQ(Hub().Count(Family::OneDay), 2);
    auto* june = Hub().GetOneDayChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11"),
                                            QStringLiteral("202406"));
    ASSERT_NE(june, nullptr);
    EXPECT_EQ(june->ShnMei, QStringLiteral("金"));
    // "1" comes from the master, not from Open's default "2", which shows the name and class were
    // looked up.
    EXPECT_EQ(june->NedanKbn, QStringLiteral("1"));
    EXPECT_EQ(june->Range(), 3);
    // Finds the chart's button by its text and clicks it.
    for (QPushButton* button : june->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("日足"))
            button->click();
    }
    // The click opens the daily-bar chart of the same product.
    EXPECT_EQ(Hub().Count(Family::Inheritance), 1);
    EXPECT_NE(Hub().GetInheritanceChartWindow(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("11")),
              nullptr);
}

} // namespace
} // namespace larkspan::test
