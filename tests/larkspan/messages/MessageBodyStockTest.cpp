#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageBodyStock.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace larkspan {
namespace {

using test::Hex;

std::shared_ptr<ErrorValue> Received(InfoDataParser& parser, const QByteArray& body)
{
    return std::dynamic_pointer_cast<ErrorValue>(parser.Parse(body));
}

// A released message's body serves the next received one; what each message reads stays its own, bodies
// of any length included.
TEST(MessageBodyStockTest, AReleasedMessagesBodyServesTheNextReceivedOne)
{
    InfoDataParser parser;
    // ErrorValue: code "E1", message "接続" in CP932; code "E22", message "abcdefgh"; code "", message "".
    const QByteArray kanji = Hex("00 11 01 00 02 00 00 00 45 31 04 00 00 00 90 DA 91 B1");
    const QByteArray longer = Hex("00 11 01 00 03 00 00 00 45 32 32 08 00 00 00 61 62 63 64 65 66 67 68");
    const QByteArray blank = Hex("00 11 01 00 00 00 00 00 00 00 00 00");
    QByteArray spare(8, 'x');
    MessageBodyStock::Give(spare); // so the stock holds a buffer whatever ran before
    const qsizetype stocked = MessageBodyStock::Count();
    ASSERT_GT(stocked, 0);

    auto first = Received(parser, kanji);
    ASSERT_TRUE(first);
    EXPECT_EQ(MessageBodyStock::Count(), stocked - 1);
    first.reset();
    EXPECT_EQ(MessageBodyStock::Count(), stocked);

    for (int round = 0; round < 3; ++round) {
        auto a = Received(parser, longer);
        auto b = Received(parser, blank);
        auto c = Received(parser, kanji);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(a->ErrorCode(), QStringLiteral("E22"));
        EXPECT_EQ(a->ErrorMessage(), QStringLiteral("abcdefgh"));
        EXPECT_TRUE(b->ErrorCode().isNull());
        EXPECT_EQ(c->ErrorMessage(), QStringLiteral("接続"));
        EXPECT_EQ(a->GetSource(), longer);
        EXPECT_EQ(b->GetSource(), blank);
        a.reset(); // b's and c's bodies stay theirs while a's is taken again
        auto d = Received(parser, kanji);
        EXPECT_EQ(b->GetSource(), blank);
        EXPECT_EQ(c->GetSource(), kanji);
        EXPECT_EQ(d->ErrorCode(), QStringLiteral("E1"));
    }
}

// Only storage nothing else holds, of at most MaxCapacity bytes, is kept, and at most Keep buffers.
TEST(MessageBodyStockTest, OnlyUnsharedSmallBuffersAreKeptUpToTheLimit)
{
    const QByteArray outside(16, 'o');
    const char raw[] = "raw bytes";
    const struct Case {
        const char* name;
        std::function<QByteArray()> make;
        bool kept;
    } cases[] = {
        {"unshared", [] { return QByteArray(100, 'u'); }, true},
        {"the largest kept", [] { return QByteArray(MessageBodyStock::MaxCapacity, 'l'); }, true},
        {"too large", [] { return QByteArray(MessageBodyStock::MaxCapacity + 1, 'l'); }, false},
        {"shared", [&outside] { return outside; }, false},
        {"lent without a copy", [&raw] { return QByteArray::fromRawData(raw, sizeof raw); }, false},
        {"null", [] { return QByteArray(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray body = c.make();
        const qsizetype before = MessageBodyStock::Count();
        MessageBodyStock::Give(body);
        EXPECT_EQ(MessageBodyStock::Count(), before + (c.kept && before < MessageBodyStock::Keep ? 1 : 0));
        EXPECT_TRUE(body.isNull());
    }
    EXPECT_EQ(outside, QByteArray(16, 'o'));

    for (qsizetype i = 0; i <= MessageBodyStock::Keep; ++i) {
        QByteArray body(32, 'k');
        MessageBodyStock::Give(body);
    }
    EXPECT_EQ(MessageBodyStock::Count(), MessageBodyStock::Keep);
    const QByteArray copy = MessageBodyStock::Copy(QByteArrayView("abc", 3));
    EXPECT_EQ(copy, QByteArray("abc"));
    EXPECT_EQ(MessageBodyStock::Count(), MessageBodyStock::Keep - 1);
    const QByteArray large(MessageBodyStock::MaxCapacity + 1, 'L');
    EXPECT_EQ(MessageBodyStock::Copy(large), large); // made anew, the stock left alone
    EXPECT_EQ(MessageBodyStock::Count(), MessageBodyStock::Keep - 1);
}

} // namespace
} // namespace larkspan
