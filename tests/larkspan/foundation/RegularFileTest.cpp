/*
 * Checks that RegularFile opens only regular files and reports an errno code for everything else.
 * It also checks that Read returns at most the requested number of bytes, even after the file has
 * grown since it was opened. The fixture builds a fresh temporary directory for each test. The
 * directory holds a ten-byte file, a named pipe, a symbolic link to /dev/zero and a symbolic link
 * to that file. Each test opens one of these paths and inspects Error, IsOpen and Read.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using foundation_test::WriteBytes;
using larkspan::RegularFile;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops SetUp at once if the temporary directory could not be made, so no path is built
        // under an invalid directory.
        ASSERT_TRUE(dir.isValid());
        WriteBytes(Path("plain"), "0123456789");
        // The pipe gets mode 0600 and never has a writer, so the Follow case expecting EINVAL
        // shows the open returns instead of waiting.
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
        // Following this link lands on a character device, so Follow alone is not enough to pass;
        // the target must also be a regular file.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero")));
        ASSERT_TRUE(QFile::link(Path("plain"), Path("link")));
    }

    // Paths are absolute within the temporary directory, and "missing" names nothing there, which
    // gives the ENOENT case.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

// Everything that is no regular file is refused at the open, a pipe without a writer included, which a
// blocking open would wait on for good.
TEST_F(RegularFileTest, OpensRegularFilesOnly)
{
    struct Case {
        const char* name;
        RegularFile::Links links;
        int error;
    };
    const Case cases[] = {
        {"plain", RegularFile::Links::Follow, 0},
        {"link", RegularFile::Links::Follow, 0},
        {"link", RegularFile::Links::Refuse, ELOOP},
        {"fifo", RegularFile::Links::Follow, EINVAL},
        {"zero", RegularFile::Links::Follow, EINVAL},
        {".", RegularFile::Links::Follow, EISDIR},
        {"missing", RegularFile::Links::Follow, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.links == RegularFile::Links::Refuse ? " refusing links" : ""));
        RegularFile file(Path(c.name), c.links);
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_EQ(file.IsOpen(), c.error == 0);
        QByteArray bytes;
        // An unopened file fails every Read and leaves the output empty, as the next line expects.
        EXPECT_EQ(file.Read(100, bytes), c.error == 0);
        EXPECT_EQ(bytes, c.error == 0 ? QByteArray("0123456789") : QByteArray());
    }
}

TEST_F(RegularFileTest, ReadsAtMostTheBytesAsked)
{
    // The counts cover an empty read, a partial read, the exact length and one past the end; 11
    // gives qMin(11, 10) = 10 bytes.
    for (const qint64 most : {0, 1, 9, 10, 11}) {
        SCOPED_TRACE(most);
        RegularFile file(Path("plain"));
        QByteArray bytes;
        ASSERT_TRUE(file.Read(most, bytes));
        EXPECT_EQ(bytes, QByteArray("0123456789").first(qMin<qint64>(most, 10)));
    }
}

// A file that grows after it was opened is read to its end, beyond the size fstat told, up to the bound.
TEST_F(RegularFileTest, AFileThatGrowsIsReadToItsNewEndWithinTheBound)
{
    RegularFile file(Path("plain"));
    ASSERT_TRUE(file.IsOpen());
    QFile more(Path("plain"));
    ASSERT_TRUE(more.open(QIODevice::Append));
    // The file now holds 200010 bytes, so a read of 150000 takes the 10 original bytes plus 149990
    // of the appended ones.
    more.write(QByteArray(200000, 'x'));
    more.close();
    QByteArray bytes;
    ASSERT_TRUE(file.Read(150000, bytes));
    EXPECT_EQ(bytes.size(), 150000);
    EXPECT_TRUE(bytes.startsWith("0123456789xxx"));
}

} // namespace
