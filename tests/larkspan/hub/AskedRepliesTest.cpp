#include "larkspan/hub/AskedReplies.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/PongInfo.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// Every guarded reply: refused (and logged) until its request has gone, then taken once per request sent; a
// request of another kind awaits nothing for it, and messages of other kinds always pass.
TEST(AskedReplies, EachRequestLetsOneReplyOfItsKindThrough)
{
    const auto pong = MessageCatalogue::Create(PongInfo::kDataType);
    ASSERT_FALSE(AskedReplies::Pairs().empty());
    for (const AskedReplies::Pair& pair : AskedReplies::Pairs()) {
        const QString name = QLatin1String(MessageCatalogue::Find(pair.replyDataType)->className);
        SCOPED_TRACE(name.toStdString());
        const auto request = MessageCatalogue::Create(pair.requestDataType);
        const auto reply = MessageCatalogue::Create(pair.replyDataType);
        ASSERT_TRUE(request && reply);
        QStringList log;
        AskedReplies replies([&log](const QString& line) { log.append(line); });

        EXPECT_FALSE(replies.Take(*reply));
        EXPECT_EQ(log, QStringList{name + QStringLiteral(" from the information server ignored: the client did not"
                                                         " ask for it.")});
        for (const AskedReplies::Pair& other : AskedReplies::Pairs()) {
            if (other.replyDataType != pair.replyDataType)
                replies.Asked(*MessageCatalogue::Create(other.requestDataType));
        }
        EXPECT_FALSE(replies.Take(*reply)) << "another kind's request";
        replies.Asked(*request);
        replies.Asked(*request);
        EXPECT_TRUE(replies.Take(*reply));
        EXPECT_TRUE(replies.Take(*reply));
        EXPECT_FALSE(replies.Take(*reply));
        EXPECT_TRUE(replies.Take(*pong));
        replies.Asked(*pong);
        EXPECT_EQ(log.size(), 3);
    }
}

// A server that floods the client with replies it did not ask for fills the error log with a bounded number of
// lines per kind, the last saying so, and the other kinds keep theirs.
TEST(AskedReplies, AFloodOfUnaskedRepliesLogsABoundedNumberOfLines)
{
    ASSERT_GE(AskedReplies::Pairs().size(), 2u);
    const auto flooded = MessageCatalogue::Create(AskedReplies::Pairs()[0].replyDataType);
    const auto other = MessageCatalogue::Create(AskedReplies::Pairs()[1].replyDataType);
    QStringList log;
    AskedReplies replies([&log](const QString& line) { log.append(line); });
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(replies.Take(*flooded));
    ASSERT_EQ(log.size(), AskedReplies::kLoggedRefusals);
    EXPECT_TRUE(log.last().endsWith(QStringLiteral("Later ones of this kind are not logged.")));
    EXPECT_FALSE(log.first().contains(QStringLiteral("Later ones")));
    EXPECT_FALSE(replies.Take(*other));
    EXPECT_EQ(log.size(), AskedReplies::kLoggedRefusals + 1);
}

} // namespace
} // namespace larkspan::test
