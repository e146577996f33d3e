#include "larkspan/foundation/IniFileStore.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <sys/stat.h>
#include <time.h>

namespace larkspan {

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

bool Stat(const QString& path, Identity& identity)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    return true;
}

struct CacheEntry {
    QString path;
    Identity identity;
    std::shared_ptr<const IniDocument> document;
    quint64 lastUse = 0;
};

// The file system stamps times from a coarse clock: a file changed within this span of its last reading
// could carry the same stamp again, so it is not kept.
constexpr qint64 RacyNanoseconds = 2'000'000'000;

bool OldEnough(const Identity& identity)
{
    // Any change of the contents sets the modification time to the current time, so only a file whose
    // modification time is recent could change again without its identity showing it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (static_cast<qint64>(now.tv_sec) - identity.modified.tv_sec) * 1'000'000'000
        + (now.tv_nsec - identity.modified.tv_nsec);
    return age > RacyNanoseconds;
}

// A handful of files are in use at a time: the common file and the file of each open window class.
constexpr size_t CacheSize = 8;

struct Cache {
    std::array<CacheEntry, CacheSize> entries;
    quint64 clock = 0;

    CacheEntry* Find(const QString& path)
    {
        for (CacheEntry& entry : entries) {
            if (entry.document && entry.path == path)
                return &entry;
        }
        return nullptr;
    }

    CacheEntry& Slot(const QString& path)
    {
        if (CacheEntry* entry = Find(path))
            return *entry;
        CacheEntry* oldest = &entries[0];
        for (CacheEntry& entry : entries) {
            if (!entry.document)
                return entry;
            if (entry.lastUse < oldest->lastUse)
                oldest = &entry;
        }
        return *oldest;
    }

    void Store(const QString& path, const Identity& identity, std::shared_ptr<const IniDocument> document)
    {
        CacheEntry& slot = Slot(path);
        slot = {path, identity, std::move(document), ++clock};
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

std::shared_ptr<const IniDocument> Empty()
{
    static const auto empty = std::make_shared<const IniDocument>();
    return empty;
}

} // namespace

std::shared_ptr<const IniDocument> IniFileStore::Read(const QString& path)
{
    Identity identity;
    if (path.isEmpty() || !Stat(path, identity))
        return Empty();
    Cache& cache = TheCache();
    if (CacheEntry* entry = cache.Find(path); entry && entry->identity == identity) {
        entry->lastUse = ++cache.clock;
        return entry->document;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Empty();
    const QByteArray bytes = file.readAll();
    file.close();
    auto document = std::make_shared<const IniDocument>(bytes);
    // Keep it only when the file did not change while it was read.
    Identity after;
    if (Stat(path, after) && after == identity && after.size == bytes.size() && OldEnough(identity))
        cache.Store(path, identity, document);
    return document;
}

bool IniFileStore::Write(const QString& path, const IniDocument& document)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.Bytes();
    // The next read parses the new file: caching here could pair this document with a later writer's file.
    return file.write(bytes) == bytes.size() && file.commit();
}

void IniFileStore::ClearCache()
{
    TheCache() = Cache{};
}

} // namespace larkspan
