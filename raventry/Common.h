#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace raventry {

// Start-up helpers and the file tests of the reporter. Every file the reporter reads or writes lies in its
// own folder, the folder of its executable.
namespace Common {

// Titles the reporter's message boxes; ClosePreviousInstance appends one blank.
QString ApplicationTitle();
void AppendTitleBlank();

// The caption of the report dialog.
QString DialogCaption();

// The command line as one number, read as the original runtime's Val reads text: blanks, tabs and line
// feeds are ignored wherever they stand, a fraction rounds half to even, text without a leading number is
// 0, and so is a number outside the 32-bit range. The arguments are joined by one blank first, as the one
// command-line text they stand for.
int32_t ParseProcessId(const QStringList& arguments);

// The reporter's folder: the executable's folder unless a test has set another.
QString Folder();
void SetFolder(const QString& folder);

// An error log's name: more than four characters, the last three "err" in this letter case.
bool IsErrorFileName(QStringView name);
// The error logs of the folder in name order: regular files only. A link, a pipe or a device named like a
// log is none: a link could carry any file of the user's into a report, and a pipe or a device would
// stall or flood the reading.
QFileInfoList ErrorFilesOf(const QString& folder);
QString LockFilePath(const QString& folder);
// The tests swallow every failure: an unreadable folder holds nothing.
bool ExistsLockFile(const QString& folder);
bool ExistsErrorFile(const QString& folder);

// The address used while ReportURL is empty; the host is a build setting.
QString BuiltInReportUrl();

} // namespace Common
} // namespace raventry
