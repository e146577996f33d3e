/*
 * Tests OrderBookFacade, which turns order book actions into named events raised on a host sink,
 * with arguments and answers passed back by reference. HostRecorder stands in for the host: it
 * records each event as Name(args), answers with fixed values and can return a chosen Outcome per
 * event. An order first raises the quantity event and is sent only if the host answered it. The
 * double-click check reports whether the host answered, stayed silent or was cut off by an ending
 * session. OrderBookRoad then runs the whole path through OrderBookHub: opening a book, clicks on
 * its ladder, closing it, and routing the host's open orders to the book of their key.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "tests/larkspan/foundation/TracingMain.h"
#include "tests/larkspan/hub/HostRecorder.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/ConfigFolder.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

using test::HostRecorder;
using test::LogFile;

TEST(OrderBookFacade, AnOrderRaisesTheQuantityWithItsDefaultThenTheOrder)
{
    struct Case {
        QString maisu;
        QString raised;
    };
    // An empty quantity, the zero forms "0", "00" and "0.0" and the text "abc" are raised as 1; "
    // 5", "5x", "-2" and "0.5" are passed through unchanged.
    const Case cases[] = {{u""_s, u"1"_s},   {u"0"_s, u"1"_s},   {u"00"_s, u"1"_s},  {u"0.0"_s, u"1"_s},
                          {u"abc"_s, u"1"_s}, {u"5"_s, u"5"_s},   {u" 5"_s, u" 5"_s}, {u"5x"_s, u"5x"_s},
                          {u"-2"_s, u"-2"_s}, {u"0.5"_s, u"0.5"_s}};
    for (const Case& c : cases) {
        // A fresh recorder and facade in each case keep events from building up across cases.
        HostRecorder host;
        OrderBookFacade facade([&] { return &host; });
        facade.OrderNariyuki(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"1"_s, c.maisu);
        const QStringList expected{u"SetMaisuFromIta(10,11,123,202506,"_s + c.raised + u')',
                                   u"OrderNariyukiFromIta(10,11,123,202506,1)"_s};
        EXPECT_EQ(host.events, expected) << c.maisu.toStdString();
    }
}

TEST(OrderBookFacade, EveryRelayRaisesItsEventsWithTheirArguments)
{
    HostRecorder host;
    OrderBookFacade f([&] { return &host; });
    const QString t = u"10"_s, s = u"11"_s, n = u"123"_s, g = u"202506"_s;
    // "keep" is raised as the LoadEventFromIta argument and then replaced by the host's answer.
    QString maisu = u"keep"_s;
    f.OrderSashine(t, s, n, g, u"2"_s, u"1250"_s, u"3"_s);
    f.OrderSashineRightClick(t, s, n, g, u"1"_s, u"1250.5"_s, u"4"_s);
    f.OrderNariyukiRightClick(t, s, n, g, u"2"_s, u"6"_s);
    f.OrderOrderButtonClick(t, s, n, g, u"1"_s, u"2"_s, u"3"_s, u"7"_s);
    // SetItaMaisu raises "0" as 1, the same default that orders use.
    f.SetItaMaisu(t, s, n, g, u"0"_s);
    f.SetItaMaxMaisu(t, s, n, g, QString());
    f.GetMaisu(t, s, n, g, maisu);
    f.KobetsuCancel(u"1"_s, t, s, n, g, u"1250"_s, QString(), QString());
    f.OrderCancelFromButton(QString(), t, s, n, g);
    f.WStartItaNehaba(t, s, n, g);
    f.WEndUncontractItaList(t, s, n, g);
    f.OrderNariyukiCenterClick(t, s, n, g, u"1"_s, u"8"_s);
    // An empty quantity on a centre click is also raised as 1.
    f.OrderSashineCenterClick(t, s, n, g, u"2"_s, u"1255"_s, QString());
    f.OrderSashineRC();
    QString uriMai = u"u"_s, kaiMai = u"k"_s;
    // Both counts are sent to the host and replaced by its answers, 2 and 7.
    f.GetUIMaisu(t, s, n, g, u"1250"_s, uriMai, kaiMai);
    f.OrderCancel(u"2"_s, t, s, n, g, u"1245"_s);
    const QStringList expected{
        u"SetMaisuFromIta(10,11,123,202506,3)"_s,
        u"OrderSashineFromIta(10,11,123,202506,2,1250)"_s,
        u"SetMaisuFromIta(10,11,123,202506,4)"_s,
        u"OrderSashineFromItaRightClick(10,11,123,202506,1,1250.5)"_s,
        u"SetMaisuFromIta(10,11,123,202506,6)"_s,
        u"OrderNariyukiFromItaRightClick(10,11,123,202506,2)"_s,
        u"SetMaisuFromIta(10,11,123,202506,7)"_s,
        u"OrderFromItaOrderButtonClick(10,11,123,202506,1,2,3)"_s,
        u"SetMaisuFromIta(10,11,123,202506,1)"_s,
        u"SetMaxMaisuFromIta(10,11,123,202506,)"_s,
        u"LoadEventFromIta(10,11,123,202506,keep)"_s,
        u"KobetsuCancelFromIta(1,10,11,123,202506,1250,,)"_s,
        u"OrderCancelFromItaButton(,10,11,123,202506)"_s,
        u"WatchStartItaNehaba(10,11,123,202506)"_s,
        u"WatchEndUncontractItaList(10,11,123,202506)"_s,
        u"SetMaisuFromIta(10,11,123,202506,8)"_s,
        u"OrderNariyukiFromItaCenterClick(10,11,123,202506,1)"_s,
        u"SetMaisuFromIta(10,11,123,202506,1)"_s,
        u"OrderSashineFromItaCenterClick(10,11,123,202506,2,1255)"_s,
        u"OrderSashineFromItaRC()"_s,
        u"GetUncontractItaMaisu(10,11,123,202506,1250,u,k)"_s,
        u"OrderCancelFromIta(2,10,11,123,202506,1245)"_s,
    };
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(maisu, u"5"_s) << "the host's answer comes back by reference";
    EXPECT_EQ(uriMai, u"2"_s);
    EXPECT_EQ(kaiMai, u"7"_s);
}

TEST(OrderBookFacade, WithoutAHostNothingIsRaisedAndALineIsLogged)
{
    LogFile log;
    // A sink getter that returns null: nothing is raised, and the log line names the relay that
    // was called.
    OrderBookFacade facade([] { return static_cast<HostSink*>(nullptr); });
    facade.OrderSashine(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"1"_s, u"1250"_s, u"1"_s);
    EXPECT_TRUE(log.Text().contains(u"OrderSashine"_s));
}

// The error log says whether the host stayed silent or an end of the session ended the wait first.
TEST(OrderBookFacade, AnOrderWhoseQuantityTheHostNeverSawIsNotSent)
{
    struct Case {
        const char* name;
        HostSink::Outcome outcome;
        QStringList events;
        QString logged;
    };
    const QString quantity = u"SetMaisuFromIta(10,11,123,202506,3)"_s;
    const Case cases[] = {
        {"no answer", HostSink::Outcome::NoAnswer, {quantity},
         u"InfoFacade.OrderNariyuki: ホストが数量を受け取らなかったため、注文を送りませんでした。"_s},
        {"an end ended the wait", HostSink::Outcome::Ended, {quantity},
         u"InfoFacade.OrderNariyuki: 終了処理が始まったため、ホストの数量の応答を待たずに注文を送りませんでした。"_s},
        {"a sink that does not handle the quantity event still takes the order", HostSink::Outcome::Refused,
         {quantity, u"OrderNariyukiFromIta(10,11,123,202506,1)"_s}, QString()},
    };
    for (const Case& c : cases) {
        HostRecorder host;
        // Only the quantity event gets this outcome. NoAnswer and Ended withhold the order and log
        // different lines, while Refused counts as accepted, so the order is raised and nothing is
        // logged.
        host.outcomes[u"SetMaisuFromIta"_s] = c.outcome;
        OrderBookFacade facade([&] { return &host; });
        LogFile log;
        facade.OrderNariyuki(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"1"_s, u"3"_s);
        EXPECT_EQ(host.events, c.events) << c.name;
        const QStringList lines = log.Text().split(u"\r\n"_s, Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.logged.isEmpty() ? 0 : 1) << c.name << ": " << log.Text().toStdString();
        // An empty expected text matches any line, so the Refused case is checked only by its zero
        // line count.
        EXPECT_TRUE(lines.value(0).endsWith(c.logged)) << c.name << ": " << lines.value(0).toStdString();
    }
}

// The books learn whether the host had its say, so that a double click blocked by the host's silence, or by
// an end of the session that ended the wait, says which; the trace tells the two apart. A blocked double click
// is no failure and leaves the error log alone.
TEST(OrderBookFacade, CheckOrderEnabledBlocksOrdersUnlessTheHostAnswersInTime)
{
    struct Case {
        const char* name;
        HostSink::Outcome outcome;
        bool answer;
        bool isOrder;
        CheckAnswer answered;
        QString traced;   // the trace's line after "InfoFacade.RaiseCheckOrderEnabled: "; none after an answer
    };
    const Case cases[] = {
        {"host allows", HostSink::Outcome::Answered, false, false, CheckAnswer::Answered, QString()},
        {"host blocks", HostSink::Outcome::Answered, true, true, CheckAnswer::Answered, QString()},
        {"sink does not handle it", HostSink::Outcome::Refused, true, false, CheckAnswer::Answered, QString()},
        {"no answer in time", HostSink::Outcome::NoAnswer, false, true, CheckAnswer::NoAnswer,
         u"ホストの応答がなかったため、ダブルクリックの注文を止めました。"_s},
        {"an end ended the wait", HostSink::Outcome::Ended, false, true, CheckAnswer::Ended,
         u"終了処理が始まったため、ホストの応答を待たずにダブルクリックの注文を止めました。"_s},
    };
    // Collects the trace lines that the facade writes.
    test::TracingMain main;
    for (const Case& c : cases) {
        HostRecorder host;
        host.outcomes[u"CheckOrderEnabled"_s] = c.outcome;
        // The answer the recorder gives when CheckOrderEnabled is answered: true blocks the double
        // click.
        host.isOrder = c.answer;
        OrderBookFacade facade([&] { return &host; });
        LogFile log;
        main.lines.clear();
        bool isOrder = false;
        // A sink that refuses the event counts as answered and allows the order, while no answer
        // or an ending session blocks it and traces why.
        EXPECT_EQ(facade.AskCheckOrderEnabled(isOrder), c.answered) << c.name;
        EXPECT_EQ(isOrder, c.isOrder) << c.name;
        EXPECT_EQ(main.lines, c.traced.isEmpty() ? QStringList{}
                                                 : QStringList{u"InfoFacade.RaiseCheckOrderEnabled: "_s + c.traced})
            << c.name;
        bool raised = false;
        // RaiseCheckOrderEnabled blocks in the same cases as AskCheckOrderEnabled but gives no
        // outcome.
        facade.RaiseCheckOrderEnabled(raised);
        EXPECT_EQ(raised, c.isOrder) << c.name;
        EXPECT_TRUE(log.IsEmpty()) << c.name << ": " << log.Text().toStdString();
        // The wait the host is given is always CheckOrderTimeout.
        EXPECT_EQ(host.timeouts.value(0), OrderBookFacade::CheckOrderTimeout) << c.name;
    }
}

// The whole road: a book opened by the hub, a click on its ladder, the events the host receives.
class OrderBookRoad : public ::testing::Test {
protected:
    void SetUp() override { Common::SetConfigFolder(config.Path()); }
    void TearDown() override
    {
        // The hub is released while the config folder still points at the temporary folder.
        hub.reset();
        Common::SetConfigFolder(QString());
    }

    ItaWindow& Open()
    {
        // Records the request type the book sends, naming any other message "other".
        hub = std::make_unique<OrderBookHub>(
            keys,
            [this](const auto& message) {
                const auto* data = message.get();
                sent.append(dynamic_cast<const GetIta*>(data)             ? u"GetIta"_s
                            : dynamic_cast<const GetItaNehaba*>(data)     ? u"GetItaNehaba"_s
                            : dynamic_cast<const EndGetItaRequest*>(data) ? u"EndGetItaRequest"_s
                                                                          : u"other"_s);
            },
            [this] { return &facade; });
        hub->LoadItaWindow(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"日経"_s);
        ItaWindow* window = hub->GetItaWindow(u"10"_s, u"11"_s, u"123"_s, u"202506"_s);
        EXPECT_NE(window, nullptr);
        return *window;
    }

    test::ConfigFolder config{11752, u"00"_s};
    CommonShortCutKeyParent keys;
    HostRecorder host;
    OrderBookFacade facade{[this] { return &host; }};
    QStringList sent;
    std::unique_ptr<OrderBookHub> hub;
};

TEST_F(OrderBookRoad, OpeningAndClosingABookTellTheHostAndTheServer)
{
    ItaWindow& window = Open();
    // Opening raises these five host events in this order and sends the spread request before the
    // book request.
    const QStringList opened{u"LoadEventFromIta(10,11,123,202506,)"_s, u"GetMaxMaisu(10,11,123,202506,)"_s,
                             u"WatchStartItaNehaba(10,11,123,202506)"_s,
                             u"GetStartUncontractItaList(10,11,123,202506)"_s,
                             u"WatchStartUncontractItaList(10,11,123,202506)"_s};
    EXPECT_EQ(host.events, opened);
    EXPECT_EQ(sent, (QStringList{u"GetItaNehaba"_s, u"GetIta"_s}));
    host.events.clear();
    // Closing ends both host watches, sends EndGetItaRequest last and removes the book from the
    // hub.
    window.Unload();
    const QStringList closed{u"WatchEndItaNehaba(10,11,123,202506)"_s, u"WatchEndUncontractItaList(10,11,123,202506)"_s};
    EXPECT_EQ(host.events, closed);
    EXPECT_EQ(sent.last(), u"EndGetItaRequest"_s);
    EXPECT_EQ(hub->GetItaWindow(u"10"_s, u"11"_s, u"123"_s, u"202506"_s), nullptr);
}

TEST_F(OrderBookRoad, AClickOnAQuoteIsExactlyOneOrderAtTheHost)
{
    ItaWindow& window = Open();
    window.PaintSpread();
    host.events.clear();
    window.Actions().Click(2, 14);
    // Before any snapshot every ladder price is 0, and a click on a 0 price places no order.
    EXPECT_TRUE(host.events.isEmpty()) << "before the first snapshot every price is 0: no order";
    auto snapshot = std::make_shared<ItaData>();
    // A tick of 0.5 around 1250 gives the ladder its prices, so the same cell now orders at 1250.
    snapshot->SetNedanTani(u"0.5"_s);
    snapshot->SetCenterNedan(u"1250"_s);
    window.ShowItaData(snapshot);
    window.PaintSpread();
    window.Actions().Click(2, 14);
    const QStringList expected{u"SetMaisuFromIta(10,11,123,202506,5)"_s,
                               u"OrderSashineFromIta(10,11,123,202506,1,1250)"_s};
    EXPECT_EQ(host.events, expected);
    host.events.clear();
    host.isOrder = true;
    // A click followed by a double click on another cell gives three events in all, and the double
    // click's check comes last with argument false.
    window.Actions().Click(4, 14);
    window.Actions().DblClick(4, 14);
    EXPECT_EQ(host.events.size(), 3) << host.events.join(u" ").toStdString();
    EXPECT_EQ(host.events.last(), u"CheckOrderEnabled(false)"_s);
    window.Unload();
}

TEST_F(OrderBookRoad, TheHostsOpenOrdersReachTheBookOfTheirKeyOnly)
{
    ItaWindow& window = Open();
    // Entries are colon-separated; the two well-formed entries' middle figures, 3 and 2, give the
    // 5 read back for price 0, and "x" adds nothing.
    hub->SetUncontractListForIta(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"0:3:0,0:2:0,x"_s);
    // A list for another Tori code must leave this book's counts untouched.
    hub->SetUncontractListForIta(u"99"_s, u"11"_s, u"123"_s, u"202506"_s, u"0:9:9"_s);
    QString uri, kai;
    window.Uncontract().GetUncontractIta(u"0"_s, uri, kai);
    EXPECT_EQ(uri, u"5"_s);
    // Taking the host's list marks the book for repainting.
    EXPECT_TRUE(window.PaintFlg);
    window.Unload();
}

} // namespace
} // namespace larkspan
