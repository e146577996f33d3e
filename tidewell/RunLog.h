#pragma once

#include <QString>
#include <cstdint>

namespace tidewell {

// The run log "Tidewell-<n>.dat" in the updater's own folder: CP932 text, one entry per line, each the
// local time "YYYYMMDD HHMMSS", ":" and the entry's text, ended by CR LF. Every entry opens and closes the
// file, so a log of an interrupted run is complete up to its last entry. Entries stop once the file is
// larger than SizeCap bytes, and the switch turns the log off altogether.
class RunLog {
public:
    static constexpr qint64 SizeCap = 1048576;

    explicit RunLog(QString ownFolder);

    // A path "Tidewell-<n>.dat" in the own folder that does not exist yet: the first n from the number
    // chosen last (0 at first) whose file is missing.
    QString NextFreePath();
    QString Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    bool IsOff() const { return off_; }
    void SetOff(bool off) { off_ = off; }

    // Appends one entry; raises a numbered error when the file cannot be opened or written.
    void Write(const QString& text);

    // True for a file name of the run-log pattern.
    static bool IsRunLogName(const QString& fileName);

private:
    QString ownFolder_;
    QString path_;
    int32_t number_ = 0;
    bool off_ = false;
};

} // namespace tidewell
