/*
 * Checks that the plain order-book messages produce exactly the expected bytes, text listing and
 * property names. For the snapshot ItaData, one BookValues record feeds three views: the message
 * setters, an ExpectedBody written field by field, and the ItaText listing. A change of field
 * order must therefore be made in all three. A second test shows the range limit on quantities,
 * both when building and when parsing. KeyCases lists the requests, replies and notices that carry
 * only a key, and ExpectWireCases checks them together.
 */
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/GetItaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/orderbook/ItaDataClearNotify.h"
#include "larkspan/messages/orderbook/ItaDataExecutedNotify.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/messages/orderbook/BookLevels.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// Every snapshot field after the four codes: the texts, the three values sent as Longs, the
// one-byte Fugou and the twenty level pairs.
struct BookValues {
    QString tani, zenjitsu, genzai, zenjitsuhi, kijunne, center, upper, lower, status;
    int32_t uNariyuki, kNariyuki, deki;
    uint8_t fugou;
    BookLevels levels;
};

// The listing follows the wire order: codes and price unit, then the market sell quantity with the
// sell levels, then the market buy quantity with the buy levels, then the closing quotes and
// Status.
QString ItaText(const char* tori, const char* shi, const char* shn, const char* gen, const BookValues& v)
{
    // 131845 is 0x20305, the same code whose little-endian bytes 05 03 02 00 open the body.
    QStringList lines{DataTypeLine(131845)};
    lines << CodeLines(tori, shi, shn, gen) << Line("値段単位", "NedanTani", v.tani)
          << Line("成行売枚数", "NariyukiUMaisu", QString::number(v.uNariyuki)) << v.levels.SellLines()
          << Line("成行買枚数", "NariyukiKMaisu", QString::number(v.kNariyuki)) << v.levels.BuyLines()
          << Line("前日終値", "Zenjitsu", v.zenjitsu) << Line("出来高", "Deki", QString::number(v.deki))
          << Line("現在値", "Genzai", v.genzai) << Line("前日比", "Zenjitsuhi", v.zenjitsuhi)
          << Line("符号", "Fugou", QString::number(v.fugou)) << Line("値幅表示基準値", "Kijunne", v.kijunne)
          << Line("板中央表示値", "CenterNedan", v.center)
          << Line("約定可能上限値段", "TradeUpperLimitNedan", v.upper)
          << Line("約定可能下限値段", "TradeLowerLimitNedan", v.lower) << Line("ステータス", "Status", v.status);
    return Lines(lines);
}

// Edge values: Deki is the largest int32 and Fugou the largest byte. Every level differs, e.g.
// sell level 2 (i = 1) holds 101 at 1002 and buy level 2 holds 201 at 1000.
BookValues FilledBook()
{
    return {"0.5", "1000", "1001.5", "+1.5", "1000", "1001", "1100", "900", "Circuit Breaker(発動中)",
            3, 4, 2147483647, 255,
            {[](int i) { return 100 + i; }, [](int i) { return 200 + i; },
             [](int i) { return QString::number(1001.5 + 0.5 * i); },
             [](int i) { return QString::number(1000.5 - 0.5 * i); }}};
}

TEST(OrderBookMessagesTest, SnapshotHasItsExactBodyAndText)
{
    SCOPED_TRACE("empty snapshot: 229 bytes, zeros and empty texts");
    const BookValues empty{{}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0, BookLevels::Empty()};
    ItaData fresh;
    // An empty text goes out as a zero 4-byte length. So 229 = 4 for DataType, 20 for the four
    // codes and NedanTani, 4 + 80 per side for the market quantity and its run, and 37 for the
    // nine closing four-byte fields plus the one-byte Fugou.
    ExpectWireForm(fresh, Hex("05 03 02 00") + QByteArray(225, '\0'), ItaText("", "", "", "", empty));

    SCOPED_TRACE("filled snapshot");
    const BookValues v = FilledBook();
    ItaData book;
    SetCodes(book, "10", "2", "160", "202506");
    book.SetNedanTani(v.tani);
    book.SetNariyukiUMaisu(v.uNariyuki);
    book.SetNariyukiKMaisu(v.kNariyuki);
    // Sets the forty level fields from the same BookLevels that writes their bytes and lines
    // below.
    v.levels.SetOn(book);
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

    ExpectedBody body(0x20305);
    // Wire order: the four codes, NedanTani, then NariyukiUMaisu before the sell run;
    // NariyukiKMaisu comes after the sell run, before the buy run.
    body.Str("10").Str("2").Str("160").Str("202506").Str("0.5").Long(3);
    v.levels.AppendSell(body);
    body.Long(4);
    v.levels.AppendBuy(body);
    // Fugou 255 travels as the single byte FF.
    body.Str("1000").Long(2147483647).Str("1001.5").Str("+1.5").Byte(0xFF).Str("1000").Str("1001").Str("1100")
        .Str("900").Str("Circuit Breaker(発動中)");
    ExpectWireForm(book, body.Bytes(), ItaText("10", "2", "160", "202506", v));

    QStringList names = book.GetPropertyNames();
    // 58 = DataType, four codes, NedanTani, two market quantities, forty level fields and the ten
    // closing fields.
    EXPECT_EQ(names.size(), 58);
    EXPECT_EQ(names.mid(0, 7), (QStringList{"DataType", "ToriCD", "ShiCD", "ShnCD", "Gen", "NedanTani", "NariyukiUMaisu"}));
    EXPECT_EQ(names.last(), "Status");
}

TEST(OrderBookMessagesTest, QuantitiesOutsideTheLongRangeAreRefused)
{
    // A negative quantity cannot be written: Build raises overflow and keeps the previous body.
    ItaData book;
    // The first Build gives a valid body, so the failing Build afterwards has a body to leave
    // untouched.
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
    // Offset 44 = 4 DataType bytes + 16 for the four empty codes + 4 for NedanTani + 4 for
    // NariyukiUMaisu + 16 for UMaisu1 to UMaisu4. Read little-endian, 00 00 00 80 is 0x80000000,
    // that is 2^31.
    body.replace(4 + 16 + 4 + 4 + 4 * 4, 4, Hex("00 00 00 80")); // UMaisu5
    InfoDataParser parser;
    EXPECT_FALSE(parser.Parse(body));
}

// One contract of the examples, 10 / 1 / 1301 / 202503.
template <typename T>
void SetContract(T& m)
{
    SetCodes(m, "10", "1", "1301", "202503");
}

// Each case gives a name, how to make the message, its exact bytes, its listing and its property
// names. An empty key is 16 zero bytes, i.e. four zero lengths. ItaDataClearNotify has no fields,
// so its body is the DataType alone. The empty GetItaNehabaReply adds two more empty texts, for 24
// bytes.
std::vector<WireCase> KeyCases()
{
    const QByteArray emptyKey(16, '\0');
    const QStringList emptyLines = CodeLines({}, {}, {}, {});
    const QStringList contractLines = CodeLines("10", "1", "1301", "202503");
    const QStringList keyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen"});
    const QStringList replyNames = Names({"ToriCD", "ShiCD", "ShnCD", "Gen", "Nehaba", "Kijunne"});

    return {
        {"GetIta", Maker<GetIta>(), Hex("03 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131843)} + emptyLines), keyNames},
        {"GetItaReply", Maker<GetItaReply>(), Hex("04 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131844)} + emptyLines), keyNames},
        {"ItaDataExecutedNotify", Maker<ItaDataExecutedNotify>(), Hex("06 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131846)} + emptyLines), keyNames},
        {"EndGetItaRequest", Maker<EndGetItaRequest>(), Hex("07 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131847)} + emptyLines), keyNames},
        {"ItaDataClearNotify", Maker<ItaDataClearNotify>(), Hex("08 03 02 00"), Lines({DataTypeLine(131848)}),
         Names({})},
        {"GetIta with a contract", Made<GetIta>([](GetIta& m) { SetContract(m); }),
         ExpectedBody(0x20303).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
         Lines(QStringList{DataTypeLine(131843)} + contractLines), keyNames},
        {"GetItaNehaba", Made<GetItaNehaba>([](GetItaNehaba& m) { SetContract(m); }),
         ExpectedBody(0x20309).Str("10").Str("1").Str("1301").Str("202503").Bytes(),
         Lines(QStringList{DataTypeLine(131849)} + contractLines), keyNames},
        {"GetItaNehabaReply empty", Maker<GetItaNehabaReply>(), Hex("10 03 02 00") + QByteArray(24, '\0'),
         Lines(QStringList{DataTypeLine(131856)} + emptyLines
               + QStringList{Line("値幅", "Nehaba", ""), Line("基準値", "Kijunne", "")}),
         replyNames},
        {"GetItaNehabaReply",
         Made<GetItaNehabaReply>([](GetItaNehabaReply& m) {
             SetContract(m);
             m.SetNehaba("150");
             m.SetKijunne("1230.5");
         }),
         ExpectedBody(0x20310).Str("10").Str("1").Str("1301").Str("202503").Str("150").Str("1230.5").Bytes(),
         Lines(QStringList{DataTypeLine(131856)} + contractLines
               + QStringList{Line("値幅", "Nehaba", "150"), Line("基準値", "Kijunne", "1230.5")}),
         replyNames},
    };
}

TEST(OrderBookMessagesTest, RequestsRepliesAndNoticesHaveTheirExactBodies)
{
    ExpectWireCases(KeyCases());
}

} // namespace
} // namespace larkspan
