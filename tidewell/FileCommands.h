#pragma once

#include "platform/core/NumberedError.h"
#include "tidewell/RunContext.h"

#include <QStringList>
#include <optional>

namespace tidewell {

// The list commands on files ("rem", "copy", "move", "remove") and the move of one settings file. A file is
// put into place by copying it to a temporary file in the target's folder and renaming that over the target,
// so an interrupted update never leaves a half-written file; a source is deleted only after its copy
// succeeded, and a copy of a file onto itself (the same file under two spellings) copies and deletes nothing.
// Settings files are moved only when they are regular files: a link or a pipe in the folder is left alone.
class FileCommands {
public:
    static constexpr int32_t Attempts = 11;
    static constexpr int32_t RetryWaitMs = 1000;

    explicit FileCommands(RunContext& run);

    void DoRem(const QStringList& fields);
    void DoCopy(const QStringList& fields);
    void DoMove(const QStringList& fields);
    void DoRemove(const QStringList& fields);
    // Copies a settings file into the install folder, replacing what is there, then deletes it.
    void MoveSettingsFile(const QString& source, const QString& target);

    // One copy of a regular file; an existing target is replaced only when replace is set, and a source that
    // is a symbolic link is refused unless followLink is set. The error, or nothing on success.
    static std::optional<platform::NumberedError> CopyFile(const QString& source, const QString& target,
                                                          bool replace, bool followLink = true);
    // One delete; a read-only file (no owner write bit) is deleted only when force is set.
    static std::optional<platform::NumberedError> DeleteFile(const QString& path, bool force);
    static bool IsSameFile(const QString& source, const QString& target);
    // A regular file itself, not a link to one.
    static bool IsRegularFile(const QString& path);

private:
    enum class Mode { Careful, Forced, Settings };
    bool CopyAttempts(const QString& source, const QString& target, Mode mode);
    void DeleteAttempts(const QString& path, Mode mode);
    // Logs a failed copy; the commands' failures also become the last error text.
    void NoteCopyFailure(const QString& text, Mode mode);
    static QString ForceWord(bool forced);
    static QString Failure(const platform::NumberedError& error);

    RunContext& run_;
};

} // namespace tidewell
