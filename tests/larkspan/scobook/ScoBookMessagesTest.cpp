/*
 * Checks byte for byte and line for line how the SCO book messages serialize. A body opens with
 * its DataType as four little-endian bytes, then each field in order: a text as a four-byte length
 * followed by its bytes, a quantity as four bytes, so an empty text and a zero quantity are each
 * four zero bytes. ScoValues holds one snapshot's values, ScoText turns them into the expected
 * text listing and ExpectedBody into the expected bytes, and ExpectWireForm compares a message
 * with both. The second test runs the key-only requests, replies and notices through one table.
 */
#include "larkspan/scobook/EndGetItaSCORequest.h"
#include "larkspan/scobook/GetItaSCO.h"
#include "larkspan/scobook/GetItaSCOReply.h"
#include "larkspan/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCODataClearNotify.h"
#include "larkspan/scobook/ItaSCODataExecutedNotify.h"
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

// Level functions take the index 0 to 9 and give the value of levels 1 to 10; head needs nine
// entries because ScoText reads head[0] to head[8].
struct ScoValues {
    QStringList head; // ToriCD to NedanTani, nine texts
    std::function<int32_t(int)> uMaisu, kMaisu;
    std::function<QString(int)> uNedan, kNedan;
    QString center;
};

QString ScoText(const ScoValues& v)
{
    // Adapts a quantity function into a text one, so quantities and prices go through LevelLines
    // alike.
    auto number = [](const std::function<int32_t(int)>& f) { return [f](int i) { return QString::number(f(i)); }; };
    // 131877 is 0x20325, the same number whose little-endian bytes 25 03 02 00 open the body.
    QStringList lines{DataTypeLine(131877),
                      Line("取引所コード", "ToriCD", v.head[0]),
                      Line("市場コード", "ShiCD", v.head[1]),
                      Line("商品コード", "ShnCD", v.head[2]),
                      Line("ＳＣＯコード", "SCOCD", v.head[3]),
                      Line("相対取引所コード", "SouToriCD", v.head[4]),
                      Line("相対市場コード", "SouShiCD", v.head[5]),
                      Line("相対商品コード", "SouShnCD", v.head[6]),
                      Line("限月", "Gen", v.head[7]),
                      Line("値段単位", "NedanTani", v.head[8])};
    // Sell quantities, sell prices, buy quantities, buy prices, then the centre value: the same
    // order the body writes its fields in.
    lines << LevelLines("売枚数", "UMaisu", number(v.uMaisu)) << LevelLines("売値段", "UNedan", v.uNedan)
          << LevelLines("買枚数", "KMaisu", number(v.kMaisu)) << LevelLines("買値段", "KNedan", v.kNedan)
          << Line("板中央表示値", "CenterNedan", v.center);
    return Lines(lines);
}

using MaisuSetter = void (ItaSCOData::*)(int32_t);
using NedanSetter = void (ItaSCOData::*)(QString);

TEST(ScoBookMessagesTest, SnapshotHasItsExactBodyAndText)
{
    // Nine null texts, zero quantities and null prices: the values of an ItaSCOData nobody has
    // set.
    const ScoValues empty{QStringList(QList<QString>(9)), [](int) { return 0; }, [](int) { return 0; },
                          [](int) { return QString(); }, [](int) { return QString(); }, {}};
    {
        SCOPED_TRACE("new snapshot: 204 bytes, 51 lines");
        ItaSCOData fresh;
        // Fifty fields of four zero bytes each give 200 bytes after the four-byte DataType, 204 in
        // all.
        test::ExpectWireForm(fresh, Hex("25 03 02 00") + QByteArray(200, '\0'), ScoText(empty));
        const QStringList names = fresh.GetPropertyNames();
        // Fifty-one names: DataType plus the fifty fields, one per text line.
        EXPECT_EQ(names.size(), 51);
        EXPECT_EQ(names.mid(0, 3), (QStringList{"DataType", "ToriCD", "ShiCD"}));
        EXPECT_EQ(names.last(), "CenterNedan");
    }
    {
        SCOPED_TRACE("ToriCD \"10\" follows the DataType");
        ItaSCOData snapshot;
        snapshot.SetToriCD("10");
        ScoValues values = empty;
        values.head[0] = "10";
        // 02 00 00 00 is the length 2 of "10" and 31 30 its bytes; they replace the four zero
        // bytes ToriCD had, leaving 196 zero bytes after them.
        test::ExpectWireForm(snapshot, Hex("25 03 02 00 02 00 00 00 31 30") + QByteArray(196, '\0'), ScoText(values));
    }
    {
        SCOPED_TRACE("every field set");
        // Setter tables indexed by level 0 to 9, so one loop sets all forty level fields.
        const MaisuSetter uMaisu[] = {&ItaSCOData::SetUMaisu1, &ItaSCOData::SetUMaisu2, &ItaSCOData::SetUMaisu3,
                                      &ItaSCOData::SetUMaisu4, &ItaSCOData::SetUMaisu5, &ItaSCOData::SetUMaisu6,
                                      &ItaSCOData::SetUMaisu7, &ItaSCOData::SetUMaisu8, &ItaSCOData::SetUMaisu9,
                                      &ItaSCOData::SetUMaisu10};
        const MaisuSetter kMaisu[] = {&ItaSCOData::SetKMaisu1, &ItaSCOData::SetKMaisu2, &ItaSCOData::SetKMaisu3,
                                      &ItaSCOData::SetKMaisu4, &ItaSCOData::SetKMaisu5, &ItaSCOData::SetKMaisu6,
                                      &ItaSCOData::SetKMaisu7, &ItaSCOData::SetKMaisu8, &ItaSCOData::SetKMaisu9,
                                      &ItaSCOData::SetKMaisu10};
        const NedanSetter uNedan[] = {&ItaSCOData::SetUNedan1, &ItaSCOData::SetUNedan2, &ItaSCOData::SetUNedan3,
                                      &ItaSCOData::SetUNedan4, &ItaSCOData::SetUNedan5, &ItaSCOData::SetUNedan6,
                                      &ItaSCOData::SetUNedan7, &ItaSCOData::SetUNedan8, &ItaSCOData::SetUNedan9,
                                      &ItaSCOData::SetUNedan10};
        const NedanSetter kNedan[] = {&ItaSCOData::SetKNedan1, &ItaSCOData::SetKNedan2, &ItaSCOData::SetKNedan3,
                                      &ItaSCOData::SetKNedan4, &ItaSCOData::SetKNedan5, &ItaSCOData::SetKNedan6,
                                      &ItaSCOData::SetKNedan7, &ItaSCOData::SetKNedan8, &ItaSCOData::SetKNedan9,
                                      &ItaSCOData::SetKNedan10};
        // Worked values: sell quantities 10, 20 up to 100; buy quantities 0 to 8 with level 10 at
        // 2147483647, the largest int32; sell prices "0.60" down to "0.51"; buy prices "0.40" down
        // to "0.31".
        const ScoValues v{{"10", "3", "110", "S1", "10", "3", "111", "202406202409", "0.01"},
                          [](int i) { return 10 * (i + 1); },
                          [](int i) { return i == 9 ? 2147483647 : i; },
                          [](int i) { return QString::number(0.5 + 0.01 * (10 - i), 'f', 2); },
                          [](int i) { return QString::number(0.4 - 0.01 * i, 'f', 2); },
                          "0.45"};
        ItaSCOData snapshot;
        snapshot.SetToriCD(v.head[0]);
        snapshot.SetShiCD(v.head[1]);
        snapshot.SetShnCD(v.head[2]);
        snapshot.SetSCOCD(v.head[3]);
        snapshot.SetSouToriCD(v.head[4]);
        snapshot.SetSouShiCD(v.head[5]);
        snapshot.SetSouShnCD(v.head[6]);
        snapshot.SetGen(v.head[7]);
        snapshot.SetNedanTani(v.head[8]);
        for (int i = 0; i < 10; ++i) {
            (snapshot.*uMaisu[i])(v.uMaisu(i));
            (snapshot.*kMaisu[i])(v.kMaisu(i));
            (snapshot.*uNedan[i])(v.uNedan(i));
            (snapshot.*kNedan[i])(v.kNedan(i));
        }
        snapshot.SetCenterNedan(v.center);

        // The body starts with DataType 0x20325, texts go in as UTF-8, and the loops below follow
        // the field order ScoText uses.
        ExpectedBody body(0x20325);
        for (const QString& text : v.head)
            body.Str(text.toUtf8().constData());
        for (int i = 0; i < 10; ++i)
            body.Long(v.uMaisu(i));
        for (int i = 0; i < 10; ++i)
            body.Str(v.uNedan(i).toUtf8().constData());
        for (int i = 0; i < 10; ++i)
            body.Long(v.kMaisu(i));
        for (int i = 0; i < 10; ++i)
            body.Str(v.kNedan(i).toUtf8().constData());
        body.Str("0.45");
        test::ExpectWireForm(snapshot, body.Bytes(), ScoText(v));
    }
}

// Builds a shared message of type T with only the five key fields set, matching the lines KeyLines
// gives for the same texts.
template <typename T>
std::shared_ptr<T> Keyed(const char* tori, const char* shi, const char* shn, const char* sco, const char* gen)
{
    auto message = std::make_shared<T>();
    message->SetToriCD(tori);
    message->SetShiCD(shi);
    message->SetShnCD(shn);
    message->SetSCOCD(sco);
    message->SetGen(gen);
    return message;
}

// The five key lines in the order the key-only messages print them.
QStringList KeyLines(const char* tori, const char* shi, const char* shn, const char* sco, const char* gen)
{
    return {Line("取引所コード", "ToriCD", tori), Line("市場コード", "ShiCD", shi), Line("商品コード", "ShnCD", shn),
            Line("ＳＣＯコード", "SCOCD", sco), Line("限月", "Gen", gen)};
}

TEST(ScoBookMessagesTest, RequestsRepliesAndNoticesHaveTheirExactBodies)
{
    // Holding every message as brindle::StandardData lets one table mix the message types.
    struct Case {
        const char* name;
        std::shared_ptr<brindle::StandardData> message;
        QByteArray body;
        QString text;
    };
    // Five empty key texts at four zero bytes each.
    const QByteArray emptyKey(20, '\0');
    const QStringList emptyLines = KeyLines("", "", "", "", "");
    // An unset message is its DataType bytes plus the 20-byte empty key, except
    // ItaSCODataClearNotify, which carries only its four DataType bytes; the keyed cases write
    // "10", "3", "110", "S1" and the month text "202406202409", whose length 12 appears as 0C 00
    // 00 00.
    const Case cases[] = {
        {"GetItaSCO", std::make_shared<GetItaSCO>(), Hex("23 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131875)} + emptyLines)},
        {"GetItaSCOReply", std::make_shared<GetItaSCOReply>(), Hex("24 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131876)} + emptyLines)},
        {"ItaSCODataExecutedNotify", std::make_shared<ItaSCODataExecutedNotify>(), Hex("26 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131878)} + emptyLines)},
        {"EndGetItaSCORequest", std::make_shared<EndGetItaSCORequest>(), Hex("27 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131879)} + emptyLines)},
        {"ItaSCODataClearNotify", std::make_shared<ItaSCODataClearNotify>(), Hex("28 03 02 00"),
         Lines({DataTypeLine(131880)})},
        // A 12-digit month pair ends the body with its count 0C 00 00 00 and the digits.
        {"GetItaSCO with a month pair", Keyed<GetItaSCO>("10", "3", "110", "S1", "202406202409"),
         ExpectedBody(0x20323).Str("10").Str("3").Str("110").Str("S1").Raw(Hex("0C 00 00 00")).Raw("202406202409").Bytes(),
         Lines(QStringList{DataTypeLine(131875)} + KeyLines("10", "3", "110", "S1", "202406202409"))},
        {"EndGetItaSCORequest with a month pair", Keyed<EndGetItaSCORequest>("10", "3", "110", "S1", "202406202409"),
         ExpectedBody(0x20327).Str("10").Str("3").Str("110").Str("S1").Str("202406202409").Bytes(),
         Lines(QStringList{DataTypeLine(131879)} + KeyLines("10", "3", "110", "S1", "202406202409"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ExpectWireForm(*c.message, c.body, c.text);
    }
    // The reply has exactly DataType and the five key names, and the clear notice only DataType,
    // which is why its body ends after four bytes.
    EXPECT_EQ(GetItaSCOReply().GetPropertyNames(), (QStringList{"DataType", "ToriCD", "ShiCD", "ShnCD", "SCOCD", "Gen"}));
    EXPECT_EQ(ItaSCODataClearNotify().GetPropertyNames(), QStringList{"DataType"});
}

} // namespace
} // namespace larkspan
