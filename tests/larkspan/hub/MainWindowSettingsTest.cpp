/*
 * Unit tests for MainWindowSettings, run against a config folder that the fixture makes Common use
 * before each test and clears after it. They check how the setters normalise text input (address
 * and port fallbacks, tile edge rounding and range), which property names are saved for a normal
 * and a maximised form, that function keys stay in memory only, and the text forms written to and
 * read back from the file, both through ConfigUtil and through the object's own Save and Load. The
 * host address is shared across objects, so a test that changes it resets it.
 */
#include "HubTestSupport.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "platform/core/NumberedError.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

class MainWindowSettingsTest : public ::testing::Test {
protected:
    // Common's config folder is process-wide, so it is reset after each test; tests that switch to
    // another folder of their own rely on this reset too.
    void SetUp() override { Common::SetConfigFolder(config.Path()); }
    void TearDown() override { Common::SetConfigFolder(QString()); }

    // Built with the same 11752 that the port setter is expected to fall back to.
    ConfigFolder config{11752, TestKeyText()};
    // The main window whose state decides whether its place is saved.
    QWidget form;
};

TEST_F(MainWindowSettingsTest, HostAddressAndPortFallBackToTheBuiltInValues)
{
    MainWindowSettings window(form);
    const std::pair<QString, QString> addresses[] = {
        {QString(), QStringLiteral("localhost")}, {QStringLiteral("info.example"), QStringLiteral("info.example")}};
    for (const auto& [given, expected] : addresses) {
        window.SetHostAddress(given);
        EXPECT_EQ(window.HostAddress(), expected);
    }
    const std::pair<QString, QString> ports[] = {
        {QString(), QStringLiteral("11752")},     {QStringLiteral("0"), QStringLiteral("11752")},
        {QStringLiteral("abc"), QStringLiteral("11752")}, {QStringLiteral("8080"), QStringLiteral("8080")},
        {QStringLiteral("  8080"), QStringLiteral("8080")}, {QStringLiteral("80 80x"), QStringLiteral("8080")},
    };
    for (const auto& [given, expected] : ports) {
        SCOPED_TRACE(given.toStdString());
        window.SetHostPort(given);
        EXPECT_EQ(window.HostPort(), expected);
    }
    // Process-wide: a later main window starts from the last values.
    window.SetHostAddress(QStringLiteral("later.example"));
    MainWindowSettings later(form);
    EXPECT_EQ(later.HostAddress(), QStringLiteral("later.example"));
    // Resets the shared address to its fallback so later tests start from it.
    later.SetHostAddress(QString());
}

TEST_F(MainWindowSettingsTest, TilingEdgesRoundHalfToEvenAndRefuseOverflow)
{
    MainWindowSettings window(form);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("12.5"), QStringLiteral("12")}, {QStringLiteral("13.5"), QStringLiteral("14")},
        {QStringLiteral(" -7"), QStringLiteral("-7")},  {QStringLiteral("abc"), QStringLiteral("0")},
        {QStringLiteral("2147483647"), QStringLiteral("2147483647")},
    };
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given.toStdString());
        window.SetTileRight(given);
        EXPECT_EQ(window.TileRight(), expected);
    }
    EXPECT_THROW(window.SetTileLeft(QStringLiteral("2147483648")), platform::NumberedError);

    // On load an edge beyond the range keeps its default and the others load.
    ConfigFolder file(1, TestKeyText(), {QStringLiteral("TileLeft=3000000000"), QStringLiteral("TileTop=5")});
    Common::SetConfigFolder(file.Path());
    MainWindowSettings loaded(form);
    ConfigUtil store;
    store.Load(&loaded);
    // This 0 is the default kept, not a parsed value: the same text passed to SetTileLeft would
    // throw.
    EXPECT_EQ(loaded.TileLeft(), QStringLiteral("0"));
    EXPECT_EQ(loaded.TileTop(), QStringLiteral("5"));
}

TEST_F(MainWindowSettingsTest, PropertyNamesLeaveOutThePlaceOfAMaximisedWindow)
{
    MainWindowSettings window(form);
    const QStringList normal = window.GetConfigPropertyNames();
    // All 28 names for a normal window, compared in this exact order.
    const QStringList expected = {
        "HostAddress", "HostPort", "BackColor", "Width", "Height", "Top", "Left", "TileLeft", "TileTop",
        "TileBottom", "TileRight", "ShowDailys", "ShowCandles", "ShowOneDays", "ShowInheritances", "ShowItas",
        "ShowItaSCOs", "ShowNedans", "ShowFxDailys", "ShowFxCandles", "ShowFxOneDays", "ShowFxInheritances",
        "ShowFxNedans", "ShowFavNedan", "ProcessMode", "ErrorHtml", "FavNedanWindowSpreadFontName",
        "FavNedanWindowSpreadFontSize"};
    EXPECT_EQ(normal, expected);
    EXPECT_EQ(window.GetConfigName(), QStringLiteral("MainWindow"));

    // The list is worked out from the form's current state on each call, so maximising the same
    // form removes the four place names and leaves 24.
    form.setWindowState(Qt::WindowMaximized);
    QStringList maximised = expected;
    for (const char* name : {"Width", "Height", "Top", "Left"})
        maximised.removeOne(QLatin1String(name));
    EXPECT_EQ(window.GetConfigPropertyNames(), maximised);
    EXPECT_EQ(maximised.size(), 24);

    // A save of the maximised window leaves the place keys of the file as they were.
    ConfigFolder file(1, TestKeyText(), {QStringLiteral("Width=1234")});
    Common::SetConfigFolder(file.Path());
    ConfigUtil store;
    store.Save(&window);
    EXPECT_EQ(file.Value(QStringLiteral("Width")), QStringLiteral("1234"));
    // Left stays absent, so the save of a maximised window neither writes nor removes the place
    // keys.
    EXPECT_TRUE(file.Value(QStringLiteral("Left")).isNull());
}

TEST_F(MainWindowSettingsTest, FunctionKeysLiveInMemoryAndSaveTheOtherSettings)
{
    struct Case {
        int32_t keys[5];
        bool use;
    };
    const Case cases[] = {
        {{124, 124, 124, 124, 124}, false},
        {{124, 124, 124, 124, 123}, true},
        {{-1, 200, 200, 200, 200}, true},
        {{112, 113, 114, 115, 116}, true},
    };
    MainWindowSettings window(form);
    // A fresh object starts with zero keys and function keys off.
    EXPECT_EQ(window.GetItaKeyUri(), 0);
    EXPECT_FALSE(window.UseFunctionKey());
    for (const Case& c : cases) {
        window.SetFunctionKey(c.keys[0], c.keys[1], c.keys[2], c.keys[3], c.keys[4]);
        EXPECT_EQ(window.UseFunctionKey(), c.use);
        EXPECT_EQ(window.GetItaKeyUri(), c.keys[0]);
        EXPECT_EQ(window.GetItaKeyKai(), c.keys[1]);
        EXPECT_EQ(window.GetItaKeyZen(), c.keys[2]);
        EXPECT_EQ(window.GetReLoadKey(), c.keys[3]);
        EXPECT_EQ(window.GetShnLoadKey(), c.keys[4]);
    }
    EXPECT_FALSE(config.Value(QStringLiteral("TileBottom")).isNull()) << "SetFunctionKey saves every setting";
    // The keys and UseFunctionKey are never written to the file, while the CryptKey stays as the
    // folder was made with it.
    EXPECT_TRUE(config.Value(QStringLiteral("ItaKeyUri")).isNull());
    EXPECT_TRUE(config.Value(QStringLiteral("UseFunctionKey")).isNull());
    EXPECT_EQ(config.Value(QStringLiteral("CryptKey")), TestKeyText());
    // A new object starts from zero again, so unlike the host address the keys are not shared
    // between objects.
    MainWindowSettings next(form);
    EXPECT_EQ(next.GetShnLoadKey(), 0);
    EXPECT_FALSE(next.UseFunctionKey());
}

TEST_F(MainWindowSettingsTest, SpreadFontWritesTheSizeAlone)
{
    ConfigFolder file(1, TestKeyText(), {QStringLiteral("FavNedanWindowSpreadFontName=ＭＳ 明朝")});
    Common::SetConfigFolder(file.Path());
    MainWindowSettings window(form);
    window.Load();
    // Only the size is written: the file keeps its font name, and the getter returns the size text
    // rather than the name.
    window.SetFavNedanWindowSpreadFont(QStringLiteral("Other"), QStringLiteral("12"));
    EXPECT_EQ(window.GetFavNedanWindowSpreadFont(), QStringLiteral("12"));
    EXPECT_EQ(file.Value(QStringLiteral("FavNedanWindowSpreadFontSize")), QStringLiteral("12"));
    EXPECT_EQ(file.Value(QStringLiteral("FavNedanWindowSpreadFontName")), QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(file.Value(QStringLiteral("TileLeft")).isNull()) << "nothing else is written";
    // The object keeps the name it loaded, not "Other".
    EXPECT_EQ(window.property("FavNedanWindowSpreadFontName").toString(), QStringLiteral("ＭＳ 明朝"));
}

TEST_F(MainWindowSettingsTest, TextFormsOfTheSavedValues)
{
    MainWindowSettings window(form);
    window.setProperty("ShowNedans", QStringLiteral("10:11:123,"));
    window.setProperty("ShowFavNedan", true);
    window.SetTileBottom(QStringLiteral("480"));
    window.Save();
    // Values never set are saved as the object's initial ones, and a true boolean is written as
    // "True".
    EXPECT_EQ(config.Value(QStringLiteral("BackColor")), QStringLiteral("-2147483633"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowNedans")), QStringLiteral("10:11:123,"));
    EXPECT_EQ(config.Value(QStringLiteral("ShowFavNedan")), QStringLiteral("True"));
    EXPECT_EQ(config.Value(QStringLiteral("TileBottom")), QStringLiteral("480"));
    EXPECT_EQ(config.Value(QStringLiteral("Left")), QStringLiteral("60"));
    EXPECT_EQ(config.Value(QStringLiteral("Top")), QStringLiteral("450"));

    // A second object loading the same file reads the boolean back from "True" and the texts
    // unchanged.
    MainWindowSettings reloaded(form);
    reloaded.Load();
    EXPECT_EQ(reloaded.property("ShowNedans").toString(), QStringLiteral("10:11:123,"));
    EXPECT_TRUE(reloaded.property("ShowFavNedan").toBool());
    EXPECT_EQ(reloaded.TileBottom(), QStringLiteral("480"));
}

} // namespace
} // namespace larkspan::test
