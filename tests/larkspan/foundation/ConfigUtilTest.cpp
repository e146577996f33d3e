#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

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
    QString GetConfigName() override { return QStringLiteral("CandleChartWindow"); }
    QStringList GetConfigPropertyNames() override { return names.split(QLatin1Char(',')); }

    bool AlwaysOnTop() const { return alwaysOnTop; }
    void SetAlwaysOnTop(bool value)
    {
        alwaysOnTop = value;
        ++alwaysOnTopSets;
    }
    int Opacity() const { return opacity; }
    void SetOpacity(int value)
    {
        if (value < 0 || value > 100)
            throw platform::NumberedError(380, QStringLiteral("プロパティの値が不正です。"));
        opacity = value;
    }
    int ReadOnly() const { return 7; }

    QString names = QStringLiteral("Top,Small,AlwaysOnTop,Caption,Ratio,Opacity,ReadOnly,");
    int top = 100;
    short small = 3;
    bool alwaysOnTop = false;
    int alwaysOnTopSets = 0;
    QString caption = QStringLiteral("日足 チャート");
    double ratio = 0.25;
    int opacity = 80;
};

class ConfigUtilTest : public foundation_test::ConfigFolderTest {
protected:
    QByteArray Bytes(const QString& name) const { return foundation_test::ReadBytes(FilePath(name)); }
    void Write(const QString& name, const QByteArray& bytes) { foundation_test::WriteBytes(FilePath(name), bytes); }
};

TEST_F(ConfigUtilTest, FilesLiveInTheConfigurationFolder)
{
    EXPECT_EQ(ConfigUtil().Path(), folder.path() + QStringLiteral("/Larkspan_.exe.dat"));
    ConfigUtil own;
    own.SetPath(QStringLiteral("NedanWindow"));
    EXPECT_EQ(own.Path(), folder.path() + QStringLiteral("/NedanWindow.dat"));
    Common::SetConfigFolder(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(ConfigUtil().Path(), folder.path() + QStringLiteral("/Larkspan_.exe.dat"));
}

TEST_F(ConfigUtilTest, SavesEveryReadablePropertyInItsSection)
{
    ChartSettings target;
    ConfigUtil config;
    config.Save(&target, QStringLiteral("1101301"));
    config.Save(&target);
    const QString expected = QStringLiteral("[CandleChartWindow.1101301]\r\n"
                                            "Top=100\r\nSmall=3\r\nAlwaysOnTop=False\r\nCaption=日足 チャート\r\n"
                                            "Ratio=0.25\r\nOpacity=80\r\nReadOnly=7\r\n"
                                            "[CandleChartWindow]\r\n"
                                            "Top=100\r\nSmall=3\r\nAlwaysOnTop=False\r\nCaption=日足 チャート\r\n"
                                            "Ratio=0.25\r\nOpacity=80\r\nReadOnly=7\r\n");
    EXPECT_EQ(Bytes(QStringLiteral("Larkspan_.exe.dat")), platform::Cp932Codec::Encode(expected));
}

TEST_F(ConfigUtilTest, LoadConvertsTextsAndKeepsWhatDoesNotFit)
{
    struct Case {
        const char* line;
        const char* property;
        QVariant expected;
    };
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
        Write(QStringLiteral("Larkspan_.exe.dat"), QByteArray("[CandleChartWindow]\r\n") + c.line + "\r\n");
        ChartSettings target;
        ConfigUtil().Load(&target);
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
    config.Save(&saved, QStringLiteral("K"));

    ChartSettings loaded;
    config.Load(&loaded, QStringLiteral("k"));
    EXPECT_EQ(loaded.top, -45);
    EXPECT_TRUE(loaded.alwaysOnTop);
    EXPECT_EQ(loaded.caption, saved.caption);
    EXPECT_DOUBLE_EQ(loaded.ratio, 0.1);

    // Nothing in the file: each property is still assigned its own value, so setters run on every load.
    ChartSettings fresh;
    config.Load(&fresh, QStringLiteral("other"));
    EXPECT_EQ(fresh.alwaysOnTopSets, 1);
    EXPECT_EQ(fresh.top, 100);
    // A value the setter refuses falls back to the current one, assigned again.
    Write(QStringLiteral("Larkspan_.exe.dat"), "[CandleChartWindow]\r\nAlwaysOnTop=maybe\r\nOpacity=-1\r\n");
    ChartSettings refused;
    config.Load(&refused);
    EXPECT_EQ(refused.alwaysOnTopSets, 1);
    EXPECT_EQ(refused.opacity, 80);
}

TEST_F(ConfigUtilTest, IgnoresObjectsThatAreNoTarget)
{
    QObject plain;
    plain.setObjectName(QStringLiteral("x"));
    ConfigUtil config;
    config.Save(&plain);
    config.Load(&plain);
    config.Save(nullptr);
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("Larkspan_.exe.dat"))));
}

TEST_F(ConfigUtilTest, WithoutAConfigurationFolderReadsDefaultsAndWritesNothing)
{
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
    Write(QStringLiteral("Larkspan_.exe.dat"), "[FavNedanList]\r\nOld=1\r\n[Other]\r\nA=1\r\n");
    ConfigUtil config;
    config.SaveList(QStringLiteral("FavNedanList"),
                    QStringList{QStringLiteral("first"), QStringLiteral("K2\tsecond"), QStringLiteral("a\tb\tc"),
                                QStringLiteral("日経\t先物")});
    EXPECT_EQ(Bytes(QStringLiteral("Larkspan_.exe.dat")),
              platform::Cp932Codec::Encode(QStringLiteral("[Other]\r\nA=1\r\n[FavNedanList]\r\nKey1=first\r\n"
                                                          "K2=second\r\nKey3=a\tb\tc\r\n日経=先物\r\n")));

    const auto list = config.LoadList(QStringLiteral("FavNedanList"));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0).first, QStringLiteral("Key1"));
    EXPECT_EQ(list.At(0).second, QStringLiteral("first"));
    EXPECT_EQ(list.Item(u"k2"), QStringLiteral("second"));
    EXPECT_EQ(list.Item(u"Key3"), QStringLiteral("a\tb\tc"));
    EXPECT_EQ(list.Item(u"日経"), QStringLiteral("先物"));

    const auto keys = config.EnumKey(QStringLiteral("FavNedanList"));
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.At(1).second, QStringLiteral("K2"));
    EXPECT_EQ(config.LoadList(QStringLiteral("Missing")).Count(), 0);
}

TEST_F(ConfigUtilTest, RepeatedKeyInAHandWrittenListFails)
{
    Write(QStringLiteral("Larkspan_.exe.dat"), "[List]\r\nA=1\r\na=2\r\n");
    try {
        ConfigUtil().LoadList(QStringLiteral("List"));
        FAIL() << "no error";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), platform::ErrorNumber::DuplicateKey);
    }
}

TEST_F(ConfigUtilTest, SingleKeysAreSharedBetweenStores)
{
    ConfigUtil writer;
    ConfigUtil reader;
    writer.SaveKeyProperty(QStringLiteral("A,B"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("showdailys"), QStringLiteral("mainwindow")), QStringLiteral("A,B"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("Missing"), QStringLiteral("MainWindow")), QString());

    // A value from outside cannot add a key of its own.
    writer.SaveKeyProperty(QStringLiteral("x\r\nHostAddress=evil"), QStringLiteral("ShowDailys"), QStringLiteral("MainWindow"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("HostAddress"), QStringLiteral("MainWindow")), QString());
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QStringLiteral("A,B"));

    writer.RemoveKey(QStringLiteral("MainWindow"), QStringLiteral("ShowDailys"));
    EXPECT_EQ(reader.GetKeyProperty(QStringLiteral("ShowDailys"), QStringLiteral("MainWindow")), QString());
    EXPECT_TRUE(writer.RemoveSection(QStringLiteral("MainWindow")));
    QStringList sections;
    EXPECT_EQ(reader.EnumSections(sections), 0);
}

} // namespace

#include "ConfigUtilTest.moc"
