/*
 * Runs the msgdump executable as a child process and checks its stdout, stderr and exit code. Each
 * input line is a hex message body, and the tool prints the class and text of the message it
 * parses to, or NO OBJECT. With --build it also prints a BODY line, which must equal the input
 * line in upper-case hex. The expected --build output is computed here with InfoDataParser and
 * each message's ToString, so the test follows the library's own text rather than fixed strings.
 */
#include "larkspan/messages/InfoDataParser.h"
#include "tests/larkspan/messages/WireExpectations.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::ExpectedBody;
using test::Hex;

// exitCode stays -1 only if the process's code is never read; RunDump always fills it.
struct DumpResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

DumpResult RunDump(const QStringList& arguments, const QByteArray& input)
{
    // A failed start or finish is recorded as a test failure, but whatever output exists is still
    // returned so that later expectations can report it.
    QProcess process;
    process.start(QStringLiteral(MSGDUMP_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted(10000));
    process.write(input);
    // Closing stdin gives the tool its end of input; without it the tool would wait for more lines
    // until the 30 s timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Bodies of every family of the board, order-book, SCO and circuit-breaker messages, with Japanese text.
QList<QByteArray> SampleBodies()
{
    // A complete body of its own, embedded below in the circuit-breaker list body after its byte
    // count.
    const QByteArray state =
        ExpectedBody(0x20805).Str("10").Str("1").Str("1301").Str("202503").Str("Circuit Breaker(発動中)").Bytes();
    // The order here must match the class names listed in the --build test, which pairs them by
    // index.
    return {
        ExpectedBody(0x20403).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
        ExpectedBody(0x20405).Str("10").Str("1").Str("1301").Str("202503").Str("1,234").Str("").Str("").Str("")
            .Str("").Str("1240").Str("").Str("").Str("").Str("").Str("").Str("").Str("休止").Str("-10").Str("-0.81")
            .Bytes(),
        Hex("08 04 02 00"),
        ExpectedBody(0x21007).Str("99").Str("x").Str("y").Bytes(),
        Hex("05 03 02 00") + QByteArray(225, '\0'),
        ExpectedBody(0x20310).Str("10").Str("1").Str("1301").Str("202503").Str("150").Str("1230.5").Bytes(),
        Hex("25 03 02 00 02 00 00 00 31 30") + QByteArray(196, '\0'),
        ExpectedBody(0x20327).Str("10").Str("3").Str("110").Str("S1").Str("202406202409").Bytes(),
        ExpectedBody(0x20806).Long(2).Long(0).Long(static_cast<int32_t>(state.size())).Raw(state).Bytes(),
        Hex("09 08 02 00"),
    };
}

TEST(MessageDumpTest, PrintsClassAndExactTextForEveryFamilyAndNoObjectOtherwise)
{
    // Spaces inside a line and a CR LF ending are tolerated. The unknown type, the truncated body
    // and the empty line each print NO OBJECT.
    const QByteArray input = QByteArray("08040200\n")                   // NedanDataClearNotify
        + "03 10 02 00 02 00 00 00 39 39 00 00 00 00 00 00 00 00\r\n" // GetFxNedan, blanks and CR LF
        + "11030200\n"                                                  // no class has this DataType
        + "0304020000000000\n"                                          // GetNedan cut short
        + "\n"                                                          // empty body
        + "06080200 00000000\n";                                        // empty circuit-breaker push
    // NO OBJECT lines are not failures, so the exit code stays 0.
    const DumpResult result = RunDump({}, input);
    EXPECT_EQ(result.exitCode, 0);
    // Each CLASS line ends in LF, while the message text lines end in CR LF as the tool prints
    // them.
    EXPECT_EQ(QString::fromUtf8(result.out),
              QString::fromUtf8("CLASS NedanDataClearNotify\n"
                                "DataType = \"132104\"\r\n"
                                "CLASS GetFxNedan\n"
                                "DataType = \"135171\"\r\n"
                                "(取引所コード) ToriCD = \"99\"\r\n"
                                "(市場コード) ShiCD = \"\"\r\n"
                                "(商品コード) ShnCD = \"\"\r\n"
                                "NO OBJECT\n"
                                "NO OBJECT\n"
                                "NO OBJECT\n"
                                "CLASS CircuitBreakerDataList\n"
                                "DataType = \"133126\"\r\n"
                                "(CBデータ) CircuitBreakerDatas = \"Empty Array\"\r\n"));
    // Unparsable but valid hex produces nothing on stderr; only non-hex input does.
    EXPECT_TRUE(result.err.isEmpty());
}

TEST(MessageDumpTest, BuildReproducesEveryBodyAfterItsText)
{
    QByteArray input;
    QByteArray expected;
    InfoDataParser parser;
    const char* classes[] = {"GetNedan", "NedanData", "NedanDataClearNotify", "EndGetFxNedanRequest", "ItaData",
                             "GetItaNehabaReply", "ItaSCOData", "EndGetItaSCORequest", "CircuitBreakerDataList",
                             "CircuitBreakerDataClearNotify"};
    const QList<QByteArray> bodies = SampleBodies();
    // Guards the index pairing of bodies and class names in the loop.
    ASSERT_EQ(bodies.size(), std::size(classes));
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        // Upper case, because the tool's BODY line echoes the body in that form.
        const QByteArray hex = bodies[i].toHex().toUpper();
        input += hex + '\n';
        // Every sample body must parse, or the expected text cannot be built.
        const std::shared_ptr<brindle::StandardData> message = parser.Parse(bodies[i]);
        ASSERT_TRUE(message) << classes[i];
        // The message's own ToString supplies the text between the CLASS and BODY lines.
        expected += QByteArray("CLASS ") + classes[i] + '\n' + message->ToString().toUtf8() + "BODY " + hex + '\n';
    }
    const DumpResult result = RunDump({QStringLiteral("--build")}, input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(result.out), QString::fromUtf8(expected));
}

TEST(MessageDumpTest, RefusesWhatIsNotHexadecimalAndUnknownArguments)
{
    const DumpResult bad = RunDump({}, "0804020\nxyz\n08040200\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, QByteArray("NO OBJECT\nNO OBJECT\nCLASS NedanDataClearNotify\nDataType = \"132104\"\r\n"));
    EXPECT_TRUE(bad.err.contains("line 1"));
    EXPECT_TRUE(bad.err.contains("line 2"));

    // An unknown argument ends the run with 2 before any input line is printed.
    const DumpResult unknown = RunDump({QStringLiteral("--rebuild")}, "08040200\n");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.isEmpty());
}

} // namespace
} // namespace larkspan
