/*
 * Carries out the list commands that run external programs and deal with other programs' windows.
 * COM registration builds a command line around the file path, starts it through the run's System
 * and waits with timeout -1. shell and shellwait start field 1, and only shellwait waits for it.
 * sendmessage and waitexit look a window up by fields 1 and 2 and ask it to close, and waitexit
 * repeats this until no window is found. WaitForExitProcess is the shared wait.
 */
#include "tidewell/ProcessCommands.h"

#include "larkspan/foundation/TraceGuard.h"
#include "tidewell/CommandLine.h"
#include "tidewell/ListNumber.h"

namespace tidewell {

namespace {

const QString Tab = QStringLiteral("\t");

} // namespace

ProcessCommands::ProcessCommands(RunContext& run) : run_(run) {}

void ProcessCommands::DoRegsvrDLL(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoRegsvrDLL");
    Register(fields, QStringLiteral("regsvr32 /s "), QString(), QStringLiteral("DLL"));
}

void ProcessCommands::DoRegsvrEXE(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoRegsvrEXE");
    Register(fields, QString(), QStringLiteral(" /regserver"), QStringLiteral("EXE"));
}

void ProcessCommands::DoUnregsvrDLL(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUnregsvrDLL");
    Register(fields, QStringLiteral("regsvr32 /u /s "), QString(), QStringLiteral("DLL"));
}

void ProcessCommands::DoUnregsvrEXE(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoUnregsvrEXE");
    Register(fields, QString(), QStringLiteral(" /unregserver"), QStringLiteral("EXE"));
}

void ProcessCommands::Register(const QStringList& fields, const QString& before, const QString& after,
                               const QString& kind)
{
    if (fields.size() < 2)
        return;
    const QString file = CommandLine::PathField(fields[1]);
    const QString words = QStringLiteral("を、COM登録（") + kind;
    run_.Log(Tab + file + words + QStringLiteral("）開始"));
    // For a path P, a DLL gives "regsvr32 /s P" or "regsvr32 /u /s P", and an EXE gives "P
    // /regserver" or "P /unregserver".
    const QString commandLine = before + file + after;
    const pid_t pid = run_.System().Start(commandLine);
    WaitForExitProcess(pid, -1);
    // The command line is logged only after the wait for its process has returned.
    run_.Log(Tab + Tab + QStringLiteral("コマンド実行：") + commandLine);
    run_.Log(Tab + file + words + QStringLiteral("）終了"));
}

void ProcessCommands::DoShell(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoShell");
    StartProgram(fields, false);
}

void ProcessCommands::DoShellWaitExit(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoShellWaitExit");
    StartProgram(fields, true);
}

// The show keyword of field 2 is logged as written; windows on this system are shown as their programs
// choose, so it changes nothing else.
void ProcessCommands::StartProgram(const QStringList& fields, bool wait)
{
    // Field 2 is required even though it is only logged; field 1 is started as the whole command
    // line.
    if (fields.size() < 3)
        return;
    const QString words = QStringLiteral("プロセス起動（") + fields[1] + QLatin1Char(',') + fields[2];
    run_.Log(Tab + words + QStringLiteral("）を開始"));
    const pid_t pid = run_.System().Start(fields[1]);
    run_.Log(Tab + Tab + QStringLiteral("起動プロセスＩＤ = ") + QString::number(pid));
    if (wait)
        WaitForExitProcess(pid, -1);
    run_.Log(Tab + words + QStringLiteral("）を終了"));
}

void ProcessCommands::DoSendMessage(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoSendMessage");
    if (fields.size() < 4)
        return;
    const int32_t message = ListNumber::Read(fields[3]);
    // A zero or unreadable message number skips the line with no log entry at all.
    if (message == 0)
        return;
    const QString words = QStringLiteral("メッセージ送信（") + fields[1] + QLatin1Char(',') + fields[2]
        + QLatin1Char(',') + QString::number(message);
    run_.Log(Tab + words + QStringLiteral("）を開始"));
    const auto found = run_.System().FindWindow(fields[1], fields[2]);
    // The entries name the host's caption, not the window searched for.
    const QString caption = run_.Host().Caption();
    // A window counts as found only when both its handle and its process id are non-zero.
    if (found.Window != 0 && found.Pid != 0) {
        run_.Log(Tab + Tab + caption + QStringLiteral(":プロセス有り:") + QString::number(found.Pid));
        // Only the close request has a meaning for the windows of this system; other numbers are logged.
        if (message == CloseMessage)
            run_.System().RequestClose(found.Window);
    } else {
        run_.Log(Tab + Tab + caption + QStringLiteral(":プロセス無し"));
    }
    run_.Log(Tab + words + QStringLiteral("）を終了"));
}

// Closes the window and waits, pass by pass, until no such window is left, or the user has cancelled.
void ProcessCommands::DoWaitExit(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoWaitExit");
    if (fields.size() < 3)
        return;
    const QString& title = fields[2];
    const QString words = QStringLiteral("プロセス終了待機（") + fields[1] + QLatin1Char(',') + title;
    run_.Log(Tab + words + QStringLiteral("）を開始"));
    for (;;) {
        const auto found = run_.System().FindWindow(fields[1], title);
        if (found.Window == 0 || found.Pid == 0) {
            run_.Log(Tab + Tab + title + QStringLiteral(":プロセス無し"));
            break;
        }
        run_.Log(Tab + Tab + title + QStringLiteral(":プロセス有り:") + QString::number(found.Pid));
        run_.System().RequestClose(found.Window);
        // Each pass waits at most WaitExitPassMs for that process, then pumps messages and checks
        // for a cancel. Without a cancel, the loop repeats until FindWindow reports no window.
        WaitForExitProcess(found.Pid, WaitExitPassMs);
        run_.Host().PumpMessages();
        if (run_.Host().CancelRequested())
            break;
    }
    run_.Log(Tab + words + QStringLiteral("）を終了"));
}

void ProcessCommands::WaitForExitProcess(pid_t pid, int32_t timeoutMs)
{
    larkspan::TraceGuard trace("TidewellWindow", "WaitForExitProcess");
    const auto result = run_.System().Wait(pid, timeoutMs);
    // The exit code is logged only for waits with a negative timeout that produced one, so
    // DoWaitExit's timed passes log none.
    if (result.ExitStatus && timeoutMs < 0)
        run_.Log(Tab + Tab + QStringLiteral("終了コード = ") + QString::number(*result.ExitStatus));
}

} // namespace tidewell
