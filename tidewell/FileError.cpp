/*
 * Maps errno values from failed file calls onto the numbered errors, and builds each error with
 * its number, its description and the source name "Tidewell".
 */
#include "tidewell/FileError.h"

#include <cerrno>

namespace tidewell {

platform::NumberedError FileError::FromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return Make(FileNotFound);
    case ENOTDIR:
        return Make(PathNotFound);
    case EEXIST:
        return Make(FileExists);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Make(DiskFull);
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EROFS:
        return Make(AccessDenied);
    // Every errno not listed, such as EINVAL or ELOOP, becomes the general access error.
    default:
        return Make(AccessError);
    }
}

platform::NumberedError FileError::Make(int32_t number)
{
    QString text;
    switch (number) {
    case FileNotFound:
        text = QStringLiteral("ファイルが見つかりません。");
        break;
    case FileExists:
        text = QStringLiteral("既に同名のファイルが存在しています。");
        break;
    case DiskFull:
        text = QStringLiteral("ディスクの空き容量が不足しています。");
        break;
    case AccessDenied:
        text = QStringLiteral("書き込みできません。");
        break;
    case PathNotFound:
        text = QStringLiteral("パスが見つかりません。");
        break;
    default:
        // An unknown number is rewritten to 75, so Make(0) gives the same error as Make(75).
        number = AccessError;
        text = QStringLiteral("パス名が無効です。");
        break;
    }
    return platform::NumberedError(number, text, QStringLiteral("Tidewell"));
}

} // namespace tidewell
