/*
 * Runs the updater's file commands copy, move, remove and rem through the fixture's RunCommands,
 * over an own folder and an install folder, and checks three things: the log lines the run
 * returns, what the folders hold afterwards, and the sleeps recorded by the fake system. FileCase
 * rows cover the plain outcome of a single line. The single tests cover the retries of forced
 * commands, one file reached under two names, read-only sources, a write cut short by a file size
 * limit, and path resolution. Tests that run a second list first point the log at a fresh file
 * with NextFreePath, and then expect only that run's lines back.
 */
#include "tests/support/QStringPrinter.h"
#include "tidewell/FileCommands.h"
#include "UpdaterFixture.h"

#include "tests/support/FileSizeLimit.h"

#include <optional>

namespace tidewell::test {
namespace {

using FileCommandRun = UpdaterFixture;

// The expected log lines start with one or two of these, so comparisons build them from this
// constant.
const QString Tab = QStringLiteral("\t");

// Turns a table text into a real line: each backslash followed by t becomes a tab, so rows stay
// readable C strings. A path with a backslash before a t would be changed too, which is why the
// path test below writes real tabs instead.
QString L(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("\\t"), Tab);
}

// One command line over a prepared install folder: its log lines, what the target holds afterwards,
// whether the staged source is still there, the error flag and the waits.
struct FileCase {
    const char* name;
    bool staged;            // own/new.bin holds "new"
    bool targetExists;      // install/app.bin holds "old"
    // Permission bits given to install/app.bin when targetExists is set; 0444 makes it read-only
    // for the remove rows.
    int targetMode;
    // Fields separated by a written backslash-t, which L turns into tabs; the fourth field, when
    // present, is the force mark.
    const char* line;
    // Expected lines in order, written the same way; the expected lines name the staged source
    // under $OWN.
    std::vector<const char*> log;
    // The test compares this with Read's result, so when the file must be gone, Read has to return
    // the Missing text for an absent path.
    QByteArray target;      // install/app.bin afterwards
    // Expected existence of own/new.bin afterwards; false for the remove rows, which stage
    // nothing.
    bool sourceStays;
    // How many sleeps the fake system must record; no row here expects any.
    size_t waits;
};

// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileCommandCases : public UpdaterFixture, public ::testing::WithParamInterface<FileCase> {};

// Stages what the row asks for, runs its one line, then checks log, target, source and sleeps
// together.
TEST_P(FileCommandCases, LogAndEffect)
{
    const FileCase& c = GetParam();
    if (c.staged)
        Write(Own() + QStringLiteral("/new.bin"), "new");
    if (c.targetExists)
        Write(Install() + QStringLiteral("/app.bin"), "old", c.targetMode);
    // Only this line runs, so the whole returned list must equal the row's log, and an empty log
    // means the line logged nothing at all.
    const QStringList commands = RunCommands({L(c.line)});
    QStringList expected;
    for (const char* line : c.log)
        expected.append(L(line));
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(Read(Install() + QStringLiteral("/app.bin")), c.target);
    EXPECT_EQ(Exists(Own() + QStringLiteral("/new.bin")), c.sourceStays);
    EXPECT_EQ(system_.Slept.size(), c.waits);
    // Only the first recorded sleep is checked to be one second.
    EXPECT_TRUE(system_.Slept.empty() || system_.Slept.front() == 1000);
}

// Text expected from Read for a file that must not exist.
const char* const Missing = "<missing>";

// A copy onto an existing file fails with 58 unless the fourth field is exactly True, so lower
// case true does not force. A copy with only two fields neither logs nor acts. A move logs the
// copy and then the deletion of the source, and when its copy fails it logs neither the deletion
// nor a change and keeps the source. Removing a read-only file fails with 70 unless forced. The
// lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Updater, FileCommandCases,
    ::testing::Values(
        FileCase{"CopyToFreeTarget", true, false, 0644, "copy\\tnew.bin\\tapp.bin",
                 {"\\t$OWN/new.binを、app.binにコピー開始（非強制）", "\\t\\t$OWN/new.binから、app.binへのコピーに成功",
                  "\\t$OWN/new.binを、app.binにコピー終了（非強制）"},
                 "new", true, 0},
        FileCase{"CopyOntoExistingNotForced", true, true, 0644, "copy\\tnew.bin\\tapp.bin",
                 {"\\t$OWN/new.binを、app.binにコピー開始（非強制）",
                  "\\t\\t$OWN/new.binから、app.binへのコピーに失敗(58,既に同名のファイルが存在しています。)",
                  "\\t$OWN/new.binを、app.binにコピー終了（非強制）"},
                 "old", true, 0},
        FileCase{"CopyForcedReplaces", true, true, 0644, "copy\\tnew.bin\\tapp.bin\\tTrue",
                 {"\\t$OWN/new.binを、app.binにコピー開始（強制）", "\\t\\t$OWN/new.binから、app.binへのコピーに成功",
                  "\\t$OWN/new.binを、app.binにコピー終了（強制）"},
                 "new", true, 0},
        FileCase{"LowerCaseMarkDoesNotForce", true, true, 0644, "copy\\tnew.bin\\tapp.bin\\ttrue",
                 {"\\t$OWN/new.binを、app.binにコピー開始（非強制）",
                  "\\t\\t$OWN/new.binから、app.binへのコピーに失敗(58,既に同名のファイルが存在しています。)",
                  "\\t$OWN/new.binを、app.binにコピー終了（非強制）"},
                 "old", true, 0},
        FileCase{"CopyWithTwoFieldsDoesNothing", true, false, 0644, "copy\\tnew.bin", {}, Missing, true, 0},
        FileCase{"MoveForced", true, false, 0644, "move\\tnew.bin\\tapp.bin\\tTrue",
                 {"\\t$OWN/new.binを、app.binに移動開始（強制）", "\\t\\t$OWN/new.binから、app.binへのコピーに成功",
                  "\\t\\t$OWN/new.binの削除に成功", "\\t$OWN/new.binを、app.binに移動終了（強制）"},
                 "new", false, 0},
        FileCase{"MoveWhoseCopyFailsKeepsTheSource", true, true, 0644, "move\\tnew.bin\\tapp.bin",
                 {"\\t$OWN/new.binを、app.binに移動開始（非強制）",
                  "\\t\\t$OWN/new.binから、app.binへのコピーに失敗(58,既に同名のファイルが存在しています。)",
                  "\\t$OWN/new.binを、app.binに移動終了（非強制）"},
                 "old", true, 0},
        FileCase{"RemoveReadOnlyNotForced", false, true, 0444, "remove\\tapp.bin",
                 {"\\tapp.binを削除開始（非強制）", "\\t\\tapp.binの削除に失敗(70,書き込みできません。)",
                  "\\tapp.binを削除終了（非強制）"},
                 "old", false, 0},
        FileCase{"RemoveReadOnlyForced", false, true, 0444, "remove\\tapp.bin\\tTrue",
                 {"\\tapp.binを削除開始（強制）", "\\t\\tapp.binの削除に成功", "\\tapp.binを削除終了（強制）"},
                 Missing, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A bare rem logs nothing; with more fields only its first argument becomes a log line, with no
// tab in front.
TEST_F(FileCommandRun, RemMarksOnlyItsFirstArgument)
{
    EXPECT_EQ(RunCommands({QStringLiteral("rem"), QStringLiteral("rem\tnote\tmore")}), QStringList{QStringLiteral("note")});
}

TEST_F(FileCommandRun, ForcedRemoveOfAMissingFileTriesElevenTimes)
{
    const QStringList commands = RunCommands({QStringLiteral("remove\tapp.bin\tTrue")});
    // count needs the whole line, both tabs included, so a changed text or nesting counts zero
    // rather than fewer.
    EXPECT_EQ(commands.count(Tab + Tab + QStringLiteral("app.binの削除に失敗(53,ファイルが見つかりません。)")), 11);
    EXPECT_EQ(commands.last(), Tab + QStringLiteral("app.binを削除終了（強制）"));
    // Eleven one-second sleeps go with the eleven failures.
    EXPECT_EQ(system_.Slept, std::vector<int32_t>(11, 1000));
}

// The same eleven tries happen for a forced copy, and the forced failure sets the error flag: the
// following iferrorexit logs its stop line quoting the last failure text.
TEST_F(FileCommandRun, ForcedCopyOfAMissingFileFailsElevenTimesAndSetsTheErrorFlag)
{
    const QStringList commands = RunCommands({QStringLiteral("copy\tgone.bin\tapp.bin\tTrue"), QStringLiteral("iferrorexit")});
    const QString failure = QStringLiteral("$OWN/gone.binから、app.binへのコピーに失敗(53,ファイルが見つかりません。)");
    EXPECT_EQ(commands.count(Tab + Tab + failure), 11);
    EXPECT_EQ(system_.Slept, std::vector<int32_t>(11, 1000));
    EXPECT_TRUE(commands.contains(Tab + QStringLiteral("入替えエラー有り（") + failure + QStringLiteral("）・入替え処理終了")));
}

// The same file under two names: a copy would truncate it and a move would then delete the only copy.
TEST_F(FileCommandRun, CopyOrMoveOfAFileOntoItselfChangesNothing)
{
    Write(Own() + QStringLiteral("/same.dat"), "keep");
    // A hard link gives the one file a second path in the install folder, so source and target
    // paths differ while the data is shared.
    ASSERT_TRUE(QFile::link(Own() + QStringLiteral("/same.dat"), Install() + QStringLiteral("/alias.dat")));
    // A forced copy, a forced move through the alias, and a move whose target, taken from the
    // install folder, leads back to the source itself; each must fail with 75 and keep the
    // content.
    for (const char* line : {"copy\tsame.dat\talias.dat\tTrue", "move\tsame.dat\talias.dat\tTrue",
                             "move\tsame.dat\t../own/same.dat"}) {
        SCOPED_TRACE(line);
        // A fresh log file for each line, so the size check below sees only that line's entries.
        log_.SetPath(log_.NextFreePath());
        const QStringList commands = RunCommands({QString::fromUtf8(line)});
        EXPECT_EQ(Read(Own() + QStringLiteral("/same.dat")), "keep");
        // Start, one failure, end: any retry would add lines.
        EXPECT_EQ(commands.size(), 3);
        EXPECT_TRUE(commands.value(1).contains(QStringLiteral("へのコピーに失敗(75,")));
    }
    // Even the forced lines are not retried here: no sleep at all.
    EXPECT_TRUE(system_.Slept.empty());
}

// A forced copy onto itself fails like any forced copy that cannot succeed: a later "iferrorexit" stops the
// run with its text. Not forced, it leaves its text but not the flag.
TEST_F(FileCommandRun, FailedCopyOntoItselfLeavesTheErrorStateForTheFlowCommands)
{
    Write(Own() + QStringLiteral("/same.dat"), "keep");
    ASSERT_TRUE(QFile::link(Own() + QStringLiteral("/same.dat"), Install() + QStringLiteral("/alias.dat")));
    const QString failure = QStringLiteral("$OWN/same.datから、alias.datへのコピーに失敗(75,コピー元とコピー先が同じファイルです。)");
    const QString stop = Tab + QStringLiteral("入替えエラー有り（") + failure + QStringLiteral("）・入替え処理終了");
    // The forced failure sets the flag, so iferrorexit ends the list and the rem after it never
    // logs.
    const QStringList forced = RunCommands({QStringLiteral("copy\tsame.dat\talias.dat\tTrue"),
                                            QStringLiteral("iferrorexit"), QStringLiteral("rem\tafter")});
    EXPECT_TRUE(forced.contains(stop)) << forced.join(u'\n').toStdString();
    EXPECT_FALSE(forced.contains(QStringLiteral("after")));

    // Only the log file is renewed; system_ still holds the first run's sleeps, so the final check
    // covers both runs.
    log_.SetPath(log_.NextFreePath());
    const QStringList careful = RunCommands({QStringLiteral("copy\tsame.dat\talias.dat"),
                                             QStringLiteral("iferrorexit"), QStringLiteral("rem\tafter")});
    // Unforced, the flag stays clear and the run reaches the rem.
    EXPECT_TRUE(careful.contains(QStringLiteral("after")));
    EXPECT_TRUE(system_.Slept.empty());
}

// The copy of a read-only source succeeds but its deletion fails with 70; both files stay, and
// this unforced move leaves the flag clear.
TEST_F(FileCommandRun, MoveOfAReadOnlySourceKeepsItAndTheErrorState)
{
    Write(Own() + QStringLiteral("/new.bin"), "new", 0444);
    const QStringList commands = RunCommands({QStringLiteral("move\tnew.bin\tapp.bin"), QStringLiteral("iferrorexit")});
    EXPECT_TRUE(commands.contains(Tab + Tab + QStringLiteral("$OWN/new.binの削除に失敗(70,書き込みできません。)")));
    EXPECT_TRUE(Exists(Own() + QStringLiteral("/new.bin")));
    EXPECT_EQ(Read(Install() + QStringLiteral("/app.bin")), "new");
    EXPECT_FALSE(commands.join(u'\n').contains(QStringLiteral("入替えエラー有り")));
}

// A copy that cannot be written whole leaves the target as it was and no temporary file behind.
TEST_F(FileCommandRun, FailedWriteNeverReplacesTheTarget)
{
    // A 64 KiB source against a 16 KiB file size limit, so the write must stop part way.
    Write(Own() + QStringLiteral("/big.bin"), QByteArray(64 * 1024, 'n'));
    Write(Install() + QStringLiteral("/app.bin"), "old");
    std::optional<platform::NumberedError> error;
    {
        // The limit, with SIGXFSZ ignored, holds only inside this block; the old limit and handler
        // return before the checks read files.
        const larkspan::test::FileSizeLimit limit(16 * 1024);
        // CopyFile is called directly, forced, and returns an optional numbered error; the test
        // expects one holding 61.
        error = FileCommands::CopyFile(Own() + QStringLiteral("/big.bin"), Install() + QStringLiteral("/app.bin"), true);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Number(), 61);
    EXPECT_EQ(Read(Install() + QStringLiteral("/app.bin")), "old");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show;
    // only app.bin may remain.
    EXPECT_EQ(QDir(Install()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("app.bin")});
}

// A copy keeps the source's executable bit, a backslash in a target names a subfolder, and remove
// takes its path from the install folder, not the own folder.
TEST_F(FileCommandRun, CopyKeepsTheSourceModeAndRemoveTakesPathsFromTheInstallFolder)
{
    Write(Own() + QStringLiteral("/tool"), "#!/bin/sh\n", 0755);
    Write(Own() + QStringLiteral("/gone.txt"), "own");
    Write(Install() + QStringLiteral("/gone.txt"), "install");
    // First run: install/bin does not exist yet, so the copy cannot land there, while the remove
    // deletes install/gone.txt.
    RunCommands({QStringLiteral("copy\ttool\tbin\\tool"), QStringLiteral("remove\tgone.txt")});
    // "\" in a path field is the folder separator of the lists.
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/bin\\tool")));
    // Once bin exists, the same copy must land in install/bin/tool.
    ASSERT_TRUE(QDir(Install()).mkdir(QStringLiteral("bin")));
    log_.SetPath(log_.NextFreePath());
    RunCommands({QStringLiteral("copy\ttool\tbin\\tool")});
    // Mode 0755 survived the copy.
    EXPECT_TRUE(QFileInfo(Install() + QStringLiteral("/bin/tool")).isExecutable());
    EXPECT_FALSE(Exists(Install() + QStringLiteral("/gone.txt")));
    // The file of the same name in the own folder is untouched by remove.
    EXPECT_TRUE(Exists(Own() + QStringLiteral("/gone.txt")));
}

} // namespace
} // namespace tidewell::test
