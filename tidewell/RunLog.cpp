/*
 * Keeps the run log's folder, path, number and off switch. main picks a free path once, and each
 * Write then appends one timestamped CP932 entry, opening the file afresh every time.
 */
#include "tidewell/RunLog.h"

#include "platform/core/Cp932Codec.h"
#include "tidewell/FileError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tidewell {

RunLog::RunLog(QString ownFolder) : ownFolder_(std::move(ownFolder))
{
    // The trailing slash lets NextFreePath append the file name directly.
    if (!ownFolder_.endsWith(QLatin1Char('/')))
        ownFolder_ += QLatin1Char('/');
}

QString RunLog::NextFreePath()
{
    for (;;) {
        const QString candidate = ownFolder_ + QStringLiteral("Tidewell-%1.dat").arg(number_);
        if (!QFileInfo::exists(candidate))
            return candidate;
        // number_ keeps the value that was found, so a later call starts there; with files 0 and 1
        // present, the first call returns number 2.
        ++number_;
    }
}

void RunLog::Write(const QString& text)
{
    if (off_)
        return;
    QFile file(path_);
    // Past SizeCap an entry is dropped silently; the size is checked before writing, so the last
    // entry written may carry the file past the cap.
    if (file.exists() && file.size() > SizeCap)
        return;
    const QByteArray entry = platform::Cp932Codec::Encode(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss")) + QLatin1Char(':') + text
        + QStringLiteral("\r\n"));
    if (!file.open(QIODevice::Append))
        throw FileError::Make(file.error() == QFileDevice::PermissionsError ? FileError::AccessDenied
                                                                            : FileError::PathNotFound);
    if (file.write(entry) != entry.size() || !file.flush())
        throw FileError::Make(FileError::DiskFull);
}

bool RunLog::IsRunLogName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^Tidewell-[0-9]+\\.dat$"));
    return pattern.match(fileName).hasMatch();
}

} // namespace tidewell
