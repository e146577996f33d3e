/*
 * Runs the updater's INI commands insertini, updateini, deleteini and updateiniif against
 * install/app.ini, each case starting from the same file. Each case compares the returned log
 * lines and the file's bytes afterwards. IniCase rows cover forcing, refusals, section and key
 * deletion, the conditional update, empty names and too few fields. A single test then checks that
 * a line sees what an earlier line of the same run wrote into a subfolder.
 */
#include "tests/support/QStringPrinter.h"
#include "UpdaterFixture.h"

namespace tidewell::test {
namespace {

using IniCommandRun = UpdaterFixture;

const QString Tab = QStringLiteral("\t");

QString L(const char* text)
{
    // Same conversion as in the other updater tests: each written backslash-t becomes a tab.
    return QString::fromUtf8(text).replace(QStringLiteral("\\t"), Tab);
}

// One command over install/app.ini holding
//   [Main]  Key=abc, Empty=
//   [Other] Key=keep
// with its log lines (folder as $INST) and the file afterwards.
struct IniCase {
    const char* name;
    // Fields separated by a written backslash-t: command, file, section, key, then value and an
    // optional force mark, or for updateiniif the old and the new value.
    const char* line;
    // The expected lines name the install folder as $INST.
    std::vector<const char*> log;
    // Expected bytes of app.ini afterwards, CR LF line ends included.
    const char* file;
};

// Key appears in both sections, so any change that leaks out of [Main] shows in [Other]; Empty has
// an empty value for the insert case.
const char* const Initial = "[Main]\r\nKey=abc\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n";

void PrintTo(const IniCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniCommandCases : public UpdaterFixture, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniCommandCases, LogAndFile)
{
    const IniCase& c = GetParam();
    // Every row starts from Initial written fresh, so rows never see each other's changes.
    Write(Install() + QStringLiteral("/app.ini"), Initial);
    QStringList expected;
    for (const char* line : c.log)
        expected.append(L(line));
    // Only the row's line runs, so the list must equal its log exactly; TooFewFields expects
    // nothing logged and the file untouched.
    EXPECT_EQ(RunCommands({L(c.line)}), expected);
    // An empty section name is a section of its own: a forced updateini appends [] with its key
    // after the others, while deleting [] leaves Initial as it was.
    EXPECT_EQ(Read(Install() + QStringLiteral("/app.ini")), QByteArray(c.file));
}

// insertini fills an empty value but refuses an existing one unless forced, and "True " with a
// trailing blank does not force. updateini refuses a missing key unless forced; forced, it appends
// the key at the end of its section. deleteini with three fields or an empty key drops the whole
// section; with a key it drops only that key. updateiniif compares the old value case sensitively,
// and an empty old value matches a missing key.
INSTANTIATE_TEST_SUITE_P(
    Updater, IniCommandCases,
    ::testing::Values(
        IniCase{"InsertIntoEmptyValue", "insertini\\tapp.ini\\tMain\\tEmpty\\tv",
                {"\\t$INST/app.iniに[Main]、Empty=vを追加開始（非強制）", "\\t\\t$INST/app.iniに[Main]、Empty=vを追加成功（非強制）",
                 "\\t$INST/app.iniに[Main]、Empty=vを追加終了（非強制）"},
                "[Main]\r\nKey=abc\r\nEmpty=v\r\n[Other]\r\nKey=keep\r\n"},
        IniCase{"InsertOverValueRefused", "insertini\\tapp.ini\\tMain\\tKey\\tv",
                {"\\t$INST/app.iniに[Main]、Key=vを追加開始（非強制）",
                 "\\t\\t$INST/app.iniに[Main]、Key=vを追加失敗（非強制）（該当キーが既に存在）",
                 "\\t$INST/app.iniに[Main]、Key=vを追加終了（非強制）"},
                Initial},
        IniCase{"InsertForced", "insertini\\tapp.ini\\tMain\\tKey\\tv\\tTrue",
                {"\\t$INST/app.iniに[Main]、Key=vを追加開始（強制）", "\\t\\t$INST/app.iniに[Main]、Key=vを追加成功（強制）",
                 "\\t$INST/app.iniに[Main]、Key=vを追加終了（強制）"},
                "[Main]\r\nKey=v\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n"},
        IniCase{"MarkWithBlankIsNotForced", "insertini\\tapp.ini\\tMain\\tKey\\tv\\tTrue ",
                {"\\t$INST/app.iniに[Main]、Key=vを追加開始（非強制）",
                 "\\t\\t$INST/app.iniに[Main]、Key=vを追加失敗（非強制）（該当キーが既に存在）",
                 "\\t$INST/app.iniに[Main]、Key=vを追加終了（非強制）"},
                Initial},
        IniCase{"UpdateMissingRefused", "updateini\\tapp.ini\\tMain\\tNew\\tv",
                {"\\t$INST/app.iniの[Main]、New=vを更新開始（非強制）",
                 "\\t\\t$INST/app.iniの[Main]、New=vを更新失敗（非強制）（該当キーが存在しない）",
                 "\\t$INST/app.iniに[Main]、New=vを更新終了（非強制）"},
                Initial},
        IniCase{"UpdateForcedCreates", "updateini\\tapp.ini\\tMain\\tNew\\tv\\tTrue",
                {"\\t$INST/app.iniの[Main]、New=vを更新開始（強制）", "\\t\\t$INST/app.iniの[Main]、New=vを更新成功（強制）",
                 "\\t$INST/app.iniに[Main]、New=vを更新終了（強制）"},
                "[Main]\r\nKey=abc\r\nEmpty=\r\nNew=v\r\n[Other]\r\nKey=keep\r\n"},
        IniCase{"DeleteSectionWithThreeFields", "deleteini\\tapp.ini\\tMain",
                {"\\t$INST/app.iniの[Main]を削除開始", "\\t\\t$INST/app.iniの[Main]を削除成功", "\\t$INST/app.iniの[Main]を削除終了"},
                "[Other]\r\nKey=keep\r\n"},
        IniCase{"DeleteSectionWithEmptyKey", "deleteini\\tapp.ini\\tMain\\t",
                {"\\t$INST/app.iniの[Main]を削除開始", "\\t\\t$INST/app.iniの[Main]を削除成功", "\\t$INST/app.iniの[Main]を削除終了"},
                "[Other]\r\nKey=keep\r\n"},
        IniCase{"DeleteKey", "deleteini\\tapp.ini\\tMain\\tKey",
                {"\\t$INST/app.iniの[Main]、Keyを削除開始", "\\t\\t$INST/app.iniの[Main]、Keyを削除成功",
                 "\\t$INST/app.iniの[Main]、Keyを削除終了"},
                "[Main]\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n"},
        // Field 3 names the key also on longer lines; such a line never takes the whole section.
        IniCase{"DeleteKeyWithFiveFields", "deleteini\\tapp.ini\\tMain\\tKey\\textra",
                {"\\t$INST/app.iniの[Main]、Keyを削除開始", "\\t\\t$INST/app.iniの[Main]、Keyを削除成功",
                 "\\t$INST/app.iniの[Main]、Keyを削除終了"},
                "[Main]\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n"},
        IniCase{"UpdateIfEqual", "updateiniif\\tapp.ini\\tMain\\tKey\\tabc\\tv",
                {"\\t$INST/app.iniの[Main]、Key=abcをvに更新開始", "\\t\\t$INST/app.iniの[Main]、Key=abcをvに更新成功",
                 "\\t$INST/app.iniに[Main]、Key=abcをvに更新終了"},
                "[Main]\r\nKey=v\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n"},
        IniCase{"UpdateIfOtherCase", "updateiniif\\tapp.ini\\tMain\\tKey\\tABC\\tv",
                {"\\t$INST/app.iniの[Main]、Key=ABCをvに更新開始", "\\t\\t$INST/app.iniの[Main]、Key=ABCをvに更新失敗（値が一致しない）",
                 "\\t$INST/app.iniに[Main]、Key=ABCをvに更新終了"},
                Initial},
        IniCase{"UpdateIfEmptyOnMissing", "updateiniif\\tapp.ini\\tMain\\tNew\\t\\tv",
                {"\\t$INST/app.iniの[Main]、New=をvに更新開始", "\\t\\t$INST/app.iniの[Main]、New=をvに更新成功",
                 "\\t$INST/app.iniに[Main]、New=をvに更新終了"},
                "[Main]\r\nKey=abc\r\nEmpty=\r\nNew=v\r\n[Other]\r\nKey=keep\r\n"},
        // An empty section or key names that empty name only: no other section or key is touched.
        IniCase{"EmptySectionIsItsOwnSection", "updateini\\tapp.ini\\t\\tKey\\tv\\tTrue",
                {"\\t$INST/app.iniの[]、Key=vを更新開始（強制）", "\\t\\t$INST/app.iniの[]、Key=vを更新成功（強制）",
                 "\\t$INST/app.iniに[]、Key=vを更新終了（強制）"},
                "[Main]\r\nKey=abc\r\nEmpty=\r\n[Other]\r\nKey=keep\r\n[]\r\nKey=v\r\n"},
        IniCase{"DeleteOfEmptySectionKeepsTheOthers", "deleteini\\tapp.ini\\t",
                {"\\t$INST/app.iniの[]を削除開始", "\\t\\t$INST/app.iniの[]を削除成功", "\\t$INST/app.iniの[]を削除終了"},
                Initial},
        IniCase{"EmptyKeyIsRefused", "insertini\\tapp.ini\\tMain\\t\\tv",
                {"\\t$INST/app.iniに[Main]、=vを追加開始（非強制）", "\\t\\t$INST/app.iniに[Main]、=vを追加失敗（非強制）",
                 "\\t$INST/app.iniに[Main]、=vを追加終了（非強制）"},
                Initial},
        IniCase{"TooFewFields", "updateiniif\\tapp.ini\\tMain\\tKey\\tabc", {}, Initial}),
    [](const auto& info) { return std::string(info.param.name); });

// Two lines in one run, the file named with a backslash as folder separator: insertini creates
// conf/app.ini and the updateiniif on the next line must find "first" there.
TEST_F(IniCommandRun, IniCommandsSeeWhatEarlierLinesWroteInSubFolders)
{
    // The test makes conf itself; the commands are only expected to write the file inside it.
    ASSERT_TRUE(QDir(Install()).mkdir(QStringLiteral("conf")));
    RunCommands({QStringLiteral("insertini\tconf\\app.ini\tMain\tKey\tfirst"),
                 QStringLiteral("updateiniif\tconf\\app.ini\tMain\tKey\tfirst\tsecond")});
    // Only the section written by the first line, with the value the second line set.
    EXPECT_EQ(Read(Install() + QStringLiteral("/conf/app.ini")), "[Main]\r\nKey=second\r\n");
}

} // namespace
} // namespace tidewell::test
