/*
 * Carries out the file commands of an update list and the settings-file move, logging each start,
 * end, success and failure through the run context. Each Do method checks its field count,
 * converts its path fields and picks a mode from the optional "True" mark. CopyAttempts and
 * DeleteAttempts then call the single-shot CopyFile and DeleteFile once or repeatedly, and errno
 * values become numbered errors through FileError.
 */
#include "tidewell/FileCommands.h"

#include "larkspan/foundation/TraceGuard.h"
#include "tidewell/CommandLine.h"
#include "tidewell/FileError.h"

#include "larkspan/foundation/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidewell {

namespace {

const QString Tab = QStringLiteral("\t");

// Only the exact text "True" marks a command as forced; a missing field, "true" or "1" all mean
// careful.
bool IsForcedMark(const QStringList& fields, qsizetype index)
{
    return index < fields.size() && fields[index] == QLatin1String("True");
}

// Writes all bytes of in to out; the errno of the first failure, 0 on success.
int CopyBytes(int in, int out)
{
    // Reading stops only at end of file, when read returns 0, or on an error other than an
    // interruption.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take fewer bytes than asked, so the rest is resent until the whole chunk is
        // out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

} // namespace

FileCommands::FileCommands(RunContext& run) : run_(run) {}

QString FileCommands::ForceWord(bool forced)
{
    return forced ? QStringLiteral("強制") : QStringLiteral("非強制");
}

// Formats an error as "(number,description)"; access denied becomes "(70,書き込みできません。)".
QString FileCommands::Failure(const platform::NumberedError& error)
{
    return QStringLiteral("(") + QString::number(error.Number()) + QLatin1Char(',') + error.Description()
        + QLatin1Char(')');
}

void FileCommands::DoRem(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoRem");
    if (fields.size() >= 2)
        run_.Log(fields[1]);
}

void FileCommands::DoCopy(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoCopy");
    if (fields.size() < 3)
        return;
    // Only the source goes through the run context's own-path rule; the target is used as given
    // after the slash conversion.
    const QString source = run_.OwnPath(CommandLine::PathField(fields[1]));
    const QString target = CommandLine::PathField(fields[2]);
    const bool forced = IsForcedMark(fields, 3);
    const QString names = Tab + source + QStringLiteral("を、") + target;
    run_.Log(names + QStringLiteral("にコピー開始（") + ForceWord(forced) + QStringLiteral("）"));
    // The result is not checked here, because CopyAttempts has already logged the failure and
    // flagged it in forced mode.
    CopyAttempts(source, target, forced ? Mode::Forced : Mode::Careful);
    run_.Log(names + QStringLiteral("にコピー終了（") + ForceWord(forced) + QStringLiteral("）"));
}

void FileCommands::DoMove(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoMove");
    if (fields.size() < 3)
        return;
    const QString source = run_.OwnPath(CommandLine::PathField(fields[1]));
    const QString target = CommandLine::PathField(fields[2]);
    const bool forced = IsForcedMark(fields, 3);
    // One mode drives both steps, so a forced move also deletes a read-only source.
    const Mode mode = forced ? Mode::Forced : Mode::Careful;
    const QString names = Tab + source + QStringLiteral("を、") + target;
    run_.Log(names + QStringLiteral("に移動開始（") + ForceWord(forced) + QStringLiteral("）"));
    if (CopyAttempts(source, target, mode))
        DeleteAttempts(source, mode);
    run_.Log(names + QStringLiteral("に移動終了（") + ForceWord(forced) + QStringLiteral("）"));
}

void FileCommands::DoRemove(const QStringList& fields)
{
    larkspan::TraceGuard trace("TidewellWindow", "DoRemove");
    if (fields.size() < 2)
        return;
    // Unlike copy and move, the path does not go through OwnPath, so a relative path is taken from
    // the current directory.
    const QString path = CommandLine::PathField(fields[1]);
    const bool forced = IsForcedMark(fields, 2);
    run_.Log(Tab + path + QStringLiteral("を削除開始（") + ForceWord(forced) + QStringLiteral("）"));
    DeleteAttempts(path, forced ? Mode::Forced : Mode::Careful);
    run_.Log(Tab + path + QStringLiteral("を削除終了（") + ForceWord(forced) + QStringLiteral("）"));
}

void FileCommands::MoveSettingsFile(const QString& source, const QString& target)
{
    // A link may name any file the updater can read and a pipe would block the run: only regular files move.
    if (!IsRegularFile(source)) {
        run_.Log(Tab + source + QStringLiteral("は通常のファイルではないため移動しません"));
        return;
    }
    const QString names = Tab + source + QStringLiteral("を、") + target;
    run_.Log(names + QStringLiteral("に移動開始（強制）"));
    run_.Log(names + QStringLiteral("にコピー開始"));
    // Settings mode replaces the target, refuses a linked source and keeps its failures out of the
    // last error text.
    if (CopyAttempts(source, target, Mode::Settings)) {
        run_.Log(Tab + source + QStringLiteral("を削除開始"));
        DeleteAttempts(source, Mode::Settings);
    }
    run_.Log(names + QStringLiteral("に移動終了（強制）"));
}

// Careful: one attempt that does not replace. Forced and Settings: up to 11 attempts that replace, each
// failure followed by the wait. Only the commands' copies leave their failures for the flow commands.
bool FileCommands::CopyAttempts(const QString& source, const QString& target, Mode mode)
{
    const QString names = source + QStringLiteral("から、") + target;
    if (IsSameFile(source, target)) {
        // No attempt could succeed, so the failure counts as the last one at once.
        NoteCopyFailure(names + QStringLiteral("へのコピーに失敗(") + QString::number(FileError::AccessError)
                            + QStringLiteral(",コピー元とコピー先が同じファイルです。)"),
                        mode);
        if (mode == Mode::Forced)
            run_.SetErrorFlag();
        return false;
    }
    // Example: in forced mode, a target that stays locked gets 11 copies and 11 one-second waits,
    // about 11 s, before the error flag is set.
    const int32_t attempts = mode == Mode::Careful ? 1 : Attempts;
    for (int32_t attempt = 1; attempt <= attempts; ++attempt) {
        // Careful copies never replace; Settings copies refuse a source that is a symbolic link,
        // while the others follow it.
        const auto error = CopyFile(source, target, mode != Mode::Careful, mode != Mode::Settings);
        if (!error) {
            run_.Log(Tab + Tab + names + QStringLiteral("へのコピーに成功"));
            return true;
        }
        NoteCopyFailure(names + QStringLiteral("へのコピーに失敗") + Failure(*error), mode);
        if (mode == Mode::Careful)
            return false;
        run_.System().Sleep(RetryWaitMs);
    }
    // Only a forced copy that used up its attempts, or hit the same-file case, raises the error
    // flag; careful and settings failures never do.
    if (mode == Mode::Forced)
        run_.SetErrorFlag();
    return false;
}

void FileCommands::NoteCopyFailure(const QString& text, Mode mode)
{
    // Settings failures are logged but never overwrite a last error text left by a list command.
    if (mode != Mode::Settings)
        run_.SetLastErrorText(text);
    run_.Log(Tab + Tab + text);
}

// Careful: one attempt that leaves a read-only file. Forced: up to 11 that delete it. Settings: up to 11
// that leave it, ending at once on access denied.
void FileCommands::DeleteAttempts(const QString& path, Mode mode)
{
    const int32_t attempts = mode == Mode::Careful ? 1 : Attempts;
    for (int32_t attempt = 1; attempt <= attempts; ++attempt) {
        const auto error = DeleteFile(path, mode == Mode::Forced);
        if (!error) {
            run_.Log(Tab + Tab + path + QStringLiteral("の削除に成功"));
            return;
        }
        // Number 70 also covers EACCES, EPERM, EBUSY, ETXTBSY and EROFS, so a settings delete
        // stops without waiting on any of them.
        if (mode == Mode::Settings && error->Number() == FileError::AccessDenied) {
            run_.Log(Tab + Tab + path + QStringLiteral("のアクセス拒否により削除に失敗") + Failure(*error));
            return;
        }
        run_.Log(Tab + Tab + path + QStringLiteral("の削除に失敗") + Failure(*error));
        if (mode == Mode::Careful)
            return;
        run_.System().Sleep(RetryWaitMs);
    }
}

bool FileCommands::IsRegularFile(const QString& path)
{
    struct stat status {};
    // lstat does not follow links, so a link to a regular file is not regular; a missing path also
    // gives false.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FileCommands::IsSameFile(const QString& source, const QString& target)
{
    // A missing source has an empty canonical path and is never the same file, so it goes on to
    // CopyFile and fails there.
    const QString from = QFileInfo(source).canonicalFilePath();
    return !from.isEmpty() && from == QFileInfo(target).canonicalFilePath();
}

std::optional<platform::NumberedError> FileCommands::CopyFile(const QString& source, const QString& target,
                                                             bool replace, bool followLink)
{
    const QByteArray to = QFile::encodeName(target);
    // A pipe in the source's place is refused instead of waiting for a writer.
    const larkspan::RegularFile in(source, followLink ? larkspan::RegularFile::Links::Follow
                                                     : larkspan::RegularFile::Links::Refuse);
    if (!in.IsOpen())
        return FileError::FromErrno(in.Error());
    const struct stat& status = in.Status();
    struct stat existing {};
    // Without replace, any existing entry, even a dangling link, fails at once as file exists; the
    // rename below checks again when the file is placed.
    if (!replace && ::lstat(to.constData(), &existing) == 0)
        return FileError::FromErrno(EEXIST);
    const QFileInfo targetInfo(target);
    // The hidden temporary sits in the target's folder so the rename stays on one file system;
    // target "/opt/a/b.ini" gives "/opt/a/.b.ini.XXXXXX" before mkostemp fills in the X's.
    QByteArray temporary = QFile::encodeName(targetInfo.path() + QStringLiteral("/.") + targetInfo.fileName()
                                             + QStringLiteral(".XXXXXX"));
    // mkostemp creates the file exclusively with owner-only permissions; the source's mode is set
    // once the bytes are written.
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0)
        return FileError::FromErrno(errno);
    int error = CopyBytes(in.Descriptor(), out);
    if (!error && ::fchmod(out, status.st_mode & 07777) != 0)
        error = errno;
    // The data reaches the disk before the rename, so the target name never points at contents
    // still held only in cache.
    if (!error && ::fsync(out) != 0)
        error = errno;
    // close always runs, and its own failure counts only when nothing failed before.
    if (::close(out) != 0 && !error)
        error = errno;
    if (!error) {
        // renameat2 with RENAME_NOREPLACE fails with EEXIST when the target appeared after the
        // check above.
        int renamed = replace ? ::rename(temporary.constData(), to.constData())
                              : ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, to.constData(),
                                            RENAME_NOREPLACE);
        // File systems without the no-replace rename: a hard link fails just as well on an existing target.
        if (renamed != 0 && !replace && errno == EINVAL) {
            // On success the temporary name is dropped, leaving only the target; a failed link
            // reports its own errno.
            renamed = ::link(temporary.constData(), to.constData());
            if (renamed == 0)
                ::unlink(temporary.constData());
        }
        if (renamed != 0)
            error = errno;
    }
    // Every failure after the temporary was created removes it, so no hidden file is left behind.
    if (error) {
        ::unlink(temporary.constData());
        return FileError::FromErrno(error);
    }
    return std::nullopt;
}

std::optional<platform::NumberedError> FileCommands::DeleteFile(const QString& path, bool force)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // lstat looks at the entry itself, so a link is deleted and never the file it points to.
    if (::lstat(name.constData(), &status) != 0)
        return FileError::FromErrno(errno);
    if (S_ISDIR(status.st_mode))
        return FileError::FromErrno(EISDIR);
    // Links skip the read-only rule, and only the owner write bit is tested, not the updater's
    // actual rights.
    if (!force && !S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        return FileError::Make(FileError::AccessDenied);
    if (::unlink(name.constData()) != 0)
        return FileError::FromErrno(errno);
    return std::nullopt;
}

} // namespace tidewell
