/*
 * Tests ConfigUtil, which stores the properties of ConfigTarget objects, single keys and whole
 * lists as sections of a settings file in the configuration folder, encoded through Cp932Codec
 * with CRLF line ends. ChartSettings is the target: int, short, bool, string and double
 * properties, a setter that counts its calls and a setter that throws on values out of range. The
 * fixture sends the error log to its own temporary folder, so tests can read the notes that failed
 * saves leave there. FileReplacements counts how often the settings file is put in place, and
 * FileSizeLimit makes writes fail as on a full disk.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using larkspan::ConfigUtil;
namespace Common = larkspan::Common;

namespace {

// A window-like target: the kinds of properties windows save, one setter with a side effect and one
// that refuses values outside its range.
class ChartSettings : public QObject, public larkspan::ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Top MEMBER top)
    Q_PROPERTY(short Small MEMBER small)
    Q_PROPERTY(bool AlwaysOnTop READ AlwaysOnTop WRITE SetAlwaysOnTop)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(int Opacity READ Opacity WRITE SetOpacity)
    Q_PROPERTY(int ReadOnly READ ReadOnly)

public:
    // The section name. A save with a suffix writes "[CandleChartWindow.suffix]" instead, as the
    // expected text of SavesEveryReadablePropertyInItsSection shows.
    QString GetConfigName() override { return QStringLiteral("CandleChartWindow"); }
    // The trailing comma in names gives an empty last entry. The saved file still holds only the
    // seven named keys, so an empty name adds nothing.
    QStringList GetConfigPropertyNames() override { return names.split(QLatin1Char(',')); }

    bool AlwaysOnTop() const { return alwaysOnTop; }
    // Counts every call, so tests can tell whether Load ran the setter. With no stored value it
    // runs once; with a stored text that does not convert it does not run at all.
    void SetAlwaysOnTop(bool value)
    {
        alwaysOnTop = value;
        ++alwaysOnTopSets;
    }
    int Opacity() const { return opacity; }
    // Throws for anything outside 0 to 100. The loading tests expect Load to survive the throw and
    // leave the old value, so "Opacity=250" keeps 80.
    void SetOpacity(int value)
    {
        if (value < 0 || value > 100)
            throw platform::NumberedError(380, QStringLiteral("プロパティの値が不正です。"));
        opacity = value;
    }
    // Has no setter. The saved file still has "ReadOnly=7", so saving needs only READ.
    int ReadOnly() const { return 7; }

    QString names = QStringLiteral("Top,Small,AlwaysOnTop,Caption,Ratio,Opacity,ReadOnly,");
    // These defaults are what the loading tests expect when a stored text is rejected. For
    // example, "Top=12abc" leaves Top at 100.
    int top = 100;
    short small = 3;
    bool alwaysOnTop = false;
    // Not a property. Only SetAlwaysOnTop raises it.
    int alwaysOnTopSets = 0;
    QString caption = QStringLiteral("日足 チャート");
    double ratio = 0.25;
    int opacity = 80;
};

class ConfigUtilTest : public foundation_test::ConfigFolderTest {
protected:
    // The base fixture sets up the configuration folder first. The error log then goes into
    // errorLog, which is kept apart from that folder.
    void SetUp() override
    {
        ConfigFolderTest::SetUp();
        Common::SetErrorLogPath(errorLog.filePath(QStringLiteral("Larkspan_-0.err")));
    }
    void TearDown() override
    {
        // Clears the log path before errorLog is destroyed with the fixture, so nothing writes
        // into the deleted folder afterwards.
        Common::SetErrorLogPath({});
        ConfigFolderTest::TearDown();
    }

    QByteArray Bytes(const QString& name) const { return foundation_test::ReadBytes(FilePath(name)); }
    void Write(const QString& name, const QByteArray& bytes) { foundation_test::WriteBytes(FilePath(name), bytes); }
    QString ErrorLog() const
    {
        // The log bytes are decoded with Cp932Codec, so tests can search them with QString text
        // that holds non-ASCII characters.
        return platform::Cp932Codec::Decode(foundation_test::ReadBytes(Common::ErrorLogPath()));
    }

    // Apart from the settings, so that a full or missing settings folder does not take the log with it.
    QTemporaryDir errorLog;
};

// Counts the times a file is put in place in its folder (created, or renamed over the old one).
class FileReplacements {
public:
    // Only the file name is kept; the watch is on the parent directory for IN_CREATE and
    // IN_MOVED_TO. A file created under the name and one renamed onto it both count. IN_NONBLOCK
    // lets Count return once no events are pending.
    explicit FileReplacements(const QString& path)
        : name_(QFile::encodeName(QFileInfo(path).fileName())), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          IN_CREATE | IN_MOVED_TO);
    }
    ~FileReplacements() { close(fd_); }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // Drains every pending event and adds up matches across calls. Events for other names in the
    // folder are ignored. So a save that writes some other file name and renames it onto the
    // watched name counts once.
    int Count()
    {
        // Aligned for inotify_event, so the cast of the first record in the buffer is properly
        // aligned.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // A len of zero means the event carries no name. Each record is a header plus len
                // name bytes, which is why the next record starts sizeof(inotify_event) + len
                // further on.
                if (event->len > 0 && name_ == event->name)
                    ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    QByteArray name_;
    int fd_;
    int count_ = 0;
};

// No file of this process grows beyond the limit while it lives, as on a full disk: writes beyond it fail
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit is lowered, so the destructor can put the old values back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Each item is "prefix" followed by i, a tab, then i*7. With prefix "Code" and i = 199 it gives
// "Code199\t1393", which the list test expects as key Code199 with value 1393.
QStringList NumberedItems(int count, const QString& prefix)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("%1%2\t%3").arg(prefix).arg(i).arg(i * 7));
    return items;
}

TEST_F(ConfigUtilTest, FilesLiveInTheConfigurationFolder)
{
    // The default store is "Larkspan_.exe.dat". After SetPath the given name gets ".dat".
    EXPECT_EQ(ConfigUtil().Path(), folder.path() + QStringLiteral("/Larkspan_.exe.dat"));
    ConfigUtil own;
    own.SetPath(QStringLiteral("NedanWindow"));
    EXPECT_EQ(own.Path(), folder.path() + QStringLiteral("/NedanWindow.dat"));
    // A folder given with a trailing slash still yields a single separator.
    Common::SetConfigFolder(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(ConfigUtil().Path(), folder.path() + QStringLiteral("/Larkspan_.exe.dat"));
}

TEST_F(ConfigUtilTest, SavesEveryReadablePropertyInItsSection)
{
    ChartSettings target;
    ConfigUtil config;
    // The suffixed section comes first, and the plain one is added after it. Booleans are written
    // as "False" or "True".
    config.Save(&target, QStringLiteral("1101301"));
    config.Save(&target);
    const QString expected = QStringLiteral("[CandleChartWindow.1101301]\r\n"
                                            "Top=100\r\nSmall=3\r\nAlwaysOnTop=False\r\nCaption=日足 チャート\r\n"
                                            "Ratio=0.25\r\nOpacity=80\r\nReadOnly=7\r\n"
                                            "[CandleChartWindow]\r\n"
                                            "Top=100\r\nSmall=3\r\nAlwaysOnTop=False\r\nCaption=日足 チャート\r\n"
                                            "Ratio=0.25\r\nOpacity=80\r\nReadOnly=7\r\n");
    // Compares encoded bytes, so the CRLF endings and the encoding of the caption are checked too.
    EXPECT_EQ(Bytes(QStringLiteral("Larkspan_.exe.dat")), platform::Cp932Codec::Encode(expected));
}

TEST_F(ConfigUtilTest, LoadConvertsTextsAndKeepsWhatDoesNotFit)
{
    struct Case {
        const char* line;
        const char* property;
        QVariant expected;
    };
    // Each line is loaded into a fresh target with default values. The expected result is either
    // the converted text or the default that stays when conversion or the setter fails. "-1"
    // counts as true. Halves round to even, so 12.5 gives 12 and 13.5 gives 14. Surrounding quotes
    // are dropped but the spaces inside them stay.
    const Case cases[] = {
        {"AlwaysOnTop=true", "AlwaysOnTop", true},
        {"AlwaysOnTop=TRUE", "AlwaysOnTop", true},
        {"AlwaysOnTop=-1", "AlwaysOnTop", true},
        {"AlwaysOnTop=yes", "AlwaysOnTop", false},     // not a Boolean: keeps its value
        {"Top=12.5", "Top", 12},                       // half to even
        {"Top=13.5", "Top", 14},
        {"Top=-7", "Top", -7},
        {"Top=12abc", "Top", 100},                     // letters: keeps its value
        {"Top=", "Top", 100},
        {"Top=3000000000", "Top", 100},                // beyond a 32-bit integer
        {"Small=40000", "Small", short(3)},            // beyond a 16-bit integer
        {"Small=-32768", "Small", short(-32768)},
        {"Ratio=1.5E+3", "Ratio", 1500.0},
        {"Opacity=250", "Opacity", 80},                // the setter refuses it: keeps its value
        {"Opacity=30", "Opacity", 30},
        {"Caption=\"  quoted  \"", "Caption", QStringLiteral("  quoted  ")},
    };
    for (const Case& c : cases) {
        // The file is rewritten for each case, so no earlier line stays in the section.
        Write(QStringLiteral("Larkspan_.exe.dat"), QByteArray("[CandleChartWindow]\r\n") + c.line + "\r\n");
        ChartSettings target;
        ConfigUtil().Load(&target);
        // property() returns a QVariant, so expected values carry the matching type, such as
        // short(3) for Small.
        EXPECT_EQ(target.property(c.property), c.expected) << c.line;
    }
}

TEST_F(ConfigUtilTest, LoadAssignsEveryPropertyAgainAndRoundTripsASave)
{
    ChartSettings saved;
    saved.top = -45;
    saved.alwaysOnTop = true;
    saved.caption = QStringLiteral("板 ゾーン表");
    saved.ratio = 0.1;
    ConfigUtil config;
    // Saved under suffix "K" but loaded with "k", so the section suffix is matched without regard
    // to case.
    config.Save(&saved, QStringLiteral("K"));

    ChartSettings loaded;
    config.Load(&loaded, QStringLiteral("k"));
    EXPECT_EQ(loaded.top, -45);
    EXPECT_TRUE(loaded.alwaysOnTop);
    EXPECT_EQ(loaded.caption, saved.caption);
    EXPECT_DOUBLE_EQ(loaded.ratio, 0.1);

    // Nothing in the file: each property is still assigned its own value, so setters run on every load.
    ChartSettings fresh;
    // No section "CandleChartWindow.other" exists. Each setter still runs once with the object's
    // own value.
    config.Load(&fresh, QStringLiteral("other"));
    EXPECT_EQ(fresh.alwaysOnTopSets, 1);
    EXPECT_EQ(fresh.top, 100);
    // A stored text that does not convert is skipped without a call of the setter; a value the setter
    // refuses leaves the property as it was.
    Write(QStringLiteral("Larkspan_.exe.dat"), "[CandleChartWindow]\r\nAlwaysOnTop=maybe\r\nOpacity=-1\r\n");
    ChartSettings refused;
    // Without a suffix, Load reads the plain "[CandleChartWindow]" section.
    config.Load(&refused);
    EXPECT_EQ(refused.alwaysOnTopSets, 0);
    EXPECT_FALSE(refused.alwaysOnTop);
    EXPECT_EQ(refused.opacity, 80);
}

TEST_F(ConfigUtilTest, IgnoresObjectsThatAreNoTarget)
{
    QObject plain;
    plain.setObjectName(QStringLiteral("x"));
    ConfigUtil config;
    // A QObject that is not a ConfigTarget, and a null pointer, are both passed over without
    // creating the settings file.
    config.Save(&plain);
    config.Load(&plain);
    config.Save(nullptr);
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("Larkspan_.exe.dat"))));
}

TEST_F(ConfigUtilTest, WithoutAConfigurationFolderReadsDefaultsAndWritesNothing)
{
    // With no configuration folder, Path() is empty. The two checks at the end make sure nothing
    // lands at the root or in the current directory.
    Common::SetConfigFolder({});
    ConfigUtil config;
    EXPECT_EQ(config.Path(), QString());
    ChartSettings target;
    target.top = 5;
    config.Save(&target);
    config.Load(&target);
    EXPECT_EQ(target.top, 5);
    config.SaveKeyProperty(QStringLiteral("1"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    config.SaveList(QStringLiteral("FavNedanList"), QStringList{QStringLiteral("a")});
    EXPECT_EQ(config.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Larkspan_.exe.dat")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("Larkspan_.exe.dat"))));
}

TEST_F(ConfigUtilTest, SaveListReplacesTheSection)
{
    // Seeds an old list and another section. After the save, the list section is moved after
    // [Other] and its old keys are gone.
    Write(QStringLiteral("Larkspan_.exe.dat"), "[FavNedanList]\r\nOld=1\r\n[Other]\r\nA=1\r\n");
    ConfigUtil config;
    // An item without a tab gets the key "Key" plus its 1-based position. Only the first tab
    // splits key from value, so "a\tb\tc" becomes Key3 with value "a\tb\tc". The last item, whose
    // key part holds '=', is not in the expected file.
    config.SaveList(QStringLiteral("FavNedanList"),
                    QStringList{QStringLiteral("first"), QStringLiteral("K2\tsecond"), QStringLiteral("a\tb\tc"),
                                QStringLiteral("日経\t先物"), QStringLiteral("K2=x\tlost")});
    EXPECT_EQ(Bytes(QStringLiteral("Larkspan_.exe.dat")),
              platform::Cp932Codec::Encode(QStringLiteral("[Other]\r\nA=1\r\n[FavNedanList]\r\nKey1=first\r\n"
                                                          "K2=second\r\nKey3=a\tb\tc\r\n日経=先物\r\n")));

    const auto list = config.LoadList(QStringLiteral("FavNedanList"));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0).first, QStringLiteral("Key1"));
    EXPECT_EQ(list.At(0).second, QStringLiteral("first"));
    // Item looks keys up without regard to case, so "k2" finds K2.
    EXPECT_EQ(list.Item(u"k2"), QStringLiteral("second"));
    EXPECT_EQ(list.Item(u"Key3"), QStringLiteral("a\tb\tc"));
    EXPECT_EQ(list.Item(u"日経"), QStringLiteral("先物"));

    // EnumKey keeps the order of the file and puts the key in second, so entry 1 is K2.
    const auto keys = config.EnumKey(QStringLiteral("FavNedanList"));
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.At(1).second, QStringLiteral("K2"));
    EXPECT_EQ(config.LoadList(QStringLiteral("Missing")).Count(), 0);
}

TEST_F(ConfigUtilTest, HandEditedListKeepsTheFirstOfRepeatedKeys)
{
    // Holds a comment line, a line without '=', "a" repeating A in another case, an empty key, and
    // a second A. Only A=1 and B=4 survive. Each of the two repeats adds one "repeated key" note,
    // and the note names the key in quotes.
    Write(QStringLiteral("Larkspan_.exe.dat"),
          "[List]\r\n; favourites\r\nA=1\r\nstray words\r\na=2\r\n=3\r\nB=4\r\nA=5\r\n");
    ConfigUtil config;
    const auto list = config.LoadList(QStringLiteral("List"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0), std::make_pair(QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(list.At(1), std::make_pair(QStringLiteral("B"), QStringLiteral("4")));
    const QString log = ErrorLog();
    EXPECT_EQ(log.count(QStringLiteral("[List]: repeated key")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"a\""))) << log.toStdString();

    const auto keys = config.EnumKey(QStringLiteral("List"));
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.At(0).second, QStringLiteral("A"));
    EXPECT_EQ(keys.At(1).second, QStringLiteral("B"));
}

TEST_F(ConfigUtilTest, SaveListIsOneWriteThatLeavesTheOldListWholeOnFailure)
{
    const QString file = CommonSettingsPath();
    ConfigUtil config;
    // 50 old items plus a key in another section. These exact bytes must survive the failed save.
    config.SaveList(QStringLiteral("FavNedanList"), NumberedItems(50, QStringLiteral("Old")));
    config.SaveKeyProperty(QStringLiteral("1"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    const QByteArray before = Bytes(QStringLiteral("Larkspan_.exe.dat"));

    const QStringList items = NumberedItems(200, QStringLiteral("Code"));
    {
        // Allows only 100 bytes beyond the current size, far less than 200 items need, so the
        // write fails. The inner scope lifts the limit before the checks.
        FileSizeLimit full(static_cast<rlim_t>(before.size() + 100));
        config.SaveList(QStringLiteral("FavNedanList"), items);
    }
    // The old file is unchanged byte for byte, and its 50 items still load.
    EXPECT_EQ(Bytes(QStringLiteral("Larkspan_.exe.dat")), before);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Settings file ") + file + QStringLiteral(" not written")))
        << ErrorLog().toStdString();
    EXPECT_EQ(config.LoadList(QStringLiteral("FavNedanList")).Count(), 50);

    FileReplacements replacements(file);
    config.SaveList(QStringLiteral("FavNedanList"), items);
    // Once the limit is gone, a single SaveList puts the file in place exactly once.
    EXPECT_EQ(replacements.Count(), 1);
    const auto list = config.LoadList(QStringLiteral("FavNedanList"));
    ASSERT_EQ(list.Count(), 200);
    EXPECT_EQ(list.At(199), std::make_pair(QStringLiteral("Code199"), QStringLiteral("1393")));
    // Rewriting the list section keeps the key in [MainWindow].
    EXPECT_EQ(config.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QStringLiteral("1"));
}

TEST_F(ConfigUtilTest, FailedSavesAreNotedInTheErrorLog)
{
    struct Case {
        const char* what;
        void (*breakFolder)(const QString& folder, const QString& file);
    };
    const Case cases[] = {
        {"settings file replaced by a directory",
         [](const QString&, const QString& file) { QDir().mkdir(file); }},
        {"configuration folder gone", [](const QString& folder, const QString&) { QDir(folder).removeRecursively(); }},
        // Marked read-only by its owner: honoured also by a process that could write it anyway.
        {"read-only settings file",
         [](const QString&, const QString& file) {
             foundation_test::WriteBytes(file, "[MainWindow]\r\nShowDailys=0\r\n");
             // Leaves the file readable but not writable by its owner or group.
             QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir settings;
        Common::SetConfigFolder(settings.path());
        ConfigUtil config;
        // The path is taken before the folder is broken, so it names where the save will try to
        // write.
        c.breakFolder(settings.path(), config.Path());
        const QString before = ErrorLog();
        config.SaveKeyProperty(QStringLiteral("1"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
        // Only the log added by this save is searched, so exactly one note is expected per failed
        // save.
        EXPECT_EQ(ErrorLog().mid(before.size()).count(QStringLiteral("Settings file ") + config.Path()
                                                      + QStringLiteral(" not written")),
                  1)
            << c.what << ": " << ErrorLog().toStdString();
        // Checked as "not 1" because the read-only file still reads "0", while the other cases
        // read nothing.
        EXPECT_NE(config.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")),
                  QStringLiteral("1"))
            << c.what;
    }
}

// A value the file cannot hold (a line break would add a line) is refused alone: the other values of the same
// write are written, and the error log says which key was refused, without its value.
TEST_F(ConfigUtilTest, RefusedValuesAreNotedAndCostTheOthersNothing)
{
    struct Case {
        const char* what;
        std::function<void(ConfigUtil&)> write;
        QString section;
        QString refusedKey;
        QStringList kept;   // key=value lines the write still puts in the file
    };
    const Case cases[] = {
        {"single key",
         [](ConfigUtil& c) {
             // The value contains CRLF, so it would add a line to the file.
             c.SaveKeyProperty(QStringLiteral("01:1:11:202612\r\n,"), QStringLiteral("ShowItas"),
                               QStringLiteral("MainWindow"));
         },
         QStringLiteral("MainWindow"), QStringLiteral("ShowItas"), {}},
        {"properties of a target",
         [](ConfigUtil& c) {
             ChartSettings target;
             // The caption holds CRLF and a section header. The header text must not appear
             // anywhere in the file.
             target.caption = QStringLiteral("金\r\n[Injected]");
             c.Save(&target, QStringLiteral("0111"));
         },
         QStringLiteral("CandleChartWindow.0111"), QStringLiteral("Caption"),
         {QStringLiteral("Top=100"), QStringLiteral("Opacity=80")}},
        {"list",
         [](ConfigUtil& c) {
             // Only B's value breaks a line, and a bare LF is enough to refuse it.
             c.SaveList(QStringLiteral("FavNedanList"),
                        {QStringLiteral("A\t01,1,11,202612,金,1"), QStringLiteral("B\t01,1,12,\n202612,白金,1"),
                         QStringLiteral("C\t01,1,13,202612,銀,1")});
         },
         QStringLiteral("FavNedanList"), QStringLiteral("B"),
         {QStringLiteral("A=01,1,11,202612,金,1"), QStringLiteral("C=01,1,13,202612,銀,1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed, so each case sees only what its own write left.
        QFile::remove(CommonSettingsPath());
        QFile::remove(FilePath(QStringLiteral("CandleChartWindow.dat")));
        ConfigUtil config;
        // Target saves here use a store named CandleChartWindow, so the file to read is
        // CandleChartWindow.dat.
        if (c.section.startsWith(u"Candle"))
            config.SetPath(QStringLiteral("CandleChartWindow"));
        const QString before = ErrorLog();
        c.write(config);
        const QString text = platform::Cp932Codec::Decode(foundation_test::ReadBytes(config.Path()));
        for (const QString& line : c.kept)
            EXPECT_TRUE(text.contains(line + QStringLiteral("\r\n"))) << text.toStdString();
        EXPECT_FALSE(text.contains(c.refusedKey + u'=')) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Injected")));
        const QString logged = ErrorLog().mid(before.size());
        EXPECT_EQ(logged.count(QStringLiteral("Settings file ") + config.Path() + QStringLiteral(", section [")
                               + c.section + QStringLiteral("]: key \"") + c.refusedKey
                               + QStringLiteral("\" not written: its value holds a line break")),
                  1)
            << logged.toStdString();
        // A single CRLF shows the note is one line and does not include the value, since the
        // value's line break would add another.
        EXPECT_EQ(logged.count(QStringLiteral("\r\n")), 1) << "one line";
    }
}

TEST_F(ConfigUtilTest, RewrittenFileKeepsItsPermissionBits)
{
    const QString file = CommonSettingsPath();
    Write(QStringLiteral("Larkspan_.exe.dat"), "[MainWindow]\r\nShowDailys=0\r\n");
    // 0604 leaves the group with no access but lets others read.
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0600)}) {
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), mode), 0);
        // The stored value is the mode in decimal: 0640 is 6*64 + 4*8 = 416, so "416" is written
        // and then read back.
        ConfigUtil().SaveKeyProperty(QString::number(mode), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
        // Masking with 07777 drops the file-type bits and keeps permissions plus the setuid,
        // setgid and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ConfigUtil().GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")),
                  QString::number(mode));
    }
}

TEST_F(ConfigUtilTest, SingleKeysAreSharedBetweenStores)
{
    // Two separate stores on the same file. The reader must see what the writer wrote.
    ConfigUtil writer;
    ConfigUtil reader;
    writer.SaveKeyProperty(QStringLiteral("A,B"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    // Key and section names are matched without regard to case.
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("showdailys"), QStringLiteral("mainwindow")), QStringLiteral("A,B"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("Missing"), QStringLiteral("MainWindow")), QString());

    // A value from outside cannot add a key of its own.
    writer.SaveKeyProperty(QStringLiteral("x\r\nHostAddress=evil"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("HostAddress"), QStringLiteral("MainWindow")), QString());
    // The refused value leaves the earlier "A,B" in place.
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QStringLiteral("A,B"));

    // RemoveKey takes the section first, the reverse of GetKeyProperty's key then section.
    writer.RemoveKey(QStringLiteral("MainWindow"), QStringLiteral("ShowDailys"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QString());
    // MainWindow was the only section, so afterwards EnumSections finds none.
    EXPECT_TRUE(writer.RemoveSection(QStringLiteral("MainWindow")));
    QStringList sections;
    EXPECT_EQ(reader.EnumSections(sections), 0);
}

} // namespace

#include "ConfigUtilTest.moc"
