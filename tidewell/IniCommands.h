#pragma once

#include "tidewell/RunContext.h"

#include <QStringList>

namespace tidewell {

// The list commands on INI settings files in the install folder: "insertini", "updateini", "deleteini" and
// "updateiniif". Each reads the file afresh through a fresh IniControl. An empty section or key field names
// a section or key of that empty name; the file's other sections and keys are never touched.
class IniCommands {
public:
    explicit IniCommands(RunContext& run);

    void DoInsertIni(const QStringList& fields);
    void DoUpdateIni(const QStringList& fields);
    void DoDeleteIni(const QStringList& fields);
    void DoUpdateIniIf(const QStringList& fields);

private:
    // The current directory, "/" and field 1 as written.
    static QString FilePath(const QString& field);
    static QString ForceWord(bool forced);

    RunContext& run_;
};

} // namespace tidewell
