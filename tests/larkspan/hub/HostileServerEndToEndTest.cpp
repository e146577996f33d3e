#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/masters/MasterPool.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real client against the sample information server, which sends an empty master list of its own a second
// after the login: the client keeps its masters and the saved settings of the windows not open now, and logs the
// list it did not ask for.
TEST(HostileServerEndToEnd, AnUnaskedEmptyMasterListPrunesNothing)
{
    platform::MessageBox::SetAutoAnswer(
        [](const platform::MessageBox::Request&) { return platform::MessageBox::Answer::Ok; });
    SampleServerProcess server({u"--unasked-masters-after"_s, u"1"_s});
    ASSERT_NE(server.Port(), 0);
    ConfigFolder config(server.Port(), TestKeyText());
    // Settings of a gold board and a gold candle chart, saved at an earlier end; the server lists both.
    const QDir folder(config.Path());
    const struct {
        const char* file;
        QByteArray section;
    } saved[] = {
        {"NedanWindow.dat", "[NedanWindow.01111]"},
        {"CandleChartWindow.dat", "[CandleChartWindow.01111202612]"},
    };
    for (const auto& s : saved) {
        QFile file(folder.filePath(QLatin1String(s.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(s.section + "\r\nWidth=6000\r\n");
    }

    RecordingHostSink host;
    std::unique_ptr<InfoFacade> facade = StartClient(host, config);
    ASSERT_TRUE(facade);
    ASSERT_TRUE(WaitFor([&] { return server.Served().count("-> GetAllMasterReply") == 2; }, 10000))
        << server.Served().toStdString();
    ASSERT_TRUE(WaitFor([&] {
        return config.ErrorLogs().join(QString()).contains(u"GetAllMasterReply"_s)
               || !ReadFile(folder.filePath(u"NedanWindow.dat"_s)).contains(saved[0].section);
    }));

    for (const auto& s : saved)
        EXPECT_TRUE(ReadFile(folder.filePath(QLatin1String(s.file))).contains(s.section)) << s.file;
    ASSERT_TRUE(MasterPool::Current().GetNedanMasters());
    EXPECT_TRUE(MasterPool::Current().GetNedanMasters()->Contains(u"01111"_s));
    EXPECT_NE(InfoFacade::FindLoadedMainWindow(), nullptr);
    EXPECT_EQ(host.Count(u"InfoLoadEnd"_s), 1);

    facade->UnloadMain();
    facade.reset();
    platform::MessageBox::SetAutoAnswer({});
}

} // namespace
} // namespace larkspan::test
