#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tidewell {

// The list file of an update: CP932 text, one command per line (CR LF, or LF alone), fields cut at TAB.
class ListFile {
public:
    // The command lines of the file's bytes in file order, untrimmed; a line that is empty or holds only
    // blanks is no command line. A CR before the LF, or at the end, is no part of the line.
    static QStringList CommandLines(QByteArrayView bytes);
    // The fields of a command line; empty fields count.
    static QStringList Fields(const QString& line);
    // A list is a few hundred lines; a larger file is no list.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    // The bytes of the list file. Raises a numbered error when it cannot be read, 75 when it is no regular
    // file or larger than MaxBytes, and 70 when another user could have written it (another owner, or a
    // group or world write bit): its commands would run with the updater's rights.
    static QByteArray ReadTrusted(const QString& path);
};

} // namespace tidewell
