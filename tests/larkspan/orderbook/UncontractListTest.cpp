/*
 * Tests UncontractList, which parses the host's comma-separated open orders of the form
 * price:sell:buy. It also tests the three lookups: by exact price text, the SCO lookup with a
 * second try, and sums of orders outside a price range. Entries without three fields are dropped,
 * and orders at one price are combined.
 */
#include "larkspan/orderbook/UncontractList.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(UncontractList, KeepsEntriesOfThreeFieldsByTheHostsPriceText)
{
    // "bad" and "1240:1" lack three fields and are dropped, which leaves 1250 and 1245.
    const UncontractList list = UncontractList::Parse(u"1250:3:0,1245:0:2,bad,1240:1"_s);
    EXPECT_EQ(list.Count(), 2);
    QString uri, kai;
    list.GetUncontractIta(u"1250"_s, uri, kai);
    EXPECT_EQ(uri, u"3"_s);
    EXPECT_EQ(kai, u"0"_s);
    list.GetUncontractIta(u"1250.0"_s, uri, kai);
    EXPECT_TRUE(uri.isEmpty() && kai.isEmpty()) << "the key is the host's text exactly";
    EXPECT_TRUE(UncontractList::Parse(QString()).IsEmpty());
}

TEST(UncontractList, TwoOrdersAtOnePriceAddUp)
{
    // An empty field counts as 0 here: sells are 3+2+0=5 and buys 0+1+4=5, all under one price
    // entry.
    const UncontractList list = UncontractList::Parse(u"1250:3:0,1250:2:1,1250::4"_s);
    QString uri, kai;
    list.GetUncontractIta(u"1250"_s, uri, kai);
    EXPECT_EQ(uri, u"5"_s);
    EXPECT_EQ(kai, u"5"_s);
    EXPECT_EQ(list.Count(), 1);
}

// The SCO book's lookup tries a second time without the leading zero of a price below one, and only then.
TEST(UncontractList, TheSecondTryDropsOnlyALeadingZero)
{
    struct Case {
        QString list;
        QString price;
        QString uri;
    };
    // Only a leading "0." is shortened to "." for the retry. 100.5 is never tried as 10.5, 10.05
    // is never tried as 1.5, and a sign in front blocks the retry. An exact match wins over the
    // retry, as the 7 shows.
    const Case cases[] = {
        {u".5:6:0"_s, u"0.5"_s, u"6"_s},
        {u"0.5:7:0,.5:6:0"_s, u"0.5"_s, u"7"_s},
        {u"10.5:4:0"_s, u"100.5"_s, QString()},
        {u"10.5:4:0"_s, u"10.5"_s, u"4"_s},
        {u"1.5:4:0"_s, u"10.05"_s, QString()},
        {u".05:2:0"_s, u"0.05"_s, u"2"_s},
        {u"-.5:2:0"_s, u"-0.5"_s, QString()},
        {u".5:6:0"_s, u"5"_s, QString()},
    };
    for (const Case& c : cases) {
        // Both outputs start at x to show that a miss clears them rather than leaving them
        // untouched.
        QString uri = u"x"_s, kai = u"x"_s;
        UncontractList::Parse(c.list).GetUncontractItaSCO(c.price, uri, kai);
        EXPECT_EQ(uri, c.uri) << c.list.toStdString() << " at " << c.price.toStdString();
        // Both outputs are set together on a hit and cleared together on a miss.
        EXPECT_EQ(kai.isEmpty(), c.uri.isEmpty());
    }
}

TEST(UncontractList, OutOfRangeSumsLeaveOutOrdersOnTheBounds)
{
    const UncontractList list =
        UncontractList::Parse(u"1300:9:9,1200:9:9,1305:2:1,1310.5:1:0,1190:0:4,x:5:5,1250:7:7"_s);
    // Only prices strictly above 1300 or below 1200 count. 1305 and 1310.5 give upper sells 2+1
    // and upper buys 1, and 1190 gives lower buys 4. 1300 and 1200 on the bounds, 1250 inside the
    // range and the unreadable x are left out.
    const auto sums = list.GetOutRengeUncontractIta(u"1200"_s, u"1300"_s);
    EXPECT_EQ(sums.UpperUriMai, u"3"_s);
    EXPECT_EQ(sums.UpperKaiMai, u"1"_s);
    EXPECT_EQ(sums.LowerUriMai, u"0"_s);
    EXPECT_EQ(sums.LowerKaiMai, u"4"_s);
}

// Each order beyond the range is added on its own and the sum rounded half to even at every addition; an
// order with a field that is not a number counts in no sum; a sum that passes the 64-bit range stays at
// its end.
TEST(UncontractList, OutOfRangeSumsRoundEachAdditionSkipUnreadableOrdersAndSaturate)
{
    struct Case {
        const char* name;
        QString list;
        QString upperUri;
        QString upperKai;
    };
    // These are the int64 limits, where a sum stops.
    const QString max = u"9223372036854775807"_s;
    const QString min = u"-9223372036854775808"_s;
    // Unlike the exact lookup, where an empty field counts as 0, here "1301::1" drops its buy of 1
    // as well. So in the twice-listed case only "1301:2:0" counts.
    const Case cases[] = {
        {"whole quantities", u"1301:1:2,1302:3:4"_s, u"4"_s, u"6"_s},
        {"1 then 0.5 rounds the sum 1.5 to 2", u"1301:1:0,1302:0.5:0"_s, u"2"_s, u"0"_s},
        {"0.5 then 1 rounds 0.5 to 0 first", u"1302:0.5:0,1301:1:0"_s, u"1"_s, u"0"_s},
        {"an empty quantity skips the whole order", u"1301::1,1302:2:3"_s, u"2"_s, u"3"_s},
        {"a quantity that is no number", u"1301:x:1,1302:2:3"_s, u"2"_s, u"3"_s},
        {"two orders at one price count each", u"1301::1,1301:2:0"_s, u"2"_s, u"0"_s},
        {"near the top of the range", u"1301:9223372036854775000:0,1302:9223372036854775000:0"_s, max, u"0"_s},
        {"past the range in one order", u"1301:1e30:0,1302:99999999999999999999999:1"_s, max, u"1"_s},
        {"and below it", u"1301:-9223372036854775000:0,1302:-9223372036854775000:0"_s, min, u"0"_s},
    };
    for (const Case& c : cases) {
        const auto sums = UncontractList::Parse(c.list).GetOutRengeUncontractIta(u"1200"_s, u"1300"_s);
        EXPECT_EQ(sums.UpperUriMai, c.upperUri) << c.name;
        EXPECT_EQ(sums.UpperKaiMai, c.upperKai) << c.name;
    }
}

} // namespace
} // namespace larkspan
