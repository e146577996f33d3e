/*
 * Checks each chart message of the dailybar family byte for byte, line for line and by field
 * names. Every filled example carries the FX product. The exchange-side messages keep a
 * contract-month field, so sending the FX product through them puts an empty month between the
 * product code and the unit. The Fx messages have no month field at all, and ProductLines takes
 * withGen to match. kCodes, kEmptyGen and kUnitOne are the wire form of the key SetFxProduct sets,
 * so they must change with it. A second test builds the two one-bar pushes and checks their total
 * lengths.
 */
#include "larkspan/messages/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataClearNotify.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritanceReply.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritanceReply.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataClearNotify.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataExecutedNotify.h"
#include "tests/larkspan/messages/charts/ChartExpectations.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Every example carries the FX product, as the daily-bar windows send it: the contract month stays empty.
const QByteArray kCodes = Hex("02 00 00 00 39 39 01 00 00 00 31 06 00 00 00 55 53 44 4A 50 59");
// kCodes holds three length-prefixed strings of 2, 1 and 6 bytes. They are the same codes that
// ProductLines prints and SetFxProduct sets. Unit 1 follows them as this 4-byte Long.
const QByteArray kUnitOne = Hex("01 00 00 00");
// An empty string is only its 4-byte zero length, which is how the unset contract month appears
// between the codes and the unit.
const QByteArray kEmptyGen = Hex("00 00 00 00");

QStringList ProductLines(int32_t dataType, bool withGen)
{
    QStringList lines = QStringList{DataTypeLine(dataType)} + CodeLines("99", "1", "USDJPY");
    // Only exchange-side messages print a Gen line, and here its value is empty because the FX
    // product has no month.
    if (withGen)
        lines << Line("限月", "Gen", {});
    return lines << UnitLine(1);
}

// One bar: high 15020, low 14980, open 15000, close 15010, slot 131, 25 December (volume 7 for the exchange).
template <typename T>
void SetOneBar(T& m)
{
    // SetFxProduct also sets unit 1, which is what kUnitOne encodes in the expected bodies.
    SetFxProduct(m);
    m.SetRange(3);
    m.SetHighNedan({15020});
    m.SetLowNedan({14980});
    m.SetStartNedan({15000});
    m.SetEndNedan({15010});
    // Only InheritanceData has SetDeki. The FX push gets no volume, so its body is 8 bytes
    // shorter: one count and one Long.
    if constexpr (requires { m.SetDeki({}); })
        m.SetDeki({7});
    m.SetJikan({131});
    m.SetHiduke({1225});
}

QStringList OneBarLines(bool withDeki)
{
    QStringList lines = BarLines(3, {15020}, {14980}, {15000}, {15010});
    // These lines are written by hand but match what ArrayLines gives for one element, with index
    // 0 in the name.
    if (withDeki)
        lines << Line("出来高", "Deki(0)", "7");
    return lines << Line("時間", "Jikan(0)", "131") << Line("日付", "Hiduke(0)", "1225");
}

std::vector<WireCase> Cases()
{
    // Default keys: four or three empty code lines, then unit 0.
    const QStringList emptyKey = CodeLines({}, {}, {}, {}) << UnitLine(0);
    const QStringList emptyFxKey = CodeLines({}, {}, {}) << UnitLine(0);
    const QStringList barNames = kUnitKeyNames + kBarNames + QStringList{"Deki", "Jikan", "Hiduke"};
    const QStringList fxBarNames = kFxUnitKeyNames + kBarNames + QStringList{"Jikan", "Hiduke"};
    // Four one-element Long arrays, each a count of 1 followed by its value. They hold the same
    // prices as SetOneBar in push order: high, low, open, close.
    const QByteArray oneBar = Hex("01 00 00 00 AC 3A 00 00 01 00 00 00 84 3A 00 00 01 00 00 00 98 3A 00 00"
                                  "01 00 00 00 A2 3A 00 00");
    // Slot 131 as a one-element Long array, then the date 1225 as a one-element array of 2-byte
    // Integers, 14 bytes in all.
    const QByteArray slotAndDate = Hex("01 00 00 00 83 00 00 00 01 00 00 00 C9 04");

    // The 25 bytes are 4 for the DataType, 16 for four empty strings, 4 for unit 0 and 1 for the
    // range. The FX request drops the month's 4 bytes.
    return {
        // New requests: 25 bytes with the empty contract month, 21 without.
        {"GetInheritance empty", Maker<GetInheritance>(), Hex("03 07 02 00") + QByteArray(21, '\0'),
         Lines(QStringList{DataTypeLine(132867)} + emptyKey << Line("取得範囲", "Range", "0")),
         kUnitKeyNames + QStringList{"Range"}},
        {"GetFxInheritance empty", Maker<GetFxInheritance>(), Hex("03 13 02 00") + QByteArray(17, '\0'),
         Lines(QStringList{DataTypeLine(135939)} + emptyFxKey << Line("取得範囲", "Range", "0")),
         kFxUnitKeyNames + QStringList{"Range"}},
        {"GetInheritance as sent: the empty month between the product code and the unit",
         Made<GetInheritance>([](GetInheritance& m) {
             SetFxProduct(m);
             m.SetRange(3);
         }),
         Hex("03 07 02 00") + kCodes + kEmptyGen + kUnitOne + Hex("03"),
         Lines(ProductLines(132867, true) << Line("取得範囲", "Range", "3")), kUnitKeyNames + QStringList{"Range"}},
        {"GetFxInheritance for three months",
         Made<GetFxInheritance>([](GetFxInheritance& m) {
             SetFxProduct(m);
             m.SetRange(3);
         }),
         Hex("03 13 02 00") + kCodes + kUnitOne + Hex("03"),
         Lines(ProductLines(135939, false) << Line("取得範囲", "Range", "3")), kFxUnitKeyNames + QStringList{"Range"}},

        // Replies run open, high, low, close.
        {"GetInheritanceReply",
         Made<GetInheritanceReply>([](GetInheritanceReply& m) {
             SetFxProduct(m);
             // Each price array gets a different value, so writing any two arrays in the wrong
             // order changes the expected bytes.
             m.SetYori({15000});
             m.SetTaka({15020});
             m.SetYasu({14980});
             m.SetOwari({15010});
         }),
         Hex("04 07 02 00") + kCodes + kEmptyGen + kUnitOne + Longs({15000}) + Longs({15020}) + Longs({14980})
             + Longs({15010}),
         Lines(ProductLines(132868, true) + PriceLines({15000}, {15020}, {14980}, {15010})),
         kUnitKeyNames + kPriceNames},
        {"GetFxInheritanceReply empty", Maker<GetFxInheritanceReply>(), Hex("04 13 02 00") + QByteArray(32, '\0'),
         Lines(QStringList{DataTypeLine(135940)} + emptyFxKey + PriceLines({}, {}, {}, {})),
         kFxUnitKeyNames + kPriceNames},

        // Pushes run high, low, open, close; the one-bar pushes are 88 and 76 bytes.
        {"InheritanceData without bars", Maker<InheritanceData>(), Hex("05 07 02 00") + QByteArray(49, '\0'),
         Lines(QStringList{DataTypeLine(132869)} + emptyKey + BarLines(0, {}, {}, {}, {})
               + ArrayLines("出来高", "Deki", {}) + ArrayLines("時間", "Jikan", {}) + ArrayLines("日付", "Hiduke", {})),
         barNames},
        {"InheritanceData with one bar", Made<InheritanceData>([](auto& m) { SetOneBar(m); }),
         Hex("05 07 02 00") + kCodes + kEmptyGen + kUnitOne + Hex("03") + oneBar + Hex("01 00 00 00 07 00 00 00")
             + slotAndDate,
         Lines(ProductLines(132869, true) + OneBarLines(true)), barNames},
        {"FxInheritanceData with one bar", Made<FxInheritanceData>([](auto& m) { SetOneBar(m); }),
         Hex("05 13 02 00 02 00 00 00 39 39 01 00 00 00 31 06 00 00 00 55 53 44 4A 50 59 01 00 00 00 03"
             "01 00 00 00 AC 3A 00 00 01 00 00 00 84 3A 00 00 01 00 00 00 98 3A 00 00 01 00 00 00 A2 3A 00 00"
             "01 00 00 00 83 00 00 00 01 00 00 00 C9 04"),
         Lines(ProductLines(135941, false) + OneBarLines(false)), fxBarNames},

        {"InheritanceDataExecutedNotify", Made<InheritanceDataExecutedNotify>([](auto& m) { SetFxProduct(m); }),
         Hex("06 07 02 00") + kCodes + kEmptyGen + kUnitOne, Lines(ProductLines(132870, true)), kUnitKeyNames},
        {"EndGetInheritanceRequest", Made<EndGetInheritanceRequest>([](auto& m) { SetFxProduct(m); }),
         Hex("07 07 02 00") + kCodes + kEmptyGen + kUnitOne, Lines(ProductLines(132871, true)), kUnitKeyNames},
        {"FxInheritanceDataExecutedNotify", Made<FxInheritanceDataExecutedNotify>([](auto& m) { SetFxProduct(m); }),
         Hex("06 13 02 00") + kCodes + kUnitOne, Lines(ProductLines(135942, false)), kFxUnitKeyNames},
        {"EndGetFxInheritanceRequest", Made<EndGetFxInheritanceRequest>([](auto& m) { SetFxProduct(m); }),
         Hex("07 13 02 00") + kCodes + kUnitOne, Lines(ProductLines(135943, false)), kFxUnitKeyNames},

        {"InheritanceDataClearNotify", Maker<InheritanceDataClearNotify>(), Hex("08 07 02 00"),
         Lines({DataTypeLine(132872)}), Names({})},
        {"FxInheritanceDataClearNotify", Maker<FxInheritanceDataClearNotify>(), Hex("08 13 02 00"),
         Lines({DataTypeLine(135944)}), Names({})},
    };
}

TEST(DailyBarMessagesTest, EveryMessageHasItsExactBodyTextAndNames)
{
    ExpectWireCases(Cases());
}

// The lengths add up as follows: 4 DataType, 21 codes, 4 empty month, 4 unit, 1 range, 32 prices,
// 8 volume, and 14 slot and date make 88. The FX push has neither month nor volume, so 88 − 4 − 8
// = 76.
TEST(DailyBarMessagesTest, OneBarPushesHaveTheirDocumentedLengths)
{
    InheritanceData exchange;
    SetOneBar(exchange);
    // The size is read from GetSource only after Build has run on the filled message.
    exchange.Build();
    EXPECT_EQ(exchange.GetSource().size(), 88);
    FxInheritanceData fx;
    SetOneBar(fx);
    fx.Build();
    EXPECT_EQ(fx.GetSource().size(), 76);
}

} // namespace
} // namespace larkspan
