/*
 * Tests the hub that opens exchange, FX and favourites price boards. The hub sends its
 * subscription requests through a callback, and pushes reach it through a MessageDispatcher. The
 * fixture records the types of the requests sent, the messages reported and the texts of any
 * message boxes. It also points configuration at a temporary folder, loads a single master product
 * and registers the hub's rows with the dispatcher, and teardown reverses each of these. The tests
 * check which boards open and which requests go out, and how pushes reach open boards and the
 * subscription cache as boards close, reopen or fail to start. They also check the comma list that
 * saves and reopens boards. A second fixture drives the same boards through InfoFacade against a
 * FakeInfoServer, from loading the main window to unloading it.
 */
#include "larkspan/boards/FavNedanWindow.h"
#include "larkspan/boards/Nedan.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/larkspan/hub/HubTestSupport.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The only product the masters list, 10/11/123, with two months, so a board opened by key
// subscribes twice, once for each month.
std::shared_ptr<NedanShnMaster> Gold()
{
    auto master = std::make_shared<NedanShnMaster>();
    master->SetToriCD(u"10"_s);
    master->SetShiCD(u"11"_s);
    master->SetShnCD(u"123"_s);
    master->SetShnMei(u"金"_s);
    master->SetGens({u"202506"_s, u"202508"_s});
    return master;
}

// A push for the Gold product that sets only the month and the current price, Genzai. The hub keys
// it by joining the codes and the month, for example "10"+"11"+"123"+"202508" gives
// "1011123202508".
std::shared_ptr<NedanData> Push(const QString& gen, const QString& genzai)
{
    auto data = std::make_shared<NedanData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(u"123"_s);
    data->SetGen(gen);
    data->SetGenzai(genzai);
    return data;
}

class NedanHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each box's text is kept and answered Ok, so a test can assert that a failure was
        // reported without a box.
        platform::MessageBox::SetAutoAnswer([this](const platform::MessageBox::Request& request) {
            boxes << request.Text;
            return platform::MessageBox::Answer::Ok;
        });
        Common::SetConfigFolder(config.Path());
        // Boards opened by key take their name and months from this pool, and a product missing
        // from it opens nothing.
        MasterPool::Current().SetNedanMastersArray({Gold()});
        // Without these rows, Dispatch would not reach the hub and no push would reach a board.
        hub.AddDispatchRows(dispatcher);
    }
    void TearDown() override
    {
        // Clearing the answer, the pool and the folder keeps one test's masters and settings out
        // of the next.
        platform::MessageBox::SetAutoAnswer({});
        MasterPool::Release();
        Common::SetConfigFolder(QString());
    }

    ConfigFolder config{11752, TestKeyText()};
    QWidget owner;
    MainWindowSettings settings{owner};
    QList<int32_t> sent;
    // When set, the send callback throws NumberedError 91 before recording anything, so a failed
    // start-up leaves sent unchanged and reaches messages as "91:no line".
    bool sendFails = false;
    QStringList messages;
    QStringList boxes;
    // Members are built in declaration order, so the hub is built after settings and the lists its
    // callbacks write to, and it is destroyed before them.
    NedanHub hub{settings,
                 [this](const std::shared_ptr<brindle::StandardData>& message) {
                     if (sendFails)
                         throw platform::NumberedError(91, u"no line"_s);
                     // Only the start and end subscription requests are recorded; any other
                     // message passes without a trace.
                     if (dynamic_cast<GetNedan*>(message.get()))
                         sent << GetNedan::kDataType;
                     else if (dynamic_cast<EndGetNedanRequest*>(message.get()))
                         sent << EndGetNedanRequest::kDataType;
                 },
                 [this](const QString& message) { messages << message; }};
    MessageDispatcher dispatcher;
};

TEST_F(NedanHubTest, OneBoardPerProductFedByThePushesOfItsMonths)
{
    // Opening by key takes the months from the master, so one GetNedan is sent for each of the two
    // months.
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    NedanWindow* board = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Gens, u"202506,202508"_s);
    EXPECT_EQ(board->ShnMei, u"金"_s);
    EXPECT_EQ(sent, (QList<int32_t>{GetNedan::kDataType, GetNedan::kDataType}));

    // A second open of the same product, with another name and month, returns the open board and
    // leaves its months unchanged.
    hub.AppendNedanWindow(u"10"_s, u"11"_s, u"123"_s, u"other"_s, u"202512"_s);
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s), board);
    EXPECT_EQ(board->Gens, u"202506,202508"_s) << "the open board keeps its months";

    const auto push = Push(u"202508"_s, u"981"_s);
    EXPECT_TRUE(dispatcher.Dispatch(push));
    // 202508 is the second month in Gens, so its record is GetNedan(2); the opener test reads
    // 202506 at GetNedan(1).
    EXPECT_EQ(board->Pool().GetNedan(2)->Value(NedanValue::Genzai), u"981"_s);
    EXPECT_EQ(hub.NedanSubscriptions().Cached(u"1011123202508"_s), push);

    // 999 is missing from the masters, so no board is registered for it.
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"999"_s);
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"999"_s), nullptr) << "a product the masters do not list";

    board->Unload();
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s), nullptr);
    // Unloading ends the subscription of each of the board's two months.
    EXPECT_EQ(sent.count(EndGetNedanRequest::kDataType), 2);
}

// Each contract's latest push notes the board of its product; boards that open and close between pushes
// must never leave a push with a board that is gone, nor with the board that took the gone one's place.
TEST_F(NedanHubTest, PushesReachTheBoardsOpenAtTheTimeAsBoardsCloseAndReopen)
{
    // Reads the 202508 contract's price from a board, or "none" when the board holds no record for
    // that contract.
    const auto shown = [](NedanWindow* board) {
        const Nedan* record = board->Pool().Find(u"1011123202508"_s);
        return record ? record->Value(NedanValue::Genzai) : u"none"_s;
    };
    // Dispatch returns true even when no board is open for the push.
    EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, u"970"_s))) << "no board yet";

    // Both boards are opened with the single month 202508, so they share a month but not a
    // product.
    hub.AppendNedanWindow(u"10"_s, u"11"_s, u"123"_s, u"金"_s, u"202508"_s);
    hub.AppendNedanWindow(u"10"_s, u"11"_s, u"456"_s, u"銀"_s, u"202508"_s);
    NedanWindow* gold = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    NedanWindow* silver = hub.GetNedanWindow(u"10"_s, u"11"_s, u"456"_s);
    ASSERT_TRUE(gold && silver);
    EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, u"981"_s)));
    EXPECT_EQ(shown(gold), u"981"_s) << "a board opened after its contract's first push";

    gold->Unload();
    // Once gold is unloaded, a push noted for its board must not land in silver, which now holds
    // the registry place gold had.
    EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, u"982"_s)));
    EXPECT_EQ(shown(silver), u"none"_s) << "the closed board's place in the registry is the other board's now";

    hub.AppendNedanWindow(u"10"_s, u"11"_s, u"123"_s, u"金"_s, u"202508"_s);
    NedanWindow* reopened = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_NE(reopened, nullptr);
    // The reopened board gets the next push, and silver still gets none of gold's prices.
    EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, u"983"_s)));
    EXPECT_EQ(shown(reopened), u"983"_s);
    EXPECT_EQ(shown(silver), u"none"_s);
}

TEST_F(NedanHubTest, AMalformedPushReachesNoBoardAndLeavesTheLatestKept)
{
    LogFile log;
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_TRUE(hub.AppendFavNedan(u"10"_s, u"11"_s, u"123"_s, u"202508"_s, u"金"_s));
    const auto good = Push(u"202508"_s, u"981"_s);
    EXPECT_TRUE(dispatcher.Dispatch(good));
    // A 33-digit price is refused: Dispatch still returns true, but neither board nor the cache
    // takes the value.
    EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, QString(33, u'9'))));
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s)->Pool().GetNedan(2)->Value(NedanValue::Genzai), u"981"_s);
    EXPECT_EQ(hub.GetFavNedanWindow()->Pool().Find(u"1011123202508"_s)->Value(NedanValue::Genzai), u"981"_s);
    EXPECT_EQ(hub.NedanSubscriptions().Cached(u"1011123202508"_s), good);
    // Only the refused push writes to the log, as one CRLF-ended line.
    EXPECT_EQ(log.Text().count(u"\r\n"_s), 1);
}

// Every kept key has a board: a push of another key with a board is not kept, and is shown all the same.
TEST_F(NedanHubTest, APushThatCannotBeKeptStillReachesItsBoard)
{
    // Ignores cache replays, so subscribing here touches no board.
    struct Quiet : NedanClient {
        void ShowNedanDataFromCache(const std::shared_ptr<NedanData>&) override {}
    } client;
    // Each pass subscribes one product for 202506 and dispatches its push, so the cache ends up
    // holding CachedKeys entries and has no room for the next key.
    for (int i = 0; i < NedanSubscription::CachedKeys; ++i) {
        const QString code = QString::number(1000 + i);
        hub.GetNedan(u"10"_s, u"11"_s, code, u"202506"_s, client);
        auto push = Push(u"202506"_s, u"1"_s);
        push->SetShnCD(code);
        dispatcher.Dispatch(push);
    }
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    NedanWindow* board = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_NE(board, nullptr);
    // Both prices reach the board even though neither is kept, so a board never depends on the
    // cache to show a push.
    for (const QString& price : {u"981"_s, u"982"_s}) {
        EXPECT_TRUE(dispatcher.Dispatch(Push(u"202508"_s, price)));
        EXPECT_EQ(board->Pool().GetNedan(2)->Value(NedanValue::Genzai), price);
    }
    // The full cache keeps nothing for the Gold key.
    EXPECT_EQ(hub.NedanSubscriptions().Cached(u"1011123202508"_s), nullptr);
}

// A board's handler may let events run, as a nested loop does, and a push of the same contract stored
// then replaces the kept one: the favourites board is still shown the push being dispatched.
TEST_F(NedanHubTest, APushStoredWhileABoardShowsAnotherLeavesTheFavouritesTheirOwn)
{
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_TRUE(hub.AppendFavNedan(u"10"_s, u"11"_s, u"123"_s, u"202508"_s, u"金"_s));
    NedanWindow* board = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    QStringList favouriteShown;
    bool nested = false;
    // A new caption is set while the board takes the push; the later push arrives then.
    QObject::connect(board, &QWidget::windowTitleChanged, board, [&] {
        // The nested dispatch changes the caption too, and the flag makes that second call return
        // at once.
        if (std::exchange(nested, true))
            return;
        dispatcher.Dispatch(Push(u"202508"_s, u"982"_s));
        // Inside the nested dispatch the favourites board already shows 982.
        favouriteShown << hub.GetFavNedanWindow()->Pool().Find(u"1011123202508"_s)->Value(NedanValue::Genzai);
    });
    // A new name makes the board change its caption when it shows the next push, which fires the
    // handler above.
    board->ShnMei = u"金 (新)"_s;
    const auto outer = Push(u"202508"_s, u"981"_s);
    EXPECT_TRUE(dispatcher.Dispatch(outer));
    ASSERT_TRUE(nested);
    // After the outer dispatch ends, favourites show 981, the outer push, even though 982 was
    // stored during it.
    favouriteShown << hub.GetFavNedanWindow()->Pool().Find(u"1011123202508"_s)->Value(NedanValue::Genzai);
    EXPECT_EQ(favouriteShown, (QStringList{u"982"_s, u"981"_s}));
}

TEST_F(NedanHubTest, ABoardWhoseStartUpFailedIsForgottenAndOpensAgain)
{
    // The first send throws, so the board's start-up fails.
    sendFails = true;
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    // A board whose start-up failed is not registered, and the error goes to the message callback
    // instead of a box.
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s), nullptr);
    EXPECT_EQ(messages, QStringList{u"91:no line"_s});
    EXPECT_TRUE(boxes.isEmpty()) << "the client goes on";

    sendFails = false;
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    NedanWindow* board = hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsLoaded());
    // Both requests come from the second open, because the failed attempt threw before anything
    // was recorded.
    EXPECT_EQ(sent, (QList<int32_t>{GetNedan::kDataType, GetNedan::kDataType})) << "the subscription is requested anew";
}

TEST_F(NedanHubTest, ReopensTheSavedBoardsAndListsTheOpenOnes)
{
    // Each entry is Tori:Shi:Shn; 999 is not in the masters, "10:11" lacks a code, and the
    // trailing empty entry is skipped, so only 123 opens.
    hub.ReopenNedanWindows(u"10:11:123,10:11:999,10:11,"_s);
    ASSERT_NE(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s), nullptr);
    QStringList closed;
    // UnloadWindows passes each open board to the closer and returns their keys in the same comma
    // format that ReopenNedanWindows reads.
    const QString list = hub.UnloadWindows([&](QWidget* window) {
        closed << window->objectName();
        qobject_cast<NedanWindow*>(window)->Unload();
    });
    EXPECT_EQ(list, u"10:11:123,"_s);
    EXPECT_EQ(closed, QStringList{u"NedanWindow"_s});
}

// FX products come from their own master array, and their keys carry no month.
TEST_F(NedanHubTest, FxBoardsAreOpenedByKeyAndFedByTheirProductsPushes)
{
    auto usd = std::make_shared<FxNedanShnMaster>();
    usd->SetToriCD(u"99"_s);
    usd->SetShiCD(u"1"_s);
    usd->SetShnCD(u"USDJPY"_s);
    usd->SetShnMei(u"ドル/円"_s);
    MasterPool::Current().SetFxNedanMastersArray({usd});
    // EURJPY is not in the FX masters, so only USDJPY opens.
    hub.ReopenFxNedanWindows(u"99:1:USDJPY,99:1:EURJPY,"_s);
    FxNedanWindow* board = hub.GetFxNedanWindow(u"99"_s, u"1"_s, u"USDJPY"_s);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ShnMei, u"ドル/円"_s);
    EXPECT_EQ(hub.GetFxNedanWindow(u"99"_s, u"1"_s, u"EURJPY"_s), nullptr);

    auto push = std::make_shared<FxNedanData>();
    push->SetToriCD(u"99"_s);
    push->SetShiCD(u"1"_s);
    push->SetShnCD(u"USDJPY"_s);
    push->SetGenzai(u"150.25"_s);
    EXPECT_TRUE(dispatcher.Dispatch(push));
    // The FX cache and pool key joins the three codes with no month: "99"+"1"+"USDJPY".
    EXPECT_EQ(board->Pool().Find(u"991USDJPY"_s)->Value(NedanValue::Genzai), u"150.25"_s);
    EXPECT_EQ(hub.FxNedanSubscriptions().Cached(u"991USDJPY"_s), push);

    // UnloadFxWindows returns the FX keys in the same format that ReopenFxNedanWindows reads.
    const QString list = hub.UnloadFxWindows([](QWidget* window) { qobject_cast<FxNedanWindow*>(window)->Unload(); });
    EXPECT_EQ(list, u"99:1:USDJPY,"_s);
    EXPECT_EQ(hub.GetFxNedanWindow(u"99"_s, u"1"_s, u"USDJPY"_s), nullptr);
}

TEST_F(NedanHubTest, OneFavouritesBoardFedWithTheExchangeBoardsAndRefusingPastSixty)
{
    // The favourites board exists only once the first favourite is added.
    EXPECT_EQ(hub.GetFavNedanWindow(), nullptr);
    hub.AppendNedanWindowByKey(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_TRUE(hub.AppendFavNedan(u"10"_s, u"11"_s, u"123"_s, u"202508"_s, u"金"_s));
    FavNedanWindow* favourites = hub.GetFavNedanWindow();
    ASSERT_NE(favourites, nullptr);
    EXPECT_TRUE(favourites->IsLoaded());
    // The favourite and the exchange board subscribe to the same contract, so its counter is 2 and
    // not a second subscription.
    EXPECT_EQ(hub.NedanSubscriptions().FindCounter(u"1011123202508"_s)->Count, 2) << "shared with the exchange board";

    const auto push = Push(u"202508"_s, u"981"_s);
    EXPECT_TRUE(dispatcher.Dispatch(push));
    EXPECT_EQ(favourites->Pool().Find(u"1011123202508"_s)->Value(NedanValue::Genzai), u"981"_s);
    EXPECT_EQ(hub.GetNedanWindow(u"10"_s, u"11"_s, u"123"_s)->Pool().GetNedan(2)->Value(NedanValue::Genzai), u"981"_s);

    // Months "1" to "59" bring the total to 60, the most accepted; the 61st is refused with a
    // message and the count stays 60.
    for (int i = 1; i < 60; ++i)
        ASSERT_TRUE(hub.AppendFavNedan(u"10"_s, u"11"_s, u"123"_s, QString::number(i), u"金"_s));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(hub.AppendFavNedan(u"10"_s, u"11"_s, u"123"_s, u"999999"_s, u"金"_s));
    EXPECT_EQ(messages, QStringList{u"お気に入り値段表に追加できるお気に入りは60件までです。"_s});
    EXPECT_EQ(favourites->Favorites().Count(), 60);

    // Unload by code keeps ShowFavNedan, so the board reopens at the next start; only a close by
    // the user clears it.
    settings.setProperty("ShowFavNedan", true);
    favourites->Unload();
    EXPECT_TRUE(settings.property("ShowFavNedan").toBool()) << "an unload by code keeps the flag";
    // Reopening reuses the same board object and loads its 60 favourites again.
    hub.ReopenFavNedanWindow();
    EXPECT_EQ(hub.GetFavNedanWindow(), favourites) << "the same board loads again";
    EXPECT_TRUE(favourites->IsLoaded());
    EXPECT_EQ(favourites->Favorites().Count(), 60);
    favourites->close();
    EXPECT_FALSE(settings.property("ShowFavNedan").toBool()) << "the user's close clears it";
}

TEST_F(NedanHubTest, AFavouritesBoardWhoseStartUpFailedLoadsAgainOnTheNextRequest)
{
    // A saved favourite: a key, a tab, then comma-separated codes, month, name and a last figure.
    ConfigUtil().SaveList(u"FavNedanList"_s, {u"Key1\t10,11,123,202506,金,10"_s});
    sendFails = true;
    // The board is created but stays unloaded, and the failure is reported through messages, not a
    // box.
    EXPECT_FALSE(hub.LoadFavNedanWindow()) << "the opener is told, so the host's request marks nothing to reopen";
    ASSERT_NE(hub.GetFavNedanWindow(), nullptr);
    EXPECT_FALSE(hub.GetFavNedanWindow()->IsLoaded());
    EXPECT_EQ(messages, QStringList{u"91:no line"_s});
    EXPECT_TRUE(boxes.isEmpty()) << "the client goes on";
    sendFails = false;
    // A later load of the same board succeeds once sending works.
    EXPECT_TRUE(hub.LoadFavNedanWindow());
    EXPECT_TRUE(hub.GetFavNedanWindow()->IsLoaded());
    EXPECT_TRUE(hub.LoadFavNedanWindow()) << "a loaded board is brought forward";
    EXPECT_EQ(hub.GetFavNedanWindow()->Favorites().Count(), 1);
    // The failed start-up took no count, so the successful one leaves exactly 1.
    EXPECT_EQ(hub.NedanSubscriptions().FindCounter(u"1011123202506"_s)->Count, 1) << "the failed subscription left no count";
}

// Each navigation operation of the boards' parents runs under its own trace name, as the chooser key of the
// FX board does under the FX parent's name alone.
TEST_F(NedanHubTest, NavigationOperationsTraceUnderTheirInterfaceAndOperationName)
{
    QStringList traced;
    // Captures the trace as it stands while a navigation link runs, joined with "|".
    const auto record = [&traced] { traced << Common::GetTraceText(u"|"_s); };
    NedanHub::Links links;
    links.appendItaWindow = [&](const QString&, const QString&, const QString&, const QString&) { record(); };
    links.appendDailyChartWindow = [&](const QString&, const QString&, const QString&, const QString&) { record(); };
    links.appendFxDailyChartWindow = [&](const QString&, const QString&, const QString&) { record(); };
    links.loadNedanShnMasterWindow = record;
    links.loadFavNedanShnMasterWindow = record;
    hub.SetLinks(links);
    const QString t = u"10"_s, s = u"11"_s, n = u"123"_s, g = u"202506"_s;
    const struct {
        const char* trace;
        std::function<void()> call;
    } cases[] = {
        {"NedanParent_AppendItaWindow", [&] { hub.AppendItaWindow(t, s, n, g); }},
        {"NedanParent_AppendDailyChartWindow", [&] { hub.AppendDailyChartWindow(t, s, n, g); }},
        {"NedanParent_LoadNedanShnMasterWindow", [&] { hub.LoadNedanShnMasterWindow(); }},
        {"NedanParent_LoadFavNedanShnMasterWindow", [&] { hub.LoadFavNedanShnMasterWindow(); }},
        {"FxNedanParent_AppendFxDailyChartWindow", [&] { hub.AppendFxDailyChartWindow(t, s, n); }},
        {"FxNedanParent_LoadFxNedanShnMasterWindow", [&] { hub.LoadFxNedanShnMasterWindow(); }},
    };
    // Each call must see exactly one trace name, "MainWindow." followed by the interface and
    // operation, so nested names would fail the check.
    for (const auto& c : cases) {
        traced.clear();
        c.call();
        EXPECT_EQ(traced, QStringList{u"MainWindow."_s + QString::fromLatin1(c.trace)}) << c.trace;
    }
    // Every operation pops its trace on return, so none is left.
    EXPECT_EQ(Common::GetTraceText(u"|"_s), QString()) << "each leaves its trace when it returns";
}

// The host's opener through the facade, against a server.
class NedanOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        // The facade's exit function is replaced with one that does nothing.
        facade.SetExitFunction([] {});
    }
    void TearDown() override
    {
        facade.UnloadMain();
        platform::MessageBox::SetAutoAnswer({});
    }

    void Open() { facade.LoadNedanWindow(u"10"_s, u"11"_s, u"123"_s, u"202512"_s, u"host"_s); }
    // Runs the opener and returns the number of the NumberedError it throws, after checking the
    // not-connected text, or 0 when it does not throw.
    static int32_t OpenFailure(const std::function<void()>& open)
    {
        try {
            open();
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Description(), u"情報サーバーに接続されていません。"_s);
            return error.Number();
        }
        return 0;
    }

    RecordingHostSink sink;
    // The facade keeps a pointer to sink, so sink is declared, and so built, first.
    InfoFacade facade{&sink};
    FakeInfoServer server;
};

TEST_F(NedanOpenerTest, RefusesUntilTheMastersArrivedThenOpensTheWholeProduct)
{
    ConfigFolder config(server.Port(), TestKeyText());
    // The server withholds the masters reply until the test sends one.
    server.answerMasters = false;
    EXPECT_EQ(OpenFailure([this] { Open(); }), InfoFacade::NotConnected) << "no main window";

    facade.SetConfigPath(config.Path());
    facade.LoadMain(u"C"_s, u"A"_s);
    ASSERT_TRUE(WaitFor([&] { return server.received.contains(0x20102); }));
    // A main window without masters still refuses to open, and it stays loaded.
    EXPECT_EQ(OpenFailure([this] { Open(); }), InfoFacade::NotConnected) << "no masters yet";
    ASSERT_NE(InfoFacade::FindLoadedMainWindow(), nullptr) << "the client goes on";

    auto masters = std::make_shared<GetAllMasterReply>();
    masters->SetNedanShnMasterDatas({Gold()});
    server.Send(masters);
    // The load ends only after the masters arrive, and then opening succeeds.
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    // The month given to the opener does not set the board's months: the board shows both of the
    // master's months.
    Open();
    MainWindow* main = InfoFacade::FindLoadedMainWindow();
    NedanWindow* board = main->Boards().GetNedanWindow(u"10"_s, u"11"_s, u"123"_s);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Gens, u"202506,202508"_s);
    ASSERT_TRUE(WaitFor([&] { return server.received.count(GetNedan::kDataType) == 2; }));

    server.Send(Push(u"202506"_s, u"980"_s));
    ASSERT_TRUE(WaitFor([&] { return board->Pool().GetNedan(1)->Value(NedanValue::Genzai) == u"980"; }));

    facade.UnloadMain();
    // Unloading saves the open boards in the ShowNedans key and ends both months' subscriptions.
    EXPECT_EQ(config.Value(u"ShowNedans"_s), u"10:11:123,"_s);
    EXPECT_TRUE(WaitFor([&] { return server.received.count(EndGetNedanRequest::kDataType) == 2; }));
}

TEST_F(NedanOpenerTest, TheFavouritesBoardOpensOnRequestAndIsMarkedToReopen)
{
    // The config starts with one saved favourite, which must still be there after the unload.
    ConfigFolder config(server.Port(), TestKeyText(), {u"[FavNedanList]"_s, u"Key1=10,11,123,202506,金,12.5"_s});
    EXPECT_EQ(OpenFailure([this] { facade.LoadFavNedanWindow(); }), InfoFacade::NotConnected) << "no main window";
    facade.SetConfigPath(config.Path());
    server.fillMasters = [](GetAllMasterReply& reply) { reply.SetNedanShnMasterDatas({Gold()}); };
    facade.LoadMain(u"C"_s, u"A"_s);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    // A saved favourites list does not open the board when the main window loads; only a request
    // does.
    EXPECT_EQ(InfoFacade::FindLoadedMainWindow()->Boards().GetFavNedanWindow(), nullptr);
    facade.LoadFavNedanWindow();
    FavNedanWindow* board = InfoFacade::FindLoadedMainWindow()->Boards().GetFavNedanWindow();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsLoaded());
    // Opening writes ShowFavNedan to disk straight away, and a close by the user writes False
    // straight away.
    EXPECT_EQ(config.Value(u"ShowFavNedan"_s), u"True"_s) << "on disk at once";
    board->close();
    EXPECT_EQ(config.Value(u"ShowFavNedan"_s), u"False"_s) << "the user's close, on disk at once";
    facade.LoadFavNedanWindow();
    ASSERT_TRUE(board->IsLoaded());
    EXPECT_EQ(config.Value(u"ShowFavNedan"_s), u"True"_s);
    ASSERT_TRUE(WaitFor([&] { return server.received.count(GetNedan::kDataType) == 2; }));
    server.Send(Push(u"202506"_s, u"980"_s));
    ASSERT_TRUE(WaitFor([&] { return board->Pool().Find(u"1011123202506"_s)->Value(NedanValue::Genzai) == u"980"; }));
    // A process ended at any moment of the unload (the display lost, say) keeps the flag: it is on disk at the
    // host's every event of the unload, the order book's ends of watching.
    facade.LoadItaWindow(u"10"_s, u"11"_s, u"123"_s, u"202506"_s, u"金"_s);
    // Records the flag on disk at each host event raised during the unload, so a process ended at
    // that moment would still find True.
    QStringList onDisk;
    sink.onRaise = [&](const QString& event) { onDisk << event + u'=' + config.Value(u"ShowFavNedan"_s); };
    facade.UnloadMain();
    sink.onRaise = nullptr;
    EXPECT_EQ(onDisk, (QStringList{u"WatchEndItaNehaba=True"_s, u"WatchEndUncontractItaList=True"_s}));
    EXPECT_EQ(config.Value(u"ShowFavNedan"_s), u"True"_s);
    // Unloading keeps the saved favourite line unchanged.
    EXPECT_TRUE(config.ReadSettings().contains(u"Key1=10,11,123,202506,金,12.5"_s));
    EXPECT_TRUE(WaitFor([&] { return server.received.count(EndGetNedanRequest::kDataType) == 2; }));
}

} // namespace
} // namespace larkspan::test
