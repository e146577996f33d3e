/*
 * Checks the intraday chart messages of exchange contracts and FX products against exact body
 * bytes, ToString lines and field names. These messages carry no unit, so their keys are four
 * codes for the exchange and three for FX. ContractBody and FxBody are called here with the
 * DataType alone. Requests and pushes carry the day count Nissuu as one byte. The FX reply adds a
 * String array of dates. The FX clear notice carries a start hour and a date, while the exchange
 * clear and appended notices are only their DataType.
 */
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataAppendedNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "tests/larkspan/messages/charts/ChartExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Unlike the shared kUnitKeyNames and kFxUnitKeyNames, these lists end without Unit.
const QStringList kContractNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen"});
const QStringList kFxNames = Names({"ToriCD", "ShiCD", "ShnCD"});

std::vector<WireCase> Cases()
{
    // The empty key is only the code lines, with no unit line after them.
    const QStringList emptyContract = QStringList{} + CodeLines({}, {}, {}, {});
    const QStringList emptyFx = QStringList{} + CodeLines({}, {}, {});

    // The empty GetDaily is 4 bytes of DataType, 16 for four empty strings and 1 for Nissuu 0.
    return {
        // A new request: DataType, four empty codes and the day count 0, 21 bytes and six lines.
        {"GetDaily empty", Maker<GetDaily>(), Hex("03 02 02 00") + QByteArray(16, '\0') + Hex("00"),
         Lines(QStringList{DataTypeLine(131587)} + emptyContract << Line("取得日数", "Nissuu", "0")),
         kContractNames + QStringList{"Nissuu"}},
        {"GetDaily for three days",
         Made<GetDaily>([](GetDaily& m) {
             // SetContract sets no unit here: its requires check finds no SetUnit on GetDaily, and
             // ContractBody is given no unit either.
             SetContract(m);
             m.SetNissuu(3);
         }),
         ContractBody(0x20203).Bytes() + Hex("03"), Lines(ContractLines(131587) << Line("取得日数", "Nissuu", "3")),
         kContractNames + QStringList{"Nissuu"}},
        {"GetFxDaily 99 1 2 for three days",
         Made<GetFxDaily>([](GetFxDaily& m) {
             // The codes are length-prefixed strings of 2, 1 and 1 bytes. The day count 3 is the
             // single trailing byte.
             SetCodes(m, "99", "1", "2");
             m.SetNissuu(3);
         }),
         Hex("03 09 02 00 02 00 00 00 39 39 01 00 00 00 31 01 00 00 00 32 03"),
         Lines(QStringList{DataTypeLine(133379)} + CodeLines("99", "1", "2") << Line("取得日数", "Nissuu", "3")),
         kFxNames + QStringList{"Nissuu"}},

        {"GetDailyReply with closing prices for the seven days",
         Made<GetDailyReply>([](GetDailyReply& m) {
             SetContract(m);
             // Seven closing prices follow three empty arrays, so arrays of one reply may differ
             // in length.
             m.SetOwari({1, 2, 3, 4, 5, 6, 7});
         }),
         ContractBody(0x20204).Bytes() + Longs({}) + Longs({}) + Longs({}) + Longs({1, 2, 3, 4, 5, 6, 7}),
         Lines(ContractLines(131588) + PriceLines({}, {}, {}, {1, 2, 3, 4, 5, 6, 7})),
         kContractNames + kPriceNames},
        // The FX reply adds the dates as a String array: five "Empty Array" lines when all are empty.
        {"GetFxDailyReply empty", Maker<GetFxDailyReply>(), Hex("04 09 02 00") + QByteArray(12 + 20, '\0'),
         Lines(QStringList{DataTypeLine(133380)} + emptyFx + PriceLines({}, {}, {}, {})
               << Line("日付", "Hiduke", "Empty Array")),
         kFxNames + kPriceNames + QStringList{"Hiduke"}},
        {"GetFxDailyReply with dates",
         Made<GetFxDailyReply>([](GetFxDailyReply& m) {
             SetFxProduct(m);
             m.SetOwari({150120});
             // ExpectedBody(2) writes 2 as its leading 4-byte value. Here that value is the
             // element count of the Hiduke String array, and each date follows as a
             // length-prefixed string.
             m.SetHiduke({"2026/12/11", "2026/12/12"});
         }),
         FxBody(0x20904).Bytes() + Longs({}) + Longs({}) + Longs({}) + Longs({150120})
             + ExpectedBody(2).Str("2026/12/11").Str("2026/12/12").Bytes(),
         Lines(FxLines(133380) + PriceLines({}, {}, {}, {150120})
               << Line("日付", "Hiduke(0)", "2026/12/11") << Line("日付", "Hiduke(1)", "2026/12/12")),
         kFxNames + kPriceNames + QStringList{"Hiduke"}},

        // Pushes: 33 bytes and 12 per point for the exchange, 25 and 8 per point for FX, plus the codes.
        {"DailyData without points", Maker<DailyData>(),
         Hex("05 02 02 00") + QByteArray(16, '\0') + Hex("00") + QByteArray(12, '\0'),
         Lines(QStringList{DataTypeLine(131589)} + emptyContract << Line("取得日数", "Nissuu", "0")
               << Line("値段", "Nedan", "Empty Array") << Line("出来高", "Deki", "Empty Array")
               << Line("時間", "Jikan", "Empty Array")),
         kContractNames + QStringList{"Nissuu", "Nedan", "Deki", "Jikan"}},
        {"DailyData with two points",
         Made<DailyData>([](DailyData& m) {
             SetContract(m);
             // Nissuu is one byte (05), and three two-element Long arrays follow it: 12 bytes per
             // point.
             m.SetNissuu(5);
             m.SetNedan({12340, 12350});
             m.SetDeki({100, 2500});
             m.SetJikan({475200, 475260});
         }),
         ContractBody(0x20205).Bytes() + Hex("05") + Longs({12340, 12350}) + Longs({100, 2500}) + Longs({475200, 475260}),
         Lines(ContractLines(131589) + QStringList{Line("取得日数", "Nissuu", "5")}
               + ArrayLines("値段", "Nedan", {12340, 12350}) + ArrayLines("出来高", "Deki", {100, 2500})
               + ArrayLines("時間", "Jikan", {475200, 475260})),
         kContractNames + QStringList{"Nissuu", "Nedan", "Deki", "Jikan"}},
        {"FxDailyData with two points",
         Made<FxDailyData>([](FxDailyData& m) {
             // The FX push has no Deki, so only Nedan and Jikan follow Nissuu, 8 bytes per point.
             SetFxProduct(m);
             m.SetNissuu(1);
             m.SetNedan({150120, 150130});
             m.SetJikan({345600, 345601});
         }),
         FxBody(0x20905).Bytes() + Hex("01") + Longs({150120, 150130}) + Longs({345600, 345601}),
         Lines(FxLines(133381) + QStringList{Line("取得日数", "Nissuu", "1")}
               + ArrayLines("値段", "Nedan", {150120, 150130}) + ArrayLines("時間", "Jikan", {345600, 345601})),
         kFxNames + QStringList{"Nissuu", "Nedan", "Jikan"}},

        {"DailyDataExecutedNotify", Made<DailyDataExecutedNotify>([](auto& m) { SetContract(m); }),
         ContractBody(0x20206).Bytes(), Lines(ContractLines(131590)), kContractNames},
        {"EndGetDailyRequest", Made<EndGetDailyRequest>([](auto& m) { SetContract(m); }), ContractBody(0x20207).Bytes(),
         Lines(ContractLines(131591)), kContractNames},
        {"FxDailyDataExecutedNotify", Made<FxDailyDataExecutedNotify>([](auto& m) { SetFxProduct(m); }),
         FxBody(0x20906).Bytes(), Lines(FxLines(133382)), kFxNames},
        {"EndGetFxDailyRequest", Made<EndGetFxDailyRequest>([](auto& m) { SetFxProduct(m); }), FxBody(0x20907).Bytes(),
         Lines(FxLines(133383)), kFxNames},

        // Notices: the exchange ones are their DataType alone; the FX day roll carries hour and date.
        {"DailyDataClearNotify", Maker<DailyDataClearNotify>(), Hex("08 02 02 00"), Lines({DataTypeLine(131592)}),
         Names({})},
        {"DailyDataAppendedNotify", Maker<DailyDataAppendedNotify>(), Hex("09 02 02 00"),
         Lines({DataTypeLine(131593)}), Names({})},
        {"FxDailyDataClearNotify at six",
         Made<FxDailyDataClearNotify>([](FxDailyDataClearNotify& m) {
             // The start hour goes out as one byte before the date string, the order
             // ExpectedBody(0x20908).Byte(6).Str builds.
             m.SetFxStartTime(6);
             m.SetHiduke(QStringLiteral("2026/12/14"));
         }),
         ExpectedBody(0x20908).Byte(6).Str("2026/12/14").Bytes(),
         Lines({DataTypeLine(133384), Line("FX開始時間", "FxStartTime", "6"), Line("日付", "Hiduke", "2026/12/14")}),
         Names({"FxStartTime", "Hiduke"})},
    };
}

TEST(IntradayMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

} // namespace
} // namespace larkspan
