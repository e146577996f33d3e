#pragma once

#include "tidewell/CommandLine.h"
#include "tidewell/FileCommands.h"
#include "tidewell/FlowCommands.h"
#include "tidewell/IniCommands.h"
#include "tidewell/ProcessCommands.h"
#include "tidewell/RunContext.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace tidewell {

// One run of an update: moves the main program's settings files into the install folder (the current
// directory), runs the list file's commands line by line until its end, a cancel or "iferrorexit", and
// deletes the list file.
class ListInterpreter {
public:
    ListInterpreter(RunContext& run, CommandLine options);

    // The run; 0, or 1 when the list file could not be read or was not trusted.
    int RenewMainFiles();
    void MoveConfigFile();

    QString ListPath() const;

private:
    QStringList ReadList(int& exitStatus);
    // Runs one command line; true when the run is to stop after it.
    bool RunLine(const QStringList& fields);
    bool IsKeptInPlace(const QString& file) const;
    bool IsInOwnFolder(const QString& file) const;

    RunContext& run_;
    CommandLine options_;
    FileCommands files_;
    ProcessCommands processes_;
    IniCommands inis_;
    FlowCommands flows_;
    QHash<QString, std::function<void(const QStringList&)>> commands_;
};

} // namespace tidewell
