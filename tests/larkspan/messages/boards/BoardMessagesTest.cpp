/*
 * Checks every board message class, both four-code and FX three-code, against hand-built wire
 * bodies by feeding a table of cases to ExpectWireCases. That helper compares property names, the
 * built body, the ToString text, the parsed round trip and the refusal of each shorter prefix.
 * Empty objects show the bare layout: a little-endian DataType followed by one zero byte count per
 * string field. Filled cases are written with ExpectedBody, so the expectation shares no code with
 * the message templates. A second test reads an FX push from raw bytes to show that Analize takes
 * the DataType from the body and that Clear keeps it.
 */
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/FxNedanDataClearNotify.h"
#include "larkspan/messages/boards/FxNedanDataExecutedNotify.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetFxNedanReply.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/GetNedanReply.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/boards/NedanDataExecutedNotify.h"
#include "tests/larkspan/messages/WireExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Four-code messages carry Gen after the three codes, FX ones stop at ShnCD; Names puts DataType
// first in both lists.
const QStringList kFourCodes = Names({"ToriCD", "ShiCD", "ShnCD", "Gen"});
const QStringList kThreeCodes = Names({"ToriCD", "ShiCD", "ShnCD"});
// The fifteen value fields of a push, in the order they follow the key on the wire and in
// ToString.
const QStringList kValueNames{"Zenjitsu", "Hajimari", "HajimariAsa", "Taka", "Yasu", "Genzai", "UriKehai", "KaiKehai",
                              "Ayumi1", "Ayumi2", "Kijyun", "Tyouire", "Deki", "Zenjituhi", "Zenjituhiritu"};

// The fifteen value lines of a push, each value given.
QStringList ValueLines(const QStringList& values)
{
    // Labels in the same order as kValueNames, because ValueLines pairs the i-th label with the
    // i-th name.
    const char* labels[] = {"前日", "始値", "始値朝", "高値", "安値", "現在", "売気", "買気",
                            "歩１", "歩２", "基準", "帳入", "出来", "前比", "前比率"};
    QStringList lines;
    // values.value(i) gives an empty string past the end of the list, so a shorter list leaves the
    // remaining values empty.
    for (int i = 0; i < 15; ++i)
        lines << Line(labels[i], kValueNames[i].toLatin1().constData(), values.value(i));
    return lines;
}

// Fifteen default-constructed strings, for a push with no value set.
const QStringList kFifteenEmpty = QStringList(QList<QString>(15));

// Each case gives the factory, exact body, text and names; ExpectWireForm then also parses the
// body back and tries every shorter prefix.
std::vector<WireCase> Cases()
{
    // Four empty codes are four 4-byte counts of zero, 16 bytes; the three FX codes take 12.
    const QByteArray fourZeros = Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    const QByteArray threeZeros = Hex("00 00 00 00 00 00 00 00 00 00 00 00");
    const QStringList threeEmpty = CodeLines({}, {}, {});
    // Values in field order; they are text on the wire, so a comma or a minus sign is carried
    // exactly as given.
    const QStringList pushValues{"1,234", "1200", "1201", "1250", "1190", "1240", "1241", "1239",
                                 "1240", "1239", "1230", "1235", "12345", "-10", "-0.81"};

    return {
        // Four-code classes, empty: DataType and four zero byte counts.
        {"GetNedan", Maker<GetNedan>(), Hex("03 04 02 00") + fourZeros,
         Lines(QStringList{DataTypeLine(132099)} + CodeLines({}, {}, {}, {})), kFourCodes},
        {"GetNedanReply", Maker<GetNedanReply>(), Hex("04 04 02 00") + fourZeros,
         Lines(QStringList{DataTypeLine(132100)} + CodeLines({}, {}, {}, {})), kFourCodes},
        {"NedanDataExecutedNotify", Maker<NedanDataExecutedNotify>(), Hex("06 04 02 00") + fourZeros,
         Lines(QStringList{DataTypeLine(132102)} + CodeLines({}, {}, {}, {})), kFourCodes},
        {"EndGetNedanRequest", Maker<EndGetNedanRequest>(), Hex("07 04 02 00") + fourZeros,
         Lines(QStringList{DataTypeLine(132103)} + CodeLines({}, {}, {}, {})), kFourCodes},
        {"NedanDataClearNotify", Maker<NedanDataClearNotify>(), Hex("08 04 02 00"), Lines({DataTypeLine(132104)}),
         {"DataType"}},
        // An empty push is 80 bytes: DataType and 19 zero byte counts.
        {"NedanData empty", Maker<NedanData>(), Hex("05 04 02 00") + QByteArray(76, '\0'),
         Lines(QStringList{DataTypeLine(132101)} + CodeLines({}, {}, {}, {}) + ValueLines(kFifteenEmpty)),
         kFourCodes + kValueNames},
        {"GetNedan with a contract",
         Made<GetNedan>([](GetNedan& m) {
             // 202503 fills Gen, which only the four-code classes have.
             SetCodes(m, "10", "1", "1301", "202503");
         }),
         ExpectedBody(0x20403).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
         Lines(QStringList{DataTypeLine(132099)} + CodeLines("10", "1", "1301", "202503")), kFourCodes},
        {"NedanData pushed",
         Made<NedanData>([&](NedanData& m) {
             // All nineteen strings are set, so every count and byte run in the expected body is
             // non-zero.
             SetCodes(m, "10", "1", "1301", "202503");
             m.SetZenjitsu("1,234");
             m.SetHajimari("1200");
             m.SetHajimariAsa("1201");
             m.SetTaka("1250");
             m.SetYasu("1190");
             m.SetGenzai("1240");
             m.SetUriKehai("1241");
             m.SetKaiKehai("1239");
             m.SetAyumi1("1240");
             m.SetAyumi2("1239");
             m.SetKijyun("1230");
             m.SetTyouire("1235");
             m.SetDeki("12345");
             m.SetZenjituhi("-10");
             m.SetZenjituhiritu("-0.81");
         }),
         ExpectedBody(0x20405)
             .Str("10").Str("1").Str("1301").Str("202503")
             .Str("1,234").Str("1200").Str("1201").Str("1250").Str("1190").Str("1240").Str("1241").Str("1239")
             .Str("1240").Str("1239").Str("1230").Str("1235").Str("12345").Str("-10").Str("-0.81")
             .Bytes(),
         Lines(QStringList{DataTypeLine(132101)} + CodeLines("10", "1", "1301", "202503")
               + ValueLines(pushValues)),
         kFourCodes + kValueNames},
        // A value the server writes in Japanese counts CP932 bytes.
        {"NedanData with a Japanese value",
         Made<NedanData>([](NedanData& m) { m.SetDeki(QStringLiteral("休止")); }),
         ExpectedBody(0x20405).Raw(QByteArray(64, '\0')).Str("休止").Raw(QByteArray(8, '\0')).Bytes(),
         Lines(QStringList{DataTypeLine(132101)} + CodeLines({}, {}, {}, {})
               + ValueLines({"", "", "", "", "", "", "", "", "", "", "", "", "休止", "", ""})),
         kFourCodes + kValueNames},

        // FX: three codes, no contract month.
        {"GetFxNedan", Maker<GetFxNedan>(), Hex("03 10 02 00") + threeZeros,
         Lines(QStringList{DataTypeLine(135171)} + threeEmpty), kThreeCodes},
        {"GetFxNedanReply", Maker<GetFxNedanReply>(), Hex("04 10 02 00") + threeZeros,
         Lines(QStringList{DataTypeLine(135172)} + threeEmpty), kThreeCodes},
        {"FxNedanDataExecutedNotify", Maker<FxNedanDataExecutedNotify>(), Hex("06 10 02 00") + threeZeros,
         Lines(QStringList{DataTypeLine(135174)} + threeEmpty), kThreeCodes},
        {"EndGetFxNedanRequest", Maker<EndGetFxNedanRequest>(), Hex("07 10 02 00") + threeZeros,
         Lines(QStringList{DataTypeLine(135175)} + threeEmpty), kThreeCodes},
        {"FxNedanDataClearNotify", Maker<FxNedanDataClearNotify>(), Hex("08 10 02 00"),
         Lines({DataTypeLine(135176)}), {"DataType"}},
        {"FxNedanData empty", Maker<FxNedanData>(), Hex("05 10 02 00") + QByteArray(72, '\0'),
         Lines(QStringList{DataTypeLine(135173)} + threeEmpty + ValueLines(kFifteenEmpty)),
         kThreeCodes + kValueNames},
        {"EndGetFxNedanRequest of an FX product",
         Made<EndGetFxNedanRequest>([](EndGetFxNedanRequest& m) {
             // Single-character codes make the body readable byte by byte: each is a count of 1
             // and one ASCII byte, as in 01 00 00 00 78 for x.
             SetCodes(m, "99", "x", "y");
         }),
         Hex("07 10 02 00 02 00 00 00 39 39 01 00 00 00 78 01 00 00 00 79"),
         Lines(QStringList{DataTypeLine(135175)} + CodeLines("99", "x", "y")), kThreeCodes},
        {"FxNedanData pushed",
         Made<FxNedanData>([](FxNedanData& m) {
             // Only six of the fifteen values are set; the others still go on the wire as zero
             // counts, written as Str("") in the expected body.
             SetCodes(m, "99", "0", "USDJPY");
             m.SetZenjitsu("150.12");
             m.SetTaka("151.00");
             m.SetYasu("149.50");
             m.SetGenzai("150.40");
             m.SetZenjituhi("0.28");
             m.SetZenjituhiritu("0.19");
         }),
         ExpectedBody(0x21005)
             .Str("99").Str("0").Str("USDJPY").Str("150.12").Str("").Str("").Str("151.00").Str("149.50")
             .Str("150.40").Str("").Str("").Str("").Str("").Str("").Str("").Str("").Str("0.28").Str("0.19")
             .Bytes(),
         Lines(QStringList{DataTypeLine(135173)} + CodeLines("99", "0", "USDJPY")
               + ValueLines({"150.12", "", "", "151.00", "149.50", "150.40", "", "", "", "", "", "", "", "0.28",
                             "0.19"})),
         kThreeCodes + kValueNames},
    };
}

// Runs the whole table; the SCOPED_TRACE in ExpectWireCases names the case that fails.
TEST(BoardMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

TEST(BoardMessagesTest, AnalizeTakesTheDataTypeFromTheBodyAndClearEmptiesEverything)
{
    FxNedanData push;
    // DataType 0x21003, not FxNedanData's own 0x21005, then three codes and fifteen zero counts
    // (60 bytes), so the body is complete for the push layout.
    push.SetSource(ExpectedBody(0x21003).Str("99").Str("1").Str("EURJPY").Bytes() + QByteArray(60, '\0'));
    push.Analize();
    // Analize keeps the DataType read from the body rather than the class's own value.
    EXPECT_EQ(push.DataType(), 0x21003);
    EXPECT_EQ(push.ShnCD(), "EURJPY");
    EXPECT_TRUE(push.WasAnalized());

    // Clear drops the source and the fields, but DataType stays as Analize left it.
    push.Clear();
    EXPECT_TRUE(push.GetSource().isEmpty());
    EXPECT_EQ(push.ShnCD(), QString());
    EXPECT_EQ(push.DataType(), 0x21003);
}

} // namespace
} // namespace larkspan
