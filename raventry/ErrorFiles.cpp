#include "raventry/ErrorFiles.h"

#include "raventry/Common.h"

#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace raventry {

namespace {

constexpr char Separator[] = "\r\n-------";

} // namespace

void ErrorFiles::Collect(const QString& folder)
{
    group1_.clear();
    group2_.clear();
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        if (Common::IsErrorFileName(file.fileName()) && file.fileName().contains(u"Larkspan", Qt::CaseSensitive))
            group1_ += file.filePath();
    }
}

QByteArray ErrorFiles::ReadErrorLog() const
{
    qint64 size = 64;
    for (const QString& path : group1_ + group2_)
        size += QFileInfo(path).size() + qint64(sizeof Separator);
    QByteArray text;
    text.reserve(size);
    AppendGroup(text, "[Larkspan.err Entry]\r\n", group1_);
    AppendGroup(text, "[Varnoss.err Entry]\r\n", group2_);
    return text;
}

void ErrorFiles::AppendGroup(QByteArray& text, const char* header, const QStringList& files)
{
    text += header;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::NumberedError(53, QStringLiteral("ファイルが見つかりません。: ") + path, {});
        text += file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw platform::NumberedError(57, file.errorString() + QStringLiteral(": ") + path, {});
        text += Separator;
    }
}

bool ErrorFiles::Delete() const
{
    for (const QString& path : group1_ + group2_) {
        if (!QFile::remove(path))
            return false;
    }
    return true;
}

void ErrorFiles::DeleteLockFile(const QString& folder)
{
    QFile::remove(Common::LockFilePath(folder));
}

} // namespace raventry
