/*
 * Exercises IniControl, which reads and writes CP932 settings files through IniFileStore, against
 * a hand-written fixture and against files the tests build in a temporary folder of their own.
 * SetUp points the control at test.dat in that folder, which does not exist until a test writes it
 * or calls UseFixtureCopy. Read tests cover section and key lookup, trimming, quoting, cuts to the
 * read buffer and the parsed copy the store keeps between calls. Write tests check that only the
 * touched lines change, that line breaks and permissions stay, and that refused names or unusable
 * targets leave the file as it was.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/IniControl.h"
#include "larkspan/foundation/IniFileStore.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using foundation_test::ReadBytes;
using foundation_test::WriteBytes;
using larkspan::IniControl;
using platform::Cp932Codec;

namespace {

QString FixturePath(const char* name)
{
    // The source tree from the environment, else from where this file was compiled.
    const QString root = qEnvironmentVariable("LARKSPAN_SOURCE_DIR");
    const QString folder = root.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                                          : root + QStringLiteral("/tests/larkspan/foundation");
    // For "sections.ini" this gives the fixture folder followed by /data/sections.ini.
    return folder + QStringLiteral("/data/") + QLatin1String(name);
}

QByteArray Sjis(const QString& text)
{
    // Expected text is encoded to CP932 so it can be compared byte for byte with what the control
    // writes to the file.
    return Cp932Codec::Encode(text);
}

class IniControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT here ends the test before any path is set if the temporary folder could not be
        // made; setting the path creates no file, as the batch test checks.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.dat"));
        ini.SetPath(path);
    }

    // A copy of the hand-written CP932 fixture to change.
    void UseFixtureCopy()
    {
        // The failure message prints the resolved path, so a wrong source root shows up at once.
        ASSERT_TRUE(QFile::exists(FixturePath("sections.ini"))) << FixturePath("sections.ini").toStdString();
        WriteBytes(path, ReadBytes(FixturePath("sections.ini")));
    }

    // QTemporaryDir removes the folder and its contents when the test object ends, so each test
    // starts with an empty folder.
    QTemporaryDir dir;
    QString path;
    IniControl ini;
};

TEST_F(IniControlTest, ReadsHandWrittenCp932File)
{
    // This test only reads, so it uses the fixture in place rather than a copy.
    ini.SetPath(FixturePath("sections.ini"));
    struct Case {
        QString section, key, expected;
    };
    // Section names whose second CP932 byte is "\" (表 95 5C) or "]" (ゾ 83 5D); names in any letter case
    // and with blanks around them; quotes stripped; the first of two equal sections and keys wins.
    const Case cases[] = {
        {QStringLiteral("表示"), QStringLiteral("Top"), QStringLiteral("120")},
        {QStringLiteral("表示"), QStringLiteral("CAPTION"), QStringLiteral("値段表 ゾーン")},
        {QStringLiteral("表示"), QStringLiteral("Path"), QStringLiteral("C:\\a=b\\file.txt")},
        {QStringLiteral("ゾーン"), QStringLiteral("Key1"), QStringLiteral("ソ")},
        {QStringLiteral(" mainwindow "), QStringLiteral("showdailys"), QStringLiteral("A,B")},
        {QStringLiteral("MainWindow"), QStringLiteral("HostAddress"), QStringLiteral("10.0.0.1")},
        {QStringLiteral("ゾーン"), QStringLiteral("hand written line"), QStringLiteral("dflt")},
        {QStringLiteral("表示"), QStringLiteral("Missing"), QStringLiteral("dflt")},
        {QStringLiteral("NoSuchSection"), QStringLiteral("Top"), QStringLiteral("dflt")},
    };
    // Each case passes "dflt" so that a miss can be told apart from a found empty value; "hand
    // written line" has no "=", so it is no key and gives the default.
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetValue(c.key, QStringLiteral("dflt"), c.section), c.expected) << c.section.toStdString();
    // With an empty default, a missing key gives an empty QString.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Missing"), {}, QStringLiteral("表示")), QString());
    // The fourth argument names a file for this one call; a file that does not exist gives the
    // default "d".
    EXPECT_EQ(ini.GetValue(QStringLiteral("Top"), QStringLiteral("d"), QStringLiteral("表示"),
                           dir.filePath(QStringLiteral("absent.dat"))),
              QStringLiteral("d"));
}

TEST_F(IniControlTest, SectionStaysCurrentAndFileArgumentIsForOneCall)
{
    ini.SetPath(FixturePath("sections.ini"));
    // Naming a section makes it the current one for later calls that leave the section out.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Top"), {}, QStringLiteral("表示")), QStringLiteral("120"));
    EXPECT_EQ(ini.GetValue(QStringLiteral("Path")), QStringLiteral("C:\\a=b\\file.txt"));
    EXPECT_EQ(ini.Section(), QStringLiteral("表示"));

    ini.SetPath(path);
    // The empty section keeps 表示 current, and the fixture given as the file is read for this call
    // only.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Top"), {}, {}, FixturePath("sections.ini")), QStringLiteral("120"));
    EXPECT_EQ(ini.Path(), path);
}

TEST_F(IniControlTest, EnumeratesSectionsAndEntriesAsTheyStand)
{
    ini.SetPath(FixturePath("sections.ini"));
    QStringList sections;
    // Both 表示 sections are listed, in file order, while GetValue takes the first of them.
    ASSERT_EQ(ini.EnumSections(sections), 4);
    EXPECT_EQ(sections, (QStringList{QStringLiteral("表示"), QStringLiteral("ゾーン"), QStringLiteral("表示"),
                                     QStringLiteral("MainWindow")}));

    QStringList keys, values;
    // Values come before keys in the argument list, and both come back as written: the blank after
    // "Caption" and the quotes and leading blank of its value stay, although GetValue trims and
    // unquotes them.
    ASSERT_EQ(ini.EnumKeyAndValue(values, keys, QStringLiteral("表示")), 3);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Top"), QStringLiteral("Caption "), QStringLiteral("Path")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("120"), QStringLiteral(" \"値段表 ゾーン\""),
                                   QStringLiteral("C:\\a=b\\file.txt")}));

    ASSERT_EQ(ini.EnumKeyAndValue(values, keys, QStringLiteral("ゾーン")), 2);
    // A line without "=" comes back with an empty key and the whole line as its value.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Key1"), QString()}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("ソ"), QStringLiteral("hand written line")}));

    const QStringList untouched{QStringLiteral("x")};
    // The lists are preset to "x" so the checks below show that a miss leaves the caller's lists
    // as they were rather than clearing them.
    keys = values = sections = untouched;
    EXPECT_EQ(ini.EnumKeyAndValue(values, keys, QStringLiteral("Nothing")), 0);
    // A file that does not exist also counts 0 sections.
    EXPECT_EQ(ini.EnumSections(sections, dir.filePath(QStringLiteral("absent.dat"))), 0);
    EXPECT_EQ(keys, untouched);
    EXPECT_EQ(values, untouched);
    EXPECT_EQ(sections, untouched);
}

TEST_F(IniControlTest, WritesChangeOnlyTheirLines)
{
    UseFixtureCopy();
    const QByteArray before = ReadBytes(path);
    // The common file holds the connection key: a rewrite must not open it to others.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Owner-only rights are set first so the check below can see whether the rewrite widened them.
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly));

    // The lower-case "top" matches the existing "Top" line, which is rewritten with the key
    // spelled as passed.
    ASSERT_TRUE(ini.SetValue(QStringLiteral("5"), QStringLiteral("top"), QStringLiteral("表示")));
    // A new key in an existing section goes after that section's last line, here the line without
    // "=".
    ASSERT_TRUE(ini.SetValue(QStringLiteral("ゾ"), QStringLiteral("Key2"), QStringLiteral("ゾーン")));
    // An unknown section is added at the end of the file.
    ASSERT_TRUE(ini.SetValue(QStringLiteral("1"), QStringLiteral("Left"), QStringLiteral("ConnectWindow")));

    // The expectation starts from the fixture bytes and changes only the touched lines, so any
    // other changed byte fails the comparison.
    QByteArray expected = before;
    expected.replace(Sjis(QStringLiteral("[表示]\r\nTop=120\r\n")), Sjis(QStringLiteral("[表示]\r\ntop=5\r\n")));
    expected.replace(Sjis(QStringLiteral("hand written line\r\n")),
                     Sjis(QStringLiteral("hand written line\r\nKey2=ゾ\r\n")));
    expected += "\r\n[ConnectWindow]\r\nLeft=1\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The mask keeps just the read and write bits of owner, group and others, so the rewritten
    // file must still grant exactly owner read and write.
    EXPECT_EQ(QFile::permissions(path) & (ownerOnly | others), ownerOnly);
    EXPECT_EQ(ini.GetValue(QStringLiteral("Top"), {}, QStringLiteral("表示")), QStringLiteral("5"));
    EXPECT_EQ(ini.GetValue(QStringLiteral("HostAddress"), {}, QStringLiteral("MainWindow")),
              QStringLiteral("10.0.0.1"));
}

TEST_F(IniControlTest, CreatesFileAndRemovesKeysAndSections)
{
    ASSERT_TRUE(ini.SetValue(QStringLiteral("a"), QStringLiteral("K1"), QStringLiteral("S")));
    // No section is given, so K2 goes into S, the section of the previous call.
    ASSERT_TRUE(ini.SetValue(QStringLiteral("b"), QStringLiteral("K2")));
    ASSERT_TRUE(ini.SetValue(QStringLiteral("c"), QStringLiteral("K1"), QStringLiteral("T")));
    // A new file gets CRLF line ends and no blank line between sections.
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\nK1=a\r\nK2=b\r\n[T]\r\nK1=c\r\n"));

    // A lower-case key and section still match K1 in S.
    EXPECT_TRUE(ini.RemoveValue(QStringLiteral("k1"), QStringLiteral("s")));
    // Removing a key or a section that is not there counts as success.
    EXPECT_TRUE(ini.RemoveValue(QStringLiteral("absent")));
    EXPECT_TRUE(ini.RemoveSection(QStringLiteral("absent")));
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\nK2=b\r\n[T]\r\nK1=c\r\n"));
    EXPECT_TRUE(ini.RemoveSection(QStringLiteral("S")));
    EXPECT_EQ(ReadBytes(path), QByteArray("[T]\r\nK1=c\r\n"));

    // Nothing is left behind in the folder by the temporary files of the writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("test.dat")});
}

TEST_F(IniControlTest, RefusesTextThatWouldAddLines)
{
    UseFixtureCopy();
    const QByteArray before = ReadBytes(path);
    struct Case {
        const char* what;
        QString value, key, section;
    };
    // Each case would put a line break, a "]", a "[" at the start of a key, an unencodable name or
    // an "=" into the written line, so that the text could read back as another section or key,
    // such as HostAddress in MainWindow.
    const Case cases[] = {
        {"LF in value", QStringLiteral("x\nHostAddress=evil"), QStringLiteral("K"), QStringLiteral("MainWindow")},
        {"CR in value", QStringLiteral("x\rHostAddress=evil"), QStringLiteral("K"), QStringLiteral("MainWindow")},
        {"CR LF in key", QStringLiteral("evil"), QStringLiteral("K\r\nHostAddress"), QStringLiteral("MainWindow")},
        {"] in section", QStringLiteral("evil"), QStringLiteral("HostAddress"), QStringLiteral("X]\r\n[MainWindow")},
        {"] alone in section", QStringLiteral("1"), QStringLiteral("K"), QStringLiteral("A]B")},
        {"key opening a section", QStringLiteral("1"), QStringLiteral(" [MainWindow"), QStringLiteral("S")},
        // Names CP932 cannot hold would be written as "?" names: someone else's section or key.
        {"section CP932 cannot hold", QStringLiteral("1"), QStringLiteral("K"), QString(QChar(0xFFFD)) + QChar(1)},
        {"key CP932 cannot hold", QStringLiteral("1"), QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("S")},
        // Reads back as the text before "=": a write would land under another key, and each one would
        // append a line, as the key written is never found.
        {"= in key", QStringLiteral("evil"), QStringLiteral("HostAddress=10.0.0.9;x"), QStringLiteral("MainWindow")},
        {"= in new key", QStringLiteral("1"), QStringLiteral("A=B"), QStringLiteral("S")},
    };
    // Every case must fail as a whole: the byte comparison below also catches a write that was
    // refused only after part of it reached the file.
    for (const Case& c : cases)
        EXPECT_FALSE(ini.SetValue(c.value, c.key, c.section)) << c.what;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(ini.GetValue(QStringLiteral("HostAddress"), {}, QStringLiteral("MainWindow")),
              QStringLiteral("10.0.0.1"));
}

TEST_F(IniControlTest, WithoutAFileNothingIsReadOrWritten)
{
    IniControl none;
    // A file named after the section in the working directory; the last check fails if a write
    // without a path landed there.
    const QString cwdFile = QDir::current().filePath(QStringLiteral("S"));
    EXPECT_EQ(none.GetValue(QStringLiteral("K"), QStringLiteral("d"), QStringLiteral("S")), QStringLiteral("d"));
    EXPECT_FALSE(none.SetValue(QStringLiteral("v"), QStringLiteral("K"), QStringLiteral("S")));
    // With no file, removing a section fails, while in an existing file an absent section counts
    // as removed.
    EXPECT_FALSE(none.RemoveSection(QStringLiteral("S")));
    EXPECT_FALSE(QFile::exists(cwdFile));
}

TEST_F(IniControlTest, NeverReplacesAFileItCannotRead)
{
    const QByteArray contents("[S]\r\nHostAddress=10.0.0.1\r\n");
    // What stands at the path; false when this case cannot be set up with the rights the test runs with.
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        bool (*make)(const QString& path, const QByteArray& contents);
    };
    const Case cases[] = {
        {"file without read permission",
         [](const QString& file, const QByteArray& bytes) {
             WriteBytes(file, bytes);
             // With write-only rights a normal user cannot open the file, but root still can, so
             // the probe turns the case off for root.
             QFile::setPermissions(file, QFile::WriteOwner);
             QFile probe(file);
             return !probe.open(QIODevice::ReadOnly);
         }},
        {"directory", [](const QString& file, const QByteArray&) { return QDir().mkdir(file); }},
        {"FIFO", [](const QString& file, const QByteArray&) { return mkfifo(QFile::encodeName(file), 0600) == 0; }},
    };
    int run = 0;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QLatin1String(c.what));
        // A case that could not be set up is skipped and not counted in run.
        if (!c.make(file, contents))
            continue;
        ++run;
        const QFileInfo before(file);
        ini.SetPath(file);
        EXPECT_FALSE(ini.SetValue(QStringLiteral("1"), QStringLiteral("K"), QStringLiteral("S"))) << c.what;
        EXPECT_FALSE(ini.RemoveValue(QStringLiteral("HostAddress"))) << c.what;
        EXPECT_FALSE(ini.RemoveSection()) << c.what;
        const QFileInfo after(file);
        EXPECT_EQ(after.isFile(), before.isFile()) << c.what;
        EXPECT_EQ(after.isDir(), before.isDir()) << c.what;
        // An unchanged time stamp shows the entry was neither rewritten nor replaced by another
        // file.
        EXPECT_EQ(after.lastModified(), before.lastModified()) << c.what;
        if (before.isFile()) {
            // Read rights are given back so ReadBytes can confirm the contents are untouched.
            ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            EXPECT_EQ(ReadBytes(file), contents);
        }
    }
    // As root only the unreadable file cannot be made.
    EXPECT_GE(run, 2);
}

// A file far larger than any settings file is not read, so neither its contents count nor is it replaced.
TEST_F(IniControlTest, LeavesAFileLargerThanAnySettingsFileAlone)
{
    WriteBytes(path, "[S]\r\nK=1\r\n");
    // The resize pads the file with zero bytes to one byte over the store's limit.
    ASSERT_TRUE(QFile::resize(path, larkspan::IniFileStore::MaxFileBytes + 1));
    EXPECT_EQ(ini.GetValue(QStringLiteral("K"), QStringLiteral("d"), QStringLiteral("S")), QStringLiteral("d"));
    EXPECT_FALSE(ini.SetValue(QStringLiteral("2"), QStringLiteral("K"), QStringLiteral("S")));
    // The size is unchanged, so the refused write did not replace the file.
    EXPECT_EQ(QFileInfo(path).size(), larkspan::IniFileStore::MaxFileBytes + 1);
}

TEST_F(IniControlTest, ReadsAreCutToTheBufferOnACharacterBoundary)
{
    const QString ascii(12000, QLatin1Char('a'));
    const QString wide(6000, QChar(0x3042)); // あ, two bytes each
    // Worked cut, assuming a buffer of 10240 bytes with one kept for the end mark: 12000 ASCII
    // characters come back as 10239, and 6000 two-byte characters as 5119 (10238 bytes), since a
    // 5120th would need 10240 bytes.
    ASSERT_TRUE(ini.SetValue(ascii, QStringLiteral("A"), QStringLiteral("S")));
    ASSERT_TRUE(ini.SetValue(wide, QStringLiteral("W")));
    // One ASCII byte plus 5119 two-byte characters fill the 10239 bytes exactly, so 5120
    // characters come back.
    ASSERT_TRUE(ini.SetValue(QStringLiteral("a") + wide, QStringLiteral("M")));
    EXPECT_EQ(ini.GetValue(QStringLiteral("A")), ascii.first(10239));
    EXPECT_EQ(ini.GetValue(QStringLiteral("W")), wide.first(5119));
    EXPECT_EQ(ini.GetValue(QStringLiteral("M")), (QStringLiteral("a") + wide).first(5120));
    // A default longer than the buffer is cut the same way.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Missing"), ascii), ascii.first(10239));
}

TEST_F(IniControlTest, SectionReadReturnsOnlyWhatFitsTheBuffer)
{
    // 120 lines "Knnn=" + 94 x "v" take 100 bytes each with their NUL: 102 fit whole in 10238 bytes,
    // and the 103rd comes cut to the 38 bytes left.
    QByteArray file = "[Big]\r\n";
    for (int i = 0; i < 120; ++i)
        file += QByteArray("K") + QByteArray::number(100 + i) + "=" + QByteArray(94, 'v') + "\r\n";
    WriteBytes(path, file);
    QStringList keys, values;
    ASSERT_EQ(ini.EnumKeyAndValue(values, keys, QStringLiteral("Big")), 103);
    // Keys are numbered from K100, so index 101 holds K201.
    EXPECT_EQ(keys.at(101), QStringLiteral("K201"));
    EXPECT_EQ(values.at(101), QString(94, QLatin1Char('v')));
    EXPECT_EQ(keys.at(102), QStringLiteral("K202"));
    // Of the 38 bytes left for the 103rd line, "K202=" takes 5, which leaves 33 "v".
    EXPECT_EQ(values.at(102), QString(33, QLatin1Char('v')));
}

TEST_F(IniControlTest, StructuresCarryLengthAndChecksum)
{
    const QByteArray data("\x01\xff\x10", 3);
    ASSERT_TRUE(ini.SetStruct(data, 3, QStringLiteral("Blob"), QStringLiteral("S")));
    // The stored text is the data in hex, 01FF10, followed by 10, which is the low byte of 0x01 +
    // 0xFF + 0x10 = 0x110.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Blob")), QStringLiteral("01FF1010"));
    QByteArray out;
    EXPECT_TRUE(ini.GetStruct(out, 3, QStringLiteral("Blob")));
    EXPECT_EQ(out, data);
    // A length other than the stored one fails.
    EXPECT_FALSE(ini.GetStruct(out, 2, QStringLiteral("Blob")));
    ASSERT_TRUE(ini.SetValue(QStringLiteral("01FF1011"), QStringLiteral("Bad")));
    // The same data with 11 as its last pair does not match the sum, so the read fails.
    EXPECT_FALSE(ini.GetStruct(out, 3, QStringLiteral("Bad")));
    EXPECT_FALSE(ini.GetStruct(out, 3, QStringLiteral("Missing")));
}

TEST_F(IniControlTest, BatchOperationsUseTheArrays)
{
    // No key array is set yet, so this write fails and creates no file.
    EXPECT_FALSE(ini.SetValue({}, {}, QStringLiteral("S")));
    EXPECT_FALSE(QFile::exists(path));

    // Only the first 3 keys are used; "unused" is beyond the count.
    ini.SetArrayKey(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("unused")});
    ini.SetArrayValue(2, {QStringLiteral("1"), QStringLiteral("2")});
    // Only 2 values exist for 3 keys, so A and B are written, the third write fails, and the call
    // returns false.
    EXPECT_FALSE(ini.SetValue({})); // value array shorter: what was written stays
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\nA=1\r\nB=2\r\n"));

    ini.SetArrayDefault(3, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    QStringList read(3);
    // 2 keys are found; the missing C takes its entry from the default array, "z".
    EXPECT_EQ(ini.EnumValues(3, read), 2);
    EXPECT_EQ(read, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("z")}));
    // A count of 0 returns -1.
    EXPECT_EQ(ini.EnumValues(0, read), -1);
    QStringList tooShort(1);
    // A target list shorter than the count throws, and so does a count larger than the list passed
    // to SetArrayKey.
    EXPECT_THROW(ini.EnumValues(3, tooShort), platform::NumberedError);
    EXPECT_THROW(ini.SetArrayKey(5, {QStringLiteral("A")}), platform::NumberedError);

    ini.SetArrayKey(2, {QStringLiteral("A"), QStringLiteral("B")});
    // With no key given, each key of the array is removed, and the empty section header stays.
    EXPECT_TRUE(ini.RemoveValue());
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\n"));
}

TEST_F(IniControlTest, SeesChangesMadeBehindItsBack)
{
    WriteBytes(path, "[S]\r\nK=1\r\n");
    // An old file is kept parsed; rewriting it in place with the same size must still be seen.
    utimbuf old{1'000'000'000, 1'000'000'000};
    // utime sets both the access and the modification time to the same fixed past moment.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
    EXPECT_EQ(ini.GetValue(QStringLiteral("K"), {}, QStringLiteral("S")), QStringLiteral("1"));
    // "K=2" has the same length as "K=1", so the size does not change either.
    WriteBytes(path, "[S]\r\nK=2\r\n");
    EXPECT_EQ(ini.GetValue(QStringLiteral("K")), QStringLiteral("2"));

    IniControl other;
    other.SetPath(path);
    // A second control writing the same file must be seen by the first one on its next read.
    ASSERT_TRUE(other.SetValue(QStringLiteral("3"), QStringLiteral("K"), QStringLiteral("S")));
    EXPECT_EQ(ini.GetValue(QStringLiteral("K")), QStringLiteral("3"));
    // Rewritten in place right after this process wrote it: same size, likely the same time stamp.
    WriteBytes(path, "[S]\r\nK=4\r\n");
    EXPECT_EQ(ini.GetValue(QStringLiteral("K")), QStringLiteral("4"));
}

// Every kind of line break, the last line's too, comes back as it was when another line is written.
TEST_F(IniControlTest, EveryLineBreakStaysAsItWas)
{
    // CR only, CRLF, LF, mixed CR CRLF and LF CR, and a last line with no break at all.
    const char* const files[] = {"[S]\rA=1\r", "[S]\r\nA=1\r\n", "[S]\nA=1\n", "[S]\r\r\nA=1\n\r", "[S]\rA=1"};
    for (const char* bytes : files) {
        // Percent-encoding makes the line breaks visible in a failure message.
        SCOPED_TRACE(QByteArray(bytes).toPercentEncoding().constData());
        WriteBytes(path, bytes);
        EXPECT_EQ(ini.GetValue(QStringLiteral("A"), {}, QStringLiteral("S")), QStringLiteral("1"));
        ASSERT_TRUE(ini.SetValue(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("T")));
        const QByteArray before(bytes);
        // A file whose last line is still open gets CRLF before the new section; otherwise the new
        // section follows directly.
        const bool ended = before.endsWith('\r') || before.endsWith('\n');
        EXPECT_EQ(ReadBytes(path), before + (ended ? "" : "\r\n") + "[T]\r\nB=2\r\n");
        // The kept parsed copies are dropped so each file in the loop is parsed afresh, whatever
        // the round before left in the store.
        larkspan::IniFileStore::ClearCache();
    }
}

// The bytes this process has read so far, as the kernel counts them.
qint64 BytesRead()
{
    // /proc/self/io exists on Linux; where it cannot be opened the function returns -1 and the
    // test below stops.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

// Right after a write the file's time stamps cannot tell a later write apart; reads still take the kept
// contents and do not read the whole file again each time, and a write behind their back is still seen.
TEST_F(IniControlTest, ReadsRightAfterAWriteDoNotReadTheWholeFileAgain)
{
    // 4 MiB is far more than the 21 reads below could take from the kept contents, so reading the
    // file in full even once would show.
    constexpr qsizetype Big = 4 * 1024 * 1024;
    WriteBytes(path, "[S]\r\nK=1\r\n[Big]\r\nText=" + QByteArray(Big, 'x') + "\r\n");
    // The write leaves a fresh time stamp, the case the test is about.
    ASSERT_TRUE(ini.SetValue(QStringLiteral("2"), QStringLiteral("K"), QStringLiteral("S")));
    const qint64 before = BytesRead();
    ASSERT_GE(before, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ini.GetValue(QStringLiteral("K"), {}, QStringLiteral("S")), QStringLiteral("2"));
    // The long value is cut to the buffer, one less than DefaultBufferSize.
    EXPECT_EQ(ini.GetValue(QStringLiteral("Text"), {}, QStringLiteral("Big")).size(), IniControl::DefaultBufferSize - 1);
    // rchar counts every byte this process reads, the /proc reads included, so staying below Big
    // shows the file was never read through.
    EXPECT_LT(BytesRead() - before, Big);

    QByteArray changed = ReadBytes(path);
    // "K=3" keeps the length of "K=2", so only the contents tell the change.
    changed.replace("K=2", "K=3");
    WriteBytes(path, changed);
    EXPECT_EQ(ini.GetValue(QStringLiteral("K"), {}, QStringLiteral("S")), QStringLiteral("3"));
}

TEST_F(IniControlTest, KeepsLineBreaksOfTheFileAndEndsAnOpenLastLine)
{
    WriteBytes(path, "[S]\nA=1\n[T]\rB=2");
    ASSERT_TRUE(ini.SetValue(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("T")));
    ASSERT_TRUE(ini.SetValue(QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("S")));
    // S keeps its LF ends; T's open last line "B=2" is ended with CRLF before C=3 is added with
    // CRLF.
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\nA=9\n[T]\rB=2\r\nC=3\r\n"));
}

} // namespace
