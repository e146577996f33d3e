#include "raventry/Common.h"
#include "raventry/ErrorFiles.h"
#include "raventry/HttpUtil.h"

#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using raventry::ErrorFiles;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ErrorFilesTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(ErrorFilesTest, GroupsTheMainProgramsLogsInNameOrder)
{
    for (const char* name : {"Larkspan_-1.err", "other.err", "Larkspan_-0.err", "Larkspan.ERR", "xLarkspanerr",
                             "larkspan_-2.err", "Larkspan_-3.err.bak"})
        Write(Path(name), "x");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Larkspan_-9.err")));

    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_EQ(files.Group1(), QStringList({Path("Larkspan_-0.err"), Path("Larkspan_-1.err"), Path("xLarkspanerr")}));
    EXPECT_TRUE(files.Group2().isEmpty());
}

TEST_F(ErrorFilesTest, EmptyLogHasBothHeadersOnly)
{
    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_EQ(files.ReadErrorLog(), "[Larkspan.err Entry]\r\n[Varnoss.err Entry]\r\n");
}

TEST_F(ErrorFilesTest, TwoLogsFollowEachOtherWithTheirBytesAsTheyAre)
{
    // CP932 with a byte pair that is no character: sent unchanged, never decoded and encoded again.
    Write(Path("Larkspan_-0.err"), "20261212 235959:\x83\x41\r\n");
    Write(Path("Larkspan_-1.err"), QByteArray("second\x85\x40", 8));
    ErrorFiles files;
    files.Collect(dir_.path());
    const QByteArray log = files.ReadErrorLog();
    EXPECT_EQ(log, QByteArray("[Larkspan.err Entry]\r\n"
                              "20261212 235959:\x83\x41\r\n\r\n-------"
                              "second\x85\x40\r\n-------"
                              "[Varnoss.err Entry]\r\n"));
    EXPECT_EQ(raventry::HttpUtil::ReportBody(2, QStringLiteral("a b"), log),
              "Freq=2&Raventry=a+b&ErrorLog=%5BLarkspan.err+Entry%5D%0D%0A"
              "20261212+235959%3A%83%41%0D%0A%0D%0A-------"
              "second%85%40%0D%0A-------"
              "%5BVarnoss.err+Entry%5D%0D%0A");
}

TEST_F(ErrorFilesTest, AZeroByteLogIsEmptyText)
{
    Write(Path("Larkspan_-0.err"), {});
    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_EQ(files.ReadErrorLog(), "[Larkspan.err Entry]\r\n\r\n-------[Varnoss.err Entry]\r\n");
}

// A log that is gone, or no longer a regular file, when the report is read stops the report.
TEST_F(ErrorFilesTest, ALogThatCannotBeReadStopsTheReport)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> replace;
    };
    const Case cases[] = {
        {"removed", [](const QString&) {}},
        {"pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"link", [this](const QString& path) { ASSERT_TRUE(QFile::link(Path("elsewhere"), path)); }},
    };
    Write(Path("elsewhere"), "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path("Larkspan_-0.err"), "x");
        ErrorFiles files;
        files.Collect(dir_.path());
        ASSERT_EQ(files.Group1().size(), 1);
        ASSERT_TRUE(QFile::remove(Path("Larkspan_-0.err")));
        c.replace(Path("Larkspan_-0.err"));
        EXPECT_THROW(files.ReadErrorLog(), platform::NumberedError);
        QFile::remove(Path("Larkspan_-0.err"));
    }
}

// Only regular files are logs: a pipe would stall the reading for good, a device never ends, and a link
// could carry any file of the user's into the report. None of them is collected, sent or deleted, and
// none alone makes the watch show the dialog.
TEST_F(ErrorFilesTest, WhatIsNoRegularFileIsNoLog)
{
    Write(Path("private"), "secret");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("Larkspan_-1.err")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("Larkspan_-2.err")));
    ASSERT_TRUE(QFile::link(Path("private"), Path("Larkspan_-3.err")));
    ASSERT_TRUE(QFile::link(Path("gone"), Path("Larkspan_-4.err")));
    EXPECT_FALSE(raventry::Common::ExistsErrorFile(dir_.path()));
    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_TRUE(files.Group1().isEmpty());
    EXPECT_EQ(files.ReadErrorLog(), "[Larkspan.err Entry]\r\n[Varnoss.err Entry]\r\n");
    EXPECT_TRUE(files.Delete());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 5);
}

// A log longer than any the main program writes goes as its first bytes and a line that tells what was
// left out and that it is not kept; it counts as sent, so it is deleted after the report like the others.
TEST_F(ErrorFilesTest, ALongLogIsCutAndCountedAsSent)
{
    Write(Path("Larkspan_-0.err"), "short\r\n");
    Write(Path("Larkspan_-1.err"), "head");
    ASSERT_TRUE(QFile::resize(Path("Larkspan_-1.err"), 150 * 1024 * 1024));
    ErrorFiles files;
    files.Collect(dir_.path());
    const QByteArray log = files.ReadErrorLog();
    const QByteArray marker = platform::Cp932Codec::Encode(
        u"\r\n（全 157286400 バイトのうち先頭 2097152 バイトのみ送信。残り 155189248 バイトは保存されません）\r\n-------");
    EXPECT_TRUE(log.startsWith("[Larkspan.err Entry]\r\nshort\r\n\r\n-------head"));
    EXPECT_TRUE(log.endsWith(marker + "[Varnoss.err Entry]\r\n"));
    EXPECT_EQ(log.size(), 22 + 16 + ErrorFiles::MaxFileBytes + marker.size() + 21);
    EXPECT_EQ(files.Sent(), QStringList({Path("Larkspan_-0.err"), Path("Larkspan_-1.err")}));

    EXPECT_TRUE(files.DeleteSent());
    EXPECT_FALSE(QFileInfo::exists(Path("Larkspan_-0.err")));
    EXPECT_FALSE(QFileInfo::exists(Path("Larkspan_-1.err")));
}

// A report takes logs while they fit; the others are neither read nor sent and wait for a later report.
TEST_F(ErrorFilesTest, AReportTakesLogsWhileTheyFit)
{
    const qint64 each = ErrorFiles::MaxReportBytes / 4;
    for (const char* name : {"Larkspan_-0.err", "Larkspan_-1.err", "Larkspan_-2.err", "Larkspan_-3.err", "Larkspan_-4.err"}) {
        Write(Path(name), name);
        ASSERT_TRUE(QFile::resize(Path(name), each));
    }
    ErrorFiles files;
    files.Collect(dir_.path());
    const QByteArray log = files.ReadErrorLog();
    EXPECT_LE(log.size(), ErrorFiles::MaxReportBytes);
    EXPECT_EQ(files.Sent(), QStringList({Path("Larkspan_-0.err"), Path("Larkspan_-1.err"), Path("Larkspan_-2.err")}));
    EXPECT_FALSE(log.contains("Larkspan_-3.err"));
}

TEST_F(ErrorFilesTest, DeleteTakesReadOnlyLogsAndLeavesOthers)
{
    Write(Path("Larkspan_-0.err"), "x");
    ASSERT_TRUE(QFile::setPermissions(Path("Larkspan_-0.err"), QFileDevice::ReadOwner));
    Write(Path("other.err"), "x");
    Write(Path(".lock"), {});
    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_TRUE(files.Delete());
    EXPECT_FALSE(QFileInfo::exists(Path("Larkspan_-0.err")));
    EXPECT_TRUE(QFileInfo::exists(Path("other.err")));
    EXPECT_TRUE(QFileInfo::exists(Path(".lock")));

    ErrorFiles::DeleteLockFile(dir_.path());
    EXPECT_FALSE(QFileInfo::exists(Path(".lock")));
    ErrorFiles::DeleteLockFile(dir_.path()); // a missing lock file is no failure
}

} // namespace
