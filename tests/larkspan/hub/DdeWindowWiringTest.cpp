/*
 * Checks how the main window wires its boards to the host's DDE mailbox. MailboxSink gives the
 * facade a FakeDdeTransport as its mailbox, and Start loads a main window against a fake info
 * server. Board sends then show up as calls recorded on that fake. A main window that was never
 * loaded has no link, so its sends fail and reach nothing.
 */
#include "FakeDdeTransport.h"
#include "HubTestSupport.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/hub/DdeWindow.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "platform/dialogs/MessageBox.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Overrides Mailbox to hand out its own fake, so tests can read the calls the link makes.
class MailboxSink : public RecordingHostSink {
public:
    DdeTransport* Mailbox() override { return &mailbox; }
    FakeDdeTransport mailbox;
};

// The main window's boards reach the host's mailbox through the order link it loads when ready, and an
// unload of the main window ends a send that the host would keep waiting.
class DdeWindowWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
            return platform::MessageBox::Answer::Ok;
        });
    }
    void TearDown() override
    {
        facade.reset();
        platform::MessageBox::SetAutoAnswer({});
    }
    MainWindow* Start(const ConfigFolder& config)
    {
        facade = std::make_unique<InfoFacade>(&sink);
        facade->SetExitFunction([] {});
        facade->SetConfigPath(config.Path());
        facade->LoadMain(u"CUST01"_s, u"AUTH01"_s);
        // The caller asserts that this is not null before using it.
        return InfoFacade::FindLoadedMainWindow();
    }
    bool SendFromBoard(MainWindow& main)
    {
        return main.Boards().SendSashineFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s, u"995"_s);
    }

    MailboxSink sink;
    std::unique_ptr<InfoFacade> facade;
};

TEST_F(DdeWindowWiringTest, BeforeReadyTheBoardsHaveNoLink)
{
    // Constructed but never loaded, so it has no order link.
    MainWindow main;
    EXPECT_EQ(main.OrderLink(), nullptr);
    EXPECT_FALSE(SendFromBoard(main));
    EXPECT_TRUE(sink.mailbox.calls.isEmpty());
}

TEST_F(DdeWindowWiringTest, TheBoardsOrderThroughTheLinkUntilTheMainWindowUnloads)
{
    FakeInfoServer server;
    ConfigFolder config(server.Port(), TestKeyText());
    MainWindow* main = Start(config);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    DdeWindow* link = main->OrderLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsLoaded());
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(link->windowTitle(), u"DdeWindow"_s);

    EXPECT_TRUE(SendFromBoard(*main));
    EXPECT_EQ(sink.mailbox.calls.last(), u"Poke txtDdeInfoNedan=10:11:123::2:995"_s);

    // The host never takes this one; the main window's unload ends the wait.
    sink.mailbox.fullRounds[u"txtDdeInfoNedan"_s] = 1000000;
    sink.mailbox.calls.clear();
    const int32_t depth = Common::TraceDepth();
    // The timer fires during the send's poll wait, which keeps the event loop running, so the
    // unload happens mid-send.
    QTimer::singleShot(300, main, [main] { main->Unload(); });
    EXPECT_FALSE(SendFromBoard(*main));
    EXPECT_EQ(sink.mailbox.PokeCount(), 0);
    // At least two requests show the send was still polling the full item when the unload arrived.
    EXPECT_GE(sink.mailbox.requests, 2);
    // The send must leave the trace at the depth it found.
    EXPECT_EQ(Common::TraceDepth(), depth);
    EXPECT_FALSE(link->IsLoaded());
    EXPECT_FALSE(link->IsBusy(DdeWindow::Channel::Nedan));
}

} // namespace
} // namespace larkspan::test
