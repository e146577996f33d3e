#include "larkspan/foundation/IniFileStore.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/FileChangeWatch.h"
#include "larkspan/foundation/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <optional>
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
    // The bytes the document was parsed from; none for a document written by this process.
    std::optional<QByteArray> bytes;
    std::shared_ptr<const IniDocument> document;
    // The bytes were compared with the file while its modification time was already old: as long as the
    // identity stays the same, so do the contents.
    bool trusted = false;
    quint64 lastUse = 0;
    // The watch on the file since before its bytes were read (-1: none), and whether it has seen a write
    // since: an unwritten watched file is as it was read, however recent its time stamps.
    int watch = -1;
    bool written = false;

    bool Current(const Identity& now) const { return identity == now && (trusted || (watch >= 0 && !written)); }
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

    void Store(const QString& path, const Identity& identity, std::optional<QByteArray> bytes,
               std::shared_ptr<const IniDocument> document, int watch)
    {
        CacheEntry& slot = Slot(path);
        Release(slot, watch);
        slot = {path, identity, std::move(bytes), std::move(document), OldEnough(identity), ++clock, watch, false};
    }

    // Ends the entry's watch unless another entry, or the one about to take its place, shares it.
    void Release(const CacheEntry& leaving, int keep)
    {
        if (leaving.watch < 0 || leaving.watch == keep)
            return;
        for (const CacheEntry& entry : entries) {
            if (&entry != &leaving && entry.document && entry.watch == leaving.watch)
                return;
        }
        FileChangeWatch::Unwatch(leaving.watch);
    }

    // Ends a watch that no entry took.
    void Drop(int watch)
    {
        for (const CacheEntry& entry : entries) {
            if (entry.document && entry.watch == watch)
                return;
        }
        FileChangeWatch::Unwatch(watch);
    }

    // Notes the writes the watches reported since the last look.
    void CollectWrites()
    {
        FileChangeWatch::Collect([this](int watch) {
            for (CacheEntry& entry : entries) {
                if (entry.watch >= 0 && (watch < 0 || entry.watch == watch))
                    entry.written = true;
            }
        });
    }

    void Clear()
    {
        for (CacheEntry& entry : entries)
            Release(entry, -1);
        *this = Cache{};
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
    cache.CollectWrites();
    CacheEntry* entry = cache.Find(path);
    if (entry && entry->Current(identity)) {
        entry->lastUse = ++cache.clock;
        return entry->document;
    }
    // Watched before it is read, so that a write while it is read shows at the next look.
    const int watch = FileChangeWatch::Watch(file.Descriptor());
    cache.CollectWrites();
    QByteArray bytes;
    if (!file.Read(MaxFileBytes + 1, bytes) || bytes.size() > MaxFileBytes) {
        cache.Drop(watch);
        return nullptr;
    }
    // A recent file without a watch is read on every call, but parsed again only when its contents differ.
    if (entry && entry->bytes == bytes) {
        cache.Release(*entry, watch);
        entry->identity = identity;
        entry->trusted = OldEnough(identity);
        entry->lastUse = ++cache.clock;
        entry->watch = watch;
        entry->written = false;
        return entry->document;
    }
    auto document = std::make_shared<const IniDocument>(bytes);
    cache.Store(path, identity, std::move(bytes), document, watch);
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
    // Flushed here, as commit ignores a buffer that did not reach the disk (a full disk or file size
    // limit) and would rename a cut-off file into place.
    if (!document.WriteTo(file) || !file.flush()) {
        NoteNotWritten(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    // The new file is watched from before it takes the name, after the last write of its own.
    struct stat written {};
    const int watch = ::fstat(file.handle(), &written) == 0 ? FileChangeWatch::Watch(file.handle()) : -1;
    if (!file.commit()) {
        NoteNotWritten(path, file.errorString());
        FileChangeWatch::Unwatch(watch);
        return false;
    }
    // Kept with its watch when the name leads to the file written; without a watch the next read parses
    // the file again (its bytes are not kept), as it may have changed within its time stamps' step.
    Identity identity;
    if (Stat(path, identity)) {
        const bool ours = identity.device == written.st_dev && identity.inode == written.st_ino;
        if (!ours)
            FileChangeWatch::Unwatch(watch);
        TheCache().Store(path, identity, std::nullopt, std::make_shared<const IniDocument>(std::move(document)),
                         ours ? watch : -1);
    } else {
        FileChangeWatch::Unwatch(watch);
    }
    return true;
}

void IniFileStore::ClearCache()
{
    TheCache().Clear();
}

} // namespace larkspan
