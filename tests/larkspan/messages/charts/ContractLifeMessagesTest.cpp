/*
 * Checks each contract-life chart message, exchange and FX, against the exact bytes it should put
 * on the wire, the lines its ToString text should give and the names of its fields. Cases builds
 * one WireCase per message, and ExpectWireCases runs the whole list. A case built with Maker
 * expects every field at its default: empty strings, zero numbers and empty arrays. A case built
 * with Made fills fields through the setters in a lambda. SetTwoBars, TwoBarBytes and TwoBarLines
 * describe the same two bars three ways, so a change to any bar value must be made in all three,
 * and their withDeki flag separates exchange pushes, which carry volumes, from FX pushes, which do
 * not.
 */
#include "larkspan/messages/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDayReply.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDayReply.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/OneDayDataExecutedNotify.h"
#include "tests/larkspan/messages/charts/ChartExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Two bars of the contract-life axis: slots 131 and 132, dated 24 and 25 December.
template <typename T>
void SetTwoBars(T& m)
{
    // The range goes on the wire as a single byte, which is the 03 that opens TwoBarBytes.
    m.SetRange(3);
    m.SetHighNedan({12500, 12600});
    m.SetLowNedan({12300, 12400});
    m.SetStartNedan({12350, 12450});
    m.SetEndNedan({12450, 12550});
    // Only message types with a SetDeki member get volumes. The FX push has none, so this one
    // helper serves both kinds, and TwoBarBytes and TwoBarLines take withDeki to match.
    if constexpr (requires { m.SetDeki({}); })
        m.SetDeki({7000, 8000});
    m.SetJikan({131, 132});
    m.SetHiduke({1224, 1225});
}

QByteArray TwoBarBytes(bool withDeki)
{
    // The range byte comes first, then high, low, opening and closing prices as two-element Long
    // arrays. This is the same order BarLines uses for the text.
    QByteArray bytes = Hex("03") + Longs({12500, 12600}) + Longs({12300, 12400}) + Longs({12350, 12450})
        + Longs({12450, 12550});
    // Volumes sit between the four price arrays and the slot array, 12 bytes for two elements.
    if (withDeki)
        bytes += Longs({7000, 8000});
    // Jikan is a Long array, but Hiduke holds 2-byte Integers after its 4-byte count, so Longs
    // cannot build it. The bytes are a count of 2, then 1224 and 1225 as C8 04 and C9 04.
    return bytes + Longs({131, 132}) + Hex("02 00 00 00 C8 04 C9 04");
}

QStringList TwoBarLines(bool withDeki)
{
    QStringList lines = BarLines(3, {12500, 12600}, {12300, 12400}, {12350, 12450}, {12450, 12550});
    // The Deki lines must come after the price lines and before the Jikan lines, in the same place
    // as on the wire.
    if (withDeki)
        lines += ArrayLines("出来高", "Deki", {7000, 8000});
    return lines + ArrayLines("時間", "Jikan", {131, 132}) + ArrayLines("日付", "Hiduke", {1224, 1225});
}

QStringList NoBarLines(bool withDeki)
{
    // With no bars, each array prints as one "Empty Array" line. That gives eight lines with
    // volumes and seven without. Adding the DataType, four code lines and the unit makes the 14
    // lines of an empty exchange push.
    QStringList lines = BarLines(0, {}, {}, {}, {});
    if (withDeki)
        lines += ArrayLines("出来高", "Deki", {});
    return lines + ArrayLines("時間", "Jikan", {}) + ArrayLines("日付", "Hiduke", {});
}

std::vector<WireCase> Cases()
{
    // The key of a default message is four empty code lines and unit 0. The FX form on the next
    // line has no contract-month line.
    const QStringList emptyContract = CodeLines({}, {}, {}, {}) << UnitLine(0);
    const QStringList emptyFx = CodeLines({}, {}, {}) << UnitLine(0);
    // Field names in wire order. The FX list has neither Gen nor Deki.
    const QStringList barNames = kUnitKeyNames + kBarNames + QStringList{"Deki", "Jikan", "Hiduke"};
    const QStringList fxBarNames = kFxUnitKeyNames + kBarNames + QStringList{"Jikan", "Hiduke"};

    // Each body opens with its DataType as a little-endian 4-byte value. For example, 03 06 02 00
    // is 0x20603, which DataTypeLine prints as 132611.
    return {
        // The example request: codes 1, 2, 3, a six-digit month, unit 1 and three months, 34 bytes.
        {"GetOneDay example",
         Made<GetOneDay>([](GetOneDay& m) {
             SetCodes(m, "1", "2", "3", "202612");
             m.SetUnit(1);
             // The range is the one trailing byte of the example. The 34 bytes are 4 for the
             // DataType, 5 each for the three one-byte codes, 10 for the six-byte month, 4 for the
             // unit and 1 for the range.
             m.SetRange(3);
         }),
         Hex("03 06 02 00 01 00 00 00 31 01 00 00 00 32 01 00 00 00 33 06 00 00 00 32 30 32 36 31 32 01 00 00 00 03"),
         Lines(QStringList{DataTypeLine(132611)} + CodeLines("1", "2", "3", "202612") << UnitLine(1)
               << Line("取得範囲", "Range", "3")),
         kUnitKeyNames + QStringList{"Range"}},
        {"GetOneDay empty", Maker<GetOneDay>(), Hex("03 06 02 00") + QByteArray(21, '\0'),
         Lines(QStringList{DataTypeLine(132611)} + emptyContract << Line("取得範囲", "Range", "0")),
         kUnitKeyNames + QStringList{"Range"}},
        {"GetFxOneDay empty: no contract month before the unit", Maker<GetFxOneDay>(),
         Hex("03 12 02 00") + QByteArray(17, '\0'),
         Lines(QStringList{DataTypeLine(135683)} + emptyFx << Line("取得範囲", "Range", "0")),
         kFxUnitKeyNames + QStringList{"Range"}},
        {"GetFxOneDay for six months",
         Made<GetFxOneDay>([](GetFxOneDay& m) {
             // SetFxProduct sets unit 1 by default, so FxBody and FxLines are given 1 to match.
             SetFxProduct(m);
             m.SetRange(6);
         }),
         FxBody(0x21203, 1).Bytes() + Hex("06"), Lines(FxLines(135683, 1) << Line("取得範囲", "Range", "6")),
         kFxUnitKeyNames + QStringList{"Range"}},

        {"GetOneDayReply",
         Made<GetOneDayReply>([](GetOneDayReply& m) {
             SetContract(m);
             // Only the low prices are set. The other three arrays still go out as 4-byte zero
             // counts and print as "Empty Array" lines, in the order opening, high, low, closing.
             m.SetYasu({12000, 11900});
         }),
         ContractBody(0x20604, 1).Bytes() + Longs({}) + Longs({}) + Longs({12000, 11900}) + Longs({}),
         Lines(ContractLines(132612, 1) + PriceLines({}, {}, {12000, 11900}, {})),
         kUnitKeyNames + kPriceNames},
        {"GetFxOneDayReply empty", Maker<GetFxOneDayReply>(), Hex("04 12 02 00") + QByteArray(32, '\0'),
         Lines(QStringList{DataTypeLine(135684)} + emptyFx + PriceLines({}, {}, {}, {})),
         kFxUnitKeyNames + kPriceNames},

        // Pushes: 14 lines without bars, 21 with two; dates are 2-byte Integers (1225 is C9 04).
        {"OneDayData without bars", Maker<OneDayData>(), Hex("05 06 02 00") + QByteArray(49, '\0'),
         Lines(QStringList{DataTypeLine(132613)} + emptyContract + NoBarLines(true)), barNames},
        {"OneDayData with two bars",
         Made<OneDayData>([](OneDayData& m) {
             SetContract(m);
             SetTwoBars(m);
         }),
         ContractBody(0x20605, 1).Bytes() + TwoBarBytes(true), Lines(ContractLines(132613, 1) + TwoBarLines(true)), barNames},
        {"OneDayData with the bar of slot 132 on 25 December",
         Made<OneDayData>([](OneDayData& m) {
             // Only slot and date are set. The body is 21 zero bytes for the empty key, unit and
             // range, then 20 for the five empty price and volume arrays. After that come Jikan
             // 132 as a one-element Long array and Hiduke 1225 as a one-element 2-byte array. The
             // first six lines of NoBarLines cover the range, prices and volumes.
             m.SetJikan({132});
             m.SetHiduke({1225});
         }),
         Hex("05 06 02 00") + QByteArray(21, '\0') + QByteArray(20, '\0') + Hex("01 00 00 00 84 00 00 00")
             + Hex("01 00 00 00 C9 04"),
         Lines(QStringList{DataTypeLine(132613)} + emptyContract + NoBarLines(true).mid(0, 6)
               + ArrayLines("時間", "Jikan", {132}) + ArrayLines("日付", "Hiduke", {1225})),
         barNames},
        // An FX push of "99" without bars is 47 bytes; each bar adds 22.
        {"FxOneDayData of 99 without bars",
         Made<FxOneDayData>([](FxOneDayData& m) { m.SetToriCD("99"); }),
         Hex("05 12 02 00 02 00 00 00 39 39") + QByteArray(8 + 4 + 1 + 24, '\0'),
         Lines(QStringList{DataTypeLine(135685)} + CodeLines("99", {}, {}) << UnitLine(0)
               << NoBarLines(false)),
         fxBarNames},
        {"FxOneDayData with two bars",
         Made<FxOneDayData>([](FxOneDayData& m) {
             SetFxProduct(m);
             // FX bars leave Deki out, so both the bytes and the lines are built with withDeki
             // false.
             SetTwoBars(m);
         }),
         FxBody(0x21205, 1).Bytes() + TwoBarBytes(false), Lines(FxLines(135685, 1) + TwoBarLines(false)), fxBarNames},

        {"OneDayDataExecutedNotify", Made<OneDayDataExecutedNotify>([](auto& m) { SetContract(m); }),
         ContractBody(0x20606, 1).Bytes(), Lines(ContractLines(132614, 1)), kUnitKeyNames},
        {"EndGetOneDayRequest", Made<EndGetOneDayRequest>([](auto& m) { SetContract(m); }), ContractBody(0x20607, 1).Bytes(),
         Lines(ContractLines(132615, 1)), kUnitKeyNames},
        {"FxOneDayDataExecutedNotify", Made<FxOneDayDataExecutedNotify>([](auto& m) { SetFxProduct(m); }),
         FxBody(0x21206, 1).Bytes(), Lines(FxLines(135686, 1)), kFxUnitKeyNames},
        // String lengths count CP932 bytes: two full-width characters are 4.
        {"EndGetFxOneDayRequest of a full-width product code",
         Made<EndGetFxOneDayRequest>([](EndGetFxOneDayRequest& m) { m.SetShnCD(QStringLiteral("米ド")); }),
         Hex("07 12 02 00 00 00 00 00 00 00 00 00 04 00 00 00") + platform::Cp932Codec::Encode(QStringLiteral("米ド"))
             + Hex("00 00 00 00"),
         Lines(QStringList{DataTypeLine(135687)} + CodeLines({}, {}, QStringLiteral("米ド"))
               << UnitLine(0)),
         kFxUnitKeyNames},

        {"OneDayDataClearNotify", Maker<OneDayDataClearNotify>(), Hex("08 06 02 00"), Lines({DataTypeLine(132616)}),
         Names({})},
        {"FxOneDayDataClearNotify", Maker<FxOneDayDataClearNotify>(), Hex("08 12 02 00"),
         Lines({DataTypeLine(135688)}), Names({})},
    };
}

TEST(ContractLifeMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

} // namespace
} // namespace larkspan
