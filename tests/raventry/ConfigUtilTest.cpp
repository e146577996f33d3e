/*
 * Checks ConfigUtil, which keeps settings in an INI-style file with CRLF line ends, by default
 * Raventry.exe.dat in the given folder. Save and Load move a MainWindow's report address into and
 * out of the [MainWindow] section. SaveList and LoadList replace and read whole sections of
 * key-value pairs, and SetPath moves the file to another stem in the same folder. Each test works
 * in its own temporary folder.
 */
#include "raventry/ConfigUtil.h"
#include "raventry/MainWindow.h"

#include "platform/core/NumberedError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using raventry::ConfigUtil;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ReporterConfig : public ::testing::Test {
protected:
    QString File(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(ReporterConfig, SavesAnEmptyAddressAsAKeyLine)
{
    ConfigUtil config(dir_.path());
    EXPECT_EQ(config.Path(), File("Raventry.exe.dat"));
    raventry::MainWindow window(dir_.path());
    config.Save(&window);
    // An empty address is still written as a key with no value. Loading it back sets the address
    // to empty instead of leaving "keep" in place.
    EXPECT_EQ(Read(File("Raventry.exe.dat")), "[MainWindow]\r\nReportURL=\r\n");

    window.SetReportURL(QStringLiteral("keep"));
    config.Load(&window);
    EXPECT_EQ(window.ReportURL(), QString());
}

TEST_F(ReporterConfig, RoundTripAndAbsentKeyKeepsTheValue)
{
    ConfigUtil config(dir_.path());
    raventry::MainWindow window(dir_.path());
    window.SetReportURL(QStringLiteral("http://127.0.0.1:8080/レポート"));
    config.Save(&window);
    window.SetReportURL({});
    config.Load(&window);
    EXPECT_EQ(window.ReportURL(), QStringLiteral("http://127.0.0.1:8080/レポート"));

    // A section that lacks the key leaves the window's address as it was.
    Write(File("Raventry.exe.dat"), "[MainWindow]\r\nOther=1\r\n");
    config.Load(&window);
    EXPECT_EQ(window.ReportURL(), QStringLiteral("http://127.0.0.1:8080/レポート"));
}

TEST_F(ReporterConfig, IgnoresObjectsThatAreNoConfigTarget)
{
    ConfigUtil config(dir_.path());
    QObject plain;
    config.Save(&plain);
    config.Load(&plain);
    EXPECT_FALSE(QFileInfo::exists(File("Raventry.exe.dat")));
}

TEST_F(ReporterConfig, SaveListKeepsOnlyKeyTabValueItems)
{
    ConfigUtil config(dir_.path());
    config.SaveList(QStringLiteral("List"), {QStringLiteral("old\tgone")});
    // Saving replaces the whole section. The old entry goes, "b" is dropped for having no tab, and
    // "c\t2\t3" is dropped for having two, which leaves only a=1.
    config.SaveList(QStringLiteral("List"), {QStringLiteral("a\t1"), QStringLiteral("b"), QStringLiteral("c\t2\t3")});
    const auto list = config.LoadList(QStringLiteral("List"));
    ASSERT_EQ(list.Count(), 1);
    // Keys and section names are looked up without regard to case, and EnumKey maps each key to
    // itself.
    EXPECT_EQ(list.Item(u"A"), QStringLiteral("1"));
    const auto keys = config.EnumKey(QStringLiteral("list"));
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.Item(u"a"), QStringLiteral("a"));

    config.RemoveKey(QStringLiteral("List"), QStringLiteral("a"));
    EXPECT_EQ(config.LoadList(QStringLiteral("List")).Count(), 0);
}

TEST_F(ReporterConfig, ARepeatedKeyFailsTheListReaders)
{
    // k and K are the same key under a case-insensitive lookup, so the section holds a duplicate.
    Write(File("Raventry.exe.dat"), "[List]\r\nk=1\r\nK=2\r\n");
    ConfigUtil config(dir_.path());
    EXPECT_THROW(config.LoadList(QStringLiteral("List")), platform::NumberedError);
    EXPECT_THROW(config.EnumKey(QStringLiteral("List")), platform::NumberedError);
    EXPECT_EQ(config.LoadList(QStringLiteral("Missing")).Count(), 0);
}

TEST_F(ReporterConfig, PathSwitchesToAStemInTheSameFolder)
{
    ConfigUtil config(dir_.path());
    config.SetPath(QStringLiteral("Chart"));
    EXPECT_EQ(config.Path(), File("Chart.dat"));
    config.SaveList(QStringLiteral("S"), {QStringLiteral("k\tv")});
    EXPECT_EQ(Read(File("Chart.dat")), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(QFileInfo::exists(File("Raventry.exe.dat")));
}

TEST_F(ReporterConfig, AFailedListWriteRaisesAndKeepsTheFile)
{
    Write(File("Raventry.exe.dat"), "[List]\r\nk=1\r\n");
    // The folder becomes read-only so the file cannot be replaced. Root ignores the permission, so
    // the throw is checked only for other users.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ConfigUtil config(dir_.path());
    if (::geteuid() != 0) {
        EXPECT_THROW(config.SaveList(QStringLiteral("List"), {QStringLiteral("k\t2")}), platform::NumberedError);
    }
    // Write permission is given back before the content check, so the temporary folder can still
    // be removed.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Read(File("Raventry.exe.dat")), "[List]\r\nk=1\r\n");
}

} // namespace
