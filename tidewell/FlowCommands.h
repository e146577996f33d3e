#pragma once

#include "tidewell/RunContext.h"

#include <QStringList>

namespace tidewell {

// The list commands that steer the run and talk to the user: "sleep", "setcaption", "iferrorexit",
// "iferrormsg", "showmessage", "lockbutton" and "unlockbutton".
class FlowCommands {
public:
    static constexpr int32_t SleepStepMs = 100;

    explicit FlowCommands(RunContext& run);

    void DoSleep(const QStringList& fields);
    void DoSetCaption(const QStringList& fields);
    // Sets stop when the error flag is set; the run then ends its line loop.
    void DoIfErrorExit(const QStringList& fields, bool& stop);
    void DoIfErrorMsg(const QStringList& fields, bool& stop);
    void DoShowMessage(const QStringList& fields);
    void DoLockButton(const QStringList& fields);
    void DoUnLockButton(const QStringList& fields);

private:
    void ShowBox(const QString& message, const QStringList& fields);
    void SetButton(bool enabled, const QString& words);

    RunContext& run_;
};

} // namespace tidewell
