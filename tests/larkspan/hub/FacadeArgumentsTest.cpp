#include "HubTestSupport.h"

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "platform/automation/AutomationError.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The client loaded and logged in, its facade bound as hosts reach it.
class FacadeArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([this](const platform::MessageBox::Request& request) {
            boxes.append(request.Text);
            return platform::MessageBox::Answer::Ok;
        });
        server.fillMasters = [](GetAllMasterReply& reply) {
            auto record = std::make_shared<ItaShnMaster>();
            record->SetToriCD(u"01"_s);
            record->SetShiCD(u"1"_s);
            record->SetShnCD(u"11"_s);
            record->SetGens({u"202612"_s, u"202702"_s});
            reply.SetItaShnMasterDatas({record});
            auto board = std::make_shared<NedanShnMaster>();
            board->SetToriCD(u"01"_s);
            board->SetShiCD(u"1"_s);
            board->SetShnCD(u"11"_s);
            board->SetShnMei(u"金"_s);
            board->SetGens({u"202612"_s, u"202702"_s});
            reply.SetNedanShnMasterDatas({board});
        };
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->Bind(methods);
    }
    void TearDown() override
    {
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }

    MainWindow* Start(const QStringList& settings = {})
    {
        config.Write(server.Port(), TestKeyText(), settings);
        Call(u"SetConfigPath"_s, {config.Path()});
        Call(u"LoadMain"_s, {u"CUST01"_s, u"AUTH01"_s});
        if (!WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }))
            return nullptr;
        return InfoFacade::FindLoadedMainWindow();
    }

    // Calls a method as the host does; the numbered error it replies with, if any.
    std::optional<platform::NumberedError> Call(const QString& name, QVariantList args)
    {
        try {
            (*methods.Handler(*methods.Find(name)))(args);
        } catch (const platform::NumberedError& error) {
            return error;
        }
        return std::nullopt;
    }

    QString Log() const { return config.ErrorLogs().join(QString()); }

    FakeInfoServer server;
    ConfigFolder config;
    RecordingHostSink sink;
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    std::unique_ptr<InfoFacade> facade;
    QStringList boxes;
};

// Each window the client has open: its kind, codes, and the months or name it shows.
QStringList OpenWindows()
{
    QStringList open;
    for (QWidget* form : LoadedForms::Forms()) {
        if (auto* board = dynamic_cast<NedanWindow*>(form))
            open.append(u"NedanWindow "_s + QStringList{board->ToriCD, board->ShiCD, board->ShnCD}.join(u':') + u' '
                        + board->Gens);
        else if (auto* sco = dynamic_cast<ItaSCOWindow*>(form))
            open.append(u"ItaSCOWindow "_s
                        + QStringList{sco->ToriCD, sco->ShiCD, sco->ShnCD, sco->SCOCD, sco->Gen}.join(u':') + u' '
                        + sco->ShnMei);
        else if (auto* book = dynamic_cast<ItaWindow*>(form))
            open.append(u"ItaWindow "_s + QStringList{book->ToriCD, book->ShiCD, book->ShnCD, book->Gen}.join(u':')
                        + u' ' + book->ShnMei);
    }
    return open;
}

// An event as the host received it: "Name(argument|argument…)".
QString EventText(const std::pair<QString, QVariantList>& event)
{
    QStringList texts;
    for (const QVariant& argument : event.second)
        texts.append(argument.toString());
    return event.first + u'(' + texts.join(u'|') + u')';
}

// What an order book asks of the host as it opens (its quantities, then its watches), with its codes.
QStringList BookOpening(const QString& codes)
{
    return {u"LoadEventFromIta("_s + codes + u"|)"_s, u"GetMaxMaisu("_s + codes + u"|)"_s,
            u"WatchStartItaNehaba("_s + codes + u')', u"GetStartUncontractItaList("_s + codes + u')',
            u"WatchStartUncontractItaList("_s + codes + u')'};
}

QStringList ScoBookOpening(const QString& codes)
{
    return {u"LoadEventFromItaSCO("_s + codes + u"|)"_s, u"GetMaxMaisuSCO("_s + codes + u"|)"_s,
            u"GetStartUncontractItaSCOList("_s + codes + u')', u"WatchStartUncontractItaSCOList("_s + codes + u')'};
}

// Host calls through the bound table, each with what it opens, what the host hears and what is refused. A call
// is refused only for an argument the client stores, sends to the server or keys a window with: the host gets
// the error of an argument of the wrong type, nothing opens or reaches the host, the session goes on, and the
// error log names the method and the argument but never its text. Everything else is taken as it comes: a
// board opens on its product whatever month and name come with it, an order book shows the name it is given,
// the relays hand their texts to the host unchanged, and a push that only finds a book finds none.
TEST_F(FacadeArgumentsTest, OnlyWhatIsStoredSentOrKeysAWindowIsRefused)
{
    MainWindow* main = Start();
    ASSERT_NE(main, nullptr);
    const QString huge(1024 * 1024, u'9');
    const QString longCode(200, u'9');   // past a code's limit, short enough to print
    struct Row {
        QString method;
        QVariantList args;
        QString refused;      // the argument refused, or none when the call is taken
        QString opens;        // the window the call opens, if any
        QStringList events;   // what the host hears
    };
    const Row rows[] = {
        {u"LoadNedanWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"2027.02"_s, u"a\r\nb"_s}, {},
         u"NedanWindow 01:1:11 202612,202702"_s, {}},
        {u"LoadNedanWindow"_s, {u"01"_s, u"1"_s, u"11]"_s, QString(), QString()}, u"ShnCD"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"2026\u000112"_s, u"金"_s}, u"Gen"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612\r\n"_s, u"金"_s}, u"Gen"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"2027.02"_s, u"金"_s}, u"Gen"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, huge, u"金"_s}, u"Gen"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"1,1"_s, u"202612"_s, u"金"_s}, u"ShnCD"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1:2"_s, u"11"_s, u"202612"_s, u"金"_s}, u"ShiCD"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"0\u00e91"_s, u"1"_s, u"11"_s, u"202612"_s, u"金"_s}, u"ToriCD"_s, {}, {}},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612"_s, u"金\r\n先物"_s}, {},
         u"ItaWindow 01:1:11:202612 金\r\n先物"_s, BookOpening(u"01|1|11|202612"_s)},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, QString(32, u'9'), QString(200, u'金')}, {},
         u"ItaWindow 01:1:11:"_s + QString(32, u'9') + u' ' + QString(200, u'金'),
         BookOpening(u"01|1|11|"_s + QString(32, u'9'))},
        {u"LoadItaSCOWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"1.2"_s, u"202612202702"_s, u"金SP"_s}, u"SCOCD"_s, {}, {}},
        {u"LoadItaSCOWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"202612202702"_s, u"金\nSP"_s}, {},
         u"ItaSCOWindow 01:1:11:1:202612202702 金\nSP"_s, ScoBookOpening(u"01|1|11|1|202612202702"_s)},
        {u"UNItaNehabaDataForIta"_s, {u"01"_s, u"1"_s, u"11"_s, u"2026\t12"_s}, {}, {}, {}},
        {u"UNItaNehabaDataForIta"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612"_s}, {}, {}, {}},
        {u"PaintTimerForIta"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612\r\n"_s}, {}, {}, {}},
        {u"SetUncontractListForIta"_s, {u"01"_s, u"1"_s, u"11"_s, huge, u"980:1:0,"_s}, {}, {}, {}},
        {u"PaintTimerForItaSCO"_s, {u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"2026\t12"_s}, {}, {}, {}},
        {u"OrderNariyuki"_s, {u"01"_s, u"1"_s, u"1\r\n1"_s, u"202612"_s, u"1"_s, QString()}, {}, {},
         {u"SetMaisuFromIta(01|1|1\r\n1|202612|1)"_s, u"OrderNariyukiFromIta(01|1|1\r\n1|202612|1)"_s}},
        {u"OrderSashineSCO"_s, {u"01"_s, u" 1"_s, u"11"_s, u"1:2"_s, u"2027.02"_s, u"2"_s, u"980\n"_s, u"3"_s}, {}, {},
         {u"SetMaisuFromItaSCO(01| 1|11|1:2|2027.02|3)"_s, u"OrderSashineFromItaSCO(01| 1|11|1:2|2027.02|2|980\n)"_s}},
        {u"KobetsuCancel"_s, {u"1"_s, u"0\u00e91"_s, u"1"_s, u"11"_s, u"202612"_s, u"980"_s, u"990"_s, u"970"_s},
         {}, {}, {u"KobetsuCancelFromIta(1|0\u00e91|1|11|202612|980|990|970)"_s}},
        {u"WStartUncontractItaList"_s, {u"01"_s, u"1"_s, u"11"_s, u"2026\t12"_s}, {}, {},
         {u"WatchStartUncontractItaList(01|1|11|2026\t12)"_s}},
        {u"GetUISCOMaisu"_s, {u"01"_s, u"1"_s, longCode, u"1"_s, u"202612"_s, u"980"_s, QString(), QString()}, {}, {},
         {u"GetUncontractItaSCOMaisu(01|1|"_s + longCode + u"|1|202612|980||)"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.method + u' ' + row.args.value(row.args.size() - 1).toString().left(40)).toStdString());
        const QStringList windowsBefore = OpenWindows();
        const qsizetype eventsBefore = sink.raised.size();
        const QString logBefore = Log();

        const auto error = Call(row.method, row.args);

        QStringList opened = OpenWindows();
        for (const QString& window : windowsBefore)
            opened.removeOne(window);
        EXPECT_EQ(opened, row.opens.isEmpty() ? QStringList() : QStringList{row.opens});
        QStringList heard;
        for (qsizetype i = eventsBefore; i < sink.raised.size(); ++i) {
            if (sink.raised[i].first != u"CheckParentAlive")
                heard.append(EventText(sink.raised[i]));
        }
        EXPECT_EQ(heard, row.events);
        const QString logged = Log().mid(logBefore.size());
        if (row.refused.isEmpty()) {
            EXPECT_FALSE(error) << error->Description().toStdString();
            EXPECT_TRUE(logged.isEmpty()) << logged.left(300).toStdString();
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), platform::AutomationError::TypeMismatch);
        EXPECT_TRUE(error->Description().contains(row.refused)) << error->Description().toStdString();
        EXPECT_EQ(logged.count(u"InfoFacade."_s + row.method + u": argument "_s + row.refused + u" refused: "_s), 1)
            << logged.left(300).toStdString();
        EXPECT_EQ(logged.count(u"\r\n"_s), 1) << "one line";
    }
    EXPECT_FALSE(Log().contains(huge.left(64)));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(InfoFacade::FindLoadedMainWindow(), main) << "the session goes on";
}

// A price-limit push finds its book by the codes run together, and the host's own codes go to the server: codes
// split otherwise, one of which no key could hold, find the book but send nothing, with a line in the error log;
// the push stays quiet towards the host, as a push that finds no book does.
TEST_F(FacadeArgumentsTest, APriceLimitPushSendsOnlyCodesAKeyCanHold)
{
    MainWindow* main = Start();
    ASSERT_NE(main, nullptr);
    const QString month(32, u'9');
    main->OrderBooks().LoadItaWindow(u"01"_s, u"1"_s, u"11"_s, month, u"金"_s);
    const auto requests = [&] { return server.received.count(GetItaNehaba::kDataType); };
    ASSERT_TRUE(WaitFor([&] { return requests() == 1; })) << "the book asked as it opened";

    const QString logBefore = Log();
    EXPECT_FALSE(Call(u"UNItaNehabaDataForIta"_s, {u"01111"_s + month, QString(), QString(), QString()}));
    EXPECT_EQ(Log().mid(logBefore.size()).count(u"InfoFacade.UNItaNehabaDataForIta: not sent (code 1: "_s), 1)
        << Log().toStdString();
    EXPECT_FALSE(Call(u"UNItaNehabaDataForIta"_s, {u"01"_s, u"1"_s, u"11"_s, month}));
    ASSERT_TRUE(WaitFor([&] { return requests() == 2; }));
    const auto* sent = dynamic_cast<const GetItaNehaba*>(server.messages.last().get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->ToriCD(), u"01"_s) << "only the push whose codes can be sent went";
}

// The login codes are checked before anything loads; the log never holds them.
TEST_F(FacadeArgumentsTest, RefusedLoginCodesLoadNothing)
{
    config.Write(server.Port(), TestKeyText());
    Call(u"SetConfigPath"_s, {config.Path()});
    const QString secret = u"PASS\r\nWORD"_s;
    const auto error = Call(u"LoadMain"_s, {u"CUST01"_s, secret});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), platform::AutomationError::TypeMismatch);
    EXPECT_EQ(InfoFacade::FindLoadedMainWindow(), nullptr);
    EXPECT_FALSE(server.HadConnection());
    EXPECT_TRUE(Log().contains(u"InfoFacade.LoadMain: argument AuthCD refused: a control character"_s))
        << Log().toStdString();
    EXPECT_FALSE(Log().contains(u"PASS"_s));
}

// A book whose month cannot be saved (its codes came from elsewhere than the host) costs the other books of the
// saved list nothing: the list written at the end holds them, and the error log says why the third is missing.
TEST_F(FacadeArgumentsTest, ABookThatCannotBeListedCostsTheOthersNothing)
{
    const QString saved = u"01:1:11:202612,01:1:11:202702,"_s;
    MainWindow* main = Start({u"ShowItas="_s + saved});
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->OrderBooks().Windows().size(), 2);
    main->OrderBooks().LoadItaWindow(u"01"_s, u"1"_s, u"11"_s, u"202612\r\n"_s, u"金"_s);
    ASSERT_EQ(main->OrderBooks().Windows().size(), 3);

    Call(u"UnloadMain"_s, {});
    EXPECT_EQ(config.Value(u"ShowItas"_s), saved) << config.ReadSettings().toStdString();
    EXPECT_TRUE(Log().contains(u"A window is not kept in its list of windows to reopen (code 4: a control character)"_s))
        << Log().toStdString();
}

} // namespace
} // namespace larkspan::test
