/*
 * Unit-tests the four parsers the updater uses before it runs anything. CommandLine splits the
 * launcher's comma-separated text into list name, NOLOG switch, settings folder and cancel marker.
 * ListNumber reads the leading number of a list field, with VB-style "&H"/"&O" prefixes, rounding
 * and overflow to 0. WindowsCommandLine splits a command line by Windows quoting rules, and
 * ListFile turns raw Cp932 bytes into command lines and tab-separated fields.
 */
#include "tests/support/QStringPrinter.h"
#include "tidewell/CommandLine.h"
#include "tidewell/ListFile.h"
#include "tidewell/ListNumber.h"
#include "tidewell/WindowsCommandLine.h"

#include "platform/core/Cp932Codec.h"

#include <gtest/gtest.h>

namespace tidewell {
namespace {

struct CommandLineCase {
    QString text;
    QString list;
    bool noLog;
    QString settings;
    // The cancel marker is the fourth comma field; anything after it is ignored.
    QString marker;
};

TEST(CommandLine, FieldsAsTheLauncherWritesThem)
{
    // An empty text gives "renew.dat". NOLOG counts only in exact upper case. Backslashes become
    // slashes and quotes are removed in the third and fourth fields, so "D:\x""y" gives "D:/xy".
    // The list name keeps its quotes.
    const CommandLineCase cases[] = {
        {QString(), QStringLiteral("renew.dat"), false, QString(), QString()},
        {QStringLiteral("a.dat,NOLOG"), QStringLiteral("a.dat"), true, QString(), QString()},
        {QStringLiteral("a.dat,NoLog"), QStringLiteral("a.dat"), false, QString(), QString()},
        {QStringLiteral(",,C:\\conf\\,\"D:\\x\"\"y\""), QStringLiteral("renew.dat"), false, QStringLiteral("C:/conf/"),
         QStringLiteral("D:/xy")},
        {QStringLiteral("\"a.dat\",,\"/s f\",/m,ignored"), QStringLiteral("\"a.dat\""), false, QStringLiteral("/s f"),
         QStringLiteral("/m")},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CommandLine line = CommandLine::Parse(c.text);
        EXPECT_EQ(line.ListName, c.list);
        EXPECT_EQ(line.NoLog, c.noLog);
        EXPECT_EQ(line.SettingsFolder, c.settings);
        EXPECT_EQ(line.CancelMarker, c.marker);
    }
    // Arguments are one text joined by blanks, as a launcher that splits at blanks would pass it.
    EXPECT_EQ(CommandLine::FromArguments({QStringLiteral("a.dat,,/my"), QStringLiteral("conf,/m")}).SettingsFolder,
              QStringLiteral("/my conf"));
}

TEST(ListNumber, ReadsTheLeadingNumber)
{
    // Blanks and line breaks inside digits are skipped ("1 000" gives 1000). Halves round to even
    // (2.5 gives 2, 3.5 gives 4). "&HFFFF" gives -1 while "&H10000" gives 65536. "2147483648" and
    // "&H100000000" overflow to 0. "1D2x" reads as 1 times ten squared, which is 100.
    const std::pair<const char*, int32_t> cases[] = {
        {"16", 16},        {" 16 ", 16},       {"&H10", 16},      {"&h10", 16},        {"&O20", 16},
        {"&HFFFF", -1},    {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H100000000", 0},  {"1 000", 1000},
        {"1\n6", 16},      {"2.5", 2},         {"3.5", 4},        {"-2.5", -2},        {"1e3", 1000},
        {"1D2x", 100},     {"12abc", 12},      {"abc", 0},        {"", 0},             {".5", 0},
        {"1.5", 2},        {"-", 0},           {"+7", 7},         {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", -2147483647 - 1},      {"1e", 1},           {"1e+", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ListNumber::Read(QString::fromUtf8(text)), value) << text;
}

TEST(WindowsCommandLine, CutsLikeTheListsExpect)
{
    // Backslashes are literal unless they come before a quote: "a\\b" stays as it is, "a\"b" gives
    // a"b, and "a\\\"b" gives a\"b. A doubled quote inside quotes gives one quote. Shell
    // characters such as $, ; and | are kept verbatim. An unclosed quote runs to the end of the
    // text.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("prog a b"), {QStringLiteral("prog"), QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("  \"C:\\Program Files\\x.exe\" /s"), {QStringLiteral("C:\\Program Files\\x.exe"), QStringLiteral("/s")}},
        {QStringLiteral("p \"a b\" c"), {QStringLiteral("p"), QStringLiteral("a b"), QStringLiteral("c")}},
        {QStringLiteral("p a\\\\b a\\\"b a\\\\\\\"b"), {QStringLiteral("p"), QStringLiteral("a\\\\b"), QStringLiteral("a\"b"), QStringLiteral("a\\\"b")}},
        {QStringLiteral("p \"a\\\\\" b"), {QStringLiteral("p"), QStringLiteral("a\\"), QStringLiteral("b")}},
        {QStringLiteral("p \"a\"\"b\" x\"y z\""), {QStringLiteral("p"), QStringLiteral("a\"b"), QStringLiteral("xy z")}},
        {QStringLiteral("p \"\""), {QStringLiteral("p"), QString()}},
        {QStringLiteral("p $HOME;rm |x"), {QStringLiteral("p"), QStringLiteral("$HOME;rm"), QStringLiteral("|x")}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("\"unclosed prog"), {QStringLiteral("unclosed prog")}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(WindowsCommandLine::Split(text), parts) << text.toStdString();
}

TEST(ListFile, CommandLinesKeepBlanksAndSkipBlankLines)
{
    // Empty lines and blank-only lines are dropped. Lines with inner blanks, and a tab-only line,
    // are kept. A lone CR inside a line stays, and a CR before a line feed, or one ending the
    // data, is removed.
    const QByteArray bytes = platform::Cp932Codec::Encode(
        u"rem\t設定\r\n\r\n   \r\n rem \r\n\t\r\nlast\rx\nend\r");
    EXPECT_EQ(ListFile::CommandLines(bytes),
              (QStringList{QStringLiteral("rem\t設定"), QStringLiteral(" rem "), QStringLiteral("\t"), QStringLiteral("last\rx"),
                           QStringLiteral("end")}));
    EXPECT_TRUE(ListFile::CommandLines(QByteArray()).isEmpty());
    // Fields splits at every tab and keeps empty fields, so two trailing tabs add two empty
    // strings.
    EXPECT_EQ(ListFile::Fields(QStringLiteral("copy\ta\t\t")), (QStringList{QStringLiteral("copy"), QStringLiteral("a"), QString(), QString()}));
}

} // namespace
} // namespace tidewell
