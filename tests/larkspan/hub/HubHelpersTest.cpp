/*
 * Unit tests for three helpers of the hub. LeadingNumber::Read reads the number at the start of a
 * text. ConnectionKey::Parse turns exactly 48 hex digits into 24 bytes and gives a reason on
 * failure. MessageDispatcher calls the handler row registered for a message's C++ class.
 */
#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/hub/LeadingNumber.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(LeadingNumberTest, ReadsTheNumberAtTheStartSkippingBlanks)
{
    // Blanks are skipped even inside digits ("80 80" gives 8080), and "2D2" gives 200, with D
    // working as an exponent mark. An unfinished exponent is dropped ("1e" gives 1), and text with
    // no digits first, such as "--1", gives 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0},       {"abc", 0},      {"8080", 8080},  {"  8080", 8080}, {"80 80", 8080}, {"12.5", 12.5},
        {"-2", -2},    {"+3x", 3},      {"5x7", 5},      {"1.2.3", 1.2},   {"1e3", 1000},   {"2D2", 200},
        {"1e", 1},     {".5", 0.5},     {"-", 0},        {".", 0},         {"--1", 0},      {"\t7\n", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(LeadingNumber::Read(QString::fromUtf8(text)), expected);
    }
}

TEST(ConnectionKeyTest, AcceptsOnlyFortyEightHexDigits)
{
    QString reason;
    // The surrounding blanks are trimmed, and the digits 00 through 17 in hex decode to the bytes
    // 0 to 23 in order.
    const QByteArray key = ConnectionKey::Parse(QStringLiteral(" 000102030405060708090A0B0C0D0E0F1011121314151617 "), reason);
    ASSERT_EQ(key.size(), 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(uint8_t(key[i]), i);
    EXPECT_TRUE(reason.isEmpty());

    // Refused in turn: empty text, blanks only, too few digits, 47 and 49 digits, non-hex letters,
    // and full-width digits.
    const QString bad[] = {QString(), QStringLiteral("   "), QStringLiteral("00"),
                           QStringLiteral("000102030405060708090a0b0c0d0e0f101112131415161"),
                           QStringLiteral("000102030405060708090a0b0c0d0e0f10111213141516170"),
                           QStringLiteral("000102030405060708090a0b0c0d0e0f10111213141516zz"),
                           QStringLiteral("000102030405060708090a0b0c0d0e0f1011121314151６１７")};
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        reason.clear();
        EXPECT_TRUE(ConnectionKey::Parse(text, reason).isEmpty());
        EXPECT_FALSE(reason.isEmpty());
        // Only texts longer than six characters are checked, because a shorter prefix could match
        // the reason by chance.
        if (text.size() > 6) {
            EXPECT_FALSE(reason.contains(text.trimmed().left(6))) << "the reason never quotes the key";
        }
    }
}

TEST(MessageDispatcherTest, ChoosesTheRowByClassNotByDataType)
{
    MessageDispatcher dispatcher;
    QStringList calls;
    std::shared_ptr<brindle::StandardData> kept;
    dispatcher.Add<PongInfo>([&](const PongInfo&) { calls << QStringLiteral("pong"); });
    // The two-argument form also hands over the shared pointer, which is kept to compare identity
    // at the end.
    dispatcher.Add<CheckAuthInfoReply>([&](const CheckAuthInfoReply& reply, const MessageDispatcher::MessagePtr& message) {
        calls << (reply.Result() ? QStringLiteral("accepted") : QStringLiteral("refused"));
        kept = message;
    });
    EXPECT_EQ(dispatcher.RowCount(), 2u);

    auto pong = std::make_shared<PongInfo>();
    // Data type 0x20101 is set on a PongInfo, yet the PongInfo row is still chosen.
    pong->SetDataType(0x20101);   // a writable field: the class decides
    auto reply = std::make_shared<CheckAuthInfoReply>();
    reply->SetResult(true);
    EXPECT_TRUE(dispatcher.Dispatch(pong));
    EXPECT_TRUE(dispatcher.Dispatch(reply));
    // Dispatch returns false both for a class with no row and for a null pointer, and neither
    // reaches a handler.
    EXPECT_FALSE(dispatcher.Dispatch(std::make_shared<PingInfo>()));
    EXPECT_FALSE(dispatcher.Dispatch(nullptr));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pong"), QStringLiteral("accepted")}));
    EXPECT_EQ(kept, reply) << "the row receives the same object, not a copy";
    EXPECT_TRUE(dispatcher.Has<PongInfo>());
    EXPECT_FALSE(dispatcher.Has<PingInfo>());
}

} // namespace
} // namespace larkspan
