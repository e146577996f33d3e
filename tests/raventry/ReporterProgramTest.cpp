#include "tests/support/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace {

using larkspan::test::Spin;
using larkspan::test::WaitFor;

// The reporter as a user places it: a copy of the program in a folder of its own, which the crashed main
// program's logs share. Each test gets its own temporary folder for the reporters' meeting point, so
// reporters of tests running side by side never close each other.
class ReporterProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RAVENTRY_PATH), Path("Raventry")));
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("tmp")));
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override
    {
        for (auto& process : processes_) {
            process->kill();
            process->waitForFinished();
        }
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    QProcess& Start(const QString& program, const QStringList& arguments)
    {
        auto& process = *processes_.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment_);
        if (fileSizeLimit_) {
            process.setChildProcessModifier([limit = *fileSizeLimit_] {
                rlimit lowered{};
                ::getrlimit(RLIMIT_FSIZE, &lowered);
                lowered.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &lowered);
            });
        }
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted());
        return process;
    }

    QProcess& StartReporter(const QStringList& arguments) { return Start(Path("Raventry"), arguments); }

    static bool Ends(QProcess& process, int timeoutMs = 5000)
    {
        return WaitFor([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    }

    QByteArray Read(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    std::optional<rlim_t> fileSizeLimit_;  // for the programs started next, as on a full disk
    std::vector<std::unique_ptr<QProcess>> processes_;
};

class NoProcessNumber : public ReporterProgram, public ::testing::WithParamInterface<QStringList> {};

TEST_P(NoProcessNumber, EndsAtOnceWithoutWritingAnything)
{
    QProcess& reporter = StartReporter(GetParam());
    ASSERT_TRUE(Ends(reporter));
    EXPECT_EQ(reporter.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("Raventry.exe.dat")));
}

INSTANTIATE_TEST_SUITE_P(Table, NoProcessNumber,
                         ::testing::Values(QStringList{}, QStringList{QStringLiteral("0")},
                                           QStringList{QStringLiteral("-5")}, QStringList{QStringLiteral("abc")}));

TEST_F(ReporterProgram, AnEndedProcessWithoutTracesEndsTheReporter)
{
    QProcess& reporter = StartReporter({QStringLiteral("999999999")}); // above any pid_max
    ASSERT_TRUE(Ends(reporter));
    EXPECT_EQ(reporter.exitCode(), 0);
    EXPECT_EQ(Read("Raventry.exe.dat"), "[MainWindow]\r\nReportURL=\r\n");
}

// On a full disk the reporter's settings cannot be saved: it still ends by itself, and the old file stays whole.
TEST_F(ReporterProgram, AFullDiskLeavesTheSettingsWholeAndTheReporterEndsNormally)
{
    // No address yet: the reporter adds it at its end, a write that cannot reach the disk.
    const QByteArray old = "[MainWindow]\r\n";
    QFile settings(Path("Raventry.exe.dat"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(old);
    settings.close();
    fileSizeLimit_ = 0;
    QProcess& reporter = StartReporter({QStringLiteral("999999999")});
    ASSERT_TRUE(Ends(reporter));
    EXPECT_EQ(reporter.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Read("Raventry.exe.dat"), old);
}

// The crashing program leaves its traces; the reporter watching it stays with its dialog until a newer
// reporter closes it, which deletes nothing.
TEST_F(ReporterProgram, ACrashLeavesTheDialogUntilANewerReporterClosesIt)
{
    QProcess& crasher = Start(QStringLiteral(CRASHER_PATH), {dir_.path()});
    ASSERT_TRUE(crasher.waitForReadyRead(5000));
    const QByteArray ready = crasher.readLine().trimmed();
    ASSERT_TRUE(ready.startsWith("READY ")) << ready.constData();
    EXPECT_EQ(Read("Larkspan_-0.err"),
              "20261212 235959:ErrorOccured : Number = 91, Description = \""
              "\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x95\xCF\x90\x94\"\r\nMainWindow.tmrPing_Timer\r\n");

    QProcess& first = StartReporter({QString::fromLatin1(ready.mid(6))});
    Spin(500);
    EXPECT_EQ(first.state(), QProcess::Running); // watching
    crasher.write("\n");
    ASSERT_TRUE(Ends(crasher));
    EXPECT_EQ(crasher.exitStatus(), QProcess::CrashExit);
    Spin(1000);
    ASSERT_EQ(first.state(), QProcess::Running); // the dialog waits for the user

    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(sleeper.waitForStarted());
    QProcess& second = StartReporter({QString::number(sleeper.processId())});
    EXPECT_TRUE(Ends(first));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(Path("Larkspan_-0.err")));
    EXPECT_TRUE(QFileInfo::exists(Path(".lock")));
    EXPECT_EQ(Read("Raventry.exe.dat"), "[MainWindow]\r\nReportURL=\r\n");

    Spin(300);
    EXPECT_EQ(second.state(), QProcess::Running); // watching its own process
    sleeper.kill();
    sleeper.waitForFinished();
    Spin(1000);
    EXPECT_EQ(second.state(), QProcess::Running); // the traces are still there: its own dialog
}

} // namespace
