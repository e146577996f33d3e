/*
 * Drives the list interpreter end to end through UpdaterFixture: each test writes a list (or
 * settings files) into the fixture's folders, calls Run with an optional command line and checks
 * the returned status, the log entries and which files stay. Run gives 0 when the list was read
 * and 1 when it was refused or unreadable, and the log always ends with the same closing entry.
 * Tests that run several times in a loop point log_ at NextFreePath first, so LogEntries reads
 * only that run's log. RunCommands returns just the lines the commands themselves logged.
 */
#include "tests/support/QStringPrinter.h"
#include "tidewell/FileCommands.h"
#include "tidewell/ListFile.h"
#include "UpdaterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

namespace tidewell::test {
namespace {

using Interpreter = UpdaterFixture;

// Indented log entries start with one tab per level, so expected lines are built as Tab + text.
const QString Tab = QStringLiteral("\t");

TEST_F(Interpreter, RunsTheListBetweenItsPhasesAndDeletesIt)
{
    // The empty and blank-only lines are not logged as read, but the tab-led and tab-only lines
    // are: blanks count as empty, tabs do not.
    WriteList({QStringLiteral("rem\tfirst"), QString(), QStringLiteral("   "), QStringLiteral("Copy\ta\tb"),
               QStringLiteral("\trem\tindented"), QStringLiteral("\t\t")});
    EXPECT_EQ(Run(), 0);
    // The read phase logs every kept line before any command runs. Between the run markers only
    // "first" appears, so neither the "Copy" line nor the tab-led "rem" line logs anything here.
    const QStringList expected{
        QStringLiteral("入替え作業開始"),
        QStringLiteral("ファイル入替え作業開始"),
        QStringLiteral("入替えリストファイル読込開始"),
        Tab + QStringLiteral("読み取りライン：rem\tfirst"),
        Tab + QStringLiteral("読み取りライン：Copy\ta\tb"),
        Tab + QStringLiteral("読み取りライン：\trem\tindented"),
        Tab + QStringLiteral("読み取りライン：\t\t"),
        QStringLiteral("入替えリストファイル読込終了"),
        QStringLiteral("入替えリストファイル入替え開始"),
        QStringLiteral("first"),
        QStringLiteral("入替えリストファイル入替え終了"),
        Tab + QStringLiteral("入替えリストファイルを削除"),
        QStringLiteral("ファイル入替え作業終了"),
        QStringLiteral("入替え作業終了"),
    };
    EXPECT_EQ(LogEntries(), expected);
    EXPECT_FALSE(Exists(Own() + QStringLiteral("/renew.dat")));
}

TEST_F(Interpreter, ReadsListsWithLineFeedsAloneAndWithoutAFinalBreak)
{
    // Mixes a lone LF, a CRLF and a missing final break in one Cp932 file. All three lines must
    // come out as separate commands in order.
    Write(Own() + QStringLiteral("/renew.dat"), platform::Cp932Codec::Encode(u"rem\t一\nrem\t二\r\nrem\t三"), 0600);
    Run();
    const QStringList entries = LogEntries();
    const qsizetype first = entries.indexOf(QStringLiteral("入替えリストファイル入替え開始"));
    ASSERT_GE(first, 0);
    // The three "rem" outputs directly follow the run-start marker, so any leftover CR or merged
    // line would change them.
    EXPECT_EQ(entries.mid(first + 1, 3), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
}

struct CommandLineCase {
    const char* name;
    QString commandLine;
    // Always relative to the own folder; a slash in it places the list in a sub-folder.
    QString listName;    // written into the own folder
    // Whether a log file exists after the run.
    bool logged;
    // Whether the list's "rem" ran; a list that ran is also deleted, so the file's existence is
    // the inverse of this flag.
    bool listRun;
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLines : public UpdaterFixture, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLines, ChooseListAndLog)
{
    const CommandLineCase& c = GetParam();
    // Makes "sub" for the BackslashFolder case, whose list lives at sub/other.dat.
    QDir(Own()).mkpath(QStringLiteral("sub"));
    Write(Own() + QLatin1Char('/') + c.listName, "rem\tran", 0600);
    Run(c.commandLine);
    EXPECT_EQ(Exists(log_.Path()), c.logged);
    if (c.logged) {
        EXPECT_EQ(LogEntries().contains(QStringLiteral("ran")), c.listRun);
    }
    // A list that did not run stays in place, so the quoted-name case leaves other.dat behind.
    EXPECT_EQ(Exists(Own() + QLatin1Char('/') + c.listName), !c.listRun);
}

// The NOLOG switch matches only in upper case, so "nolog" still logs. A quoted name is looked up
// with its quotes and is not found. A backslash separates folders, as "sub\other.dat" reaches
// sub/other.dat.
INSTANTIATE_TEST_SUITE_P(
    Updater, CommandLines,
    ::testing::Values(CommandLineCase{"Empty", QString(), QStringLiteral("renew.dat"), true, true},
                      CommandLineCase{"Named", QStringLiteral("other.dat"), QStringLiteral("other.dat"), true, true},
                      CommandLineCase{"NoLog", QStringLiteral("other.dat,NOLOG"), QStringLiteral("other.dat"), false, true},
                      CommandLineCase{"LowerCaseSwitch", QStringLiteral("other.dat,nolog"), QStringLiteral("other.dat"), true, true},
                      CommandLineCase{"QuotedListNameIsNotFound", QStringLiteral("\"other.dat\""),
                                      QStringLiteral("other.dat"), true, false},
                      CommandLineCase{"BackslashFolder", QStringLiteral("sub\\other.dat"),
                                      QStringLiteral("sub/other.dat"), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interpreter, UnreadableListIsLoggedAndEndsWithStatusOne)
{
    // No list was written, so reading fails and the status is 1.
    EXPECT_EQ(Run(), 1);
    const QStringList entries = LogEntries();
    const qsizetype read = entries.indexOf(QStringLiteral("入替えリストファイル読込開始"));
    ASSERT_GE(read, 0);
    // The failure entry sits between the read-start and read-end markers. The own folder is shown
    // as $OWN, followed by the status number and its message in parentheses.
    EXPECT_EQ(entries.value(read + 1), Tab + QStringLiteral("$OWN/renew.datの読込に失敗(53,ファイルが見つかりません。)"));
    EXPECT_EQ(entries.value(read + 2), QStringLiteral("入替えリストファイル読込終了"));
    EXPECT_EQ(entries.last(), QStringLiteral("入替え作業終了"));
}

// A list another user could have changed would run its commands with the updater's rights.
TEST_F(Interpreter, ListWritableByOthersIsNotRun)
{
    // 0620 lets the group write and 0602 lets others write; either one alone is enough to refuse
    // the list.
    for (int mode : {0620, 0602}) {
        SCOPED_TRACE(mode);
        WriteList({QStringLiteral("rem\tran")});
        ::chmod(QFile::encodeName(Own() + QStringLiteral("/renew.dat")).constData(), static_cast<mode_t>(mode));
        // A fresh log per mode keeps the 0620 run's entries out of the 0602 check.
        log_.SetPath(log_.NextFreePath());
        EXPECT_EQ(Run(), 1);
        const QStringList entries = LogEntries();
        EXPECT_FALSE(entries.contains(QStringLiteral("ran")));
        // The refusal uses status 70, and the list is kept, not deleted.
        EXPECT_TRUE(entries.contains(Tab + QStringLiteral("$OWN/renew.datの読込に失敗(70,他のユーザーが書き込めるファイルは実行しません。)")));
        EXPECT_TRUE(Exists(Own() + QStringLiteral("/renew.dat")));
    }
}

// A list that is no regular file is refused at once, with its log line, and stays: a pipe would wait for a
// writer for good, a folder cannot be run.
TEST_F(Interpreter, ListThatIsNoRegularFileIsRefusedAndStays)
{
    // Each case builds a non-regular entry at the list's path and names the parenthesised failure
    // text expected for it.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* failure;
    };
    const Case cases[] = {
        {"pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "(75,通常のファイルではないため読み込みません。)"},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, "(75,パス名が無効です。)"},
    };
    const QString list = Own() + QStringLiteral("/renew.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes its entry at the end of the loop, so the path is free for the next
        // case's make call.
        ASSERT_TRUE(c.make(list));
        log_.SetPath(log_.NextFreePath());
        // A pipe must be refused without being opened; a plain read would block until some writer
        // appeared.
        EXPECT_EQ(Run(), 1);
        EXPECT_TRUE(LogEntries().contains(Tab + QStringLiteral("$OWN/renew.datの読込に失敗") + QString::fromUtf8(c.failure)))
            << LogEntries().join(u'\n').toStdString();
        // The entry must survive the refusal; the symlink check also counts an entry whose target
        // is gone.
        EXPECT_TRUE(QFileInfo(list).exists() || QFileInfo(list).isSymLink());
        // Only one of these two calls succeeds, depending on whether the case made a file-like
        // entry or a folder.
        QFile::remove(list);
        QDir().rmdir(list);
    }
}

TEST_F(Interpreter, ListLargerThanAnyListIsRefused)
{
    const QString list = Own() + QStringLiteral("/renew.dat");
    Write(list, "rem\tran\r\n", 0600);
    // Grows the file one byte past ListFile::MaxBytes, so it is refused by its size and its "rem"
    // never runs.
    ASSERT_TRUE(QFile::resize(list, ListFile::MaxBytes + 1));
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(LogEntries().contains(QStringLiteral("ran")));
    EXPECT_TRUE(LogEntries().contains(Tab + QStringLiteral("$OWN/renew.datの読込に失敗(75,大きすぎるため読み込みません。)")));
    EXPECT_TRUE(Exists(list));
}

// The list is named relative to the own folder: a name that climbs out of it, or a link that leads out, is
// neither run nor deleted.
TEST_F(Interpreter, ListOutsideTheOwnFolderIsNeitherRunNorDeleted)
{
    // Builds a folder beside the own folder, plus a symlink inside the own folder that points to a
    // list there.
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("outside")));
    const QString victim = root_.path() + QStringLiteral("/outside/victim.dat");
    Write(victim, "rem\tran", 0600);
    ASSERT_TRUE(QFile::link(victim, Own() + QStringLiteral("/linked.dat")));
    ASSERT_TRUE(QDir(Own()).mkpath(QStringLiteral("sub")));
    // Four ways out: a plain "..", a ".." reached through a real sub-folder, backslash separators,
    // and a link that resolves outside.
    for (const char* name : {"../outside/victim.dat", "sub/../../outside/victim.dat", "..\\outside\\victim.dat",
                             "linked.dat"}) {
        SCOPED_TRACE(name);
        log_.SetPath(log_.NextFreePath());
        EXPECT_EQ(Run(QString::fromUtf8(name)), 1);
        const QStringList entries = LogEntries();
        EXPECT_FALSE(entries.contains(QStringLiteral("ran")));
        EXPECT_TRUE(entries.join(u'\n').contains(
            QStringLiteral("の読込に失敗(75,更新プログラムのフォルダーの外にあるリストは実行しません。)")))
            << entries.join(u'\n').toStdString();
        // The outside list keeps its contents, so a refused list is never deleted or rewritten.
        EXPECT_EQ(Read(victim), "rem\tran");
    }
    // A sub-folder of the own folder is inside it.
    Write(Own() + QStringLiteral("/sub/inner.dat"), "rem\tran", 0600);
    log_.SetPath(log_.NextFreePath());
    // After normalising, "sub/../sub/inner.dat" stays inside the own folder, so it runs and gives
    // status 0.
    EXPECT_EQ(Run(QStringLiteral("sub/../sub/inner.dat")), 0);
    EXPECT_TRUE(LogEntries().contains(QStringLiteral("ran")));
}

TEST_F(Interpreter, ReadOnlyListIsRunAndStays)
{
    // 0400 is not writable by others, so the list runs; it stays afterwards, as the next checks
    // show.
    WriteList({QStringLiteral("rem\tran")});
    ::chmod(QFile::encodeName(Own() + QStringLiteral("/renew.dat")).constData(), 0400);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(LogEntries().contains(QStringLiteral("ran")));
    EXPECT_TRUE(Exists(Own() + QStringLiteral("/renew.dat")));
}

// The log names the list's deletion only when the list is gone: a refused, read-only or missing list stays.
TEST_F(Interpreter, DeletionOfTheListIsLoggedOnlyWhenItIsDeleted)
{
    // mode 0 means no list is written; deleted tells whether the deletion entry should appear.
    struct Case {
        const char* name;
        int mode;  // 0: no list at all
        bool deleted;
    };
    const Case cases[] = {
        {"trusted", 0600, true},
        {"writable by the group", 0620, false},
        {"read-only", 0400, false},
        {"missing", 0, false},
    };
    const QString list = Own() + QStringLiteral("/renew.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's list; the chmod back to 0600 at the loop's end makes this
        // removal possible after the read-only case.
        QFile::remove(list);
        if (c.mode != 0) {
            WriteList({QStringLiteral("rem\tran")});
            ::chmod(QFile::encodeName(list).constData(), static_cast<mode_t>(c.mode));
        }
        log_.SetPath(log_.NextFreePath());
        Run();
        // Only the 0600 list is gone after its run; the refused and read-only lists remain, and
        // the missing one never existed.
        EXPECT_EQ(Exists(list), c.mode != 0 && !c.deleted);
        EXPECT_EQ(LogEntries().contains(Tab + QStringLiteral("入替えリストファイルを削除")), c.deleted);
        EXPECT_EQ(LogEntries().last(), QStringLiteral("入替え作業終了"));
        ::chmod(QFile::encodeName(list).constData(), 0600);
    }
}

TEST_F(Interpreter, CancelDuringSleepStopsBeforeTheNextLine)
{
    // Cancel is set on the third pump of the host's event loop, which falls inside the 3000 ms
    // sleep.
    host_.OnPump = [this](int pumps) { host_.Cancel = pumps == 3; };
    const QStringList commands = RunCommands({QStringLiteral("rem\tone"), QStringLiteral("rem\ttwo"),
                                              QStringLiteral("sleep\t3000"), QStringLiteral("rem\tfour"),
                                              QStringLiteral("rem\tfive")});
    // "four" and "five" never run; the cancel entry follows the sleep's start entry directly.
    const QStringList expected{QStringLiteral("one"), QStringLiteral("two"), Tab + QStringLiteral("3000m秒の待機開始"),
                               QStringLiteral("ユーザーキャンセル")};
    EXPECT_EQ(commands, expected);
    // The list is still deleted after a cancelled run.
    EXPECT_FALSE(Exists(Own() + QStringLiteral("/renew.dat")));
}

TEST_F(Interpreter, IfErrorExitStopsAfterAFailedForcedCopyAndIfErrorMsgGoesOn)
{
    // The trailing True marks the copy as forced; its missing source makes it fail, so iferrorexit
    // stops before "after".
    const QStringList stopped = RunCommands({QStringLiteral("copy\tmissing\ttarget\tTrue"), QStringLiteral("iferrorexit"),
                                             QStringLiteral("rem\tafter")});
    EXPECT_FALSE(stopped.contains(QStringLiteral("after")));
    EXPECT_TRUE(stopped.last().endsWith(QStringLiteral("エラー時終了終了")));
    // The failed forced copy is recorded as eleven sleeps in system_.Slept before it gives up.
    EXPECT_EQ(system_.Slept.size(), 11u);

    log_.SetPath(log_.NextFreePath());
    // iferrormsg shows one message box and carries on with the next line.
    const QStringList goesOn = RunCommands({QStringLiteral("copy\tmissing\ttarget\tTrue"),
                                            QStringLiteral("iferrormsg\tfailed: $ERRDESC$"), QStringLiteral("rem\tafter")});
    EXPECT_EQ(goesOn.last(), QStringLiteral("after"));
    ASSERT_EQ(system_.Boxes.size(), 1u);
    // $ERRDESC$ is replaced by the failed copy's log text, in which the source path shows as the
    // own folder plus "/missing".
    EXPECT_EQ(system_.Boxes[0].Text,
              QStringLiteral("failed: ") + Own() + QStringLiteral("/missingから、targetへのコピーに失敗(53,ファイルが見つかりません。)"));
}

TEST_F(Interpreter, SettingsMoveTakesOnlyDatFilesOfAnotherFolder)
{
    Write(Settings() + QStringLiteral("/Larkspan_.exe.dat"), "main");
    Write(Settings() + QStringLiteral("/Upper.DAT"), "upper");
    Write(Settings() + QStringLiteral("/notes.txt"), "text");
    WriteList({});
    // The third field is the settings folder. Its quotes are stripped, as in the CommandLine
    // parsing tests.
    Run(QStringLiteral(",,\"") + Settings() + QStringLiteral("\""));
    EXPECT_EQ(Read(Install() + QStringLiteral("/Larkspan_.exe.dat")), "main");
    EXPECT_FALSE(Exists(Settings() + QStringLiteral("/Larkspan_.exe.dat")));
    // Only names ending in lower-case ".dat" move; "Upper.DAT" and "notes.txt" stay in the
    // settings folder.
    EXPECT_TRUE(Exists(Settings() + QStringLiteral("/Upper.DAT")));
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/Upper.DAT")));
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/notes.txt")));
    const QString source = root_.path() + QStringLiteral("/settings/Larkspan_.exe.dat");
    // Install-folder paths are logged with the $INST prefix, but the source path is logged in
    // full.
    const QString target = QStringLiteral("$INST/Larkspan_.exe.dat");
    const QStringList entries = LogEntries();
    const qsizetype start = entries.indexOf(QStringLiteral("設定ファイル入替え開始"));
    ASSERT_GE(start, 0);
    // A forced move is logged as a copy followed by a delete, each with its own start and success
    // entries.
    const QStringList expected{
        Tab + source + QStringLiteral("を、") + target + QStringLiteral("に移動開始（強制）"),
        Tab + source + QStringLiteral("を、") + target + QStringLiteral("にコピー開始"),
        Tab + Tab + source + QStringLiteral("から、") + target + QStringLiteral("へのコピーに成功"),
        Tab + source + QStringLiteral("を削除開始"),
        Tab + Tab + source + QStringLiteral("の削除に成功"),
        Tab + source + QStringLiteral("を、") + target + QStringLiteral("に移動終了（強制）"),
        QStringLiteral("設定ファイル入替え終了"),
    };
    EXPECT_EQ(entries.mid(start + 1, expected.size()), expected);
}

// The settings folder given as the install folder under another spelling: each file would be copied onto
// itself and then deleted.
TEST_F(Interpreter, SettingsMoveFromTheInstallFolderSpelledOtherwiseDestroysNothing)
{
    Write(Install() + QStringLiteral("/Larkspan_.exe.dat"), "settings");
    WriteList({});
    // A trailing slash gives the install folder under another spelling. The move must spot that
    // source and target are the same file; otherwise it would copy the file onto itself and then
    // delete it.
    Run(QStringLiteral(",,") + Install() + QStringLiteral("/"));
    EXPECT_EQ(Read(Install() + QStringLiteral("/Larkspan_.exe.dat")), "settings");
    const QStringList entries = LogEntries();
    EXPECT_TRUE(entries.contains(QStringLiteral("設定ファイル入替え開始")));
    EXPECT_FALSE(entries.join(u'\n').contains(QStringLiteral("削除")
                                              + QStringLiteral("に成功")));
    // No retries happened, so the same-folder case is skipped before any copy is tried.
    EXPECT_TRUE(system_.Slept.empty());
}

// The own folder as settings folder: the list and the run logs end in "dat" too but stay where they are.
TEST_F(Interpreter, SettingsMoveLeavesTheListAndTheRunLogs)
{
    Write(Own() + QStringLiteral("/Tidewell-7.dat"), "old log");
    Write(Own() + QStringLiteral("/Larkspan_.exe.dat"), "settings");
    WriteList({QStringLiteral("rem\tran")});
    // The own folder doubles as the settings folder, and it holds the list, an old run log and the
    // settings file.
    Run(QStringLiteral(",,") + Own());
    const QStringList entries = LogEntries();
    EXPECT_TRUE(entries.contains(QStringLiteral("ran")));
    EXPECT_EQ(Read(Install() + QStringLiteral("/Larkspan_.exe.dat")), "settings");
    // The old run log and the list both end in ".dat" but must not be moved; only the settings
    // file reaches the install folder.
    EXPECT_EQ(Read(Own() + QStringLiteral("/Tidewell-7.dat")), "old log");
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/Tidewell-7.dat")));
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/Tidewell-0.dat")));
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/renew.dat")));
}

// A settings file that is no regular file is logged as skipped and left as it is: a link is not followed
// (it could name a file of another folder), a pipe is not opened (it would wait for a writer).
TEST_F(Interpreter, SettingsFileThatIsNoRegularFileIsSkipped)
{
    // Each case turns the settings file's path into a non-regular entry.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const QString outside = root_.path() + QStringLiteral("/outside.txt");
    Write(outside, "private");
    const Case cases[] = {
        {"link to a file", [&](const QString& path) { return QFile::link(outside, path); }},
        {"dangling link", [&](const QString& path) { return QFile::link(root_.path() + QStringLiteral("/gone"), path); }},
        {"pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    };
    const QString source = Settings() + QStringLiteral("/Larkspan_.exe.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's entry, so a link or pipe can be made at the same name.
        QFile::remove(source);
        ASSERT_TRUE(c.make(source));
        WriteList({});
        log_.SetPath(log_.NextFreePath());
        Run(QStringLiteral(",,") + Settings());
        const QStringList entries = LogEntries();
        const qsizetype start = entries.indexOf(QStringLiteral("設定ファイル入替え開始"));
        ASSERT_GE(start, 0);
        // The skip is logged in one entry, directly followed by the phase's end marker; no copy is
        // tried.
        EXPECT_EQ(entries.mid(start + 1, 2),
                  (QStringList{Tab + source + QStringLiteral("は通常のファイルではないため移動しません"),
                               QStringLiteral("設定ファイル入替え終了")}));
        EXPECT_FALSE(QFileInfo(Install() + QStringLiteral("/Larkspan_.exe.dat")).exists());
        struct stat status {};
        // lstat looks at the entry itself rather than a link's target, so a dangling link still
        // counts as present.
        EXPECT_EQ(::lstat(QFile::encodeName(source).constData(), &status), 0) << "the entry stays";
    }
    // The file the first link pointed to is never read into the install folder or changed.
    EXPECT_EQ(Read(outside), "private");
    EXPECT_TRUE(system_.Slept.empty());
}

TEST_F(Interpreter, SettingsFileThatCannotBeCopiedIsTriedElevenTimesAndKept)
{
    Write(Settings() + QStringLiteral("/Larkspan_.exe.dat"), "settings");
    // A folder with the target's name makes every copy fail.
    ASSERT_TRUE(QDir(Install()).mkdir(QStringLiteral("Larkspan_.exe.dat")));  // a folder in the way
    WriteList({});
    Run(QStringLiteral(",,") + Settings());
    // Eleven sleeps of 1000 ms each are recorded before the move gives up.
    EXPECT_EQ(system_.Slept, std::vector<int32_t>(11, 1000));
    EXPECT_EQ(Read(Settings() + QStringLiteral("/Larkspan_.exe.dat")), "settings");
    // With no successful copy there is no delete step, so the source keeps its contents.
    EXPECT_FALSE(LogEntries().join(u'\n').contains(QStringLiteral("を削除開始")));
}

} // namespace
} // namespace tidewell::test
