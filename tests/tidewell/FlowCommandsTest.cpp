/*
 * Checks the updater's flow commands: sleep, caption and cancel-button changes, and the commands
 * that read the error flag. Each list runs through the fixture's RunCommands with a fake system
 * and a fake host. The fake system records sleeps and message boxes. The fake host records the
 * status text, the button state and each time it is pumped. Parameter tables hold the sleep
 * parsing cases and the message cases; each message case first sets the flag with a forced copy of
 * a file that does not exist.
 */
#include "tests/support/QStringPrinter.h"
#include "UpdaterFixture.h"

namespace tidewell::test {
namespace {

using FlowCommandRun = UpdaterFixture;

const QString Tab = QStringLiteral("\t");

struct SleepCase {
    const char* name;
    // The text after "sleep" and a tab, exactly as the list holds it.
    const char* field;
    // Milliseconds the start and end lines must show.
    int32_t shown;
    // How many 100 ms sleeps, and as many host pumps, the run must record.
    size_t steps;
};

void PrintTo(const SleepCase& c, std::ostream* os)
{
    *os << c.name;
}

class SleepCases : public UpdaterFixture, public ::testing::WithParamInterface<SleepCase> {};

// Steps of 100 ms, at least one, until more than the time has passed; the number read half to even.
TEST_P(SleepCases, WaitsInStepsAndLogsTheNumberRead)
{
    const SleepCase& c = GetParam();
    const QStringList commands = RunCommands({QStringLiteral("sleep\t") + QString::fromUtf8(c.field)});
    const QString n = QString::number(c.shown);
    EXPECT_EQ(commands, (QStringList{Tab + n + QStringLiteral("m秒の待機開始"), Tab + n + QStringLiteral("m秒の待機終了")}));
    EXPECT_EQ(system_.Slept, std::vector<int32_t>(c.steps, 100));
    // The host is pumped once per step, so a long wait keeps the window served step by step.
    EXPECT_EQ(host_.Pumps, static_cast<int>(c.steps));
}

// 250 takes three steps: after 100 and 200 ms the time has not passed, and after 300 it has. 1000,
// read past its blank, takes eleven, since exactly 1000 is not more. &H64 reads as 100 and takes
// two. Zero, negative and unreadable values still take one step, and 2.5 and 3.5 round to the even
// 2 and 4.
INSTANTIATE_TEST_SUITE_P(Updater, SleepCases,
                         ::testing::Values(SleepCase{"Zero", "0", 0, 1}, SleepCase{"Negative", "-5", -5, 1},
                                           SleepCase{"NoNumber", "abc", 0, 1}, SleepCase{"HalfToEvenDown", "2.5", 2, 1},
                                           SleepCase{"HalfToEvenUp", "3.5", 4, 1},
                                           SleepCase{"BlankInNumber", "1 000", 1000, 11},
                                           SleepCase{"PartStep", "250", 250, 3}, SleepCase{"Hexadecimal", "&H64", 100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fake clock starts 64 ms before the 2^31 and the 2^32 wrap; a 300 ms sleep must still take
// four steps, as it does without a wrap.
TEST_F(FlowCommandRun, SleepAcrossTheCounterWrapWaitsTheFullTime)
{
    for (uint32_t start : {0x7FFFFFC0u, 0xFFFFFFC0u}) {
        SCOPED_TRACE(start);
        system_.Clock = start;
        // Sleeps are cleared per start so the count covers one run only.
        system_.Slept.clear();
        log_.SetPath(log_.NextFreePath());
        RunCommands({QStringLiteral("sleep\t300")});
        EXPECT_EQ(system_.Slept.size(), 4u);
    }
}

// setcaption passes its text through unchanged, $CRLF$ included, a second lockbutton keeps the
// button disabled, and each of the three commands pumps the host once.
TEST_F(FlowCommandRun, CaptionAndButtonCommandsChangeTheWindowAndLetItRun)
{
    const QStringList commands = RunCommands({QStringLiteral("setcaption\t更新中$CRLF$"), QStringLiteral("lockbutton"),
                                              QStringLiteral("lockbutton")});
    EXPECT_EQ(host_.Status, QStringLiteral("更新中$CRLF$"));
    EXPECT_FALSE(host_.CancelEnabled);
    EXPECT_EQ(host_.Pumps, 3);
    EXPECT_EQ(commands.mid(0, 3), (QStringList{Tab + QStringLiteral("キャプションの変更（更新中$CRLF$）開始"),
                                              Tab + QStringLiteral("キャプションの変更（更新中$CRLF$）終了"),
                                              Tab + QStringLiteral("キャンセルボタンロック処理開始")}));
    // host_ keeps its state across runs, so unlockbutton must enable the button again and an empty
    // caption must clear the status.
    log_.SetPath(log_.NextFreePath());
    RunCommands({QStringLiteral("unlockbutton"), QStringLiteral("setcaption\t")});
    EXPECT_TRUE(host_.CancelEnabled);
    EXPECT_EQ(host_.Status, QString());
}

// With the flag clear, iferrorexit and iferrormsg log only their start and end, show no box, and
// the run goes on.
TEST_F(FlowCommandRun, IfErrorCommandsWithoutTheErrorFlag)
{
    const QStringList commands = RunCommands({QStringLiteral("iferrorexit"), QStringLiteral("iferrormsg\tnever"),
                                              QStringLiteral("rem\tgoes on")});
    EXPECT_EQ(commands, (QStringList{Tab + QStringLiteral("エラー時終了開始"), Tab + QStringLiteral("エラー時終了終了"),
                                     Tab + QStringLiteral("エラー時メッセージ開始"), Tab + QStringLiteral("エラー時メッセージ終了"),
                                     QStringLiteral("goes on")}));
    EXPECT_TRUE(system_.Boxes.empty());
}

struct MessageCase {
    const char* name;
    const char* line;
    const char* shown;     // nullptr: no box
    // Style number the box must receive.
    int32_t style;
    // Title the box must receive; empty when the line gives none.
    const char* title;
    std::vector<const char*> log;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageCases : public UpdaterFixture, public ::testing::WithParamInterface<MessageCase> {};

// Each line runs after a forced copy that failed, so the error flag is set and the last error text is @E@; the log splits at CR LF.
TEST_P(MessageCases, ShowAndLog)
{
    const MessageCase& c = GetParam();
    // The forced copy's eleven failures plus its start and end fill the first thirteen log
    // entries, which mid(13) skips.
    const QStringList commands = RunCommands({QStringLiteral("copy\tgone\tt\tTrue"), QString::fromUtf8(c.line)});
    const QString error = QStringLiteral("$OWN/goneから、tへのコピーに失敗(53,ファイルが見つかりません。)");
    // The box shows the own folder's real path where the log writes $OWN.
    const QString shownError = Own() + QStringLiteral("/goneから、tへのコピーに失敗(53,ファイルが見つかりません。)");
    QStringList expected;
    for (const char* line : c.log)
        expected.append(QString::fromUtf8(line).replace(QStringLiteral("\\t"), Tab).replace(QStringLiteral("@E@"), error));
    EXPECT_EQ(commands.mid(13), expected);
    if (!c.shown) {
        EXPECT_TRUE(system_.Boxes.empty());
        return;
    }
    ASSERT_EQ(system_.Boxes.size(), 1u);
    EXPECT_EQ(system_.Boxes[0].Text, QString::fromUtf8(c.shown).replace(QStringLiteral("@E@"), shownError));
    EXPECT_EQ(system_.Boxes[0].Style, c.style);
    EXPECT_EQ(system_.Boxes[0].Title, QString::fromUtf8(c.title));
}

// In iferrormsg, $ERRDESC$ becomes the last error text and $CRLF$ a line break, which splits its
// log line in two; the third field is the style and the fourth the title. Without text, iferrormsg
// logs only its start. The placeholder is case sensitive, showmessage leaves $ERRDESC$ as it is,
// and iferrorexit logs its stop line between its own start and end.
INSTANTIATE_TEST_SUITE_P(
    Updater, MessageCases,
    ::testing::Values(
        MessageCase{"ErrorMessage", "iferrormsg\tx$ERRDESC$$CRLF$y\t48\t題", "x@E@\ny", 48, "題",
                    {"\\tエラー時メッセージ開始", "\\tメッセージ表示（x@E@", "y）", "\\tエラー時メッセージ終了"}},
        MessageCase{"ErrorMessageWithoutText", "iferrormsg", nullptr, 0, "", {"\\tエラー時メッセージ開始"}},
        MessageCase{"LowerCasePlaceholderStays", "iferrormsg\t$errdesc$", "$errdesc$", 0, "",
                    {"\\tエラー時メッセージ開始", "\\tメッセージ表示（$errdesc$）", "\\tエラー時メッセージ終了"}},
        MessageCase{"ShowMessageKeepsErrorPlaceholder", "showmessage\ta$ERRDESC$\t4", "a$ERRDESC$", 4, "",
                    {"\\tメッセージ表示（a$ERRDESC$）開始", "\\tメッセージ表示（Mirelon Pro）終了"}},
        MessageCase{"IfErrorExitStops", "iferrorexit", nullptr, 0, "",
                    {"\\tエラー時終了開始", "\\t入替えエラー有り（@E@）・入替え処理終了", "\\tエラー時終了終了"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tidewell::test
