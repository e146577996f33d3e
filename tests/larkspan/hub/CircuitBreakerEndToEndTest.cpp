#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/CircuitBreakerHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/masters/MasterPool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sound/SoundPlayer.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class MutedSounds : public platform::SoundPlayer {
public:
    void Play(const QString& path) override { played << path; }
    QStringList played;
};

// The real client against the sample information server: the window subscribes at start, a push reaches its
// cell and a contract roll rebuilds the rows.
TEST(CircuitBreakerEndToEndTest, SubscribePushAndRollWithTheSampleServer)
{
    platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
        return platform::MessageBox::Answer::Ok;
    });
    MutedSounds sounds;
    platform::SoundPlayer::SetInstance(&sounds);
    // Whatever fails, the process-wide replacements go before what they point to.
    struct Restore {
        ~Restore()
        {
            platform::SoundPlayer::SetInstance(nullptr);
            platform::MessageBox::SetAutoAnswer({});
            MasterPool::Release();
        }
    } restore;
    QTemporaryDir fixtures;
    QFile masters(fixtures.filePath(u"CircuitBreakerShnMaster.txt"_s));
    ASSERT_TRUE(masters.open(QIODevice::WriteOnly));
    masters.write(u"01|1|11|金|202612,202702\n02|1|JGB|長期国債先物|,202703,202706\n"_s.toUtf8());
    masters.close();
    // The months the products are offered in, which a roll moves the breakers' months on through.
    QFile listed(fixtures.filePath(u"NedanShnMaster.txt"_s));
    ASSERT_TRUE(listed.open(QIODevice::WriteOnly));
    listed.write(u"01|1|11|金|202612,202702,202704\n02|1|JGB|長期国債先物|202703,202706,202709\n"_s.toUtf8());
    listed.close();

    QProcess server;
    server.start(QStringLiteral(INFOSERVER_PATH),
                 {u"--port"_s, u"0"_s, u"--key"_s, TestKeyText(), u"--fixtures"_s, fixtures.path(), u"--cb-period"_s,
                  u"0.2"_s, u"--cb-roll"_s, u"2"_s});
    QByteArray listening;
    ASSERT_TRUE(WaitFor([&] { return (listening += server.readAllStandardOutput()).contains('\n'); }, 10000));
    const quint16 port = listening.mid(listening.indexOf(' ') + 1).trimmed().toUShort();
    ConfigFolder config(port, TestKeyText(),
                        {u"[CircuitBreakerNotifyWindow]"_s, u"NotifyCircuitBreaker=True"_s, u"SoundIsOutPut=True"_s});

    RecordingHostSink sink;
    std::unique_ptr<InfoFacade> facade = StartClient(sink, config);
    ASSERT_TRUE(facade);
    MainWindow* main = InfoFacade::FindLoadedMainWindow();
    CircuitBreakerNotifyWindow* window = main->CircuitBreakers().Window();
    ASSERT_TRUE(window && window->IsLoaded());
    EXPECT_TRUE(window->isVisible());
    GridControl& grid = window->Spread();
    EXPECT_EQ(grid.GetText(1, 3), u"長期国債先物"_s);

    // The server puts a breaker on gold's first month first, then on the bond's first month.
    ASSERT_TRUE(WaitFor([&] { return grid.GetText(2, 2) == u"26/12\r60秒後終了"_s; }));
    ASSERT_TRUE(WaitFor([&] { return grid.GetText(2, 3) == u"27/03\r60秒後終了"_s; }));
    EXPECT_FALSE(sounds.played.isEmpty());

    // The roll: gold's months become 27/02 and 27/04, the bond's 27/03, 27/06 and 27/09.
    ASSERT_TRUE(WaitFor([&] { return grid.GetText(2, 2).startsWith(u"27/02"_s); }, 10000));
    EXPECT_TRUE(grid.GetText(3, 2).startsWith(u"27/04"_s));
    EXPECT_TRUE(grid.GetText(4, 3).startsWith(u"27/09"_s));
    facade->UnloadMain();
    facade.reset();
    // One subscription for the whole run, ended by the unload.
    QByteArray served;
    ASSERT_TRUE(WaitFor([&] {
        served += server.readAllStandardError();
        return served.contains("<- EndGetCircuitBreakerRequest");
    }));
    EXPECT_EQ(served.count("<- GetCircuitBreaker\n"), 1) << served.toStdString();
    EXPECT_EQ(served.count("<- EndGetCircuitBreakerRequest\n"), 1);
    server.kill();
    server.waitForFinished();
}

} // namespace
} // namespace larkspan::test
