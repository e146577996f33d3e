/*
 * Carries out the list commands that pause the run, set the window's status text, show message
 * boxes, toggle the cancel button and check the error flag left by earlier commands. Each handler
 * reads its arguments from field 1 onward, ignores a line too short for them, and brackets its
 * work with an opening and a closing log entry through the shared RunContext. The error checks
 * return their verdict through a stop flag that the caller reads.
 */
#include "tidewell/FlowCommands.h"

#include "larkspan/foundation/TraceGuard.h"
#include "tidewell/ListNumber.h"

namespace tidewell {

namespace {

const QString Tab = QStringLiteral("\t");

// Takes the text by value, so the replacement works on a copy; for example, "a$CRLF$b" gives
// "a\r\nb".
QString ExpandLineBreaks(QString text)
{
    return text.replace(QStringLiteral("$CRLF$"), QStringLiteral("\r\n"));
}

} // namespace

// Keeps only a reference, so the RunContext must outlive the object.
FlowCommands::FlowCommands(RunContext& run) : run_(run) {}

// Steps of 100 ms, at least one, the window served after each; the counter's wrap does not shorten the wait.
void FlowCommands::DoSleep(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoSleep");
    if (fields.size() < 2)
        return;
    // Worked: a wait of 250 ends after three steps, at about 100, 200 and then 300 ms elapsed, the
    // last being above 250. A wait of 0 or less still sleeps one step. A cancel returns at once
    // and skips the closing entry.
    const int32_t wait = ListNumber::Read(fields[1]);
    run_.Log(Tab + QString::number(wait) + QStringLiteral("m秒の待機開始"));
    const uint32_t start = run_.System().TickCount();
    do {
        run_.System().Sleep(SleepStepMs);
        run_.Host().PumpMessages();
        if (run_.Host().CancelRequested())
            return;
    } while (static_cast<int64_t>(run_.System().TickCount() - start) <= wait);
    run_.Log(Tab + QString::number(wait) + QStringLiteral("m秒の待機終了"));
}

void FlowCommands::DoSetCaption(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoSetCaption");
    if (fields.size() < 2)
        return;
    const QString words = QStringLiteral("キャプションの変更（") + fields[1];
    run_.Log(Tab + words + QStringLiteral("）開始"));
    run_.Host().SetStatusText(fields[1]);
    run_.Host().PumpMessages();
    run_.Log(Tab + words + QStringLiteral("）終了"));
}

void FlowCommands::DoIfErrorExit(const QStringList&, bool& stop)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoIfErrorExit");
    // stop is raised first and cleared only when no error is recorded; the fields are not read.
    stop = true;
    run_.Log(Tab + QStringLiteral("エラー時終了開始"));
    if (run_.ErrorFlag())
        run_.Log(Tab + QStringLiteral("入替えエラー有り（") + run_.LastErrorText() + QStringLiteral("）・入替え処理終了"));
    else
        stop = false;
    run_.Log(Tab + QStringLiteral("エラー時終了終了"));
}

void FlowCommands::DoIfErrorMsg(const QStringList& fields, bool& stop)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoIfErrorExit");
    // Never asks the run to stop. A line without field 1 returns before the closing entry.
    stop = false;
    run_.Log(Tab + QStringLiteral("エラー時メッセージ開始"));
    if (run_.ErrorFlag()) {
        if (fields.size() < 2)
            return;
        // $CRLF$ is expanded before $ERRDESC$ is put in, so a "$CRLF$" inside the error text stays
        // as written.
        const QString message =
            ExpandLineBreaks(fields[1]).replace(QStringLiteral("$ERRDESC$"), run_.LastErrorText());
        run_.Log(Tab + QStringLiteral("メッセージ表示（") + message + QStringLiteral("）"));
        ShowBox(message, fields);
    }
    run_.Log(Tab + QStringLiteral("エラー時メッセージ終了"));
}

void FlowCommands::DoShowMessage(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoShowMessage");
    if (fields.size() < 2)
        return;
    const QString message = ExpandLineBreaks(fields[1]);
    run_.Log(Tab + QStringLiteral("メッセージ表示（") + message + QStringLiteral("）開始"));
    ShowBox(message, fields);
    run_.Log(Tab + QStringLiteral("メッセージ表示（") + run_.Host().Caption() + QStringLiteral("）終了"));
}

// The log keeps CR LF; the box shows one line break for it.
void FlowCommands::ShowBox(const QString& message, const QStringList& fields)
{
    // Field 2 is the box style, read as a list number, and field 3 is the title; they default to 0
    // and empty. Worked: "showmessage\tDone\t&H30\tSetup" gives style 48 and the title "Setup".
    const int32_t style = fields.size() >= 3 ? ListNumber::Read(fields[2]) : 0;
    const QString title = fields.size() >= 4 ? fields[3] : QString();
    QString shown = message;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run_.System().ShowMessage(shown, title, style, run_.Host().MessageOwner());
}

void FlowCommands::DoLockButton(const QStringList&)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoLockButton");
    SetButton(false, QStringLiteral("キャンセルボタンロック処理"));
}

void FlowCommands::DoUnLockButton(const QStringList&)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUnLockButton");
    SetButton(true, QStringLiteral("キャンセルボタンアンロック処理"));
}

void FlowCommands::SetButton(bool enabled, const QString& words)
{
    run_.Log(Tab + words + QStringLiteral("開始"));
    run_.Host().SetCancelEnabled(enabled);
    run_.Host().PumpMessages();
    run_.Log(Tab + words + QStringLiteral("終了"));
}

} // namespace tidewell
