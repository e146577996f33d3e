#include "tidewell/ListFile.h"

#include "platform/core/Cp932Codec.h"
#include "tidewell/FileError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidewell {

QStringList ListFile::CommandLines(QByteArrayView bytes)
{
    QStringList lines;
    const QString text = platform::Cp932Codec::Decode(bytes);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        bool blank = true;
        for (QChar c : line)
            blank = blank && c == QLatin1Char(' ');
        if (!blank)
            lines.append(line.toString());
    }
    return lines;
}

QStringList ListFile::Fields(const QString& line)
{
    return line.split(QLatin1Char('\t'));
}

QByteArray ListFile::ReadTrusted(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(errno);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError::Make(FileError::AccessError);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw FileError::FromErrno(errno);
    if (!S_ISREG(status.st_mode))
        throw FileError::Make(FileError::AccessError);
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw platform::NumberedError(FileError::AccessDenied,
                                      QStringLiteral("他のユーザーが書き込めるファイルは実行しません。"),
                                      QStringLiteral("Tidewell"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError::Make(FileError::AccessError);
    return bytes;
}

} // namespace tidewell
