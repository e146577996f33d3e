#include "platform/core/KeyedCollection.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::KeyedCollection;
using platform::NumberedError;
using namespace Qt::Literals::StringLiterals;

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

// Keys are hashed a word at a time with a tail of their own: keys of every length up to three words, each
// differing from the others in one byte, are all found, in the other case, and none finds another.
TEST(KeyedCollection, KeysOfEveryLengthAreFoundByTheirOwnBytesOnly)
{
    KeyedCollection<int> c;
    QStringList keys;
    for (int length = 0; length <= 24; ++length) {
        for (int at = 0; at < length; ++at) {
            QString key(length, u'k');
            key[at] = u'Q';
            keys << key;
        }
        if (length == 0)
            keys << QString();
    }
    for (qsizetype i = 0; i < keys.size(); ++i)
        c.Add(keys[i], int(i));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int* found = c.Find(keys[i].toLower());
        ASSERT_NE(found, nullptr) << keys[i].toStdString();
        EXPECT_EQ(*found, i) << keys[i].toStdString();
    }
    EXPECT_EQ(c.Find(u"kkkkkkkkkkkkkkkkkkkkkkkkk"), nullptr);
    EXPECT_EQ(c.Find(u"kkkkkkk"), nullptr);
}

TEST(KeyedCollection, NonAsciiKeysCompareExactly)
{
    KeyedCollection<int> c;
    c.Add(QStringLiteral("Ａ"), 1);
    EXPECT_EQ(c.Find(QStringLiteral("ａ")), nullptr);
    EXPECT_NE(c.Find(QStringLiteral("Ａ")), nullptr);
}

// Keys differing only in ASCII case fold to one form; any other difference, non-ASCII units and lone
// surrogates included, keeps the forms apart, so the collection's lookups stay exactly as before.
TEST(KeyedCollection, FoldedKeysAreEqualExactlyWhenTheTextsCompareEqual)
{
    struct Case {
        QString a, b;
        bool same;
    };
    const Case cases[] = {
        {u"AbC01"_s, u"aBc01"_s, true},
        {u"Ａ"_s, u"ａ"_s, false},                               // full-width letters are not folded
        {u"金1"_s, u"金1"_s, true},
        {u"金"_s, u"銀"_s, false},
        {QString(QChar(0xD800)), QString(QChar(0xD801)), false}, // lone surrogates stay apart
        {u"a\u0080"_s, u"a\u0100"_s, false},
        {u"[@"_s, u"{`"_s, false},                              // the neighbours of the letters are kept
        {QString(70, u'X'), QString(70, u'x'), true},             // longer than the room on the stack
        {QString(70, u'x'), QString(71, u'x'), false},
    };
    for (const Case& c : cases) {
        const platform::FoldedKey a(c.a), b(c.b);
        EXPECT_EQ(a.Bytes() == b.Bytes(), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
        KeyedCollection<int> collection;
        collection.Add(c.a, 1);
        EXPECT_EQ(collection.Find(c.b) != nullptr, c.same);
        EXPECT_EQ(collection.FindFolded(b.Bytes()) != nullptr, c.same);
    }
}

TEST(KeyedCollection, FoldedKeyTakesAsciiBytesAndRefusesOthers)
{
    platform::FoldedKey key(u"01"_s);
    EXPECT_TRUE(key.AppendAscii("Usd"));
    EXPECT_FALSE(key.AppendAscii("\x8b\xe0")) << "CP932 bytes are decoded by the caller";
    EXPECT_EQ(key.Bytes(), platform::FoldedKey(u"01usd"_s).Bytes()) << "a refused append leaves the key";
    platform::FoldedKey spilled(QString(60, u'a'));
    EXPECT_TRUE(spilled.AppendAscii("BCDEFGHIJ"));
    EXPECT_FALSE(spilled.AppendAscii("k\x80"));
    EXPECT_EQ(spilled.Bytes(), platform::FoldedKey(QString(60, u'a') + u"bcdefghij"_s).Bytes());
}
