#include "larkspan/contracts/DdeTopicContract.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/DdeWindow.h"
#include "tests/hostlink/PeerPair.h"
#include "tools/samplehost/DdeTopicServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using Channel = DdeWindow::Channel;

// The order link of the client over a real peer connection to the sample host's mailbox, both ends in this
// process as the host and the client would hold them.
class DdeLinkPeerTest : public ::testing::Test {
protected:
    // Connects; the host serves the topic when `mailbox` is given.
    void Connect(DdeTopicServer* mailbox)
    {
        Common::CreateTraceList();
        ends.Connect([&] {
            if (mailbox)
                ends.server.Connection().registerObject(DdeTopicContract::ObjectPath, mailbox,
                                                        QDBusConnection::ExportAllSlots);
        });
        window.Load();
    }
    void TearDown() override { window.Unload(); }

    bool SendBoard(const QString& price = {})
    {
        return price.isEmpty() ? window.SendNariyukiFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s)
                               : window.SendSashineFromNedan(u"10"_s, u"11"_s, u"123"_s, {}, u"2"_s, price);
    }

    test::PeerPair ends;
    DdeWindow window{ends.sink.Mailbox()};
};

// The host takes each line 300 ms after it arrived: the first send goes at once, the second waits for it.
TEST_F(DdeLinkPeerTest, TheHostReceivesEachLineAfterTakingTheLastOne)
{
    DdeTopicServer mailbox(300);
    QStringList received;
    QObject::connect(&mailbox, &DdeTopicServer::Poked,
                     [&](const QString& item, const QString& line) { received.append(item + u'\t' + line); });
    Connect(&mailbox);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(SendBoard());
    EXPECT_LT(clock.elapsed(), 250);
    EXPECT_TRUE(SendBoard(u"995"_s));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(received, (QStringList{u"txtDdeInfoNedan\t10:11:123::2"_s, u"txtDdeInfoNedan\t10:11:123::2:995"_s}));
    EXPECT_FALSE(window.IsBusy(Channel::Nedan));
}

TEST_F(DdeLinkPeerTest, AHostWithoutTheTopicFailsTheLinkAtOnce)
{
    Connect(nullptr);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SendBoard());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(window.ChannelText(Channel::Nedan).isEmpty());
    EXPECT_FALSE(window.IsBusy(Channel::Nedan));
}

} // namespace
} // namespace larkspan
