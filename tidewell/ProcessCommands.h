#pragma once

#include "tidewell/RunContext.h"

#include <QStringList>
#include <sys/types.h>

namespace tidewell {

// The list commands that start programs ("regsvrdll", "regsvrexe", their "unreg" twins, "shell",
// "shellwait") and act on other programs' windows ("sendmessage", "waitexit"). A program that was waited for
// has its exit status logged on one more line; the run goes on whatever it was.
class ProcessCommands {
public:
    static constexpr int32_t CloseMessage = 16;
    static constexpr int32_t WaitExitPassMs = 1000;

    explicit ProcessCommands(RunContext& run);

    void DoRegsvrDLL(const QStringList& fields);
    void DoRegsvrEXE(const QStringList& fields);
    void DoUnregsvrDLL(const QStringList& fields);
    void DoUnregsvrEXE(const QStringList& fields);
    void DoShell(const QStringList& fields);
    void DoShellWaitExit(const QStringList& fields);
    void DoSendMessage(const QStringList& fields);
    void DoWaitExit(const QStringList& fields);

private:
    void Register(const QStringList& fields, const QString& before, const QString& after, const QString& kind);
    void StartProgram(const QStringList& fields, bool wait);
    // Waits for the process; logs the exit status of our own child that ended.
    void WaitForExitProcess(pid_t pid, int32_t timeoutMs);

    RunContext& run_;
};

} // namespace tidewell
