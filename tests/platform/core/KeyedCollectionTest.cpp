#include "platform/core/KeyedCollection.h"

#include <gtest/gtest.h>

using platform::KeyedCollection;
using platform::NumberedError;

TEST(KeyedCollection, KeepsInsertionOrderAndIgnoresAsciiCase)
{
    KeyedCollection<int> c;
    c.Add("b", 1);
    c.Add("A", 2);
    c.Add("c", 3);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.At(0).first, "b");
    EXPECT_EQ(c.At(1).first, "A");
    EXPECT_EQ(*c.Find(u"a"), 2);
    EXPECT_EQ(c.Item(u"B"), 1);
    EXPECT_EQ(c.Find(u"d"), nullptr);
}

TEST(KeyedCollection, DuplicateAddFailsAndLeavesCollection)
{
    KeyedCollection<int> c;
    c.Add("key", 1);
    try {
        c.Add("KEY", 2);
        FAIL() << "duplicate accepted";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(u"key"), 1);
}

TEST(KeyedCollection, RemoveKeepsLookupOfLaterItems)
{
    KeyedCollection<int> c;
    for (int i = 0; i < 5; ++i)
        c.Add(QString("k%1").arg(i), i);
    c.Remove(u"K1");
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(c.Item(u"k4"), 4);
    EXPECT_EQ(c.At(1).first, "k2");
    EXPECT_THROW(c.Remove(u"k1"), NumberedError);
    EXPECT_THROW(c.Item(u"k1"), NumberedError);
    c.Add("k1", 9); // a removed key can be added again, at the end
    EXPECT_EQ(c.At(4).second, 9);
}

TEST(KeyedCollection, NonAsciiKeysCompareExactly)
{
    KeyedCollection<int> c;
    c.Add(QStringLiteral("Ａ"), 1);
    EXPECT_EQ(c.Find(QStringLiteral("ａ")), nullptr);
    EXPECT_NE(c.Find(QStringLiteral("Ａ")), nullptr);
}
