/*
 * Checks OpenWindowList, which reads and edits the saved lists of open windows (entries of codes
 * joined by ':' and ended by ','), and SavedWindowPruning. Given a master reply, the pruning drops
 * list entries, favourites and per-product window sections whose products the masters no longer
 * name. It updates both the settings file and the owning object's fields, logs a product that
 * appears twice, and leaves the FX lists alone.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/hub/SavedWindowPruning.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "platform/core/Cp932Codec.h"
#include "tests/support/ConfigFolder.h"

#include <QFile>
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::ConfigFolder;

// Only entries with exactly the given number of codes are taken, in order: "99:1:" counts as three
// codes, the last one empty, and the four-code entry is skipped when three are expected.
TEST(OpenWindowList, TakesOnlyEntriesWithTheListsNumberOfCodes)
{
    struct Case {
        QString list;
        qsizetype fields;
        QList<QStringList> entries;
    };
    const Case cases[] = {
        {u""_s, 3, {}},
        {u"10:11:123,"_s, 3, {{u"10"_s, u"11"_s, u"123"_s}}},
        {u"99:1:,10:11:123:202506,"_s, 3, {{u"99"_s, u"1"_s, u""_s}}},
        {u"10:11:123:202506,10:11:123:2025:06,10:11:123:202508"_s, 4,
         {{u"10"_s, u"11"_s, u"123"_s, u"202506"_s}, {u"10"_s, u"11"_s, u"123"_s, u"202508"_s}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenWindowList::Entries(c.list, c.fields), c.entries) << c.list.toStdString();
}

TEST(OpenWindowList, RemovesExactlyTheWindowsEntry)
{
    const QStringList codes{u"1"_s, u"2"_s, u"3"_s};
    // Appending joins the codes with ':' and ends the entry with ','.
    EXPECT_EQ(OpenWindowList::Append(u""_s, codes), u"1:2:3,"_s);
    // A window whose codes could not be read back is left out; the list stays as it was.
    for (const QString& bad : {u"3,4"_s, u"3:4"_s, u"3\r\n"_s, QString(33, u'3')})
        EXPECT_EQ(OpenWindowList::Append(u"1:2:3,"_s, {u"1"_s, u"2"_s, bad}), u"1:2:3,"_s) << bad.toStdString();
    // Every entry equal to the codes goes, both copies of "1:2:3", while "11:2:3" and "1:2:33"
    // stay, so whole entries are compared, not prefixes.
    EXPECT_EQ(OpenWindowList::Remove(u"11:2:3,1:2:3,1:2:33,1:2:3,"_s, codes), u"11:2:3,1:2:33,"_s);
    EXPECT_EQ(OpenWindowList::Remove(u"11:2:3,"_s, codes), u"11:2:3,"_s);
    // The predicate gets an entry's codes joined without separators, so "11:2:3" gives "1123" and
    // is kept, and the empty entry is dropped.
    EXPECT_EQ(OpenWindowList::Keep(u"11:2:3,,1:2:3,"_s, [](const QString& key) { return key == u"1123"; }),
              u"11:2:3,"_s);
}

// The lists' owner, as the main window's settings are.
class Lists : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ShowNedans MEMBER ShowNedans)
    Q_PROPERTY(QString ShowItas MEMBER ShowItas)
    Q_PROPERTY(QString ShowDailys MEMBER ShowDailys)
    Q_PROPERTY(QString ShowFxNedans MEMBER ShowFxNedans)
public:
    // Each field is named like its settings key; the tests read the pruned ShowNedans and ShowItas
    // back from these fields.
    QString ShowNedans, ShowItas, ShowDailys, ShowFxNedans;
};

template <typename Record>
std::shared_ptr<Record> Master(const QString& tori, const QString& shi, const QString& shn, const QStringList& gens)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(tori);
    record->SetShiCD(shi);
    record->SetShnCD(shn);
    record->SetGens(gens);
    return record;
}

// As a gtest ASSERT inside a void helper, a failed open returns only from this helper, not from
// the test.
void WriteFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::Cp932Codec::Encode(text));
}

class SavedWindowPruningTest : public ::testing::Test {
protected:
    void SetUp() override { Common::SetConfigFolder(config.Path()); }
    void TearDown() override { Common::SetConfigFolder(QString()); }

    void Prune()
    {
        GetAllMasterReply reply;
        // Product 10, 11, 1234 appears twice, with months 202506 and 202508; the first record is
        // kept and the repeat is logged once.
        reply.SetNedanShnMasterDatas({Master<NedanShnMaster>(u"10"_s, u"11"_s, u"1234"_s, {u"202506"_s}),
                                      Master<NedanShnMaster>(u"1"_s, u"1"_s, u"23"_s, {}),
                                      Master<NedanShnMaster>(u"10"_s, u"11"_s, u"1234"_s, {u"202508"_s})});
        reply.SetItaShnMasterDatas({Master<ItaShnMaster>(u"10"_s, u"11"_s, u"1234"_s, {u"202506"_s})});
        SavedWindowPruning(lists, [this](const QString& line) { logged << line; }).SetShnMaster(reply);
    }

    // Key1's name holds a comma, Key2's month 202512 is in no master, and Key3 has too few fields.
    ConfigFolder config{11752, u"00"_s,
                        {u"ShowNedans=11:1:23,1:1:23,1:1:23,9:9:9,"_s, u"ShowItas=10:11:1234:202506,10:11:1234:202508,"_s,
                         u"ShowDailys=10:11:1234:202506,"_s, u"ShowFxNedans=99:1:USDJPY,"_s,
                         u"[FavNedanList]"_s, u"Key1=10,11,1234,202506,金, 大阪,1200"_s,
                         u"Key2=10,11,1234,202512,金,1200"_s, u"Key3=10,11"_s}};
    Lists lists;
    QStringList logged;
};

TEST_F(SavedWindowPruningTest, KeepsOnlyEntriesTheMastersList)
{
    Prune();
    EXPECT_EQ(config.Value(u"ShowNedans"_s), u"1:1:23,1:1:23,"_s) << "11:1:23 is another product than 1:1:23";
    EXPECT_EQ(lists.ShowNedans, u"1:1:23,1:1:23,"_s);
    EXPECT_EQ(config.Value(u"ShowItas"_s), u"10:11:1234:202506,"_s);
    EXPECT_EQ(config.Value(u"ShowDailys"_s), u""_s) << "no intraday masters at all";
    EXPECT_EQ(config.Value(u"ShowFxNedans"_s), u"99:1:USDJPY,"_s) << "FX lists stay";
}

// Every write rewrites the whole settings file: lists that keep every entry, or that are not there, are left
// alone, so the file is not written at all when nothing is pruned.
TEST_F(SavedWindowPruningTest, ListsThatKeepEveryEntryLeaveTheFileUnwritten)
{
    // No exchange-board list at all, an Ita entry the masters still name, and an FX list, so
    // nothing is pruned.
    ConfigFolder kept{11752, u"00"_s, {u"ShowItas=10:11:1234:202506,"_s, u"ShowFxNedans=99:1:USDJPY,"_s}};
    Common::SetConfigFolder(kept.Path());
    const QString before = kept.ReadSettings();
    GetAllMasterReply reply;
    reply.SetItaShnMasterDatas({Master<ItaShnMaster>(u"10"_s, u"11"_s, u"1234"_s, {u"202506"_s})});
    SavedWindowPruning(lists, [](const QString&) {}).SetShnMaster(reply);
    EXPECT_EQ(kept.ReadSettings(), before);
    EXPECT_EQ(lists.ShowItas, u"10:11:1234:202506,"_s);
}

TEST_F(SavedWindowPruningTest, PrunesFavouritesByTheirFourCodes)
{
    Prune();
    ConfigUtil store;
    QStringList keys, values;
    store.EnumKeyAndValue(u"FavNedanList"_s, keys, values);
    EXPECT_EQ(keys, (QStringList{u"Key1"_s, u"Key3"_s})) << "a damaged entry is left for the board to report";
}

TEST_F(SavedWindowPruningTest, ARepeatedProductKeepsTheFirstRecordAndIsLogged)
{
    EXPECT_NO_THROW(Prune());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(u"10111234"_s)) << logged[0].toStdString();
}

TEST_F(SavedWindowPruningTest, DropsSectionsOfProductsNoLongerListed)
{
    // The plain NedanWindow section and product 10111234's section stay; product 9999's is
    // dropped.
    WriteFile(config.Path() + u"/NedanWindow.dat"_s,
              u"[NedanWindow]\r\nTop=1\r\n[NedanWindow.10111234]\r\nTop=2\r\n[NedanWindow.9999]\r\nTop=3\r\n"_s);
    Prune();
    QStringList sections;
    ConfigUtil store;
    store.SetPath(u"NedanWindow"_s);
    store.EnumSections(sections);
    EXPECT_EQ(sections, (QStringList{u"NedanWindow"_s, u"NedanWindow.10111234"_s}));
}

} // namespace
} // namespace larkspan

#include "SavedWindowListsTest.moc"
