/*
 * Gathers error logs into groups, joins them into one bounded byte block, and remembers which
 * files went into it, so that only those are deleted once the report is sent. Collect must come
 * first: it resets both groups and the sent list. Each ReadErrorLog rebuilds sent_ from scratch,
 * and DeleteSent removes exactly the files that the last read took.
 */
#include "raventry/ErrorFiles.h"

#include "raventry/Common.h"

#include "larkspan/foundation/RegularFile.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QFile>
#include <QFileInfo>


namespace raventry {

namespace {

// Appended after every file, so each log in the text ends with CR LF and a dashed line.
constexpr char Separator[] = "\r\n-------";

// The rest of a cut log is deleted with the log once the report has gone, so the reader learns here that
// it is lost, not waiting for a later report.
QByteArray CutMarker(qint64 size)
{
    // A 3,000,000-byte log gives a marker with 3000000, 2097152 and 902848.
    return platform::Cp932Codec::Encode(
        QStringLiteral("\r\n（全 %1 バイトのうち先頭 %2 バイトのみ送信。残り %3 バイトは保存されません）")
            .arg(size)
            .arg(ErrorFiles::MaxFileBytes)
            .arg(size - ErrorFiles::MaxFileBytes));
}

} // namespace

void ErrorFiles::Collect(const QString& folder)
{
    group1_.clear();
    group2_.clear();
    sent_.clear();
    for (const QFileInfo& file : Common::ErrorFilesOf(folder)) {
        // Only names holding "Larkspan" are taken, so group2_ stays empty.
        if (file.fileName().contains(u"Larkspan", Qt::CaseSensitive))
            group1_ += file.filePath();
    }
}

QByteArray ErrorFiles::ReadErrorLog()
{
    sent_.clear();
    // 128 bytes for the headers plus each file's capped size and 128 more. The reserve is capped
    // at MaxReportBytes + 1024, since files that do not fit are skipped.
    qint64 size = 128;
    for (const QString& path : group1_ + group2_)
        size += qMin(QFileInfo(path).size(), MaxFileBytes) + 128;
    QByteArray text;
    text.reserve(qMin(size, MaxReportBytes + 1024));
    AppendGroup(text, "[Larkspan.err Entry]\r\n", group1_);
    AppendGroup(text, "[Varnoss.err Entry]\r\n", group2_);
    return text;
}

void ErrorFiles::AppendGroup(QByteArray& text, const char* header, const QStringList& files)
{
    text += header;
    for (const QString& path : files) {
        // A path that is now a link fails to open and raises 53.
        larkspan::RegularFile file(path, larkspan::RegularFile::Links::Refuse);
        if (!file.IsOpen())
            throw platform::NumberedError(53, QStringLiteral("ファイルが見つかりません。: ") + path, {});
        const qint64 size = file.Status().st_size;
        // A skipped file stays out of sent_, so DeleteSent keeps it for a later report.
        if (text.size() + qMin(size, MaxFileBytes) > MaxReportBytes)
            continue;
        QByteArray bytes;
        // Asking for one byte beyond the limit tells a longer file apart from one of exactly
        // MaxFileBytes.
        if (!file.Read(MaxFileBytes + 1, bytes))
            throw platform::NumberedError(57, qt_error_string(file.Error()) + QStringLiteral(": ") + path,
                                          {});
        if (bytes.size() > MaxFileBytes) {
            bytes.truncate(MaxFileBytes);
            // qMax keeps the marker's counts non-negative when the file grew after its size was
            // taken.
            bytes += CutMarker(qMax(size, MaxFileBytes + 1));
        }
        text += bytes;
        text += Separator;
        sent_ += path;
    }
}

bool ErrorFiles::Delete() const
{
    return Delete(group1_ + group2_);
}

bool ErrorFiles::DeleteSent() const
{
    return Delete(sent_);
}

bool ErrorFiles::Delete(const QStringList& files)
{
    for (const QString& path : files) {
        // Files removed before a failure stay removed.
        if (!QFile::remove(path))
            return false;
    }
    return true;
}

void ErrorFiles::DeleteLockFile(const QString& folder)
{
    // The result is ignored, so a missing lock file passes silently.
    QFile::remove(Common::LockFilePath(folder));
}

} // namespace raventry
