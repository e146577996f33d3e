/*
 * ReadTrusted gets the list file's bytes only after checking its type, owner, write bits and size.
 * CommandLines decodes them from CP932 into non-blank lines, and Fields cuts each line at tabs.
 */
#include "tidewell/ListFile.h"

#include "platform/core/Cp932Codec.h"
#include "tidewell/FileError.h"

#include "larkspan/foundation/RegularFile.h"

#include <cerrno>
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
        // Only spaces count as blank, so a line of tabs stays a command line. The empty piece
        // after a final LF is dropped.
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
    larkspan::RegularFile file(path);
    if (file.Error() == EINVAL)
        throw platform::NumberedError(FileError::AccessError, QStringLiteral("通常のファイルではないため読み込みません。"),
                                      QStringLiteral("Tidewell"));
    if (!file.IsOpen())
        throw FileError::FromErrno(file.Error());
    const struct stat& status = file.Status();
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw platform::NumberedError(FileError::AccessDenied,
                                      QStringLiteral("他のユーザーが書き込めるファイルは実行しません。"),
                                      QStringLiteral("Tidewell"));
    QByteArray bytes;
    // Asking for one byte beyond MaxBytes separates a file of exactly MaxBytes, which passes, from
    // a larger one without reading all of it.
    if (!file.Read(MaxBytes + 1, bytes))
        throw FileError::FromErrno(file.Error());
    if (bytes.size() > MaxBytes)
        throw platform::NumberedError(FileError::AccessError, QStringLiteral("大きすぎるため読み込みません。"),
                                      QStringLiteral("Tidewell"));
    return bytes;
}

} // namespace tidewell
