#include "raventry/ErrorFiles.h"
#include "raventry/HttpUtil.h"

#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST_F(ErrorFilesTest, AnUnreadableLogStopsTheReport)
{
    // A link whose target is gone is listed, but cannot be opened.
    ASSERT_TRUE(QFile::link(Path("gone"), Path("Larkspan_-0.err")));
    ErrorFiles files;
    files.Collect(dir_.path());
    EXPECT_THROW(files.ReadErrorLog(), platform::NumberedError);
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
