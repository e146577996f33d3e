/*
 * Checks the SCO order-book road without a server. ScoOrderBookFacade turns each call into host
 * events keyed by the five codes, and InfoFacade binds every method of the dispatch table.
 * ScoOrderBookHub opens, feeds, closes and reopens ItaSCOWindow books. The hub tests build one hub
 * per test over a recording host and capture outgoing messages as short strings through the send
 * callback. Common's config folder is set for the hub's whole lifetime, and master records put
 * into MasterPool are cleared in TearDown, so no test sees another's products.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/hub/ScoOrderBookFacade.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "tests/larkspan/hub/HostRecorder.h"
#include "tests/support/ConfigFolder.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::HostRecorder;

// The five codes of one book; every expected event string below joins them with commas in this
// order, as k spells out.
const QString T = u"10"_s, S = u"11"_s, N = u"123"_s, C = u"1"_s, G = u"202506202509"_s;

TEST(ScoOrderBookFacade, EveryMethodRaisesItsEventWithTheFiveCodes)
{
    HostRecorder host;
    // The facade reaches its host only through the given callback, so every call below lands in
    // host.events in call order.
    ScoOrderBookFacade f([&] { return &host; });
    // Answer holders start with marker values: the expected events show the value passed in, and
    // the asserts at the end show what the host wrote back.
    QString maisu = u"keep"_s, maxMaisu = u"keep"_s, uriMai = u"u"_s, kaiMai = u"k"_s;
    QString uriMai2 = u"u"_s, kaiMai2 = u"k"_s;
    // Each order call raises two events: first SetMaisuFromItaSCO with its last argument as the
    // quantity, then the order itself with the remaining values; here the quantity 0 goes out as
    // 1.
    f.OrderNariyukiSCO(T, S, N, C, G, u"1"_s, u"0"_s);
    f.OrderNariyukiSCORightClick(T, S, N, C, G, u"2"_s, u"3"_s);
    f.OrderNariyukiSCOCenterClick(T, S, N, C, G, u"1"_s, u"4"_s);
    f.OrderSashineSCO(T, S, N, C, G, u"2"_s, u"-5"_s, u"6"_s);
    // An empty quantity also goes out as 1, while the price 0.5 passes through as written.
    f.OrderSashineSCORightClick(T, S, N, C, G, u"1"_s, u"0.5"_s, QString());
    f.OrderSashineSCOCenterClick(T, S, N, C, G, u"2"_s, u"1"_s, u"7"_s);
    f.OrderSCOOrderButtonClick(T, S, N, C, G, u"1"_s, u"2"_s, u"3"_s, u"8"_s);
    f.SetItaSCOMaisu(T, S, N, C, G, u"0"_s);
    // Unlike the quantity, an empty maximum is sent empty, which gives the trailing comma in the
    // expected SetMaxMaisuFromItaSCO event.
    f.SetItaSCOMaxMaisu(T, S, N, C, G, QString());
    f.GetMaisuSCO(T, S, N, C, G, maisu);
    f.GetMaxMaisuSCO(T, S, N, C, G, maxMaisu);
    // Both spellings raise the same GetUncontractItaSCOMaisu event and receive the same pair back.
    f.GetUIMaisuSCO(T, S, N, C, G, u"-5"_s, uriMai, kaiMai);
    f.GetUISCOMaisu(T, S, N, C, G, u"-5"_s, uriMai2, kaiMai2);
    // Cancels take their leading argument before the five codes, so it comes first in their events
    // too.
    f.OrderCancelSCO(u"1"_s, T, S, N, C, G, u"-5"_s);
    f.KobetsuCancelSCO(u"2"_s, T, S, N, C, G, QString(), u"10"_s, u"-10"_s);
    f.OrderCancelFromButtonSCO(QString(), T, S, N, C, G);
    // The list-data call raises GetStartUncontractItaSCOList, and each W call raises its Watch
    // event with the codes only.
    f.GetUncontractItaSCOListData(T, S, N, C, G);
    f.WStartUncontractItaSCOList(T, S, N, C, G);
    f.WEndUncontractItaSCOList(T, S, N, C, G);
    f.WStartItaSCONehaba(T, S, N, C, G);
    f.WEndItaSCONehaba(T, S, N, C, G);
    const QString k = u"10,11,123,1,202506202509"_s;
    const QStringList expected{
        u"SetMaisuFromItaSCO("_s + k + u",1)"_s,
        u"OrderNariyukiFromItaSCO("_s + k + u",1)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",3)"_s,
        u"OrderNariyukiFromItaSCORightClick("_s + k + u",2)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",4)"_s,
        u"OrderNariyukiFromItaSCOCenterClick("_s + k + u",1)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",6)"_s,
        u"OrderSashineFromItaSCO("_s + k + u",2,-5)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",1)"_s,
        u"OrderSashineFromItaSCORightClick("_s + k + u",1,0.5)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",7)"_s,
        u"OrderSashineFromItaSCOCenterClick("_s + k + u",2,1)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",8)"_s,
        u"OrderFromItaSCOOrderButtonClick("_s + k + u",1,2,3)"_s,
        u"SetMaisuFromItaSCO("_s + k + u",1)"_s,
        u"SetMaxMaisuFromItaSCO("_s + k + u",)"_s,
        u"LoadEventFromItaSCO("_s + k + u",keep)"_s,
        u"GetMaxMaisuSCO("_s + k + u",keep)"_s,
        u"GetUncontractItaSCOMaisu("_s + k + u",-5,u,k)"_s,
        u"GetUncontractItaSCOMaisu("_s + k + u",-5,u,k)"_s,
        u"OrderCancelFromItaSCO(1,"_s + k + u",-5)"_s,
        u"KobetsuCancelFromItaSCO(2,"_s + k + u",,10,-10)"_s,
        u"OrderCancelFromItaSCOButton(,"_s + k + u")"_s,
        u"GetStartUncontractItaSCOList("_s + k + u")"_s,
        u"WatchStartUncontractItaSCOList("_s + k + u")"_s,
        u"WatchEndUncontractItaSCOList("_s + k + u")"_s,
        u"WatchStartItaSCONehaba("_s + k + u")"_s,
        u"WatchEndItaSCONehaba("_s + k + u")"_s,
    };
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(maisu, u"5"_s) << "answers come back by reference";
    EXPECT_EQ(maxMaisu, u"100"_s);
    // 2 and 7 are the sell and buy counts the recorder answers; each holder is overwritten, so its
    // marker value is gone.
    EXPECT_EQ((QStringList{uriMai, kaiMai, uriMai2, kaiMai2}), (QStringList{u"2"_s, u"7"_s, u"2"_s, u"7"_s}));
}

TEST(InfoFacadeMethods, EveryMethodTheHostsKnowIsBound)
{
    // Builds the method table the hosts call by name; Bind must fill each entry, and the loop
    // names any that stays unbound.
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    // No host is given: only the binding is checked, and no method is called.
    InfoFacade facade(nullptr);
    facade.Bind(methods);
    for (const platform::AutomationMember& member : FacadeDispatchTable::Methods())
        EXPECT_TRUE(methods.IsBound(member.Name)) << member.Name.toStdString();
}

// The hub between SCO books, the server and the host.
class ScoOrderBookRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the hub is built and cleared only after it is destroyed, so the
        // hub sees one folder for its whole life.
        Common::SetConfigFolder(config.Path());
        // The send callback records GetItaSCO and EndGetItaSCORequest as name:SCOCD:Gen and any
        // other message as other, so tests compare plain strings; the last two callbacks hand the
        // hub the fixture's facades.
        hub = std::make_unique<ScoOrderBookHub>(
            keys,
            [this](const auto& message) {
                const auto* data = message.get();
                if (const auto* get = dynamic_cast<const GetItaSCO*>(data))
                    sent.append(u"GetItaSCO:"_s + get->SCOCD() + u':' + get->Gen());
                else if (const auto* end = dynamic_cast<const EndGetItaSCORequest*>(data))
                    sent.append(u"EndGetItaSCORequest:"_s + end->SCOCD() + u':' + end->Gen());
                else
                    sent.append(u"other"_s);
            },
            [this] { return &facade; }, [this] { return &shared; });
    }
    void TearDown() override
    {
        // The hub is destroyed before the masters and the config folder are cleared, the reverse
        // of SetUp's order.
        hub.reset();
        MasterPool::Current().SetItaSCOMastersArray({});
        Common::SetConfigFolder(QString());
    }

    // Opens a book through the hub and returns what the hub then finds under the same codes; the
    // defaults give the fixture's one book, and a caller varies SCOCD or Gen to get a second one.
    ItaSCOWindow* Open(const QString& SCOCD = C, const QString& Gen = G)
    {
        hub->AppendItaSCOWindow(T, S, N, SCOCD, Gen, u"日経SCO"_s);
        return hub->GetItaSCOWindow(T, S, N, SCOCD, Gen);
    }

    test::ConfigFolder config{11752, u"00"_s};
    CommonShortCutKeyParent keys;
    HostRecorder host;
    // Both facades record into the same host, so one event list shows SCO-book calls and
    // plain-book calls in order.
    ScoOrderBookFacade facade{[this] { return &host; }};
    OrderBookFacade shared{[this] { return &host; }};
    QStringList sent;
    std::unique_ptr<ScoOrderBookHub> hub;
};

TEST_F(ScoOrderBookRoad, OpeningAndClosingABookTellTheHostAndTheServer)
{
    ItaSCOWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsLoaded());
    const QString k = u"10,11,123,1,202506202509"_s;
    // Opening raises these four events in this order, with the quantity and the maximum still
    // empty.
    const QStringList opened{u"LoadEventFromItaSCO("_s + k + u",)"_s, u"GetMaxMaisuSCO("_s + k + u",)"_s,
                             u"GetStartUncontractItaSCOList("_s + k + u")"_s,
                             u"WatchStartUncontractItaSCOList("_s + k + u")"_s};
    EXPECT_EQ(host.events, opened);
    // One GetItaSCO goes to the server for each open book, carrying SCOCD and Gen.
    EXPECT_EQ(sent, QStringList{u"GetItaSCO:1:202506202509"_s});
    EXPECT_EQ(Open(), window) << "a second request brings the open book forward";
    EXPECT_EQ(sent.size(), 1);
    host.events.clear();
    // Unload stops the host's watch, sends the end request, and removes the book from the hub's
    // lookup and list.
    window->Unload();
    EXPECT_EQ(host.events, QStringList{u"WatchEndUncontractItaSCOList("_s + k + u")"_s});
    EXPECT_EQ(sent.last(), u"EndGetItaSCORequest:1:202506202509"_s);
    EXPECT_EQ(hub->GetItaSCOWindow(T, S, N, C, G), nullptr);
    EXPECT_TRUE(hub->Windows().isEmpty());
}

TEST_F(ScoOrderBookRoad, DataAndPushesReachTheBookOfTheirFiveCodesOnly)
{
    ItaSCOWindow* first = Open();
    // Same product and SCOCD with another month: a separate book, listed after the first.
    ItaSCOWindow* other = Open(C, u"202509202512"_s);
    ASSERT_TRUE(first && other);
    EXPECT_EQ(hub->Windows(), (QList<ItaSCOWindow*>{first, other}));
    // The paint timer starts only in the book whose five codes all match; SCOCD 9 matches neither
    // book, so the second call does nothing.
    hub->PaintTimerForItaSCO(T, S, N, C, u"202509202512"_s);
    hub->PaintTimerForItaSCO(T, S, N, u"9"_s, G);
    EXPECT_FALSE(first->IsPaintTimerActive());
    EXPECT_TRUE(other->IsPaintTimerActive());
    host.events.clear();
    host.maisu = u"9"_s;
    // The quantity push raises LoadEventFromItaSCO for each open book; host.maisu is what the
    // recorder answers, and it lands in the order panel.
    hub->SetItaSCOShnMaisu();
    EXPECT_EQ(host.events.filter(u"LoadEventFromItaSCO"_s).size(), 2) << "the quantity push reaches every book";
    EXPECT_EQ(first->OrderPanelOf().Maisu, u"9"_s);
    // An unknown key, a bad list: nothing happens and nothing ends.
    hub->SetUncontractListForItaSCO(T, S, N, u"9"_s, G, u"x:y"_s);
    // The two -5 rows carry 3 and 2 and read back as 5 sell on the first book; the other book,
    // with another Gen, gets nothing.
    hub->SetUncontractListForItaSCO(T, S, N, C, G, u"-5:3:0,-5:2:0,:"_s);
    QString uri, kai;
    first->Uncontract().GetUncontractIta(u"-5"_s, uri, kai);
    EXPECT_EQ(uri, u"5"_s);
    other->Uncontract().GetUncontractIta(u"-5"_s, uri, kai);
    EXPECT_EQ(uri, QString());
}

TEST_F(ScoOrderBookRoad, CheckOrderAndTheIndividualOrderTravelThePlainBooksRoad)
{
    // host.isOrder is the answer the recorder gives to CheckOrderEnabled.
    host.isOrder = true;
    bool isOrder = false;
    // The event records the flag as passed in, false, and the answer then overwrites it.
    EXPECT_EQ(hub->CheckOrderEnabledSCO(isOrder), CheckAnswer::Answered);
    EXPECT_TRUE(isOrder);
    // The individual-order call goes out on the plain order-book facade as OrderSashineFromItaRC.
    hub->SendSashineFromItaSCORC();
    EXPECT_EQ(host.events, (QStringList{u"CheckOrderEnabled(false)"_s, u"OrderSashineFromItaRC()"_s}));
    // Forcing the Ended outcome makes the recorder end the call instead of answering it.
    host.outcomes[u"CheckOrderEnabled"_s] = HostSink::Outcome::Ended;
    host.isOrder = false;
    isOrder = false;
    EXPECT_EQ(hub->CheckOrderEnabledSCO(isOrder), CheckAnswer::Ended) << "an end ended the wait";
    EXPECT_TRUE(isOrder) << "a double click then orders nothing";
    // A hub with no send callback and getters that return null exercises the path with no host at
    // all.
    ScoOrderBookHub lonely(keys, {}, [] { return static_cast<ScoOrderBookFacade*>(nullptr); },
                           [] { return static_cast<HostOrderRelay*>(nullptr); });
    isOrder = false;
    EXPECT_EQ(lonely.CheckOrderEnabledSCO(isOrder), CheckAnswer::NoAnswer) << "no host, no answer";
    EXPECT_TRUE(isOrder) << "without a host a double click orders nothing";
}

TEST_F(ScoOrderBookRoad, TheSavedListReopensByTheMastersShortName)
{
    // One master row for the fixture's product; ShnMei and SShnMei differ, so the assert shows
    // which name a reopened book takes.
    auto record = std::make_shared<ItaSCOShnMaster>();
    record->SetToriCD(T);
    record->SetShiCD(S);
    record->SetShnCD(N);
    record->SetSCOCD(C);
    record->SetShnMei(u"日経225先物SCO"_s);
    record->SetSShnMei(u"日経SCO"_s);
    MasterPool::Current().SetItaSCOMastersArray({record});
    // A whole entry of five codes opens; a short one, a product not listed and the empty tail do not.
    hub->Reopen(u"10:11:123:1:202506202509,10:11:123:202506202509,10:11:999:1:202506202509,"_s);
    ASSERT_EQ(hub->Windows().size(), 1);
    EXPECT_EQ(hub->Windows().first()->ShnMei, u"日経SCO"_s);
    Open(C, u"202509202512"_s);
    // UnloadWindows passes each book to the callback to close it and returns the saved list: each
    // book as five colon-joined codes followed by a comma, in opening order.
    const QString saved = hub->UnloadWindows([](QWidget* window) { static_cast<ItaSCOWindow*>(window)->Unload(); });
    EXPECT_EQ(saved, u"10:11:123:1:202506202509,10:11:123:1:202509202512,"_s);
    EXPECT_TRUE(hub->Windows().isEmpty());
}

} // namespace
} // namespace larkspan
