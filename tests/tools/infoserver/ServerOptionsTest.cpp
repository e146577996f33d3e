/*
 * Checks that ServerOptions::Parse fills every setting from an argument list, keeps its defaults
 * for options not given, and refuses missing, malformed or out-of-range values. The errors it
 * gives name the offending option. It also checks that --chart-rate sets only the candle and
 * intraday rates, whichever side of --rate it stands on. Each case parses into a fresh
 * ServerOptions and reads Error() only after a failed parse.
 */
#include "tools/infoserver/ServerOptions.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

// 48 hexadecimal digits in upper case. The length and digit cases below cut two off, add two, or
// replace the last digit with a non-hex letter.
const QString Key = QStringLiteral("00112233445566778899AABBCCDDEEFF0011223344556677");

TEST(ServerOptionsTest, ReadsEveryOption)
{
    ServerOptions options;
    // Gives every option at once; --silent-after-login is a bare flag with no value. The key is
    // passed in lower case, so the decoded bytes checked below show that hex case does not matter.
    ASSERT_TRUE(options.Parse({"infoserver", "--port", "0", "--key", Key.toLower(), "--fixtures", "/tmp/f",
                               "--auth-result", "FALSE", "--silent-after-login", "--close-after", "3", "--rate", "50",
                               "--clear-after", "9", "--cb-period", "0.5", "--cb-roll", "30",
                               "--unasked-masters-after", "4"}))
        << options.Error().toStdString();
    EXPECT_EQ(options.Port, 0);
    // The key is kept as decoded bytes, so 48 digits become 24 bytes.
    EXPECT_EQ(options.Key, QByteArray::fromHex(Key.toLatin1()));
    EXPECT_EQ(options.Key.size(), 24);
    EXPECT_EQ(options.FixturesDir, u"/tmp/f");
    // Upper-case FALSE is accepted; the refusal cases show that "yes" is not.
    EXPECT_FALSE(options.Connection.AuthResult);
    EXPECT_TRUE(options.Connection.SilentAfterLogin);
    EXPECT_EQ(options.Connection.CloseAfter, 3);
    EXPECT_EQ(options.Connection.UnaskedMastersAfter, 4);
    EXPECT_EQ(options.PriceBoards.Rate, 50);
    EXPECT_EQ(options.PriceBoards.ClearAfter, 9);
    EXPECT_EQ(options.CircuitBreakers.Period, 0.5);
    EXPECT_EQ(options.CircuitBreakers.Roll, 30);

    // Only the two required options, so everything else keeps its default. The -1 of the two
    // connection counts is a value the user cannot give, since --close-after -1 is refused.
    ServerOptions defaults;
    ASSERT_TRUE(defaults.Parse({"infoserver", "--key", Key, "--port", "11752"}));
    EXPECT_EQ(defaults.Port, 11752);
    EXPECT_TRUE(defaults.Connection.AuthResult);
    EXPECT_FALSE(defaults.Connection.SilentAfterLogin);
    EXPECT_EQ(defaults.Connection.CloseAfter, -1);
    EXPECT_EQ(defaults.Connection.UnaskedMastersAfter, -1);
    EXPECT_EQ(defaults.PriceBoards.Rate, 4);
    EXPECT_EQ(defaults.PriceBoards.ClearAfter, 0);
    EXPECT_EQ(defaults.CircuitBreakers.Period, 5);
    EXPECT_EQ(defaults.CircuitBreakers.Roll, 0);
    // With no --fixtures, the directory comes from the INFOSERVER_FIXTURES_DIR build macro.
    EXPECT_EQ(defaults.FixturesDir, QStringLiteral(INFOSERVER_FIXTURES_DIR));
}

TEST(ServerOptionsTest, TheChartRateHoldsForTheChartsWhereverItStands)
{
    // Both orders matter: a --rate after --chart-rate must not overwrite the chart rate. The 9000
    // is accepted for --rate even though it exceeds the --chart-rate bound that the refusal cases
    // show.
    for (const QStringList& rates : {QStringList{"--rate", "9000", "--chart-rate", "200"},
                                     QStringList{"--chart-rate", "200", "--rate", "9000"}}) {
        ServerOptions options;
        ASSERT_TRUE(options.Parse(QStringList{"infoserver", "--port", "0", "--key", Key} + rates))
            << options.Error().toStdString();
        EXPECT_EQ(options.PriceBoards.Rate, 9000);
        EXPECT_EQ(options.OrderBooks.Rate, 9000);
        // The chart-fed rates are compared as doubles, while the board and book rates are compared
        // as integers.
        EXPECT_EQ(options.Candles.Rate, 200.0);
        EXPECT_EQ(options.Intraday.Rate, 200.0);
    }
}

TEST(ServerOptionsTest, RefusesWhatIsMissingOrWrong)
{
    struct Case {
        QStringList args;
        const char* error;
    };
    // Each case lists only the arguments after the program name. Its text need only appear within
    // Error(). The numeric cases sit just outside each range: port 65536 and -1, rate 0 and
    // 100001, chart rate 0 and 1001. "nan" is refused for --cb-roll, and 1.5 is refused for
    // --close-after, which takes whole numbers only.
    const Case cases[] = {
        {{"--key", Key}, "--port is missing"},
        {{"--port", "0"}, "--key is missing"},
        {{"--port", "65536", "--key", Key}, "--port must be"},
        {{"--port", "-1", "--key", Key}, "--port must be"},
        {{"--port", "0", "--key", Key.left(46)}, "--key must be 48"},
        {{"--port", "0", "--key", Key + QStringLiteral("00")}, "--key must be 48"},
        {{"--port", "0", "--key", Key.left(47) + u'G'}, "--key must be 48"},
        {{"--port", "0", "--key", Key, "--auth-result", "yes"}, "--auth-result must be"},
        {{"--port", "0", "--key"}, "--key needs a value"},
        {{"--port", "0", "--key", Key, "--close-after", "-1"}, "--close-after must be"},
        {{"--port", "0", "--key", Key, "--close-after", "1.5"}, "--close-after must be"},
        {{"--port", "0", "--key", Key, "--unasked-masters-after", "x"}, "--unasked-masters-after must be"},
        {{"--port", "0", "--key", Key, "--verbose"}, "unknown option --verbose"},
        {{"--port", "0", "--key", Key, "--rate", "0"}, "--rate must be"},
        {{"--port", "0", "--key", Key, "--rate", "100001"}, "--rate must be"},
        {{"--port", "0", "--key", Key, "--chart-rate", "0"}, "--chart-rate must be"},
        {{"--port", "0", "--key", Key, "--chart-rate", "1001"}, "--chart-rate must be"},
        {{"--port", "0", "--key", Key, "--clear-after", "x"}, "--clear-after must be"},
        {{"--port", "0", "--key", Key, "--cb-period", "-1"}, "--cb-period must be"},
        {{"--port", "0", "--key", Key, "--cb-roll", "x"}, "--cb-roll must be"},
        {{"--port", "0", "--key", Key, "--cb-roll", "nan"}, "--cb-roll must be"},
    };
    for (const Case& c : cases) {
        ServerOptions options;
        // A fresh object per case, so no error or value carries over from the case before.
        EXPECT_FALSE(options.Parse(QStringList{"infoserver"} + c.args)) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(options.Error().contains(QLatin1String(c.error))) << options.Error().toStdString();
    }
}

} // namespace
} // namespace larkspan
