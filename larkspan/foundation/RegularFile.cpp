/*
 * Opens a path read-only and keeps the descriptor only when fstat shows a regular file. On any
 * failure the descriptor is closed at once, fd_ stays -1 and error_ holds the errno. Read then
 * fills a buffer sized from the fstat size and grows it until end of file or maxBytes.
 */
#include "larkspan/foundation/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace larkspan {

RegularFile::RegularFile(const QString& path, Links links)
{
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    if (::fstat(fd, &status_) != 0)
        error_ = errno;
    else if (!S_ISREG(status_.st_mode))
        error_ = S_ISDIR(status_.st_mode) ? EISDIR : EINVAL;
    if (error_ != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RegularFile::Read(qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    if (fd_ < 0)
        return false;
    // The size fstat gave, and one byte to see the end by, sizes the buffer; a file that grows meanwhile
    // still stops at maxBytes.
    bytes.resize(qBound<qint64>(0, qint64(status_.st_size) + 1, maxBytes));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= maxBytes)
                break;
            // A file of 100 bytes with maxBytes 1000 starts with a 101-byte buffer and stops when
            // read returns 0. If it has grown, the buffer goes to min(1000, 101 + 65536) = 1000.
            bytes.resize(qMin(maxBytes, got + qMax<qint64>(got, 65536)));
        }
        const ssize_t n = ::read(fd_, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n == 0)
            break;
        if (n < 0) {
            // A read cut short by a signal is retried.
            if (errno == EINTR)
                continue;
            error_ = errno;
            bytes.clear();
            return false;
        }
        got += n;
    }
    // Drops the unused tail of the buffer.
    bytes.truncate(got);
    return true;
}

} // namespace larkspan
