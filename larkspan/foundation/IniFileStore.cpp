#include "larkspan/foundation/IniFileStore.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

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

Identity IdentityOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool Stat(const QString& path, Identity& identity)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity = IdentityOf(info);
    return true;
}

// File systems stamp times from a coarse clock (FAT even in steps of two seconds): a file modified this
// recently could be modified again without its time stamp changing.
constexpr qint64 RacyNanoseconds = 2'000'000'000;

bool OldEnough(const Identity& identity)
{
    // Any change of the contents sets the modification time to the current time, so a file whose
    // modification time is old shows every later change in its identity.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (static_cast<qint64>(now.tv_sec) - identity.modified.tv_sec) * 1'000'000'000
        + (now.tv_nsec - identity.modified.tv_nsec);
    return age > RacyNanoseconds;
}

struct CacheEntry {
    QString path;
    Identity identity;
    QByteArray bytes;
    std::shared_ptr<const IniDocument> document;
    // The bytes were compared with the file while its modification time was already old: as long as the
    // identity stays the same, so do the contents.
    bool trusted = false;
    quint64 lastUse = 0;
};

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

    void Store(const QString& path, const Identity& identity, QByteArray bytes,
               std::shared_ptr<const IniDocument> document)
    {
        CacheEntry& slot = Slot(path);
        slot = {path, identity, std::move(bytes), std::move(document), OldEnough(identity), ++clock};
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// A file marked read-only (no write permission for its owner, or none for us) is left as it is: renaming
// a new file over it would take no notice of the mark.
bool IsReadOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    return ::stat(name.constData(), &info) == 0
        && ((info.st_mode & S_IWUSR) == 0 || ::access(name.constData(), W_OK) != 0);
}

// A settings change that does not reach the disk is noted, so that settings lost are not lost silently.
void NoteNotWritten(const QString& path, const QString& reason)
{
    Common::WriteErrorLog(QStringLiteral("Settings file ") + path + QStringLiteral(" not written: ") + reason);
}

std::shared_ptr<const IniDocument> Empty()
{
    static const auto empty = std::make_shared<const IniDocument>();
    return empty;
}

} // namespace

std::shared_ptr<const IniDocument> IniFileStore::Read(const QString& path)
{
    auto document = ReadAsIs(path);
    return document ? document : Empty();
}

std::shared_ptr<const IniDocument> IniFileStore::ReadForChange(const QString& path)
{
    auto document = ReadAsIs(path);
    if (!document)
        NoteNotWritten(path, QStringLiteral("it cannot be read"));
    return document;
}

std::shared_ptr<const IniDocument> IniFileStore::ReadAsIs(const QString& path)
{
    if (path.isEmpty())
        return Empty();
    RegularFile file(path);
    if (!file.IsOpen())
        return file.Error() == ENOENT || file.Error() == ENOTDIR ? Empty() : nullptr;
    // A larger file is left unread: neither its contents nor a write over it.
    if (file.Status().st_size > MaxFileBytes)
        return nullptr;
    const Identity identity = IdentityOf(file.Status());
    Cache& cache = TheCache();
    CacheEntry* entry = cache.Find(path);
    if (entry && entry->trusted && entry->identity == identity) {
        entry->lastUse = ++cache.clock;
        return entry->document;
    }
    QByteArray bytes;
    if (!file.Read(MaxFileBytes + 1, bytes) || bytes.size() > MaxFileBytes)
        return nullptr;
    // A recent file is read on every call, but parsed again only when its contents differ.
    if (entry && entry->bytes == bytes) {
        entry->identity = identity;
        entry->trusted = OldEnough(identity);
        entry->lastUse = ++cache.clock;
        return entry->document;
    }
    auto document = std::make_shared<const IniDocument>(bytes);
    cache.Store(path, identity, std::move(bytes), document);
    return document;
}

bool IniFileStore::Write(const QString& path, IniDocument document)
{
    if (path.isEmpty())
        return false;
    if (IsReadOnly(path)) {
        NoteNotWritten(path, QStringLiteral("the file is read-only"));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        NoteNotWritten(path, file.errorString());
        return false;
    }
    QByteArray bytes = document.Bytes();
    // Flushed here, as commit ignores a buffer that did not reach the disk (a full disk or file size
    // limit) and would rename a cut-off file into place.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        NoteNotWritten(path, file.errorString());
        return false;
    }
    // Kept untrusted: the next reads compare the file with these bytes before they use the document.
    Identity identity;
    if (Stat(path, identity))
        TheCache().Store(path, identity, std::move(bytes), std::make_shared<const IniDocument>(std::move(document)));
    return true;
}

void IniFileStore::ClearCache()
{
    TheCache() = Cache{};
}

} // namespace larkspan
