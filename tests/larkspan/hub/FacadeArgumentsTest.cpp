#include "HubTestSupport.h"

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/orderbook/ItaWindow.h"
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

// A code, month or name that could not be sent, saved and read back is refused before the method runs: the host
// gets the error of an argument of the wrong type, nothing opens or reaches the host, the session goes on, and
// the error log names the method and the argument but never its text.
TEST_F(FacadeArgumentsTest, RefusedCodesMonthsAndNamesOpenNothing)
{
    MainWindow* main = Start();
    ASSERT_NE(main, nullptr);
    const QString huge(1024 * 1024, u'9');
    struct Case {
        QString method;
        QVariantList args;
        QString refused;
    };
    const Case cases[] = {
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, huge, u"金"_s}, u"Gen"_s},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612\r\n"_s, u"金"_s}, u"Gen"_s},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"1,1"_s, u"202612"_s, u"金"_s}, u"ShnCD"_s},
        {u"LoadItaWindow"_s, {u"01"_s, u"1:2"_s, u"11"_s, u"202612"_s, u"金"_s}, u"ShiCD"_s},
        {u"LoadItaWindow"_s, {u"0\u00e91"_s, u"1"_s, u"11"_s, u"202612"_s, u"金"_s}, u"ToriCD"_s},
        {u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612"_s, u"金\n"_s}, u"ShnMei"_s},
        {u"LoadItaSCOWindow"_s, {u"01"_s, u"1"_s, u"11"_s, u"1.2"_s, u"202612202702"_s, u"金SP"_s}, u"SCOCD"_s},
        {u"LoadNedanWindow"_s, {u"01"_s, u"1"_s, u"11]"_s, QString(), QString()}, u"ShnCD"_s},
        {u"SetUncontractListForIta"_s, {u"01"_s, u"1"_s, u"11"_s, huge, u"980:1:0,"_s}, u"Gen"_s},
        {u"PaintTimerForItaSCO"_s, {u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"2026\t12"_s}, u"Gen"_s},
        {u"OrderNariyuki"_s, {u"01"_s, u"1"_s, u"11"_s, u"202612\r"_s, u"1"_s, u"1"_s}, u"Gen"_s},
        {u"GetUISCOMaisu"_s, {u"01"_s, u"1"_s, huge, u"1"_s, u"202612"_s, u"980"_s, QString(), QString()}, u"ShnCD"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.method + u' ' + c.refused).toStdString());
        const QString before = Log();
        const auto error = Call(c.method, c.args);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), platform::AutomationError::TypeMismatch);
        EXPECT_TRUE(error->Description().contains(c.refused)) << error->Description().toStdString();
        const QString logged = Log().mid(before.size());
        EXPECT_EQ(logged.count(u"InfoFacade."_s + c.method + u": argument "_s + c.refused + u" refused: "_s), 1)
            << logged.left(300).toStdString();
        EXPECT_EQ(logged.count(u"\r\n"_s), 1) << "one line";
    }
    EXPECT_TRUE(main->OrderBooks().Windows().isEmpty());
    EXPECT_TRUE(main->ScoOrderBooks().Windows().isEmpty());
    EXPECT_EQ(main->Boards().GetNedanWindow(u"01"_s, u"1"_s, u"11]"_s), nullptr);
    EXPECT_FALSE(Log().contains(huge.left(64)));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(sink.events.filter(u"Order"_s).size(), 0) << sink.events.join(u' ').toStdString();
    EXPECT_EQ(InfoFacade::FindLoadedMainWindow(), main) << "the session goes on";

    // Texts at the limits are taken.
    EXPECT_FALSE(Call(u"LoadItaWindow"_s, {u"01"_s, u"1"_s, u"11"_s, QString(32, u'9'), QString(64, u'金')}));
    EXPECT_EQ(main->OrderBooks().Windows().size(), 1);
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
