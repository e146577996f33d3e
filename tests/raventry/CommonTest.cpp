/*
 * Checks the Common helpers, which read a process id from command-line arguments, tell error-log
 * names apart, find a lock file or an error log in a folder, and give the built-in report address.
 * The parsing rules and the name rules run as parameterized tables.
 */
#include "raventry/Common.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace raventry;

struct CommandLineCase {
    QStringList arguments;
    int32_t pid;
};

// Lets gtest print a case in its failure messages; joining with '|' keeps the boundaries between
// arguments visible.
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << '"' << c.arguments.join(QLatin1Char('|')).toStdString() << '"';
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// The arguments read as one number: {"12", "34"} gives 1234 and "\t12\n3" gives 123, so the
// arguments are joined and whitespace is dropped before parsing. "1234x5" stops at the x, and
// "2147483648", one past the int32 maximum, gives 0, the same as text that is no number.
TEST_P(CommandLine, ReadsAsOneNumber)
{
    EXPECT_EQ(Common::ParseProcessId(GetParam().arguments), GetParam().pid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(CommandLineCase{{}, 0}, CommandLineCase{{""}, 0}, CommandLineCase{{"0"}, 0},
                      CommandLineCase{{"-5"}, -5}, CommandLineCase{{"abc"}, 0}, CommandLineCase{{"1234"}, 1234},
                      CommandLineCase{{"12 34"}, 1234}, CommandLineCase{{"12", "34"}, 1234},
                      CommandLineCase{{"\t12\n3"}, 123}, CommandLineCase{{"1234x5"}, 1234},
                      CommandLineCase{{"2.5"}, 2}, CommandLineCase{{"3.5"}, 4},     // halves to even
                      CommandLineCase{{"1e3"}, 1000}, CommandLineCase{{"+7"}, 7},
                      CommandLineCase{{"2147483647"}, 2147483647},
                      CommandLineCase{{"2147483648"}, 0}, CommandLineCase{{"99999999999"}, 0}));

struct NameCase {
    const char* name;
    bool errorFile;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorFileName : public ::testing::TestWithParam<NameCase> {};

// The suffix must be a lower-case "err" at the very end. "x.err" qualifies with five characters,
// ".err" with four and "err" with three do not, and "x.err.bak" fails because err does not end the
// name.
TEST_P(ErrorFileName, EndsInErrWithMoreThanFourCharacters)
{
    EXPECT_EQ(Common::IsErrorFileName(QString::fromUtf8(GetParam().name)), GetParam().errorFile);
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorFileName,
                         ::testing::Values(NameCase{"x.err", true}, NameCase{"abcerr", true},
                                           NameCase{"Larkspan_-0.err", true}, NameCase{"x.ERR", false},
                                           NameCase{"x.Err", false}, NameCase{"a.er", false},
                                           NameCase{"err", false}, NameCase{".err", false},
                                           NameCase{"x.err.bak", false}));

// Creates the file or empties it; a failed ASSERT here returns only from this helper, not from the
// test.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FolderTests, LockAndErrorFilesCountOnlyAsFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    EXPECT_FALSE(Common::ExistsLockFile(folder));
    EXPECT_FALSE(Common::ExistsErrorFile(folder));

    // Folders with those names, and files that are no error logs, count for nothing.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".lock")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("dir.err")));
    Touch(folder + QStringLiteral("/a.ERR"));
    Touch(folder + QStringLiteral("/x.er"));
    EXPECT_FALSE(Common::ExistsLockFile(folder));
    EXPECT_FALSE(Common::ExistsErrorFile(folder));

    // Hidden names count as well: a leading dot does not keep a log out.
    Touch(folder + QStringLiteral("/.hidden.err"));
    EXPECT_TRUE(Common::ExistsErrorFile(folder));

    QTemporaryDir other;
    Touch(other.path() + QStringLiteral("/.lock"));
    EXPECT_TRUE(Common::ExistsLockFile(other.path()));
}

TEST(FolderTests, AMissingFolderHoldsNothing)
{
    EXPECT_FALSE(Common::ExistsLockFile(QStringLiteral("/nonexistent/raventry")));
    EXPECT_FALSE(Common::ExistsErrorFile(QStringLiteral("/nonexistent/raventry")));
}

TEST(BuiltInAddress, KeepsPortAndPath)
{
    // Only the scheme, port and path are fixed here; the host is not checked.
    const QString url = Common::BuiltInReportUrl();
    EXPECT_TRUE(url.startsWith(u"http://"));
    EXPECT_TRUE(url.endsWith(u":11756/errorreport.asp"));
}

} // namespace
