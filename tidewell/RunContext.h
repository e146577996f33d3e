#pragma once

#include "tidewell/RunHost.h"
#include "tidewell/RunLog.h"
#include "tidewell/SystemServices.h"

#include <QString>

namespace tidewell {

// The state one run of a list shares among its commands: the log, the system, the window, the own folder,
// and the error flag and last error text that the file commands leave for the flow commands.
class RunContext {
public:
    RunContext(RunLog& log, SystemServices& system, RunHost& host, QString ownFolder);

    // One log entry inside a guarded step: an entry that cannot be written is lost, the run goes on.
    void Log(const QString& text) noexcept;
    RunLog& RunLogFile() { return log_; }
    SystemServices& System() { return system_; }
    RunHost& Host() { return host_; }

    // A file named relative to the own folder: the folder, "/" and the field as written.
    QString OwnPath(const QString& field) const;
    const QString& OwnFolder() const { return ownFolder_; }

    bool ErrorFlag() const { return errorFlag_; }
    void SetErrorFlag() { errorFlag_ = true; }
    const QString& LastErrorText() const { return lastErrorText_; }
    void SetLastErrorText(const QString& text) { lastErrorText_ = text; }

private:
    RunLog& log_;
    SystemServices& system_;
    RunHost& host_;
    QString ownFolder_;
    bool errorFlag_ = false;
    QString lastErrorText_;
};

} // namespace tidewell
