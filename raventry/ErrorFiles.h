#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace raventry {

// The error logs of the reporter's folder that go into one report, in two groups: the main program's logs
// (names holding "Larkspan") and a second group that collects nothing, so other files ending in "err" are
// neither sent nor deleted. Each group is in name order, so a report's body does not depend on the order
// in which the file system lists the folder. Only regular files count (Common::ErrorFilesOf).
//
// A report is bounded: the main program's logs stop growing a little over 1 MiB, so a file is read up to
// MaxFileBytes; a longer one gives its first MaxFileBytes and a line telling how much was left out and that
// the rest is not kept. The report takes each file, in order, that still fits in MaxReportBytes; the others
// wait for a later report. Every file that went into the text, whole or cut, counts as sent, so that none of
// its bytes is offered again.
class ErrorFiles {
public:
    static constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;
    static constexpr qint64 MaxReportBytes = 8 * 1024 * 1024;

    // Takes the error files of the folder as they are now; an unreadable folder gives none.
    void Collect(const QString& folder);

    const QStringList& Group1() const { return group1_; }
    const QStringList& Group2() const { return group2_; }

    // The report's error-log text: each group's header line, then per file its bytes as they are (CP932
    // already), CR LF and "-------". A file of zero bytes is empty text. Raises error 53 (cannot be opened:
    // gone, or no longer a regular file) or 57 (a read failed) with the file's name.
    QByteArray ReadErrorLog();
    // The files the last ReadErrorLog took, whole or cut.
    const QStringList& Sent() const { return sent_; }

    // Deletes the files of both groups, read-only ones too; stops at the first file that stays and returns
    // false.
    bool Delete() const;
    // The same for the files sent.
    bool DeleteSent() const;

    // Deletes ".lock" of the folder; a missing file is no failure worth telling.
    static void DeleteLockFile(const QString& folder);

private:
    void AppendGroup(QByteArray& text, const char* header, const QStringList& files);
    static bool Delete(const QStringList& files);

    QStringList group1_;
    QStringList group2_;
    QStringList sent_;
};

} // namespace raventry
