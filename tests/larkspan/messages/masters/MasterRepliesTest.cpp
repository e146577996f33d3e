/*
 * Checks the master requests and replies: each request body is its DataType alone, each reply
 * carries one or two lists of master records, and GetAllMasterReply carries thirteen lists, then
 * FxStartTime and Hiduke. The tests build or read a body and compare bytes, ToString text and
 * GetPropertyNames, and most then write the result back or read it again, so Build and Analize are
 * checked against each other. A list is a 4-byte element count, then for each element a 4-byte
 * byte count and the record's own body, where a byte count of 0 stands for a null element.
 */
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxCandleShnMaster.h"
#include "larkspan/messages/masters/GetFxCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetFxDailyShnMaster.h"
#include "larkspan/messages/masters/GetFxDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetFxNedanShnMaster.h"
#include "larkspan/messages/masters/GetFxNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetFxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetFxOneDayShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "tests/larkspan/messages/MessageTestSupport.h"
#include "tests/larkspan/messages/masters/MasterTestSupport.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::Factory;
using test::Hex;
using test::Lines;
using test::Maker;
using test::Product;

// Each case gives the factory, the body as hex and the DataType in decimal; 00 02 02 00 read
// little-endian is 0x20200, which is 131584.
TEST(MasterRepliesTest, RequestsAreTheirDataTypeAlone)
{
    const std::tuple<const char*, Factory, const char*, const char*> cases[] = {
        {"GetAllMaster", Maker<GetAllMaster>(), "02 01 02 00", "131330"},
        {"GetDailyShnMaster", Maker<GetDailyShnMaster>(), "00 02 02 00", "131584"},
        {"GetItaShnMaster", Maker<GetItaShnMaster>(), "00 03 02 00", "131840"},
        {"GetNedanShnMaster", Maker<GetNedanShnMaster>(), "00 04 02 00", "132096"},
        {"GetCandleShnMaster", Maker<GetCandleShnMaster>(), "00 05 02 00", "132352"},
        {"GetOneDayShnMaster", Maker<GetOneDayShnMaster>(), "00 06 02 00", "132608"},
        {"GetInheritanceShnMaster", Maker<GetInheritanceShnMaster>(), "00 07 02 00", "132864"},
        {"GetCircuitBreakerShnMaster", Maker<GetCircuitBreakerShnMaster>(), "00 08 02 00", "133120"},
        {"GetFxDailyShnMaster", Maker<GetFxDailyShnMaster>(), "00 09 02 00", "133376"},
        {"GetFxNedanShnMaster", Maker<GetFxNedanShnMaster>(), "00 10 02 00", "135168"},
        {"GetFxCandleShnMaster", Maker<GetFxCandleShnMaster>(), "00 11 02 00", "135424"},
        {"GetFxOneDayShnMaster", Maker<GetFxOneDayShnMaster>(), "00 12 02 00", "135680"},
        {"GetFxInheritanceShnMaster", Maker<GetFxInheritanceShnMaster>(), "00 13 02 00", "135936"},
        {"GetItaSCOShnMaster", Maker<GetItaSCOShnMaster>(), "20 03 02 00", "131872"},
        {"RegetNedanShnMaster", Maker<RegetNedanShnMaster>(), "09 04 02 00", "132105"},
    };
    for (const auto& [name, make, body, decimal] : cases) {
        SCOPED_TRACE(name);
        auto request = make();
        request->Build();
        EXPECT_EQ(request->GetSource(), Hex(body));
        EXPECT_EQ(request->ToString(), QStringLiteral("DataType = \"%1\"\r\n").arg(QLatin1String(decimal)));
        // A request exposes only DataType as a property.
        EXPECT_EQ(request->GetPropertyNames(), QStringList{QStringLiteral("DataType")});

        auto read = make();
        // Reading stops after the DataType, so the two trailing bytes AA BB leave the result the
        // same as the built request.
        read->SetSource(Hex(body) + Hex("AA BB"));
        read->Analize();
        EXPECT_EQ(read->ToString(), request->ToString());
    }
}

// A reply type with the body and text lines of its empty instance; the test derives the property
// names from that text.
struct ReplyCase {
    const char* name;
    Factory make;
    const char* emptyBody;
    QStringList emptyText;
};

std::vector<ReplyCase> Replies()
{
    // Builds the empty text: the DataType line in decimal, then each list head followed by Empty
    // Array, in the order the lists sit in the body.
    auto names = [](const char* decimal, std::initializer_list<QString> heads) {
        QStringList lines{QStringLiteral("DataType = \"%1\"").arg(QLatin1String(decimal))};
        for (const QString& head : heads)
            lines << head + QStringLiteral(" = \"Empty Array\"");
        return lines;
    };
    // Each empty body is the DataType plus one zero count per list, so a reply with an exchange
    // list and an FX list takes 12 bytes and a single-list reply 8.
    return {
        {"GetDailyShnMasterReply", Maker<GetDailyShnMasterReply>(), "01 02 02 00 00 00 00 00 00 00 00 00",
         names("131585", {QStringLiteral("(日中足商品マスタ) DailyShnMasterDatas"),
                          QStringLiteral("(FX日中足商品マスタ) FxDailyShnMasterDatas")})},
        {"GetItaShnMasterReply", Maker<GetItaShnMasterReply>(), "01 03 02 00 00 00 00 00",
         names("131841", {QStringLiteral("(板情報商品マスタ) ItaShnMasterDatas")})},
        {"GetNedanShnMasterReply", Maker<GetNedanShnMasterReply>(), "01 04 02 00 00 00 00 00 00 00 00 00",
         names("132097", {QStringLiteral("(値段表商品マスタ) NedanShnMasterDatas"),
                          QStringLiteral("(FX値段表商品マスタ) FxNedanShnMasterDatas")})},
        {"GetCandleShnMasterReply", Maker<GetCandleShnMasterReply>(), "01 05 02 00 00 00 00 00 00 00 00 00",
         names("132353", {QStringLiteral("(Ｎ分ローソク足商品マスタ) CandleShnMasterDatas"),
                          QStringLiteral("(FXＮ分ローソク足商品マスタ) FxCandleShnMasterDatas")})},
        {"GetOneDayShnMasterReply", Maker<GetOneDayShnMasterReply>(), "01 06 02 00 00 00 00 00 00 00 00 00",
         names("132609", {QStringLiteral("(日足（一代足）商品マスタ) OneDayShnMasterDatas"),
                          QStringLiteral("(FX日足（一代足）商品マスタ) FxOneDayShnMasterDatas")})},
        {"GetInheritanceShnMasterReply", Maker<GetInheritanceShnMasterReply>(),
         "01 07 02 00 00 00 00 00 00 00 00 00",
         names("132865", {QStringLiteral("(日足（引継足）商品マスタ) InheritanceShnMasterDatas"),
                          QStringLiteral("(FX日足（引継足）商品マスタ) FxInheritanceShnMasterDatas")})},
        {"GetCircuitBreakerShnMasterReply", Maker<GetCircuitBreakerShnMasterReply>(), "01 08 02 00 00 00 00 00",
         names("133121", {QStringLiteral("(ＣＢ商品マスタ) CircuitBreakerShnMasterDatas")})},
        {"GetItaSCOShnMasterReply", Maker<GetItaSCOShnMasterReply>(), "21 03 02 00 00 00 00 00",
         names("131873", {QStringLiteral("(ＳＣＯ板情報商品マスタ) ItaSCOShnMasterDatas")})},
        {"RegetNedanShnMasterReply", Maker<RegetNedanShnMasterReply>(), "10 04 02 00 00 00 00 00 00 00 00 00",
         names("132112", {QStringLiteral("(値段表商品マスタ) NedanShnMasterDatas"),
                          QStringLiteral("(FX値段表商品マスタ) FxNedanShnMasterDatas")})},
        {"GetFxDailyShnMasterReply", Maker<GetFxDailyShnMasterReply>(), "01 09 02 00 00 00 00 00",
         names("133377", {QStringLiteral("(FX日中足商品マスタ) FxDailyShnMasterDatas")})},
        {"GetFxNedanShnMasterReply", Maker<GetFxNedanShnMasterReply>(), "01 10 02 00 00 00 00 00",
         names("135169", {QStringLiteral("(FX値段表商品マスタ) FxNedanShnMasterDatas")})},
        {"GetFxCandleShnMasterReply", Maker<GetFxCandleShnMasterReply>(), "01 11 02 00 00 00 00 00",
         names("135425", {QStringLiteral("(FXＮ分ローソク足商品マスタ) FxCandleShnMasterDatas")})},
        {"GetFxOneDayShnMasterReply", Maker<GetFxOneDayShnMasterReply>(), "01 12 02 00 00 00 00 00",
         names("135681", {QStringLiteral("(FX日足（一代足）商品マスタ) FxOneDayShnMasterDatas")})},
        {"GetFxInheritanceShnMasterReply", Maker<GetFxInheritanceShnMasterReply>(), "01 13 02 00 00 00 00 00",
         names("135937", {QStringLiteral("(FX日足（引継足）商品マスタ) FxInheritanceShnMasterDatas")})},
    };
}

TEST(MasterRepliesTest, EmptyRepliesBodiesTextsAndPropertyNames)
{
    for (const ReplyCase& c : Replies()) {
        SCOPED_TRACE(c.name);
        auto reply = c.make();
        reply->Build();
        EXPECT_EQ(reply->GetSource(), Hex(c.emptyBody));
        EXPECT_EQ(reply->ToString(), Lines(c.emptyText));

        // Property names: DataType, then each list's name as its head shows it.
        QStringList expectedNames{QStringLiteral("DataType")};
        // section(u' ', 1, 1) takes the second space-separated word, so "(label) ItaShnMasterDatas
        // = ..." gives ItaShnMasterDatas; this relies on no label containing a space.
        for (qsizetype i = 1; i < c.emptyText.size(); ++i)
            expectedNames << c.emptyText[i].section(u' ', 1, 1);
        EXPECT_EQ(reply->GetPropertyNames(), expectedNames);

        // A fresh object reads the built bytes back to the same text, so zero counts are read as
        // empty lists.
        auto read = c.make();
        read->SetSource(Hex(c.emptyBody));
        read->Analize();
        EXPECT_EQ(read->ToString(), Lines(c.emptyText));
    }
}

// Reply 0x21001 with one element: count 1, byte count 0x18 = 24, then the same FxNedanShnMaster
// body as in the record example.
const char* kFxNedanReplyWithOneRecord =
    "01 10 02 00 01 00 00 00 18 00 00 00"
    " 02 10 02 00 02 00 00 00 39 39 01 00 00 00 31 01 00 00 00 41 00 00 00 00";

TEST(MasterRepliesTest, FxReplyWithOneRecordReadsAndShowsIt)
{
    GetFxNedanShnMasterReply reply;
    reply.SetSource(Hex(kFxNedanReplyWithOneRecord));
    reply.Analize();
    const auto records = reply.FxNedanShnMasterDatas();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->ToriCD(), QStringLiteral("99"));
    EXPECT_EQ(records[0]->ShiCD(), QStringLiteral("1"));
    EXPECT_EQ(records[0]->ShnCD(), QStringLiteral("A"));
    // A non-null element is shown as its index head, then the record's own lines, then a line
    // holding only the closing quote.
    EXPECT_EQ(reply.ToString(),
              Lines({QStringLiteral("DataType = \"135169\""),
                     QStringLiteral("(FX値段表商品マスタ) FxNedanShnMasterDatas(0) = \""),
                     QStringLiteral("DataType = \"135170\""), QStringLiteral("(取引所コード) ToriCD = \"99\""),
                     QStringLiteral("(市場コード) ShiCD = \"1\""), QStringLiteral("(商品コード) ShnCD = \"A\""),
                     QStringLiteral("(商品名) ShnMei = \"\""), QStringLiteral("\"")}));

    reply.Build();
    // Building again gives the original bytes, the element's byte count of 24 included.
    EXPECT_EQ(reply.GetSource(), Hex(kFxNedanReplyWithOneRecord));
}

TEST(MasterRepliesTest, AnElementOfLengthZeroIsAnEmptySlotShownAsNothing)
{
    // Price board: first exchange slot empty, then one record; FX list empty.
    GetNedanShnMasterReply reply;
    // Layout: DataType 0x20401, count 2, byte count 0 for slot 0, byte count 24 for slot 1
    // (DataType 0x20402 and five zero counts), then the FX list's zero count.
    reply.SetSource(Hex("01 04 02 00 02 00 00 00 00 00 00 00 18 00 00 00"
                        " 02 04 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                        " 00 00 00 00"));
    reply.Analize();
    const auto records = reply.NedanShnMasterDatas();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0], nullptr);
    ASSERT_TRUE(records[1]);
    // The record's DataType 0x20402 is shown below as 132098.
    EXPECT_EQ(records[1]->DataType(), 0x20402);
    const QString text = reply.ToString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("DataType = \"132097\"\r\n"
                                               "(値段表商品マスタ) NedanShnMasterDatas(0) = \"Nothing\"\r\n"
                                               "(値段表商品マスタ) NedanShnMasterDatas(1) = \"\r\n"
                                               "DataType = \"132098\"\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"\r\n(FX値段表商品マスタ) FxNedanShnMasterDatas = \"Empty Array\"\r\n")));

    // Written back, the empty slot keeps its place as a zero length.
    reply.Build();
    GetNedanShnMasterReply again;
    again.SetSource(reply.GetSource());
    again.Analize();
    // Equal texts after a rebuild show slot 0 was written as a zero byte count; dropping it would
    // have shifted the record to index 0 and changed the text.
    EXPECT_EQ(again.ToString(), text);
}

TEST(MasterRepliesTest, ReadingAnEmptyListReplacesWhatThePropertyHeld)
{
    GetItaShnMasterReply reply;
    reply.SetItaShnMasterDatas({std::make_shared<ItaShnMaster>()});
    reply.SetSource(Hex("01 03 02 00 00 00 00 00"));
    // Analize replaces the list set before it; keeping the old element would leave the list
    // non-empty.
    reply.Analize();
    EXPECT_TRUE(reply.ItaShnMasterDatas().isEmpty());
}

TEST(MasterRepliesTest, RecordsKeepTheNumberOfTheirOwnBody)
{
    // Two exchange records, the second carrying the FX record's number, and one FX record.
    const QByteArray record = Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // Layout: DataType 0x20410, count 2, two 24-byte elements holding 0x20402 and then 0x21002,
    // each with five zero counts in the exchange layout; then the FX list, count 1, one 20-byte
    // element with 0x21002 and four zero counts.
    const QByteArray body = Hex("10 04 02 00 02 00 00 00") + Hex("18 00 00 00 02 04 02 00") + record
        + Hex("18 00 00 00 02 10 02 00") + record + Hex("01 00 00 00 14 00 00 00 02 10 02 00")
        + Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    RegetNedanShnMasterReply reply;
    reply.SetSource(body);
    reply.Analize();
    ASSERT_EQ(reply.NedanShnMasterDatas().size(), 2);
    EXPECT_EQ(reply.NedanShnMasterDatas()[0]->DataType(), 0x20402);
    // The second exchange slot keeps 0x21002 from its body, so a record's DataType comes from its
    // element, not from the list it sits in.
    EXPECT_EQ(reply.NedanShnMasterDatas()[1]->DataType(), 0x21002);
    ASSERT_EQ(reply.FxNedanShnMasterDatas().size(), 1);
    EXPECT_EQ(reply.FxNedanShnMasterDatas()[0]->DataType(), 0x21002);
}

TEST(MasterRepliesTest, AllMasterReplyFreshTextAndPropertyNames)
{
    GetAllMasterReply reply;
    // Lists in body order, then FxStartTime and Hiduke last.
    EXPECT_EQ(reply.GetPropertyNames(),
              (QStringList{QStringLiteral("DataType"), QStringLiteral("DailyShnMasterDatas"),
                           QStringLiteral("ItaShnMasterDatas"), QStringLiteral("ItaSCOShnMasterDatas"),
                           QStringLiteral("NedanShnMasterDatas"), QStringLiteral("CandleShnMasterDatas"),
                           QStringLiteral("OneDayShnMasterDatas"), QStringLiteral("InheritanceShnMasterDatas"),
                           QStringLiteral("CircuitBreakerShnMasterDatas"), QStringLiteral("FxDailyShnMasterDatas"),
                           QStringLiteral("FxNedanShnMasterDatas"), QStringLiteral("FxCandleShnMasterDatas"),
                           QStringLiteral("FxOneDayShnMasterDatas"), QStringLiteral("FxInheritanceShnMasterDatas"),
                           QStringLiteral("FxStartTime"), QStringLiteral("Hiduke")}));
    // The candle heads here differ from the ones GetCandleShnMasterReply shows, so expected texts
    // are not shared between the two tests.
    EXPECT_EQ(reply.ToString(),
              Lines({QStringLiteral("DataType = \"131331\""),
                     QStringLiteral("(日中足商品マスタ) DailyShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(板情報商品マスタ) ItaShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(ＳＣＯ板情報商品マスタ) ItaSCOShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(値段表商品マスタ) NedanShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(ローソク足商品マスタ) CandleShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(日足（一代足）商品マスタ) OneDayShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(日足（引継足）商品マスタ) InheritanceShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(ＣＢ商品マスタ) CircuitBreakerShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FX日中足商品マスタ) FxDailyShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FX値段表商品マスタ) FxNedanShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FXローソク足商品マスタ) FxCandleShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FX日足（一代足）商品マスタ) FxOneDayShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FX日足（引継足）商品マスタ) FxInheritanceShnMasterDatas = \"Empty Array\""),
                     QStringLiteral("(FX開始時間) FxStartTime = \"0\""), QStringLiteral("(日付) Hiduke = \"\"")}));
    reply.Build();
    // 0x20103 (131331), thirteen zero counts of 4 bytes each, then five zero bytes for FxStartTime
    // and the empty Hiduke.
    EXPECT_EQ(reply.GetSource(), Hex("03 01 02 00") + QByteArray(13 * 4, '\0') + Hex("00 00 00 00 00"));
}

TEST(MasterRepliesTest, AllMasterReplyCarriesEveryListThenHourAndDate)
{
    GetAllMasterReply sent;
    // Only three of the thirteen lists are set; the others go out as zero counts and must be read
    // back in place, or FxStartTime and Hiduke would be read from the wrong bytes.
    sent.SetDailyShnMasterDatas({Product<DailyShnMaster>("10", "11", "1")});
    // The null second element is written as a zero byte count and comes back as null at index 1.
    sent.SetItaSCOShnMasterDatas({Product<ItaSCOShnMaster>("10", "11", "2"), nullptr});
    sent.SetFxInheritanceShnMasterDatas({Product<FxInheritanceShnMaster>("99", "1", "USD")});
    sent.SetFxStartTime(255);
    sent.SetHiduke(QStringLiteral("20240131"));
    sent.Build();

    GetAllMasterReply read;
    read.SetSource(sent.GetSource());
    read.Analize();
    // Equal texts cover every list, element and field at once; the checks after it pin the values
    // that the text alone would not single out.
    EXPECT_EQ(read.ToString(), sent.ToString());
    EXPECT_EQ(read.FxStartTime(), 255);
    EXPECT_EQ(read.Hiduke(), QStringLiteral("20240131"));
    ASSERT_EQ(read.ItaSCOShnMasterDatas().size(), 2);
    EXPECT_EQ(read.ItaSCOShnMasterDatas()[1], nullptr);
    EXPECT_EQ(read.FxInheritanceShnMasterDatas()[0]->ShnCD(), QStringLiteral("USD"));
    EXPECT_TRUE(read.ToString().contains(QStringLiteral("\r\n(日中足商品マスタ) DailyShnMasterDatas(0) = \"\r\n"
                                                        "DataType = \"131586\"\r\n")));
    EXPECT_TRUE(read.ToString().endsWith(QStringLiteral("(FX開始時間) FxStartTime = \"255\"\r\n"
                                                        "(日付) Hiduke = \"20240131\"\r\n")));
}

TEST(MasterRepliesTest, ReplyArraysAreCopiesSharingTheRecords)
{
    GetFxCandleShnMasterReply reply;
    auto record = std::make_shared<FxCandleShnMaster>();
    QList<std::shared_ptr<FxCandleShnMaster>> given{record};
    // The setter copies the list, so clearing given afterwards leaves the reply's list intact.
    reply.SetFxCandleShnMasterDatas(given);
    given.clear();
    // Each getter call returns its own copy: clearing first changes neither second nor the reply,
    // while second[0] is still the record that was set.
    auto first = reply.FxCandleShnMasterDatas();
    auto second = reply.FxCandleShnMasterDatas();
    first.clear();
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0], record);
    EXPECT_EQ(reply.FxCandleShnMasterDatas().size(), 1);

    reply.Build();
    // Clear after Build empties the lists and the built bytes but keeps DataType, 0x21101 for this
    // reply.
    reply.Clear();
    EXPECT_TRUE(reply.FxCandleShnMasterDatas().isEmpty());
    EXPECT_TRUE(reply.GetSource().isEmpty());
    EXPECT_EQ(reply.DataType(), 0x21101);
}

} // namespace
} // namespace larkspan
