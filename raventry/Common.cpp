/*
 * Holds the reporter's process-wide start-up state and file tests. The title and the folder
 * override live in function-local statics, so ApplicationTitle returns every blank appended before
 * it, and Folder falls back to the executable's folder until SetFolder gives a non-empty one.
 * ParseProcessId squeezes the command line into ASCII and hands its leading number to strtod. The
 * error-file tests all build on ErrorFilesOf, which filters a name-sorted directory listing
 * through IsErrorFileName.
 */
#include "raventry/Common.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <limits>

#ifndef RAVENTRY_REPORT_HOST
#define RAVENTRY_REPORT_HOST "127.0.0.1"
#endif

namespace raventry::Common {

namespace {

// Created on first use; each append changes this one string for every later caller.
QString& Title()
{
    static QString title = QStringLiteral("Mirelon Pro（障害フィードバック）");
    return title;
}

// Empty means no override, so SetFolder with an empty string restores the executable's folder.
QString& FolderOverride()
{
    static QString folder;
    return folder;
}

// The longest prefix of the ASCII text that reads as a decimal number: sign, digits, a fraction and an
// exponent, as far as they go.
QByteArray NumberPrefix(const QByteArray& text)
{
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > from;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    // The mantissa needs a digit before or after the point: "+.5" is kept, while "." or "-" alone
    // gives an empty result.
    bool any = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        any = digits() || any;
    }
    if (!any)
        return {};
    // Remembered so that an exponent marker without digits, as in "12e" or "3E+", is dropped and
    // the number ends before it.
    const qsizetype mantissaEnd = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E' || text[at] == 'd' || text[at] == 'D')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!digits())
            at = mantissaEnd;
    }
    QByteArray number = text.left(at);
    // strtod knows only 'e' as an exponent marker, so "1D3" becomes "1e3", which reads as 1000.
    for (char& c : number) {
        if (c == 'd' || c == 'D')
            c = 'e';
    }
    return number;
}

} // namespace

QString ApplicationTitle()
{
    return Title();
}

void AppendTitleBlank()
{
    Title() += QLatin1Char(' ');
}

QString DialogCaption()
{
    return QStringLiteral("Mirelon Pro－障害フィードバック");
}

int32_t ParseProcessId(const QStringList& arguments)
{
    QByteArray text;
    // Whitespace is dropped wherever it stands, so the arguments "12" and "34" join to "12 34" and
    // read as 1234. The first non-ASCII character ends the text.
    for (const QChar c : arguments.join(QLatin1Char(' '))) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (c.unicode() > 0x7F)
            break;
        text += static_cast<char>(c.unicode());
    }
    const QByteArray number = NumberPrefix(text);
    if (number.isEmpty())
        return 0;
    // nearbyint follows the current rounding mode, to nearest-even by default: "2.5" gives 2 and
    // "3.5" gives 4.
    const double value = std::nearbyint(std::strtod(number.constData(), nullptr));
    // Out-of-range values such as "3e9" give 0; "-2147483648.4" rounds into range and is kept.
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(value);
}

QString Folder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetFolder(const QString& folder)
{
    FolderOverride() = folder;
}

bool IsErrorFileName(QStringView name)
{
    // "a.err" (five characters) passes; ".err" (four) does not.
    return name.size() > 4 && name.endsWith(u"err", Qt::CaseSensitive);
}

QString LockFilePath(const QString& folder)
{
    return folder + QStringLiteral("/.lock");
}

bool ExistsLockFile(const QString& folder)
{
    return QFileInfo(LockFilePath(folder)).isFile();
}

QFileInfoList ErrorFilesOf(const QString& folder)
{
    // Without QDir::System the listing holds no pipes, sockets or devices; NoSymLinks leaves out links.
    QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    // Filtering after the sorted listing keeps the name order.
    files.removeIf([](const QFileInfo& file) { return !IsErrorFileName(file.fileName()); });
    return files;
}

bool ExistsErrorFile(const QString& folder)
{
    return !ErrorFilesOf(folder).isEmpty();
}

QString BuiltInReportUrl()
{
    // The macro is joined to the literal at compile time, so the host setting must be a string
    // literal.
    return QStringLiteral("http://" RAVENTRY_REPORT_HOST ":11756/errorreport.asp");
}

} // namespace raventry::Common
