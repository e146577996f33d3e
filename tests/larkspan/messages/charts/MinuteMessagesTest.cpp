/*
 * Checks the minute chart messages, including the pre-history ones, against their exact body
 * bytes, ToString lines and field names. A second test checks that the parser accepts no DataType
 * between the pre-history request and reply. The unit follows the codes as a 4-byte Long, set
 * through SetContract or SetFxProduct, and the range is one byte after it. Exchange candle pushes
 * carry volumes and serial indexes and FX pushes carry neither, so EmptyCandleLines takes exchange
 * to match. SetTwoCandles, TwoCandleBytes and TwoCandleLines describe the same two bars and must
 * change together.
 */
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandleDataClearNotify.h"
#include "larkspan/messages/charts/minute/CandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/CandlePreDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/EndGetCandlePreRequest.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/FxCandleDataClearNotify.h"
#include "larkspan/messages/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandleReply.h"
#include "tests/larkspan/messages/charts/ChartExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Two bars: high, low, open, close, volume, time, serial index.
template <typename T>
void SetTwoCandles(T& m)
{
    // The range goes out as the single 05 byte that opens TwoCandleBytes.
    m.SetRange(5);
    m.SetHighNedan({12360, 12370});
    m.SetLowNedan({12300, 12340});
    m.SetStartNedan({12310, 12350});
    m.SetEndNedan({12350, 12360});
    // SetDeki and SetSerialIndex are called without a requires check. This helper therefore
    // compiles only for message types that have both, the exchange pushes.
    m.SetDeki({1200, 300});
    m.SetJikan({6468, 6469});
    m.SetSerialIndex({4001, 4002});
}

QByteArray TwoCandleBytes()
{
    // The range byte is followed by seven two-element Long arrays: high, low, open, close, volume,
    // time and serial index. That is 1 + 7 × 12 = 85 bytes.
    return Hex("05") + Longs({12360, 12370}) + Longs({12300, 12340})
        + Longs({12310, 12350}) + Longs({12350, 12360}) + Longs({1200, 300}) + Longs({6468, 6469})
        + Longs({4001, 4002});
}

QStringList TwoCandleLines()
{
    return BarLines(5, {12360, 12370}, {12300, 12340}, {12310, 12350}, {12350, 12360})
        + ArrayLines("出来高", "Deki", {1200, 300})
        + ArrayLines("時間", "Jikan", {6468, 6469}) + ArrayLines("連番", "SerialIndex", {4001, 4002});
}

QStringList EmptyCandleLines(bool exchange)
{
    QStringList lines = BarLines(0, {}, {}, {}, {});
    // Deki goes before Jikan and SerialIndex after it, matching the wire order of the exchange
    // push.
    if (exchange)
        lines << ArrayLines("出来高", "Deki", {});
    lines << ArrayLines("時間", "Jikan", {});
    if (exchange)
        lines << ArrayLines("連番", "SerialIndex", {});
    return lines;
}

std::vector<WireCase> Cases()
{
    // An empty key is 4-byte zero lengths for four strings plus unit 0, 20 bytes. FX has three
    // strings plus the unit, 16 bytes.
    const QByteArray emptyContract(20, '\0');
    const QByteArray emptyFx(16, '\0');
    const QStringList emptyContractLines = CodeLines({}, {}, {}, {}) << UnitLine(0);
    const QStringList emptyFxLines = CodeLines({}, {}, {}) << UnitLine(0);
    const QStringList candleNames = kUnitKeyNames + kBarNames + QStringList{"Deki", "Jikan", "SerialIndex"};
    const QStringList fxCandleNames = kFxUnitKeyNames + kBarNames + QStringList{"Jikan"};

    return {
        // Requests: the range is one byte after the 4-byte bar length ("... 0A 00 00 00 05").
        {"GetCandle for 10 minutes over 5 days",
         Made<GetCandle>([](GetCandle& m) {
             // Unit 10 goes on the wire as 0A 00 00 00, which ContractBody with 10 reproduces. The
             // range byte 05 is appended after it with Raw.
             SetContract(m, 10);
             m.SetRange(5);
         }),
         ContractBody(0x20503, 10).Raw(Hex("05")).Bytes(),
         Lines(ContractLines(132355, 10) << Line("取得範囲", "Range", "5")), kUnitKeyNames + QStringList{"Range"}},
        {"GetCandle empty", Maker<GetCandle>(), Hex("03 05 02 00") + emptyContract + Hex("00"),
         Lines(QStringList{DataTypeLine(132355)} + emptyContractLines << Line("取得範囲", "Range", "0")),
         kUnitKeyNames + QStringList{"Range"}},
        {"GetCandlePre for 5 minutes over 3 days",
         Made<GetCandlePre>([](GetCandlePre& m) {
             // 0x20509 is 132361, the DataType line ContractLines prints for this request.
             SetContract(m, 5);
             m.SetRange(3);
         }),
         ContractBody(0x20509, 5).Raw(Hex("03")).Bytes(),
         Lines(ContractLines(132361, 5) << Line("取得範囲", "Range", "3")), kUnitKeyNames + QStringList{"Range"}},
        {"GetFxCandle for 10 minutes over 5 days: no contract month before the bar length",
         Made<GetFxCandle>([](GetFxCandle& m) {
             // Unlike GetCandle, no empty month sits between the 6-byte product code and the unit
             // 0A 00 00 00.
             SetFxProduct(m, 10);
             m.SetRange(5);
         }),
         Hex("03 11 02 00 02 00 00 00 39 39 01 00 00 00 31 06 00 00 00 55 53 44 4A 50 59 0A 00 00 00 05"),
         Lines(FxLines(135427, 10) << Line("取得範囲", "Range", "5")), kFxUnitKeyNames + QStringList{"Range"}},

        // Replies: opening, high, low, closing; the pre-history reply adds where the indicators start.
        {"GetCandleReply with seven closing prices",
         Made<GetCandleReply>([](GetCandleReply& m) {
             SetContract(m, 1);
             m.SetYori({12000});
             // One opening price and seven closing prices show that each array carries its own
             // count.
             m.SetOwari({100, 200, 300, 400, 500, 600, 700});
         }),
         ContractBody(0x20504, 1).Bytes() + Longs({12000}) + Longs({}) + Longs({})
             + Longs({100, 200, 300, 400, 500, 600, 700}),
         Lines(ContractLines(132356, 1) + PriceLines({12000}, {}, {}, {100, 200, 300, 400, 500, 600, 700})),
         kUnitKeyNames + kPriceNames},
        {"GetCandlePreReply with its start index",
         Made<GetCandlePreReply>([](GetCandlePreReply& m) {
             SetContract(m, 5);
             m.SetTaka({12400, 12500});
             // CalcStartSerialIndex is a 4-byte Long after the four price arrays, and its line
             // comes after the price lines. 0x20510 is 132368.
             m.SetCalcStartSerialIndex(3120);
         }),
         ContractBody(0x20510, 5).Raw(Longs({}) + Longs({12400, 12500}) + Longs({}) + Longs({})).Long(3120).Bytes(),
         Lines(ContractLines(132368, 5) + PriceLines({}, {12400, 12500}, {}, {})
               << Line("計算を開始するインデックス", "CalcStartSerialIndex", "3120")),
         kUnitKeyNames + kPriceNames + QStringList{"CalcStartSerialIndex"}},
        {"GetFxCandleReply empty", Maker<GetFxCandleReply>(), Hex("04 11 02 00") + emptyFx + QByteArray(16, '\0'),
         Lines(QStringList{DataTypeLine(135428)} + emptyFxLines + PriceLines({}, {}, {}, {})),
         kFxUnitKeyNames + kPriceNames},

        // Pushes: 53 bytes and 28 per bar for the exchange, 41 and 20 per bar for FX, plus the codes.
        {"CandleData without bars", Maker<CandleData>(),
         Hex("05 05 02 00") + emptyContract + Hex("00") + QByteArray(28, '\0'),
         Lines(QStringList{DataTypeLine(132357)} + emptyContractLines + EmptyCandleLines(true)), candleNames},
        {"CandleData with two bars",
         Made<CandleData>([](CandleData& m) {
             // An empty CandleData is 4 + 20 + 1 + 28 = 53 bytes, so two bars add 2 × 28.
             SetContract(m, 1);
             SetTwoCandles(m);
         }),
         ContractBody(0x20505, 1).Raw(TwoCandleBytes()).Bytes(), Lines(ContractLines(132357, 1) + TwoCandleLines()),
         candleNames},
        {"CandlePreData with two bars",
         Made<CandlePreData>([](CandlePreData& m) {
             // CandlePreData shares CandleData's layout, and only the DataType differs: 0x20511
             // against 0x20505.
             SetContract(m, 1);
             SetTwoCandles(m);
         }),
         ContractBody(0x20511, 1).Raw(TwoCandleBytes()).Bytes(), Lines(ContractLines(132369, 1) + TwoCandleLines()),
         candleNames},
        {"FxCandleData without bars", Maker<FxCandleData>(),
         Hex("05 11 02 00") + emptyFx + Hex("00") + QByteArray(20, '\0'),
         Lines(QStringList{DataTypeLine(135429)} + emptyFxLines + EmptyCandleLines(false)), fxCandleNames},
        {"FxCandleData with two bars",
         Made<FxCandleData>([](FxCandleData& m) {
             // Unit 3 is written by FxBody, range 2 by Byte(2), then five Long arrays follow with
             // no volume or serial index.
             SetFxProduct(m, 3);
             m.SetRange(2);
             m.SetHighNedan({150120, 150130});
             m.SetLowNedan({150100, 150110});
             m.SetStartNedan({150110, 150120});
             m.SetEndNedan({150115, 150125});
             // FX candles have only the five arrays, so two bars add 2 × 20 bytes to the 41-byte
             // empty push.
             m.SetJikan({479, 480});
         }),
         FxBody(0x21105, 3)
             .Byte(2)
             .Raw(Longs({150120, 150130}) + Longs({150100, 150110}) + Longs({150110, 150120}) + Longs({150115, 150125})
                  + Longs({479, 480}))
             .Bytes(),
         Lines(FxLines(135429, 3) + BarLines(2, {150120, 150130}, {150100, 150110}, {150110, 150120}, {150115, 150125})
               + ArrayLines("時間", "Jikan", {479, 480})),
         fxCandleNames},

        // Acknowledgements and end requests end with the 4-byte bar length and carry no range.
        {"CandleDataExecutedNotify", Made<CandleDataExecutedNotify>([](auto& m) { SetContract(m, 5); }),
         ContractBody(0x20506, 5).Bytes(), Lines(ContractLines(132358, 5)), kUnitKeyNames},
        {"EndGetCandleRequest", Made<EndGetCandleRequest>([](auto& m) { SetContract(m, 5); }),
         ContractBody(0x20507, 5).Bytes(), Lines(ContractLines(132359, 5)), kUnitKeyNames},
        {"CandlePreDataExecutedNotify", Made<CandlePreDataExecutedNotify>([](auto& m) { SetContract(m, 5); }),
         ContractBody(0x20512, 5).Bytes(), Lines(ContractLines(132370, 5)), kUnitKeyNames},
        {"EndGetCandlePreRequest", Made<EndGetCandlePreRequest>([](auto& m) { SetContract(m, 5); }),
         ContractBody(0x20513, 5).Bytes(), Lines(ContractLines(132371, 5)), kUnitKeyNames},
        {"FxCandleDataExecutedNotify", Made<FxCandleDataExecutedNotify>([](auto& m) { SetFxProduct(m, 10); }),
         FxBody(0x21106, 10).Bytes(), Lines(FxLines(135430, 10)), kFxUnitKeyNames},
        {"EndGetFxCandleRequest", Made<EndGetFxCandleRequest>([](auto& m) { SetFxProduct(m, 10); }),
         FxBody(0x21107, 10).Bytes(), Lines(FxLines(135431, 10)), kFxUnitKeyNames},

        // Clear notices are their DataType alone.
        {"CandleDataClearNotify", Maker<CandleDataClearNotify>(), Hex("08 05 02 00"), Lines({DataTypeLine(132360)}),
         Names({})},
        {"FxCandleDataClearNotify", Maker<FxCandleDataClearNotify>(), Hex("08 11 02 00"),
         Lines({DataTypeLine(135432)}), Names({})},
    };
}

TEST(MinuteMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

TEST(MinuteMessagesTest, PreHistoryDataTypesSkipTheNonDecimalValues)
{
    // 0x20509 is followed by 0x20510: nothing of the family lies between 132361 and 132368.
    InfoDataParser parser;
    // 132362 through 132367 are 0x2050A through 0x2050F. Parse must give a null pointer for each,
    // and the failing DataType is printed with the failure.
    for (int32_t dataType = 132362; dataType < 132368; ++dataType)
        EXPECT_FALSE(parser.Parse(ExpectedBody(dataType).Raw(QByteArray(64, '\0')).Bytes())) << dataType;
    // 10 05 02 00 is 0x20510. The 40 zero bytes are 20 for the empty key and unit, 16 for four
    // empty price arrays and 4 for a zero CalcStartSerialIndex. The cast succeeds only if Parse
    // maps that DataType to GetCandlePreReply.
    EXPECT_TRUE(std::dynamic_pointer_cast<GetCandlePreReply>(
        parser.Parse(Hex("10 05 02 00") + QByteArray(40, '\0'))));
}

} // namespace
} // namespace larkspan
