#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace larkspan {

// A file opened for reading only when it is a regular file. A name may stand for a pipe, a device or a link
// to one: the open does not block (a pipe without a writer would wait for good), and what was opened is
// checked with fstat, so a file swapped after a check by name is still refused. Reads take at most a stated
// number of bytes.
class RegularFile {
public:
    enum class Links { Follow, Refuse };

    explicit RegularFile(const QString& path, Links links = Links::Follow);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The errno of the failed open or read: EISDIR for a folder, EINVAL for anything else that is no regular
    // file, ELOOP for a link that was refused.
    int Error() const { return error_; }
    // What fstat told of the open file.
    const struct stat& Status() const { return status_; }
    int Descriptor() const { return fd_; }

    // Up to maxBytes from where the file stands; fewer at its end. False, with Error() set, when a read failed.
    bool Read(qint64 maxBytes, QByteArray& bytes);

private:
    int fd_ = -1;
    int error_ = 0;
    struct stat status_ {};
};

} // namespace larkspan
