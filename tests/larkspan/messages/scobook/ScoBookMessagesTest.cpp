/*
 * Checks the SCO order-book messages the same way: the ItaSCOData snapshot byte for byte with its
 * listing and property names, and the key-only requests, replies and notices through a WireCase
 * table. The SCO snapshot has nine leading texts, then the two level runs back to back with no
 * market quantities between them, then CenterNedan. ScoValues holds these so the setters, the
 * ExpectedBody and ScoText all read the same values.
 */
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/GetItaSCOReply.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/messages/scobook/ItaSCODataClearNotify.h"
#include "larkspan/messages/scobook/ItaSCODataExecutedNotify.h"
#include "tests/larkspan/messages/orderbook/BookLevels.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace test;

// head is indexed 0 to 8 in wire order: ToriCD, ShiCD, ShnCD, SCOCD, SouToriCD, SouShiCD,
// SouShnCD, Gen, NedanTani.
struct ScoValues {
    QStringList head; // ToriCD to NedanTani, nine texts
    BookLevels levels;
    QString center;
};

QString ScoText(const ScoValues& v)
{
    // 131877 is 0x20325, written 25 03 02 00 at the start of the body.
    QStringList lines{DataTypeLine(131877)};
    lines << CodeLines(v.head[0], v.head[1], v.head[2]) << Line("ＳＣＯコード", "SCOCD", v.head[3])
          << Line("相対取引所コード", "SouToriCD", v.head[4]) << Line("相対市場コード", "SouShiCD", v.head[5])
          << Line("相対商品コード", "SouShnCD", v.head[6]) << Line("限月", "Gen", v.head[7])
          << Line("値段単位", "NedanTani", v.head[8]) << v.levels.SellLines() << v.levels.BuyLines()
          << Line("板中央表示値", "CenterNedan", v.center);
    return Lines(lines);
}

TEST(ScoBookMessagesTest, SnapshotHasItsExactBodyAndText)
{
    const ScoValues empty{QStringList(QList<QString>(9)), BookLevels::Empty(), {}};
    {
        // 204 = 4 DataType bytes + 36 for nine empty texts + 160 for twenty Longs and twenty empty
        // prices + 4 for CenterNedan. 51 lines = DataType, nine head lines, forty level lines and
        // CenterNedan.
        SCOPED_TRACE("new snapshot: 204 bytes, 51 lines");
        ItaSCOData fresh;
        ExpectWireForm(fresh, Hex("25 03 02 00") + QByteArray(200, '\0'), ScoText(empty));
        const QStringList names = fresh.GetPropertyNames();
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
        // The first text becomes the length 02 00 00 00 followed by the bytes 31 30, two bytes
        // more than the empty form, so 196 zeros remain.
        ExpectWireForm(snapshot, Hex("25 03 02 00 02 00 00 00 31 30") + QByteArray(196, '\0'), ScoText(values));
    }
    {
        SCOPED_TRACE("every field set");
        // Sell quantities run 10 to 100, with sell prices 0.60 down to 0.51. Buy quantities are 0
        // to 8, with the largest int32 at level 10, and buy prices run 0.40 down to 0.31.
        const ScoValues v{{"10", "3", "110", "S1", "10", "3", "111", "202406202409", "0.01"},
                          {[](int i) { return 10 * (i + 1); }, [](int i) { return i == 9 ? 2147483647 : i; },
                           [](int i) { return QString::number(0.5 + 0.01 * (10 - i), 'f', 2); },
                           [](int i) { return QString::number(0.4 - 0.01 * i, 'f', 2); }},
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
        v.levels.SetOn(snapshot);
        snapshot.SetCenterNedan(v.center);

        ExpectedBody body(0x20325);
        // The head texts go out as UTF-8, in the same order ScoText lists them.
        for (const QString& text : v.head)
            body.Str(text.toUtf8().constData());
        v.levels.AppendSell(body);
        v.levels.AppendBuy(body);
        body.Str("0.45");
        ExpectWireForm(snapshot, body.Bytes(), ScoText(v));
    }
}

// The SCO key of the examples: product 10 / 3 / 110, SCO code S1, months 2024-06 and 2024-09.
template <typename T>
void SetScoKey(T& m)
{
    SetCodes(m, "10", "3", "110");
    m.SetSCOCD("S1");
    m.SetGen("202406202409");
}

QStringList KeyLines(const QString& tori, const QString& shi, const QString& shn, const QString& sco,
                     const QString& gen)
{
    return CodeLines(tori, shi, shn) << Line("ＳＣＯコード", "SCOCD", sco) << Line("限月", "Gen", gen);
}

// An empty key is five zero lengths, 20 bytes. The two month-pair cases encode the same key: one
// spells out the length through Raw, the other writes it through Str.
std::vector<WireCase> KeyCases()
{
    const QByteArray emptyKey(20, '\0');
    const QStringList emptyLines = KeyLines({}, {}, {}, {}, {});
    const QStringList keyLines = KeyLines("10", "3", "110", "S1", "202406202409");
    const QStringList keyNames = Names({"ToriCD", "ShiCD", "ShnCD", "SCOCD", "Gen"});

    return {
        {"GetItaSCO", Maker<GetItaSCO>(), Hex("23 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131875)} + emptyLines), keyNames},
        {"GetItaSCOReply", Maker<GetItaSCOReply>(), Hex("24 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131876)} + emptyLines), keyNames},
        {"ItaSCODataExecutedNotify", Maker<ItaSCODataExecutedNotify>(), Hex("26 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131878)} + emptyLines), keyNames},
        {"EndGetItaSCORequest", Maker<EndGetItaSCORequest>(), Hex("27 03 02 00") + emptyKey,
         Lines(QStringList{DataTypeLine(131879)} + emptyLines), keyNames},
        {"ItaSCODataClearNotify", Maker<ItaSCODataClearNotify>(), Hex("28 03 02 00"), Lines({DataTypeLine(131880)}),
         Names({})},
        // A 12-digit month pair ends the body with its count 0C 00 00 00 and the digits.
        {"GetItaSCO with a month pair", Made<GetItaSCO>([](GetItaSCO& m) { SetScoKey(m); }),
         ExpectedBody(0x20323).Str("10").Str("3").Str("110").Str("S1").Raw(Hex("0C 00 00 00")).Raw("202406202409").Bytes(),
         Lines(QStringList{DataTypeLine(131875)} + keyLines), keyNames},
        {"EndGetItaSCORequest with a month pair", Made<EndGetItaSCORequest>([](EndGetItaSCORequest& m) { SetScoKey(m); }),
         ExpectedBody(0x20327).Str("10").Str("3").Str("110").Str("S1").Str("202406202409").Bytes(),
         Lines(QStringList{DataTypeLine(131879)} + keyLines), keyNames},
    };
}

TEST(ScoBookMessagesTest, RequestsRepliesAndNoticesHaveTheirExactBodies)
{
    ExpectWireCases(KeyCases());
}

} // namespace
} // namespace larkspan
