#pragma once

#include "platform/core/NumberedError.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace larkspan {

class HubWindow;
class MemoDebug;

// The module of process-wide values and procedures that every part of the client shares: the procedure
// trace, the central error handler with its error log, the configuration folder, the host window, the
// loaded windows and a few small text and time helpers. Everything runs on the one GUI thread.
namespace Common {

// Title of the critical boxes of the error handler and the main window.
inline const QString& ApplicationTitle()
{
    static const QString title = QStringLiteral("Mirelon Pro（情報）");
    return title;
}

// ---- Procedure trace ------------------------------------------------------------------------------
// The trace holds the names of the traced procedures that are running, oldest first. Entries are pairs of
// static texts, so tracing allocates nothing once the list has grown to its working depth.

using TraceEntry = std::pair<const char*, const char*>;

// The list itself, reached without a call: every traced procedure and tolerant block enters, reads and
// cuts it, a received push a dozen times. Its storage is reserved on the first entry.
extern constinit std::vector<TraceEntry> traceList;
void TraceEnterGrowing(const char* objectName, const char* procedureName) noexcept;

void CreateTraceList();
inline void TraceEnter(const char* objectName, const char* procedureName) noexcept
{
    if (traceList.size() < traceList.capacity())
        traceList.emplace_back(objectName, procedureName);
    else
        TraceEnterGrowing(objectName, procedureName);
}
void TraceLeave() noexcept;                   // nothing when the list is empty
// One saved depth for the whole process: an inner save does nothing and an inner restore cuts back to the
// outer depth and forgets it. New code uses TolerantBlock, whose depths nest.
void TraceSaveDepth() noexcept;
void TraceRestoreDepth() noexcept;            // cuts back to the saved depth (0 when none) and forgets it
inline int32_t TraceDepth() noexcept
{
    return static_cast<int32_t>(traceList.size());
}
// Removes the entries after the first depth ones.
inline void TraceCutToDepth(int32_t depth) noexcept
{
    const auto keep = static_cast<size_t>(std::max(depth, 0));
    if (traceList.size() > keep)
        traceList.resize(keep);
}
QString GetTraceText(const QString& delimiter);

// ---- Errors ---------------------------------------------------------------------------------------

// Rethrows the error unchanged (number, source, description, help file and help context).
[[noreturn]] void ReRaiseError(const platform::NumberedError& error);

// Writes the error with the trace to the error log, then ends the client through the main window, or,
// when no main window is loaded, shows the system-error message in a critical box and returns.
void HandleError(const platform::NumberedError& error);

// The three-line system-error message shown for an error of the given description.
QString SystemErrorMessage(const QString& description);

// The first "Larkspan_-<n>.err" in the configuration folder that does not exist; n counts on from the
// number chosen last in this process. Empty while no configuration folder is set.
QString GetErrorLogPath();
// Appends one time-stamped entry to the error log unless the file is larger than 1048576 bytes or no
// error-log path is set. An entry that cannot be written goes to standard error instead.
void WriteErrorLog(const QString& text);
QString ErrorLogPath();
void SetErrorLogPath(const QString& path);
int32_t ErrorLogCounter();

// ---- Process globals ------------------------------------------------------------------------------

// Runs when the automation facade is created: a new memo object and a new, empty trace list.
void InitializeGlobals();
void InitializeOsInfo();

// The folder of the settings files and the error log, as the host gives it; "" until set.
QString ConfigFolder();
void SetConfigFolder(const QString& folder);
// The file of that name in the configuration folder; "" while no folder is set, so that nothing is ever
// read or written in the filesystem root.
QString ConfigFilePath(const QString& fileName);

// The host's frame window (an X11 window id), 0 when not given.
void SetHostWindowHandle(quint64 handle);
// The given handle, else the top-level window titled "Mirelon Pro", else 0. Searched on every call.
quint64 GetHostWindowHandle();

// Names of the running system, kept from the original's table: GetOsName maps a version code (platform,
// major as two digits, minor as four) to a name. This system reports a fixed code above Windows 2000.
int32_t OsVersionCode();
QString OsNameOfCode(int32_t versionCode);
QString GetOsName();
bool IsNewerThanWindows2000();
QString OsName();                   // as InitializeOsInfo stored it
bool NewerThanWindows2000();        // as InitializeOsInfo stored it

// FX trading-day hours: start hour and start + 24. Set by the main window, read by the FX charts.
struct FxDayHours {
    int32_t StartHour = 0;
    int32_t EndHour = 0;
};
FxDayHours GetFxDayHours();
void SetFxDayHours(int32_t startHour);

MemoDebug* DebugMemo();

// ---- Loaded windows -------------------------------------------------------------------------------

HubWindow* FindMainWindow();
bool IsFormLoaded(const QWidget* form);
bool IsDesignEnvironment();

// ---- Small helpers --------------------------------------------------------------------------------

// Fill characters (the first character of fill) in front of / after the text until it is width CP932
// bytes wide; a longer text is returned unchanged.
QString PadLeftBytes(const QString& text, int32_t width, const QString& fill);
QString PadRightBytes(const QString& text, int32_t width, const QString& fill);

// The text's value as a currency amount (value times 10000); 0 for anything that is not a number.
int64_t ToCurrencyOrZero(const QString& text) noexcept;

QDateTime GetNowVariant();

} // namespace Common
} // namespace larkspan
