/*
 * Tests FavNedanList, an ordered list of favourites kept unique by ShnCD and Gen. It covers
 * reading saved comma lines, with every rejected line passed to a log callback, and placing new or
 * moved entries by column number. It also checks the cap of FavNedanList::Limit entries, and that
 * a round trip through ConfigUtil keeps each name inside a single field and a single settings key.
 */
#include "larkspan/boards/FavNedanList.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "tests/support/ConfigFolder.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Varies only the code, Gen and name; the first two fields and the width "10" are fixed.
FavNedanEntry Entry(const QString& shnCD, const QString& gen, const QString& name = u"金"_s)
{
    return FavNedanEntry{u"01"_s, u"1"_s, shnCD, gen, name, u"10"_s};
}

// One "ShnCD:Gen" per entry in list order, so order and duplicates can be compared.
QStringList Keys(const FavNedanList& list)
{
    QStringList keys;
    for (const FavNedanEntry& entry : list.Entries())
        keys << entry.ShnCD + u':' + entry.Gen;
    return keys;
}

TEST(FavNedanList, ReadsWhatItCanAndLogsTheRest)
{
    QStringList logged;
    // The repeated 11:202612 is logged and dropped, keeping the first line's 12.5. "01,1,15" is
    // too short and is logged. With five fields the width defaults to "10", as an empty sixth
    // field does. Middle fields join into the name, and the unparsable width "abc" becomes "0".
    const FavNedanList list = FavNedanList::Read(
        {u"01,1,11,202612,金,12.5"_s, u"01,1,11,202612,金,9"_s, u"01,1,15"_s, u"01,1,15,202612,金ミニ"_s,
         u"01,1,16,202612,金, 大阪,abc"_s, u"01,1,17,202612,白金,"_s},
        [&](const QString& line) { logged << line; });
    ASSERT_EQ(Keys(list), (QStringList{u"11:202612"_s, u"15:202612"_s, u"16:202612"_s, u"17:202612"_s}));
    EXPECT_EQ(list.Entries()[0].Width, u"12.5"_s);
    EXPECT_EQ(list.Entries()[1].Width, u"10"_s) << "five fields: the default width";
    EXPECT_EQ(list.Entries()[2].ShnMei, u"金, 大阪"_s);
    EXPECT_EQ(list.Entries()[2].Width, u"0"_s);
    EXPECT_EQ(list.Entries()[3].Width, u"10"_s);
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].contains(u"01,1,11,202612,金,9"_s)) << "the repeated contract";
    EXPECT_TRUE(logged[1].contains(u"\"01,1,15\""_s)) << "the short entry";
}

TEST(FavNedanList, InsertsMovesAndAppendsPastTheEnd)
{
    FavNedanList list;
    for (const QString& code : {u"11"_s, u"12"_s, u"13"_s})
        ASSERT_TRUE(list.Add(Entry(code, u"202612"_s), 0));
    // Columns count from 1 and an entry goes before the one now at that column, so 14 lands
    // between 11 and 12; column 0, used above, appends.
    EXPECT_TRUE(list.Add(Entry(u"14"_s, u"202612"_s), 2));
    EXPECT_EQ(Keys(list), (QStringList{u"11:202612"_s, u"14:202612"_s, u"12:202612"_s, u"13:202612"_s}));

    bool moved = false;
    // 11 goes before 13, the entry at column 4 before the move, giving 14,12,11,13; the held entry
    // keeps its name rather than taking "other".
    EXPECT_TRUE(list.Add(Entry(u"11"_s, u"202612"_s, u"other"_s), 4, &moved));
    EXPECT_TRUE(moved);
    EXPECT_EQ(Keys(list), (QStringList{u"14:202612"_s, u"12:202612"_s, u"11:202612"_s, u"13:202612"_s}));
    EXPECT_EQ(list.Entries()[2].ShnMei, u"金"_s) << "a moved favourite keeps its name";

    // Re-adding an entry at its own column succeeds and leaves the order alone; column 99, past
    // the end, appends.
    EXPECT_TRUE(list.Add(Entry(u"13"_s, u"202612"_s), 4)) << "its own column, the last";
    EXPECT_TRUE(list.Add(Entry(u"15"_s, u"202612"_s), 99));
    EXPECT_EQ(Keys(list).last(), u"15:202612"_s);
    EXPECT_EQ(Keys(list)[3], u"13:202612"_s);
}

TEST(FavNedanList, HoldsSixtyAtMost)
{
    FavNedanList list;
    for (int i = 0; i < FavNedanList::Limit; ++i)
        ASSERT_TRUE(list.Add(Entry(QString::number(100 + i), u"202612"_s), 0));
    EXPECT_FALSE(list.Add(Entry(u"999"_s, u"202612"_s), 0));
    // At the limit even a move of an entry already held is refused, so the count never changes.
    EXPECT_FALSE(list.Add(Entry(u"100"_s, u"202612"_s), 5)) << "even a move, while sixty are held";
    EXPECT_EQ(list.Count(), FavNedanList::Limit);
    // The key joins the first two fields, the code and Gen; it counts from 1, and 100, added first
    // by appending, sits at column 1.
    EXPECT_EQ(list.IndexOf(u"011100202612"_s), 1);

    QStringList tooMany = list.Values();
    tooMany << u"01,1,999,202612,金,10"_s;
    QStringList logged;
    // Reading keeps the first Limit lines and logs the single extra one.
    EXPECT_EQ(FavNedanList::Read(tooMany, [&](const QString& line) { logged << line; }).Count(), FavNedanList::Limit);
    EXPECT_EQ(logged.size(), 1);
}

TEST(FavNedanList, NamesNeverSplitOrAddSettingsEntries)
{
    test::ConfigFolder config{11752, u"00"_s};
    Common::SetConfigFolder(config.Path());
    FavNedanList list;
    // Each name carries a separator: a comma, a CR LF line break, or a tab.
    list.Add(Entry(u"11"_s, u"202612"_s, u"金,銀"_s), 0);
    list.Add(Entry(u"12"_s, u"202612"_s, u"金\r\nX=1"_s), 0);
    list.Add(Entry(u"13"_s, u"202612"_s, u"Key9\t金"_s), 0);
    ConfigUtil store;
    store.SaveList(u"FavNedanList"_s, list.Values());

    QStringList keys, values;
    store.EnumKeyAndValue(u"FavNedanList"_s, keys, values);
    // Exactly one key per entry: the line break inside a name never splits off a second settings
    // entry.
    EXPECT_EQ(keys, (QStringList{u"Key1"_s, u"Key2"_s, u"Key3"_s}));
    QStringList logged;
    const FavNedanList read = FavNedanList::Read(values, [&](const QString& line) { logged << line; });
    EXPECT_TRUE(logged.isEmpty());
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Entries()[0].ShnMei, u"金,銀"_s);
    // The comma survives, while CR LF turns into one space and the tab into a space.
    EXPECT_EQ(read.Entries()[1].ShnMei, u"金 X=1"_s);
    EXPECT_EQ(read.Entries()[2].ShnMei, u"Key9 金"_s);
    // Reading back gives the same values as were written, so a second round trip changes nothing.
    EXPECT_EQ(read.Values(), list.Values()) << "what was written reads back into the same list";
    // Clears the global config folder so later tests do not write into this temporary one.
    Common::SetConfigFolder(QString());
}

} // namespace
} // namespace larkspan
