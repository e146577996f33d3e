/*
 * Checks OpenChartList's entries, four codes joined by ':' and ended by ',', and how they are
 * appended once and matched whole. It also checks that OpenWindowList::Remove takes them out
 * again, and that codes which would break the format give no entry.
 */
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/foundation/OpenWindowList.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(OpenChartListTest, EntriesAreMatchedWhole)
{
    const QString entry = OpenChartList::Entry({"1", "2", "3", "201503"});
    EXPECT_EQ(entry, QStringLiteral("1:2:3:201503,"));
    const QString other = QStringLiteral("11:2:3:201503,");
    // "1:2:3:201503," is a substring of "11:2:3:201503,", yet it is still appended, so matching
    // goes by whole entries.
    EXPECT_EQ(OpenChartList::Appended(other, entry), QStringLiteral("11:2:3:201503,1:2:3:201503,"));
    EXPECT_EQ(OpenChartList::Appended(other + entry, entry), other + entry);
    // A closing chart takes its entry out as every window does.
    const QStringList codes{"1", "2", "3", "201503"};
    // Both copies of the entry are removed.
    EXPECT_EQ(OpenWindowList::Remove(other + entry + entry, codes), other);
    EXPECT_EQ(OpenWindowList::Remove(other, codes), other) << "closing one never alters the other";
    EXPECT_EQ(OpenChartList::Appended(QStringLiteral("11:2:3:201503"), entry), other + entry)
        << "a value without its last comma is mended, not merged";
}

TEST(OpenChartListTest, CodesThatCouldNotBeReadBackAreNeverListed)
{
    // Each code holds a comma, a colon, a line break or a dot, or is 33 characters long.
    for (const char* code : {"1,2", "1:2", "1\r\n", "1.2", "123456789012345678901234567890123"}) {
        EXPECT_TRUE(OpenChartList::Entry({QString::fromLatin1(code), "2", "3", "201503"}).isEmpty()) << code;
        EXPECT_EQ(OpenChartList::Appended(QStringLiteral("9:9:9:9,"), {}), QStringLiteral("9:9:9:9,"));
    }
}

} // namespace
} // namespace larkspan
