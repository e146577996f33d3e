#pragma once

#include "larkspan/foundation/IniDocument.h"

#include <QString>
#include <memory>

namespace larkspan {

// Reads and writes whole settings files. A read sees the file as it is on disk now. Parsed files are kept
// by path with the file's identity (device, inode, size, modification and change times) and a watch on the
// file (FileChangeWatch): a kept file is used while its identity stays the same and either the watch saw
// no write since it was read or written, or it was modified more than two seconds before it was last
// compared (its time stamps cannot tell a later change apart sooner). Otherwise it is read again and
// parsed only when its bytes differ from those last read. So each read or write costs time in proportion
// to the file's size at most once, not once for every value asked while the file is recent. A write goes
// to a temporary file in the same folder that is renamed over the old one; the new file keeps the old
// one's permission bits, and a read-only file (no write permission for its owner, or none for this
// process) is not replaced. Only a regular file of at most MaxFileBytes is read, opened without blocking:
// a pipe, a device, or a link to one, is unreadable.
class IniFileStore {
public:
    static constexpr qint64 MaxFileBytes = 512 * 1024 * 1024;

    // The file as it is; an empty document when it is missing or unreadable.
    static std::shared_ptr<const IniDocument> Read(const QString& path);
    // The same for a change to be written back: an empty document when the file is missing, null when it
    // exists but cannot be read, so that a write never replaces contents it could not see. A change that
    // cannot be written (here or in Write) is noted in the error log.
    static std::shared_ptr<const IniDocument> ReadForChange(const QString& path);
    // Keeps the document written as the file's parsed contents: hand it over with std::move.
    static bool Write(const QString& path, IniDocument document);
    static void ClearCache();

private:
    // The file's document; null when it exists but cannot be read.
    static std::shared_ptr<const IniDocument> ReadAsIs(const QString& path);
};

} // namespace larkspan
