/*
 * Tests how RunLog picks the next free numbered log name in a folder, writes time-stamped entries
 * up to a size cap, stays silent when switched off, raises NumberedError when an entry cannot be
 * written, and recognises its own file names. Each case works in its own QTemporaryDir, so files
 * from one case never change the number another case expects.
 */
#include "tests/support/QStringPrinter.h"
#include "platform/core/NumberedError.h"
#include "tidewell/RunLog.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tidewell {
namespace {

// Creates or truncates the file and fills it with size 'x' bytes. An ASSERT failure here returns
// only from Touch, not from the calling test.
void Touch(const QString& path, qint64 size = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

TEST(RunLog, TakesTheFirstFreeNumberAndCountsOn)
{
    // Each case pairs the numbers already present with the number expected. An empty folder gives
    // 0, files 0 and 1 give 2, and a lone 1 gives 0 because 0 is the first free number.
    const std::pair<std::vector<int>, int> cases[] = {{{}, 0}, {{0, 1}, 2}, {{1}, 0}};
    for (const auto& [present, expected] : cases) {
        // A fresh folder per case, so files touched for an earlier case cannot occupy a number.
        QTemporaryDir folder;
        for (int n : present)
            Touch(folder.filePath(QStringLiteral("Tidewell-%1.dat").arg(n)));
        RunLog log(folder.path());
        EXPECT_EQ(log.NextFreePath(), folder.filePath(QStringLiteral("Tidewell-%1.dat").arg(expected)));
    }
    // A second call in the same process does not go back below the number it took.
    QTemporaryDir folder;
    RunLog log(folder.path());
    // The first call takes 0 and the file is created. Then file 2 is created, so the next call
    // must return 1: free, and above the 0 already taken.
    Touch(log.NextFreePath());
    Touch(folder.filePath(QStringLiteral("Tidewell-2.dat")));
    EXPECT_EQ(log.NextFreePath(), folder.filePath(QStringLiteral("Tidewell-1.dat")));
}

TEST(RunLog, WritesTimeStampedCp932EntriesUntilTheFileIsOverTheCap)
{
    QTemporaryDir folder;
    RunLog log(folder.path());
    log.SetPath(log.NextFreePath());
    log.Write(QStringLiteral("開始"));
    QFile file(log.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    // A time stamp of eight digits, a space and six digits puts the colon at index 15, as
    // LogEntries in the fixture expects when it strips stamps.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d{6}:")).match(QString::fromLatin1(first)).hasMatch());
    EXPECT_TRUE(first.endsWith(QByteArray(":\x8a\x4a\x8e\x6e\r\n")));

    // Exactly at the cap one more entry goes in; above it nothing.
    Touch(log.Path(), RunLog::SizeCap);
    log.Write(QStringLiteral("one more"));
    const qint64 over = QFileInfo(log.Path()).size();
    EXPECT_GT(over, RunLog::SizeCap);
    // The file is now above the cap, so this entry is dropped and the size stays the same.
    log.Write(QStringLiteral("lost"));
    EXPECT_EQ(QFileInfo(log.Path()).size(), over);

    log.SetPath(folder.filePath(QStringLiteral("other.dat")));
    // With the log switched off, a write to a new path must not even create the file.
    log.SetOff(true);
    log.Write(QStringLiteral("off"));
    EXPECT_FALSE(QFile::exists(log.Path()));
}

TEST(RunLog, AnEntryThatCannotBeWrittenRaises)
{
    // The folder does not exist, so opening the log for the entry fails.
    RunLog log(QStringLiteral("/nonexistent-folder"));
    log.SetPath(log.NextFreePath());
    EXPECT_THROW(log.Write(QStringLiteral("x")), platform::NumberedError);
}

TEST(RunLog, KnowsItsOwnNames)
{
    for (const char* name : {"Tidewell-0.dat", "Tidewell-12.dat"})
        EXPECT_TRUE(RunLog::IsRunLogName(QString::fromLatin1(name))) << name;
    // Rejected names show that matching is case-sensitive, needs at least one digit and is
    // anchored at both ends of the name.
    for (const char* name : {"Tidewell-.dat", "Tidewell-1.DAT", "tidewell-1.dat", "Tidewell-1.dat.bak", "xTidewell-1.dat"})
        EXPECT_FALSE(RunLog::IsRunLogName(QString::fromLatin1(name))) << name;
}

} // namespace
} // namespace tidewell
