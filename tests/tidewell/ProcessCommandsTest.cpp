/*
 * Tests the list commands that start programs or talk to other programs' windows. Programs are
 * started from a recorder binary whose path is compiled in. Two environment variables tell it
 * where to append its arguments, one line per run joined by '|', and which exit status to return;
 * SetUp and TearDown set and restore them together with PATH. Window commands go through the
 * fixture's fake system_, whose Windows callback and CloseRequests list stand in for other
 * programs' top-level windows.
 */
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "UpdaterFixture.h"

#include <cstdlib>

namespace tidewell::test {
namespace {

const QString Tab = QStringLiteral("\t");
const QString Recorder = QStringLiteral(RECORD_ARGUMENTS_PATH);

// Programs started by the commands record their arguments into one file of the test's folder.
class ProcessCommands : public UpdaterFixture {
protected:
    void SetUp() override
    {
        UpdaterFixture::SetUp();
        // PATH is saved here because PutRegistrationToolOnPath changes it, and TearDown puts it
        // back.
        path_ = qgetenv("PATH");
        record_ = root_.path() + QStringLiteral("/record.txt");
        qputenv("TIDEWELL_RECORD", QFile::encodeName(record_));
        // Clears any exit status left over from another test, so the recorder returns 0 unless a
        // test sets it.
        qunsetenv("TIDEWELL_EXIT");
    }
    void TearDown() override
    {
        qputenv("PATH", path_);
        qunsetenv("TIDEWELL_RECORD");
        qunsetenv("TIDEWELL_EXIT");
        UpdaterFixture::TearDown();
    }
    // Puts REGSVR32_FOLDER in front of the saved PATH, separated by ':', so a "regsvr32" lookup
    // finds the test's tool first.
    void PutRegistrationToolOnPath() { qputenv("PATH", QByteArray(REGSVR32_FOLDER) + ':' + path_); }
    QStringList Recorded() const
    {
        const QString text = QString::fromLocal8Bit(Read(record_));
        // A missing record file reads as "<missing>", which counts as no runs at all.
        return text == QStringLiteral("<missing>") ? QStringList{} : text.split(u'\n', Qt::SkipEmptyParts);
    }

    QByteArray path_;
    QString record_;
};

struct RegistrationCase {
    const char* name;
    bool toolOnPath;
    // Exported as the recorder's exit status.
    const char* exitStatus;  // of the started program; nullptr: 0
    QString line;
    // Written with "$REC", which the test replaces with the recorder's path before comparing.
    QStringList log;
    QStringList recorded;
};

void PrintTo(const RegistrationCase& c, std::ostream* os)
{
    *os << c.name;
}

class Registrations : public ProcessCommands, public ::testing::WithParamInterface<RegistrationCase> {};

// The started program's exit status is logged after the wait; a program that cannot start gives the three
// lines alone.
TEST_P(Registrations, StartWaitAndLog)
{
    const RegistrationCase& c = GetParam();
    // Without the tool on PATH, "regsvr32" cannot start.
    if (c.toolOnPath)
        PutRegistrationToolOnPath();
    if (c.exitStatus)
        qputenv("TIDEWELL_EXIT", c.exitStatus);
    QStringList expected = c.log;
    expected.replaceInStrings(QStringLiteral("$REC"), Recorder);
    // The exit-status entry is logged before the command-line entry, and only when the program
    // started.
    EXPECT_EQ(RunCommands({QString(c.line).replace(QStringLiteral("$REC"), Recorder)}), expected);
    EXPECT_EQ(Recorded(), c.recorded);
}

const QString DllStart = QStringLiteral("\tlib.soを、COM登録（DLL）開始");
const QString DllEnd = QStringLiteral("\tlib.soを、COM登録（DLL）終了");

// DLL registration runs "regsvr32 /s" ("/u /s" to unregister). EXE registration runs the file
// itself with /regserver or /unregserver. A path with blanks is not quoted, so "my lib.so" arrives
// as two arguments. A line without a file field logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Updater, Registrations,
    ::testing::Values(
        RegistrationCase{"Dll", true, nullptr, QStringLiteral("regsvrdll\tlib.so"),
                         {DllStart, QStringLiteral("\t\t終了コード = 0"), QStringLiteral("\t\tコマンド実行：regsvr32 /s lib.so"), DllEnd},
                         {QStringLiteral("/s|lib.so")}},
        RegistrationCase{"UnregisterDllFailing", true, "5", QStringLiteral("unregsvrdll\tlib.so"),
                         {DllStart, QStringLiteral("\t\t終了コード = 5"), QStringLiteral("\t\tコマンド実行：regsvr32 /u /s lib.so"), DllEnd},
                         {QStringLiteral("/u|/s|lib.so")}},
        RegistrationCase{"DllWithoutTool", false, nullptr, QStringLiteral("regsvrdll\tlib.so"),
                         {DllStart, QStringLiteral("\t\tコマンド実行：regsvr32 /s lib.so"), DllEnd}, {}},
        RegistrationCase{"BlanksInPathAreNotQuoted", true, nullptr, QStringLiteral("regsvrdll\tmy lib.so"),
                         {QStringLiteral("\tmy lib.soを、COM登録（DLL）開始"), QStringLiteral("\t\t終了コード = 0"),
                          QStringLiteral("\t\tコマンド実行：regsvr32 /s my lib.so"), QStringLiteral("\tmy lib.soを、COM登録（DLL）終了")},
                         {QStringLiteral("/s|my|lib.so")}},
        RegistrationCase{"Exe", false, nullptr, QStringLiteral("regsvrexe\t$REC"),
                         {QStringLiteral("\t$RECを、COM登録（EXE）開始"), QStringLiteral("\t\t終了コード = 0"),
                          QStringLiteral("\t\tコマンド実行：$REC /regserver"), QStringLiteral("\t$RECを、COM登録（EXE）終了")},
                         {QStringLiteral("/regserver")}},
        RegistrationCase{"UnregisterMissingExe", false, nullptr, QStringLiteral("unregsvrexe\tnowhere.exe"),
                         {QStringLiteral("\tnowhere.exeを、COM登録（EXE）開始"), QStringLiteral("\t\tコマンド実行：nowhere.exe /unregserver"),
                          QStringLiteral("\tnowhere.exeを、COM登録（EXE）終了")},
                         {}},
        RegistrationCase{"NoFileField", true, nullptr, QStringLiteral("regsvrdll"), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessCommands, ShellStartsWithoutAShellAndLogsTheKeywordAsWritten)
{
    // The arguments hold a quoted blank, an escaped quote and shell characters; the third field
    // asks for a hidden window.
    const QString line = QStringLiteral("shell\t") + Recorder + QStringLiteral(" \"a b\" c\\\"d $HOME;x\thide");
    const QStringList commands = RunCommands({line});
    ASSERT_EQ(commands.size(), 3);
    // The log joins the fields with commas and keeps "hide" in the case it was written.
    const QString words = QStringLiteral("プロセス起動（") + Recorder + QStringLiteral(" \"a b\" c\\\"d $HOME;x,hide");
    EXPECT_EQ(commands[0], Tab + words + QStringLiteral("）を開始"));
    EXPECT_TRUE(commands[1].startsWith(QStringLiteral("\t\t起動プロセスＩＤ = ")));
    // A started program gets a real, non-zero process ID.
    EXPECT_NE(commands[1], QStringLiteral("\t\t起動プロセスＩＤ = 0"));
    EXPECT_EQ(commands[2], Tab + words + QStringLiteral("）を終了"));
    // shell does not wait, so the test polls until the recorder has written its line.
    ASSERT_TRUE(larkspan::test::WaitFor([&] { return !Recorded().isEmpty(); }));
    // The arguments arrive split by Windows rules and with $HOME and ; untouched, so no shell was
    // involved.
    EXPECT_EQ(Recorded(), QStringList{QStringLiteral("a b|c\"d|$HOME;x")});
}

TEST_F(ProcessCommands, ShellWaitLogsTheExitStatusAndAFailedStartLogsIdZero)
{
    qputenv("TIDEWELL_EXIT", "3");
    const QStringList waited = RunCommands({QStringLiteral("shellwait\t") + Recorder + QStringLiteral("\tHide")});
    ASSERT_EQ(waited.size(), 4);
    // The exit status is logged as the third of four entries.
    EXPECT_EQ(waited[2], QStringLiteral("\t\t終了コード = 3"));
    EXPECT_EQ(Read(record_), "\n");  // one run, no arguments

    log_.SetPath(log_.NextFreePath());
    // A program that cannot start logs process ID 0 and no exit status. The "shell" line with only
    // two fields adds nothing to the returned lines.
    EXPECT_EQ(RunCommands({QStringLiteral("shellwait\tnowhere\tHide"), QStringLiteral("shell\tnowhere")}),
              (QStringList{QStringLiteral("\tプロセス起動（nowhere,Hide）を開始"), QStringLiteral("\t\t起動プロセスＩＤ = 0"),
                           QStringLiteral("\tプロセス起動（nowhere,Hide）を終了")}));
}

// Windows of other programs, as the test describes them: one window of process 4242 that closes after
// the given number of close requests.
class WindowCommands : public ProcessCommands {
protected:
    void OpenWindow(int closesNeeded)
    {
        // Reports window 77 of process 4242 for class "Cls" and title "Title" until closesNeeded
        // close requests have been made; after that, and for any other name, it returns an empty
        // Found.
        system_.Windows = [this, closesNeeded](const QString& windowClass, const QString& title) {
            platform::TopLevelWindowFinder::Found found;
            if (windowClass == QStringLiteral("Cls") && title == QStringLiteral("Title")
                && static_cast<int>(system_.CloseRequests.size()) < closesNeeded) {
                found.Window = 77;
                found.Pid = 4242;
            }
            return found;
        };
    }
};

TEST_F(WindowCommands, SendMessageReadsItsNumberAndClosesOnlyOnSixteen)
{
    OpenWindow(1000);
    // Each of these fields reads as 0: "abc" and a blank have no number, and 99999999999
    // overflows. A message number of 0 makes the command log nothing.
    for (const char* field : {"0", "abc", "99999999999", " "})
        EXPECT_TRUE(RunCommands({QStringLiteral("sendmessage\tCls\tTitle\t") + QString::fromUtf8(field)}).isEmpty()) << field;
    EXPECT_TRUE(system_.CloseRequests.empty());
    log_.SetPath(log_.NextFreePath());
    // "&H10" reads as 16 and sends one close request to window 77. Message 5 only reports the
    // process, and a title that does not match reports no process.
    EXPECT_EQ(RunCommands({QStringLiteral("sendmessage\tCls\tTitle\t&H10"), QStringLiteral("sendmessage\tCls\tTitle\t5"),
                           QStringLiteral("sendmessage\tCls\tOther\t16")}),
              (QStringList{QStringLiteral("\tメッセージ送信（Cls,Title,16）を開始"), QStringLiteral("\t\tMirelon Pro:プロセス有り:4242"),
                           QStringLiteral("\tメッセージ送信（Cls,Title,16）を終了"), QStringLiteral("\tメッセージ送信（Cls,Title,5）を開始"),
                           QStringLiteral("\t\tMirelon Pro:プロセス有り:4242"), QStringLiteral("\tメッセージ送信（Cls,Title,5）を終了"),
                           QStringLiteral("\tメッセージ送信（Cls,Other,16）を開始"), QStringLiteral("\t\tMirelon Pro:プロセス無し"),
                           QStringLiteral("\tメッセージ送信（Cls,Other,16）を終了")}));
    // Only the message-16 line sent a close request.
    EXPECT_EQ(system_.CloseRequests, std::vector<uint64_t>{77});
}

TEST_F(WindowCommands, WaitExitClosesUntilTheWindowIsGone)
{
    // The window disappears after two close requests, so the loop sees it twice and then reports
    // it gone.
    OpenWindow(2);
    EXPECT_EQ(RunCommands({QStringLiteral("waitexit\tCls\tTitle"), QStringLiteral("waitexit\tCls\tNone")}),
              (QStringList{QStringLiteral("\tプロセス終了待機（Cls,Title）を開始"), QStringLiteral("\t\tTitle:プロセス有り:4242"),
                           QStringLiteral("\t\tTitle:プロセス有り:4242"), QStringLiteral("\t\tTitle:プロセス無し"),
                           QStringLiteral("\tプロセス終了待機（Cls,Title）を終了"), QStringLiteral("\tプロセス終了待機（Cls,None）を開始"),
                           QStringLiteral("\t\tNone:プロセス無し"), QStringLiteral("\tプロセス終了待機（Cls,None）を終了")}));
    EXPECT_EQ(system_.CloseRequests.size(), 2u);
    // The host's event loop is pumped once per close request.
    EXPECT_EQ(host_.Pumps, 2);
}

// A window that never closes would keep the loop going for good; a cancel ends it after the pass.
TEST_F(WindowCommands, WaitExitEndsItsLoopOnCancel)
{
    OpenWindow(1000);
    // Cancel is set on the third pump, so the loop ends after its third close request.
    host_.OnPump = [this](int pumps) { host_.Cancel = pumps == 3; };
    const QStringList commands = RunCommands({QStringLiteral("waitexit\tCls\tTitle"), QStringLiteral("rem\tnext")});
    EXPECT_EQ(system_.CloseRequests.size(), 3u);
    EXPECT_EQ(commands.count(QStringLiteral("\t\tTitle:プロセス有り:4242")), 3);
    // The first four entries are the start entry and three reports of the window. After the end
    // entry the cancel is logged, and "rem\tnext" never runs.
    EXPECT_EQ(commands.mid(4), (QStringList{QStringLiteral("\tプロセス終了待機（Cls,Title）を終了"), QStringLiteral("ユーザーキャンセル")}));
}

} // namespace
} // namespace tidewell::test
