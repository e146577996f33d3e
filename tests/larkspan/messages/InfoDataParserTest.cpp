#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

namespace larkspan {
namespace {

using test::Hex;

// The DataType a message object reports, read back from its own text.
int32_t DataTypeOf(const brindle::StandardData& message)
{
    static const QRegularExpression head(QStringLiteral("^DataType = \"(-?\\d+)\"\r\n"));
    return head.match(message.ToString()).captured(1).toInt();
}

TEST(InfoDataParserTest, KnownBodiesYieldTheirClass)
{
    InfoDataParser parser;
    EXPECT_TRUE(std::dynamic_pointer_cast<PingInfo>(parser.Parse(Hex("00 10 01 00"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<PongInfo>(parser.Parse(Hex("01 10 01 00"))));

    auto accepted = std::dynamic_pointer_cast<CheckAuthInfoReply>(parser.Parse(Hex("01 01 02 00 00")));
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->Result());
    auto refused = std::dynamic_pointer_cast<CheckAuthInfoReply>(parser.Parse(Hex("01 01 02 00 01")));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->Result());

    // Bytes beyond the last field are ignored.
    EXPECT_TRUE(std::dynamic_pointer_cast<PingInfo>(parser.Parse(Hex("00 10 01 00 FF FF FF"))));
}

TEST(InfoDataParserTest, BodiesThatAreNoMessageYieldNoObjectAndRaiseNothing)
{
    const char* bodies[] = {
        "11 03 02 00",             // one after the order book's last number
        "29 03 02 00",             // one after the SCO book's last number
        "00 00 00 00",             // zero
        "0A 04 02 00",             // hexadecimal successor of 0x20409: the family counts like decimals
        "00 10 01",                // three bytes
        "",                        // empty
        "00 00 00 80",             // a DataType of 2^31
        "01 01 02 00",             // login reply cut before its Result
        "01 03 02 00 FF FF FF 7F", // a reply claiming 2^31-1 records
        "01 03 02 00 01 00 00 00 FF 00 00 00 02 03 02 00", // an element longer than the body
    };
    InfoDataParser parser;
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        std::shared_ptr<brindle::StandardData> parsed;
        EXPECT_NO_THROW(parsed = parser.Parse(Hex(body)));
        EXPECT_EQ(parsed, nullptr);
    }
}

TEST(InfoDataParserTest, GetDataTypeReadsTheFirstFourBytes)
{
    InfoDataParser parser;
    EXPECT_EQ(parser.GetDataType(Hex("05 04 02 00 99 99")), 0x20405);
}

TEST(InfoDataParserTest, EveryCatalogueEntryRoundTripsThroughTheParser)
{
    InfoDataParser parser;
    const auto entries = MessageCatalogue::Entries();
    EXPECT_EQ(entries.size(), 137u); // every DataType of the system
    ASSERT_FALSE(entries.empty());
    int32_t previous = INT32_MIN;
    for (const MessageCatalogue::Entry& entry : entries) {
        SCOPED_TRACE(entry.className);
        EXPECT_LT(previous, entry.dataType);
        previous = entry.dataType;

        std::shared_ptr<brindle::StandardData> made = MessageCatalogue::Create(entry.dataType);
        ASSERT_TRUE(made);
        EXPECT_EQ(DataTypeOf(*made), entry.dataType);
        EXPECT_EQ(made->GetPropertyNames().value(0), QStringLiteral("DataType"));

        made->Build();
        const QByteArray body = made->GetSource();
        EXPECT_EQ(parser.GetDataType(body), entry.dataType);
        std::shared_ptr<brindle::StandardData> parsed = parser.Parse(body);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(typeid(*parsed), typeid(*made));
        EXPECT_EQ(parsed->ToString(), made->ToString());
        EXPECT_EQ(QString::fromLatin1(typeid(*parsed).name()).contains(QLatin1String(entry.className)), true);
    }
}

TEST(InfoDataParserTest, CatalogueHoldsTheConnectionAndMasterBlocks)
{
    // The connection messages, the thirteen master families' request/reply/record and the FX, SCO and
    // price-board refresh masters.
    const std::pair<int32_t, const char*> expected[] = {
        {0x11000, "PingInfo"}, {0x11001, "PongInfo"}, {0x11100, "ErrorValue"}, {0x11110, "ClientErrorNotify"},
        {0x11111, "ClientErrorValue"}, {0x20100, "CheckAuthInfo"}, {0x20101, "CheckAuthInfoReply"},
        {0x20102, "GetAllMaster"}, {0x20103, "GetAllMasterReply"},
        {0x20200, "GetDailyShnMaster"}, {0x20201, "GetDailyShnMasterReply"}, {0x20202, "DailyShnMaster"},
        {0x20300, "GetItaShnMaster"}, {0x20301, "GetItaShnMasterReply"}, {0x20302, "ItaShnMaster"},
        {0x20320, "GetItaSCOShnMaster"}, {0x20321, "GetItaSCOShnMasterReply"}, {0x20322, "ItaSCOShnMaster"},
        {0x20400, "GetNedanShnMaster"}, {0x20401, "GetNedanShnMasterReply"}, {0x20402, "NedanShnMaster"},
        {0x20409, "RegetNedanShnMaster"}, {0x20410, "RegetNedanShnMasterReply"},
        {0x20500, "GetCandleShnMaster"}, {0x20501, "GetCandleShnMasterReply"}, {0x20502, "CandleShnMaster"},
        {0x20600, "GetOneDayShnMaster"}, {0x20601, "GetOneDayShnMasterReply"}, {0x20602, "OneDayShnMaster"},
        {0x20700, "GetInheritanceShnMaster"}, {0x20701, "GetInheritanceShnMasterReply"},
        {0x20702, "InheritanceShnMaster"},
        {0x20800, "GetCircuitBreakerShnMaster"}, {0x20801, "GetCircuitBreakerShnMasterReply"},
        {0x20802, "CircuitBreakerShnMaster"},
        {0x20900, "GetFxDailyShnMaster"}, {0x20901, "GetFxDailyShnMasterReply"}, {0x20902, "FxDailyShnMaster"},
        {0x21000, "GetFxNedanShnMaster"}, {0x21001, "GetFxNedanShnMasterReply"}, {0x21002, "FxNedanShnMaster"},
        {0x21100, "GetFxCandleShnMaster"}, {0x21101, "GetFxCandleShnMasterReply"}, {0x21102, "FxCandleShnMaster"},
        {0x21200, "GetFxOneDayShnMaster"}, {0x21201, "GetFxOneDayShnMasterReply"}, {0x21202, "FxOneDayShnMaster"},
        {0x21300, "GetFxInheritanceShnMaster"}, {0x21301, "GetFxInheritanceShnMasterReply"},
        {0x21302, "FxInheritanceShnMaster"},
    };
    for (const auto& [dataType, className] : expected) {
        SCOPED_TRACE(className);
        const MessageCatalogue::Entry* entry = MessageCatalogue::Find(dataType);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->className, className);
    }
}

TEST(InfoDataParserTest, ParsedReplyKeepsItsOwnCopyOfTheBody)
{
    InfoDataParser parser;
    QByteArray body = Hex("01 03 02 00 00 00 00 00");
    auto reply = std::dynamic_pointer_cast<GetItaShnMasterReply>(parser.Parse(body));
    ASSERT_TRUE(reply);
    body[0] = 0x7F;
    EXPECT_EQ(reply->GetSource(), Hex("01 03 02 00 00 00 00 00"));
    EXPECT_TRUE(reply->WasAnalized());
}

// Objects of one class reuse the storage of released ones: nothing of an earlier message may show through,
// and texts stay those of the body as received even when the caller reuses its bytes.
TEST(InfoDataParserTest, EachParsedMessageHoldsOnlyItsOwnBody)
{
    InfoDataParser parser;
    // ErrorValue: code "E1", message "接続" in CP932.
    const QByteArray first = Hex("00 11 01 00 02 00 00 00 45 31 04 00 00 00 90 DA 91 B1");
    const QByteArray empty = Hex("00 11 01 00 00 00 00 00 00 00 00 00");
    for (int round = 0; round < 3; ++round) {
        auto full = std::dynamic_pointer_cast<ErrorValue>(parser.Parse(first));
        ASSERT_TRUE(full);
        auto blank = std::dynamic_pointer_cast<ErrorValue>(parser.Parse(empty));
        ASSERT_TRUE(blank);
        EXPECT_NE(full, blank);
        EXPECT_EQ(full->ErrorCode(), QStringLiteral("E1"));
        EXPECT_EQ(full->ErrorMessage(), QStringLiteral("接続"));
        EXPECT_TRUE(blank->ErrorCode().isNull());
        EXPECT_TRUE(blank->ErrorMessage().isNull());
        full.reset(); // the next round's first object takes this one's storage
        EXPECT_EQ(blank->GetSource(), empty);
    }
    QByteArray reused = first;
    auto kept = std::dynamic_pointer_cast<ErrorValue>(parser.Parse(reused));
    ASSERT_TRUE(kept);
    reused[8] = 'Z'; // the caller reuses its buffer before anyone reads the message
    EXPECT_EQ(kept->ErrorCode(), QStringLiteral("E1"));
}

// The server is outside input: damaged bodies (cut short, bytes changed, counts and lengths garbled)
// must end in a message or in no object, never in an error, a crash or a huge allocation.
TEST(InfoDataParserTest, DamagedBodiesNeverEscapeTheParser)
{
    GetAllMasterReply reply;
    auto record = std::make_shared<ItaSCOShnMaster>();
    record->SetToriCD(QStringLiteral("10"));
    record->SetShnMei(QStringLiteral("金"));
    record->SetGens({QStringLiteral("202406202408"), QString()});
    reply.SetItaSCOShnMasterDatas({record, nullptr, record});
    auto daily = std::make_shared<DailyShnMaster>();
    daily->SetGens({QStringLiteral("202406")});
    reply.SetDailyShnMasterDatas({daily});
    reply.SetHiduke(QStringLiteral("20240131"));
    reply.Build();
    const QByteArray body = reply.GetSource();

    InfoDataParser parser;
    std::mt19937 random(20240131);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = body;
        if (round % 3 == 0)
            damaged.truncate(static_cast<qsizetype>(random() % body.size()));
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips && damaged.size() > 4; ++i)
            damaged[4 + static_cast<qsizetype>(random() % (damaged.size() - 4))] = static_cast<char>(random());
        std::shared_ptr<brindle::StandardData> parsed;
        ASSERT_NO_THROW(parsed = parser.Parse(damaged)) << damaged.toHex(' ').constData();
        if (parsed) {
            EXPECT_TRUE(std::dynamic_pointer_cast<GetAllMasterReply>(parsed));
        }
    }
}

} // namespace
} // namespace larkspan
