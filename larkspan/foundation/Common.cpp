/*
 * Keeps the client's process-wide state in one Globals object that G builds on first use, together
 * with the services that share it. Traced procedures push and pop static name pairs on traceList.
 * HandleError logs an error with that trace, then ends the client through the main window or shows
 * a critical box. SetConfigFolder must come before GetErrorLogPath or ConfigFilePath yields
 * anything but empty text, and InitializeGlobals must come before DebugMemo returns an object.
 */
#include "larkspan/foundation/Common.h"

#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MemoDebug.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/Rounding.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windowing/WindowSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace larkspan::Common {

namespace {

// Deep enough for every chain of the client, so entering and leaving never allocate.
constexpr size_t TraceReserve = 256;
// Measured in bytes. An entry is appended while the file is at most this size, so the file can
// pass it by one entry.
constexpr qint64 ErrorLogLimit = 1048576;
// A version code above Windows 2000: the windows then offer translucency.
constexpr int32_t ThisSystemVersionCode = 2060000;

struct Globals {
    // 0 means no depth is saved, so a save taken at depth 0 is not kept and a later save
    // overwrites it.
    int32_t savedDepth = 0;
    QString errorLogPath;
    int32_t errorLogCounter = 0;
    QString configFolder;
    quint64 hostWindowHandle = 0;
    QString osName;
    bool newerThanWindows2000 = false;
    FxDayHours fxDayHours;
    std::unique_ptr<MemoDebug> memo;
};

// A function-local static is built on its first call, so no other static initializer can reach it
// unconstructed through G.
Globals& G()
{
    static Globals globals;
    return globals;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// n is the byte shortfall, and that many copies of fill's first character are added: "ab" with
// width 5 and fill "0" gives "000ab" on the left.
QString Pad(const QString& text, int32_t width, const QString& fill, bool left)
{
    const qsizetype n = width - platform::Cp932Codec::ByteLength(text);
    if (n <= 0 || fill.isEmpty())
        return text;
    const QString padding(n, fill.at(0));
    return left ? padding + text : text + padding;
}

// Plain decimal text ("-12.34567") to value times 10000, rounding the fifth decimal half to even.
bool ParseDecimalCurrency(QStringView text, int64_t& result)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    // Built in 128 bits so the range check can run after scaling and sign without overflowing.
    __int128 whole = 0;
    int digits = 0;
    // isDigit also accepts non-ASCII digits, and the code-point test keeps only 0 to 9.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i, ++digits) {
        whole = whole * 10 + (text[i].unicode() - '0');
        // Stopping here keeps whole at most INT64_MAX, so whole * 10000 fits in 128 bits.
        if (whole > INT64_MAX)
            return false;
    }
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool beyondNonZero = false;
    int roundingDigit = -1;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i, ++digits) {
            const int d = text[i].unicode() - '0';
            // Four decimals are kept and the fifth decides rounding; later ones only count as
            // nonzero or not.
            if (fractionDigits < 4)
                fraction = fraction * 10 + d;
            else if (roundingDigit < 0)
                roundingDigit = d;
            else if (d != 0)
                beyondNonZero = true;
            ++fractionDigits;
        }
    }
    // digits counts both parts, so "." fails but "5." and ".5" pass. Any character left over, such
    // as an exponent, fails.
    if (digits == 0 || i != text.size())
        return false;
    for (int k = fractionDigits; k < 4; ++k)
        fraction *= 10;
    __int128 scaled = whole * 10000 + fraction;
    // Rounds half to even on the magnitude: "1.23455" gives 12345, which is odd, so 12346, while
    // "1.23445" stays 12344.
    if (roundingDigit > 5 || (roundingDigit == 5 && (beyondNonZero || (scaled & 1))))
        ++scaled;
    if (negative)
        scaled = -scaled;
    // Checked after the sign, so "-922337203685477.5808" still reaches INT64_MIN.
    if (scaled > INT64_MAX || scaled < INT64_MIN)
        return false;
    result = static_cast<int64_t>(scaled);
    return true;
}

} // namespace

// ---- Procedure trace ------------------------------------------------------------------------------

constinit std::vector<TraceEntry> traceList;

void CreateTraceList()
{
    // Clearing keeps the capacity, so a reset trace still enters without allocating.
    traceList.clear();
    G().savedDepth = 0;
}

void TraceEnterGrowing(const char* objectName, const char* procedureName) noexcept
{
    try {
        // Reached from TraceEnter only when size equals capacity. The first call reserves 256, and
        // later pushes grow by the vector's own growth.
        if (traceList.capacity() < TraceReserve)
            traceList.reserve(TraceReserve);
        traceList.emplace_back(objectName, procedureName);
    } catch (...) {
        // Only beyond the reserved depth can this allocate; a trace entry is not worth a failure.
    }
}

void TraceLeave() noexcept
{
    if (!traceList.empty())
        traceList.pop_back();
}

void TraceSaveDepth() noexcept
{
    if (G().savedDepth == 0)
        G().savedDepth = TraceDepth();
}

void TraceRestoreDepth() noexcept
{
    TraceCutToDepth(G().savedDepth);
    G().savedDepth = 0;
}

QString GetTraceText(const QString& delimiter)
{
    QString text;
    bool first = true;
    // Oldest first, each as "Object.Procedure"; an empty trace gives empty text.
    for (const auto& [objectName, procedureName] : traceList) {
        if (!first)
            text += delimiter;
        first = false;
        text += QLatin1String(objectName);
        text += QLatin1Char('.');
        text += QLatin1String(procedureName);
    }
    return text;
}

// ---- Errors ---------------------------------------------------------------------------------------

void ReRaiseError(const platform::NumberedError& error)
{
    throw error;
}

QString SystemErrorMessage(const QString& description)
{
    // Fixed Japanese text with CRLF line breaks, with the description on the last line.
    return QStringLiteral("システムエラーが発生しました。\r\n"
                          "状況が改善されない場合、システム管理者へご連絡ください。\r\n"
                          "エラー内容：")
        + description;
}

void HandleError(const platform::NumberedError& error)
{
    const QString& description = error.Description();
    // Logged first, while the trace still holds the chain that was running when HandleError was
    // called.
    WriteErrorLog(QStringLiteral("ErrorOccured : Number = ") + QString::number(error.Number())
                  + QStringLiteral(", Description = \"") + description + QStringLiteral("\"\r\n")
                  + GetTraceText(QStringLiteral("\r\n")));
    const QString message = SystemErrorMessage(description);
    if (HubWindow* mainWindow = FindMainWindow()) {
        mainWindow->EndApplicationWithError(message);
        return;
    }
    platform::MessageBox::Show(message, ApplicationTitle(), platform::MessageBox::Icon::Critical);
}

QString GetErrorLogPath()
{
    if (G().configFolder.isEmpty())
        return {};
    // Probes Larkspan_-<counter>.err upward: with -0 and -1 present, the counter ends at 2 and
    // that name is returned. Until that file is created, later calls return the same name.
    for (;;) {
        QString candidate = ConfigFilePath(QStringLiteral("Larkspan_-") + QString::number(G().errorLogCounter)
                                           + QStringLiteral(".err"));
        if (!QFileInfo::exists(candidate))
            return candidate;
        ++G().errorLogCounter;
    }
}

void WriteErrorLog(const QString& text)
{
    const QString& path = G().errorLogPath;
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.exists() && info.size() > ErrorLogLimit)
        return;
    // One line made of "yyyyMMdd HHmmss:", the text and CRLF, encoded as CP932.
    const QString entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss"))
        + QLatin1Char(':') + text + QStringLiteral("\r\n");
    const QByteArray bytes = platform::Cp932Codec::Encode(entry);
    QFile file(path);
    // Success needs the open, the full byte count and the flush; any failure falls through.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush())
        return;
    // A full disk or a folder gone must not swallow the entry: it goes to standard error instead.
    QString line = QStringLiteral("error log ") + path + QStringLiteral(" not written (") + file.errorString()
        + QStringLiteral("): ") + entry;
    // Line breaks become LF, and the text takes the local 8-bit encoding for the terminal.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray local = line.toLocal8Bit();
    std::fwrite(local.constData(), 1, size_t(local.size()), stderr);
    std::fflush(stderr);
}

QString ErrorLogPath()
{
    return G().errorLogPath;
}

void SetErrorLogPath(const QString& path)
{
    G().errorLogPath = path;
}

int32_t ErrorLogCounter()
{
    return G().errorLogCounter;
}

// ---- Process globals ------------------------------------------------------------------------------

void InitializeGlobals()
{
    G().memo = std::make_unique<MemoDebug>();
    CreateTraceList();
}

void InitializeOsInfo()
{
    G().osName = GetOsName();
    G().newerThanWindows2000 = IsNewerThanWindows2000();
}

QString ConfigFolder()
{
    return G().configFolder;
}

void SetConfigFolder(const QString& folder)
{
    G().configFolder = folder;
}

QString ConfigFilePath(const QString& fileName)
{
    const QString& folder = G().configFolder;
    if (folder.isEmpty())
        return {};
    // A slash is added only when the folder lacks a trailing one.
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

void SetHostWindowHandle(quint64 handle)
{
    G().hostWindowHandle = handle;
}

quint64 GetHostWindowHandle()
{
    if (G().hostWindowHandle != 0)
        return G().hostWindowHandle;
    return platform::WindowSystem::Instance().FindTopLevelWindow(QStringLiteral("Mirelon Pro"));
}

int32_t OsVersionCode()
{
    return ThisSystemVersionCode;
}

QString OsNameOfCode(int32_t code)
{
    // Traced for this system: 2060000 matches no case and is above 2050002, so it gives "Windows
    // Vista Over".
    if (code < 1040000)
        return QStringLiteral("Windows 3.1");
    switch (code) {
    case 1040000: return QStringLiteral("Windows 95");
    case 1040010: return QStringLiteral("Windows 98");
    case 1040090: return QStringLiteral("Windows Me");
    case 2030051: return QStringLiteral("Windows NT 3.51");
    case 2040000: return QStringLiteral("Windows NT 4.0");
    case 2050000: return QStringLiteral("Windows 2000");
    case 2050001: return QStringLiteral("Windows XP");
    case 2050002: return QStringLiteral("Windows Server 2003");
    default: break;
    }
    if (code > 2050002)
        return QStringLiteral("Windows Vista Over");
    // Unlisted codes above 1040090 up to 2050002 give "Windows Me"; unlisted ones from 1040000 to
    // 1040090 give "Windows Unknown".
    return code > 1040090 ? QStringLiteral("Windows Me") : QStringLiteral("Windows Unknown");
}

QString GetOsName()
{
    return OsNameOfCode(OsVersionCode());
}

bool IsNewerThanWindows2000()
{
    return OsVersionCode() > 2050000;
}

QString OsName()
{
    return G().osName;
}

bool NewerThanWindows2000()
{
    return G().newerThanWindows2000;
}

FxDayHours GetFxDayHours()
{
    return G().fxDayHours;
}

void SetFxDayHours(int32_t startHour)
{
    // EndHour runs past 23: a start of 7 gives {7, 31}.
    G().fxDayHours = {startHour, startHour + 24};
}

MemoDebug* DebugMemo()
{
    // Null until InitializeGlobals has run.
    return G().memo.get();
}

// ---- Loaded windows -------------------------------------------------------------------------------

HubWindow* FindMainWindow()
{
    return LoadedForms::FindMainWindow();
}

bool IsFormLoaded(const QWidget* form)
{
    return LoadedForms::Contains(form);
}

bool IsDesignEnvironment()
{
    const HubWindow* mainWindow = FindMainWindow();
    return mainWindow && mainWindow->WindowClassName() == QLatin1String("ThunderMDIForm");
}

// ---- Small helpers --------------------------------------------------------------------------------

QString PadLeftBytes(const QString& text, int32_t width, const QString& fill)
{
    return Pad(text, width, fill, true);
}

QString PadRightBytes(const QString& text, int32_t width, const QString& fill)
{
    return Pad(text, width, fill, false);
}

int64_t ToCurrencyOrZero(const QString& text) noexcept
{
    QStringView view(text);
    // Only spaces and tabs are trimmed; other white space stays and makes the exact parse fail.
    while (!view.isEmpty() && IsBlank(view.front()))
        view = view.mid(1);
    while (!view.isEmpty() && IsBlank(view.back()))
        view.chop(1);
    int64_t value = 0;
    if (ParseDecimalCurrency(view, value))
        return value;
    // Exponent forms ("1.5E+3") go through a double; their precision is that of the text anyway.
    bool ok = false;
    // The C locale with group separators refused, so "1,000" gives 0 rather than 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const double number = c.toDouble(view, &ok);
    // NaN and infinities become 0 before any conversion.
    if (!ok || !std::isfinite(number))
        return 0;
    // "1.5E+3" gives 1500.0, which is scaled to 15000000; an empty conversion result gives 0.
    return platform::Rounding::TryToInteger<int64_t>(number * 10000.0).value_or(0);
}

QDateTime GetNowVariant()
{
    return QDateTime::currentDateTime();
}

} // namespace larkspan::Common
