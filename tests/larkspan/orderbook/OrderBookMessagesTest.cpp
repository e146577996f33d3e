/*
 * Checks the exact wire bytes, the text form and the property order of the order-book messages:
 * the ten-level ItaData snapshot, the keyed requests, replies and notices, and the nehaba reply.
 * Expected bodies are built with ExpectedBody or raw hex, and expected texts with Line, LevelLines
 * and CodeLines. test::ExpectWireForm then compares both against one message object. The bytes
 * show the data type as four little-endian bytes and each empty text or quantity as four zero
 * bytes, so an all-default message is its type followed by zeros. The range test also feeds a
 * hand-edited body to InfoDataParser to show that a too-large quantity is rejected.
 */
#include "larkspan/orderbook/EndGetItaRequest.h"
#include "larkspan/orderbook/GetIta.h"
#include "larkspan/orderbook/GetItaNehaba.h"
#include "larkspan/orderbook/GetItaNehabaReply.h"
#include "larkspan/orderbook/GetItaReply.h"
#include "larkspan/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaDataClearNotify.h"
#include "larkspan/orderbook/ItaDataExecutedNotify.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/boards/WireExpectations.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkspan {
namespace {

using test::DataTypeLine;
using test::ExpectedBody;
using test::Hex;
using test::LevelLines;
using test::Line;
using test::Lines;

using MaisuSetter = void (ItaData::*)(int32_t);
using NedanSetter = void (ItaData::*)(QString);

// These are the setters for levels 1 to 10 at indexes 0 to 9, so the snapshot test can fill every
// level in one loop through (book.*kUMaisu[i])(value). The four arrays must stay in level order to
// match the ExpectedBody loops.
const MaisuSetter kUMaisu[] = {&ItaData::SetUMaisu1, &ItaData::SetUMaisu2, &ItaData::SetUMaisu3, &ItaData::SetUMaisu4,
                               &ItaData::SetUMaisu5, &ItaData::SetUMaisu6, &ItaData::SetUMaisu7, &ItaData::SetUMaisu8,
                               &ItaData::SetUMaisu9, &ItaData::SetUMaisu10};
const MaisuSetter kKMaisu[] = {&ItaData::SetKMaisu1, &ItaData::SetKMaisu2, &ItaData::SetKMaisu3, &ItaData::SetKMaisu4,
                               &ItaData::SetKMaisu5, &ItaData::SetKMaisu6, &ItaData::SetKMaisu7, &ItaData::SetKMaisu8,
                               &ItaData::SetKMaisu9, &ItaData::SetKMaisu10};
const NedanSetter kUNedan[] = {&ItaData::SetUNedan1, &ItaData::SetUNedan2, &ItaData::SetUNedan3, &ItaData::SetUNedan4,
                               &ItaData::SetUNedan5, &ItaData::SetUNedan6, &ItaData::SetUNedan7, &ItaData::SetUNedan8,
                               &ItaData::SetUNedan9, &ItaData::SetUNedan10};
const NedanSetter kKNedan[] = {&ItaData::SetKNedan1, &ItaData::SetKNedan2, &ItaData::SetKNedan3, &ItaData::SetKNedan4,
                               &ItaData::SetKNedan5, &ItaData::SetKNedan6, &ItaData::SetKNedan7, &ItaData::SetKNedan8,
                               &ItaData::SetKNedan9, &ItaData::SetKNedan10};

// These are the four key lines every keyed message renders, in the order ToriCD, ShiCD, ShnCD,
// Gen, which is also the order their texts take on the wire.
QStringList CodeLines(const char* tori, const char* shi, const char* shn, const char* gen)
{
    return {Line("取引所コード", "ToriCD", tori), Line("市場コード", "ShiCD", shi), Line("商品コード", "ShnCD", shn),
            Line("限月", "Gen", gen)};
}

// Holds the values for one snapshot. The level fields are functions of the 0-based level index, so
// one source drives the setters, the expected body and the expected text.
struct BookValues {
    QString tani, zenjitsu, genzai, zenjitsuhi, kijunne, center, upper, lower, status;
    int32_t uNariyuki, kNariyuki, deki;
    uint8_t fugou;
    std::function<int32_t(int)> uMaisu, kMaisu;
    std::function<QString(int)> uNedan, kNedan;
};

// Builds the expected text of an ItaData in property order. Each side gives its market-order
// count, then ten quantity lines, then ten price lines. Quantities and Fugou are written as
// decimal numbers.
QString ItaText(const char* tori, const char* shi, const char* shn, const char* gen, const BookValues& v)
{
    // Turns an int-valued level function into the text form that LevelLines takes. The outer
    // lambda captures f by value, so the returned function stays valid after the call.
    auto number = [](const std::function<int32_t(int)>& f) { return [f](int i) { return QString::number(f(i)); }; };
    // 131845 is 0x20305, the same type the body starts with as 05 03 02 00.
    QStringList lines{DataTypeLine(131845)};
    lines << CodeLines(tori, shi, shn, gen) << Line("値段単位", "NedanTani", v.tani)
          << Line("成行売枚数", "NariyukiUMaisu", QString::number(v.uNariyuki))
          << LevelLines("売枚数", "UMaisu", number(v.uMaisu)) << LevelLines("売値段", "UNedan", v.uNedan)
          << Line("成行買枚数", "NariyukiKMaisu", QString::number(v.kNariyuki))
          << LevelLines("買枚数", "KMaisu", number(v.kMaisu)) << LevelLines("買値段", "KNedan", v.kNedan)
          << Line("前日終値", "Zenjitsu", v.zenjitsu) << Line("出来高", "Deki", QString::number(v.deki))
          << Line("現在値", "Genzai", v.genzai) << Line("前日比", "Zenjitsuhi", v.zenjitsuhi)
          << Line("符号", "Fugou", QString::number(v.fugou)) << Line("値幅表示基準値", "Kijunne", v.kijunne)
          << Line("板中央表示値", "CenterNedan", v.center)
          << Line("約定可能上限値段", "TradeUpperLimitNedan", v.upper)
          << Line("約定可能下限値段", "TradeLowerLimitNedan", v.lower) << Line("ステータス", "Status", v.status);
    return Lines(lines);
}

// Uses the largest value each numeric field holds: Deki 2147483647 is the int32 maximum and Fugou
// 255 the byte maximum. Sell prices step up from 1001.5 and buy prices step down from 1000.5, so
// level 2 is "1002" and "1000", because QString::number drops the .0.
BookValues FilledBook()
{
    return {"0.5", "1000", "1001.5", "+1.5", "1000", "1001", "1100", "900", "Circuit Breaker(発動中)",
            3, 4, 2147483647, 255,
            [](int i) { return 100 + i; }, [](int i) { return 200 + i; },
            [](int i) { return QString::number(1001.5 + 0.5 * i); }, [](int i) { return QString::number(1000.5 - 0.5 * i); }};
}

TEST(OrderBookMessagesTest, SnapshotHasItsExactBodyAndText)
{
    // The 229 bytes are 4 of type plus 225 zero bytes: 33 empty texts and 23 quantities at 4 bytes
    // each, plus 1 byte for Fugou.
    SCOPED_TRACE("empty snapshot: 229 bytes, zeros and empty texts");
    const BookValues empty{{}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0,
                           [](int) { return 0; }, [](int) { return 0; }, [](int) { return QString(); },
                           [](int) { return QString(); }};
    ItaData fresh;
    test::ExpectWireForm(fresh, Hex("05 03 02 00") + QByteArray(225, '\0'), ItaText("", "", "", "", empty));

    SCOPED_TRACE("filled snapshot");
    const BookValues v = FilledBook();
    ItaData book;
    book.SetToriCD("10");
    book.SetShiCD("2");
    book.SetShnCD("160");
    book.SetGen("202506");
    book.SetNedanTani(v.tani);
    book.SetNariyukiUMaisu(v.uNariyuki);
    book.SetNariyukiKMaisu(v.kNariyuki);
    for (int i = 0; i < 10; ++i) {
        (book.*kUMaisu[i])(v.uMaisu(i));
        (book.*kKMaisu[i])(v.kMaisu(i));
        (book.*kUNedan[i])(v.uNedan(i));
        (book.*kKNedan[i])(v.kNedan(i));
    }
    book.SetZenjitsu(v.zenjitsu);
    book.SetDeki(v.deki);
    book.SetGenzai(v.genzai);
    book.SetZenjitsuhi(v.zenjitsuhi);
    book.SetFugou(v.fugou);
    book.SetKijunne(v.kijunne);
    book.SetCenterNedan(v.center);
    book.SetTradeUpperLimitNedan(v.upper);
    book.SetTradeLowerLimitNedan(v.lower);
    book.SetStatus(v.status);

    // 0x20305 is the snapshot's data type. The chained calls must follow the property order, or
    // every later byte shifts.
    ExpectedBody body(0x20305);
    // The key, the price unit and the sell market-order count 3 come first, then the ten sell
    // quantities 100..109 and ten sell prices, matching the blocks in ItaText.
    body.Str("10").Str("2").Str("160").Str("202506").Str("0.5").Long(3);
    for (int i = 0; i < 10; ++i)
        body.Long(100 + i);
    for (int i = 0; i < 10; ++i)
        body.Str(v.uNedan(i).toUtf8().constData());
    // The buy side repeats this layout with market-order count 4 and quantities 200..209.
    body.Long(4);
    for (int i = 0; i < 10; ++i)
        body.Long(200 + i);
    for (int i = 0; i < 10; ++i)
        body.Str(v.kNedan(i).toUtf8().constData());
    // Fugou 255 travels as the single byte FF.
    body.Str("1000").Long(2147483647).Str("1001.5").Str("+1.5").Byte(0xFF).Str("1000").Str("1001").Str("1100")
        .Str("900").Str("Circuit Breaker(発動中)");
    test::ExpectWireForm(book, body.Bytes(), ItaText("10", "2", "160", "202506", v));

    QStringList names = book.GetPropertyNames();
    // 58 is DataType, four key fields, NedanTani, two market-order counts, forty level fields and
    // ten trailing fields.
    EXPECT_EQ(names.size(), 58);
    EXPECT_EQ(names.mid(0, 7), (QStringList{"DataType", "ToriCD", "ShiCD", "ShnCD", "Gen", "NedanTani", "NariyukiUMaisu"}));
    EXPECT_EQ(names.last(), "Status");
}

TEST(OrderBookMessagesTest, QuantitiesOutsideTheLongRangeAreRefused)
{
    // A negative quantity cannot be written: Build raises overflow and keeps the previous body.
    ItaData book;
    // This first Build records the body of the default message, so the failed Build can be
    // compared against it.
    book.Build();
    const QByteArray before = book.GetSource();
    book.SetUMaisu3(-1);
    try {
        book.Build();
        ADD_FAILURE() << "Build wrote a negative quantity";
    } catch (const platform::NumberedError& error) {
        EXPECT_EQ(error.Number(), 6);
    }
    EXPECT_EQ(book.GetSource(), before);

    // A quantity of 2^31 or more on the wire makes the frame no object.
    QByteArray body = Hex("05 03 02 00") + QByteArray(225, '\0');
    // Offset 44 is type 4 + four empty key texts 16 + empty NedanTani 4 + NariyukiUMaisu 4 +
    // UMaisu1..4 16, which is where UMaisu5 starts. 00 00 00 80 is 2^31 in little-endian order,
    // one past the int32 maximum.
    body.replace(4 + 16 + 4 + 4 + 4 * 4, 4, Hex("00 00 00 80")); // UMaisu5
    InfoDataParser parser;
    EXPECT_FALSE(parser.Parse(body));
}

// Pairs one message with its expected body and text. The message is held as the shared base type,
// so messages of different types fit in one array.
struct KeyCase {
    const char* name;
    std::shared_ptr<brindle::StandardData> message;
    QByteArray body;
    QString text;
};

// Creates a T and sets its four key fields. It works for any message type that has the four key
// setters.
template <typename T>
std::shared_ptr<T> Keyed(const char* tori, const char* shi, const char* shn, const char* gen)
{
    auto message = std::make_shared<T>();
    message->SetToriCD(tori);
    message->SetShiCD(shi);
    message->SetShnCD(shn);
    message->SetGen(gen);
    return message;
}

TEST(OrderBookMessagesTest, RequestsRepliesAndNoticesHaveTheirExactBodies)
{
    // These are four empty key texts at four zero bytes each.
    const QByteArray emptyKey(16, '\0');
    const QStringList emptyLines = CodeLines("", "", "", "");
    auto reply = Keyed<GetItaNehabaReply>("10", "1", "1301", "202503");
    reply->SetNehaba("150");
    reply->SetKijunne("1230.5");

    // The first hex byte is the low byte of the type number: 131848 is 0x20308 and starts 08 03 02
    // 00. ItaDataClearNotify has no key, so its body is the type alone. The empty nehaba reply's
    // 24 zero bytes are six empty texts: the key plus Nehaba and Kijunne.
    const KeyCase cases[] = {
        {"GetIta", std::make_shared<GetIta>(), Hex("03 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131843)} + emptyLines)},
        {"GetItaReply", std::make_shared<GetItaReply>(), Hex("04 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131844)} + emptyLines)},
        {"ItaDataExecutedNotify", std::make_shared<ItaDataExecutedNotify>(), Hex("06 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131846)} + emptyLines)},
        {"EndGetItaRequest", std::make_shared<EndGetItaRequest>(), Hex("07 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131847)} + emptyLines)},
        {"ItaDataClearNotify", std::make_shared<ItaDataClearNotify>(), Hex("08 03 02 00"),
         Lines({DataTypeLine(131848)})},
        {"GetIta with a contract", Keyed<GetIta>("10", "1", "1301", "202503"),
         ExpectedBody(0x20303).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
         Lines(QStringList{DataTypeLine(131843)} + CodeLines("10", "1", "1301", "202503"))},
        {"GetItaNehaba", Keyed<GetItaNehaba>("10", "1", "1301", "202503"),
         ExpectedBody(0x20309).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
         Lines(QStringList{DataTypeLine(131849)} + CodeLines("10", "1", "1301", "202503"))},
        {"GetItaNehabaReply empty", std::make_shared<GetItaNehabaReply>(), Hex("10 03 02 00") + QByteArray(24, '\0'),
         Lines(QStringList{DataTypeLine(131856)} + emptyLines
               + QStringList{Line("値幅", "Nehaba", ""), Line("基準値", "Kijunne", "")})},
        {"GetItaNehabaReply", reply,
         ExpectedBody(0x20310).Str("10").Str("1").Str("1301").Str("202503").Str("150").Str("1230.5").Bytes(),
         Lines(QStringList{DataTypeLine(131856)} + CodeLines("10", "1", "1301", "202503")
               + QStringList{Line("値幅", "Nehaba", "150"), Line("基準値", "Kijunne", "1230.5")})},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectWireForm(*c.message, c.body, c.text);
    }
    // The reply's properties follow its wire order: type, key, then Nehaba and Kijunne.
    EXPECT_EQ(reply->GetPropertyNames(),
              (QStringList{"DataType", "ToriCD", "ShiCD", "ShnCD", "Gen", "Nehaba", "Kijunne"}));
    EXPECT_EQ(ItaDataClearNotify().GetPropertyNames(), QStringList{"DataType"});
}

} // namespace
} // namespace larkspan
