#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/ScoOrderBookHub.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/larkspan/hub/HostRecorder.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The real client against the sample information server: the host opens an SCO book, the server's pushes
// reach its ladder, a click reaches the host, the book's end request goes out when it closes, and the book
// opens again at the next start from the saved list.
class ScoOrderBookEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
        server.start(QStringLiteral(INFOSERVER_PATH),
                     {u"--port"_s, u"0"_s, u"--key"_s, TestKeyText(), u"--rate"_s, u"20"_s});
        QByteArray listening;
        ASSERT_TRUE(WaitFor([&] { return (listening += server.readAllStandardOutput()).contains('\n'); }, 10000));
        port = listening.mid(listening.indexOf(' ') + 1).trimmed().toUShort();
    }
    void TearDown() override
    {
        facade.reset();
        server.kill();
        server.waitForFinished();
        MasterPool::Release();
        platform::MessageBox::SetAutoAnswer({});
    }

    MainWindow* Start(const ConfigFolder& config)
    {
        facade = std::make_unique<InfoFacade>(&host);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(u"CUST01"_s, u"AUTH01"_s);
        const bool ready = WaitFor([] {
            MainWindow* main = InfoFacade::FindLoadedMainWindow();
            return main && main->IsReady();
        }, 20000);
        return ready ? InfoFacade::FindLoadedMainWindow() : nullptr;
    }

    QByteArray Served()
    {
        served += server.readAllStandardError();
        return served;
    }

    QProcess server;
    quint16 port = 0;
    HostRecorder host;
    std::unique_ptr<InfoFacade> facade;
    QByteArray served;
};

TEST_F(ScoOrderBookEndToEnd, OpenWatchClickCloseAndReopen)
{
    ConfigFolder config(port, TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_NE(main, nullptr);
    facade->LoadItaSCOWindow(u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"202612202702"_s, u"金SP"_s);
    ItaSCOWindow* book = main->ScoOrderBooks().GetItaSCOWindow(u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"202612202702"_s);
    ASSERT_TRUE(book && book->IsLoaded());
    ASSERT_TRUE(WaitFor([&] { return Served().contains("<- GetItaSCO\n"); }));

    // The pushes put prices on the ladder; a click on a sell quote is one limit order at that price.
    GridControl& ladder = book->Ladder();
    ASSERT_TRUE(WaitFor([&] { return !ladder.GetText(3, 14).isEmpty(); }, 5000));
    // The order carries the price as a plain number: "203.0" goes as "203".
    const QString price = QString::number(ladder.GetText(3, 14).toDouble());
    host.events.clear();
    book->Actions().Click(2, 14);
    const QString key = u"01,1,11,1,202612202702"_s;
    EXPECT_EQ(host.events, (QStringList{u"SetMaisuFromItaSCO("_s + key + u",5)"_s,
                                        u"OrderSashineFromItaSCO("_s + key + u",1,"_s + price + u')'}));

    facade->UnloadMain();
    facade.reset();
    ASSERT_TRUE(WaitFor([&] { return Served().contains("<- EndGetItaSCORequest"); }));
    EXPECT_EQ(Served().count("<- GetItaSCO\n"), 1);
    EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), u"01:1:11:1:202612202702,"_s);

    // The next start opens the book again from the saved list, with the master's short name.
    main = Start(config);
    ASSERT_NE(main, nullptr);
    book = main->ScoOrderBooks().GetItaSCOWindow(u"01"_s, u"1"_s, u"11"_s, u"1"_s, u"202612202702"_s);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->ShnMei, u"金SP"_s);
    EXPECT_TRUE(WaitFor([&] { return Served().count("<- GetItaSCO\n") == 2; }));
    facade->UnloadMain();
}

} // namespace
} // namespace larkspan::test
