#pragma once

#include "larkspan/foundation/IniDocument.h"

#include <QString>
#include <memory>

namespace larkspan {

// Reads and writes whole settings files. A read parses the file as it is on disk now; parsed files are
// kept by path together with the file's identity (device, inode, size, modification and change times),
// so an unchanged file is not parsed again while any change, by this process or another, is seen at once.
// Files changed in the last two seconds are not kept, as their time stamps cannot yet tell a change apart.
// A write goes to a temporary file in the same folder that is renamed over the old one.
class IniFileStore {
public:
    // The file as it is; an empty document when it is missing or unreadable.
    static std::shared_ptr<const IniDocument> Read(const QString& path);
    static bool Write(const QString& path, const IniDocument& document);
    static void ClearCache();
};

} // namespace larkspan
