/*
 * Checks the wire bodies and text of the connection messages. Each BodyCase builds its message and
 * compares three things: the built body with a spaced hex string, its ToString output with lines
 * joined by Lines, and its property names in order. It then reads the expected body into a fresh
 * object from CreateInstance with SetSource and Analize, and expects the same text. The other
 * tests cover how the login reply reads its result byte, how a client error notify reads nested
 * values including a null one, and that Build can be repeated.
 */
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/ClientErrorNotify.h"
#include "larkspan/messages/ClientErrorValue.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::Hex;
using test::Lines;
using test::Maker;

// Holds one message's expected wire body as spaced hex, its ToString lines before Lines joins
// them, and its property names in order.
struct BodyCase {
    const char* name;
    test::Factory make;
    const char* body;
    QStringList text;
    QStringList propertyNames;
};

std::shared_ptr<CheckAuthInfo> Login(const QString& cust, const QString& auth)
{
    auto m = std::make_shared<CheckAuthInfo>();
    m->SetCustCD(cust);
    m->SetAuthCD(auth);
    return m;
}

std::shared_ptr<CheckAuthInfoReply> LoginReply(bool result)
{
    auto m = std::make_shared<CheckAuthInfoReply>();
    m->SetResult(result);
    return m;
}

// Holds one default ClientErrorValue element, so the list is not empty and its nested body and
// text are checked too.
std::shared_ptr<ClientErrorNotify> NotifyWithOneEmptyValue()
{
    auto m = std::make_shared<ClientErrorNotify>();
    m->SetClientErrorValueDatas({std::make_shared<ClientErrorValue>()});
    return m;
}

// Shared by the cases whose messages have no field but DataType.
const QStringList kDataTypeOnly{QStringLiteral("DataType")};

std::vector<BodyCase> Cases()
{
    return {
        {"PingInfo", Maker<PingInfo>(), "00 10 01 00",
         {QStringLiteral("DataType = \"69632\"")}, kDataTypeOnly},
        {"PongInfo", Maker<PongInfo>(), "01 10 01 00",
         {QStringLiteral("DataType = \"69633\"")}, kDataTypeOnly},
        {"CheckAuthInfo empty", [] { return Login({}, {}); }, "00 01 02 00 00 00 00 00 00 00 00 00",
         {QStringLiteral("DataType = \"131328\""), QStringLiteral("(委託者コード) custCD = \"\""),
          QStringLiteral("(認証コード) authCD = \"\"")},
         {QStringLiteral("DataType"), QStringLiteral("custCD"), QStringLiteral("authCD")}},
        {"CheckAuthInfo with codes", [] { return Login(QStringLiteral("C01"), QStringLiteral("認証")); },
         "00 01 02 00 03 00 00 00 43 30 31 04 00 00 00 94 46 8F D8",
         {QStringLiteral("DataType = \"131328\""), QStringLiteral("(委託者コード) custCD = \"C01\""),
          QStringLiteral("(認証コード) authCD = \"認証\"")},
         {QStringLiteral("DataType"), QStringLiteral("custCD"), QStringLiteral("authCD")}},
        {"CheckAuthInfoReply true", [] { return LoginReply(true); }, "01 01 02 00 00",
         {QStringLiteral("DataType = \"131329\""), QStringLiteral("(結果) Result = \"True\"")},
         {QStringLiteral("DataType"), QStringLiteral("Result")}},
        {"CheckAuthInfoReply false", [] { return LoginReply(false); }, "01 01 02 00 01",
         {QStringLiteral("DataType = \"131329\""), QStringLiteral("(結果) Result = \"False\"")},
         {QStringLiteral("DataType"), QStringLiteral("Result")}},
        {"ErrorValue empty", Maker<ErrorValue>(), "00 11 01 00 00 00 00 00 00 00 00 00",
         {QStringLiteral("DataType = \"69888\""), QStringLiteral("(エラーコード) ErrorCode = \"\""),
          QStringLiteral("(エラーメッセージ) ErrorMessage = \"\"")},
         {QStringLiteral("DataType"), QStringLiteral("ErrorCode"), QStringLiteral("ErrorMessage")}},
        {"ClientErrorValue empty", Maker<ClientErrorValue>(), "11 11 01 00 00 00 00 00",
         {QStringLiteral("DataType = \"69905\""), QStringLiteral("(内容) Value = \"\"")},
         {QStringLiteral("DataType"), QStringLiteral("Value")}},
        {"ClientErrorNotify empty", Maker<ClientErrorNotify>(), "10 11 01 00 00 00 00 00",
         {QStringLiteral("DataType = \"69904\""),
          QStringLiteral("(クライアントエラー内容) ClientErrorValueDatas = \"Empty Array\"")},
         {QStringLiteral("DataType"), QStringLiteral("ClientErrorValueDatas")}},
        {"ClientErrorNotify one empty value", NotifyWithOneEmptyValue,
         "10 11 01 00 01 00 00 00 08 00 00 00 11 11 01 00 00 00 00 00",
         {QStringLiteral("DataType = \"69904\""),
          QStringLiteral("(クライアントエラー内容) ClientErrorValueDatas(0) = \""), QStringLiteral("DataType = \"69905\""),
          QStringLiteral("(内容) Value = \"\""), QStringLiteral("\"")},
         {QStringLiteral("DataType"), QStringLiteral("ClientErrorValueDatas")}},
    };
}

TEST(ConnectionMessagesTest, BodiesTextsAndPropertyNames)
{
    for (const BodyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto sent = c.make();
        sent->Build();
        // Both sides go through toHex(' '), so a failure prints spaced hex for each side rather
        // than raw bytes.
        EXPECT_EQ(sent->GetSource().toHex(' '), Hex(c.body).toHex(' '));
        EXPECT_EQ(sent->ToString(), Lines(c.text));
        EXPECT_EQ(sent->GetPropertyNames(), c.propertyNames);

        // Reading the body back into a fresh object gives the same text.
        auto received = sent->CreateInstance();
        // The fresh object reads the expected bytes, not the built ones, so reading is checked
        // against the fixed body on its own.
        received->SetSource(Hex(c.body));
        received->Analize();
        EXPECT_EQ(received->ToString(), Lines(c.text));
    }
}

TEST(ConnectionMessagesTest, LoginReplyReadsOnlyTheZeroByteAsAccepted)
{
    // Four bodies that differ only in their last byte; only 00 reads as accepted, while 01, 07 and
    // FF all read as refused.
    for (const auto& [body, accepted] : std::vector<std::pair<const char*, bool>>{
             {"01 01 02 00 00", true}, {"01 01 02 00 01", false}, {"01 01 02 00 07", false}, {"01 01 02 00 FF", false}}) {
        SCOPED_TRACE(body);
        CheckAuthInfoReply reply;
        // Result starts as the opposite of the expected value, so an Analize that left it
        // untouched would fail every case.
        reply.SetResult(!accepted);
        reply.SetSource(Hex(body));
        reply.Analize();
        EXPECT_EQ(reply.Result(), accepted);
    }
}

TEST(ConnectionMessagesTest, ClientErrorNotifyReadsItsElementsAsObjects)
{
    ClientErrorNotify notify;
    // Holds two elements: the first is read into a ClientErrorValue object, and the second comes
    // back as a null pointer.
    notify.SetSource(Hex("10 11 01 00 02 00 00 00 09 00 00 00 11 11 01 00 01 00 00 00 45 00 00 00 00"));
    notify.Analize();
    const auto values = notify.ClientErrorValueDatas();
    ASSERT_EQ(values.size(), 2);
    ASSERT_TRUE(values[0]);
    EXPECT_EQ(values[0]->DataType(), 0x11111);
    EXPECT_EQ(values[0]->Value(), QStringLiteral("E"));
    EXPECT_EQ(values[1], nullptr);
    // The null element prints as "Nothing" under its index, on a line ending in CR LF.
    EXPECT_TRUE(notify.ToString().endsWith(QStringLiteral("(クライアントエラー内容) ClientErrorValueDatas(1) = \"Nothing\"\r\n")));
}

TEST(ConnectionMessagesTest, BuildIsRepeatable)
{
    PingInfo ping;
    // A message that has never been built has an empty source.
    EXPECT_TRUE(ping.GetSource().isEmpty());
    ping.Build();
    ping.Build();
    // A second Build leaves a single body, not two appended.
    EXPECT_EQ(ping.GetSource(), Hex("00 10 01 00"));
}

} // namespace
} // namespace larkspan
