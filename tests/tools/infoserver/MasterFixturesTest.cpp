/*
 * Tests how MasterFixtures reads a folder of pipe-separated text files into one GetAllMasterReply.
 * Each test writes its files with Write, or uses the shipped fixtures folder, then calls Load.
 * Load returns false on bad input and leaves a message in Error() naming the file and line. After
 * a good load, All() exposes the loaded reply and AllMasters() builds a reply that shares the same
 * record objects.
 */
#include "tools/infoserver/MasterFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on. QFile
// closes and flushes when it leaves scope, before Load reads the file.
void Write(const QString& folder, const char* name, const QByteArray& text)
{
    QFile file(folder + u'/' + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Works for any list of pointer-like records and keeps each record's ShnMei in list order.
template <typename List>
QStringList Names(const List& records)
{
    QStringList names;
    for (const auto& record : records)
        names << record->ShnMei();
    return names;
}

TEST(MasterFixturesTest, ShippedFixturesFillEveryFamilyWithJapaneseNames)
{
    MasterFixtures fixtures;
    ASSERT_TRUE(fixtures.Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) << fixtures.Error().toStdString();
    const GetAllMasterReply& all = fixtures.All();

    // The failure message prints an index into this list, so "family 0" means Daily and "family
    // 12" means FxInheritance.
    const QList<qsizetype> counts{all.DailyShnMasterDatas().size(),       all.ItaShnMasterDatas().size(),
                                  all.ItaSCOShnMasterDatas().size(),      all.NedanShnMasterDatas().size(),
                                  all.CandleShnMasterDatas().size(),      all.OneDayShnMasterDatas().size(),
                                  all.InheritanceShnMasterDatas().size(), all.CircuitBreakerShnMasterDatas().size(),
                                  all.FxDailyShnMasterDatas().size(),     all.FxNedanShnMasterDatas().size(),
                                  all.FxCandleShnMasterDatas().size(),    all.FxOneDayShnMasterDatas().size(),
                                  all.FxInheritanceShnMasterDatas().size()};
    for (qsizetype i = 0; i < counts.size(); ++i)
        EXPECT_GT(counts[i], 0) << "family " << i;

    EXPECT_TRUE(Names(all.NedanShnMasterDatas()).contains(u"日経225先物"));
    EXPECT_TRUE(Names(all.ItaShnMasterDatas()).contains(u"白金"));
    EXPECT_TRUE(Names(all.FxNedanShnMasterDatas()).contains(u"ドル/円"));
    EXPECT_EQ(all.FxStartTime(), 7);
    EXPECT_FALSE(all.Hiduke().isEmpty());

    // "99" marks FX products: the client sorts them into the FX windows by it.
    for (const auto& record : all.FxNedanShnMasterDatas())
        EXPECT_EQ(record->ToriCD(), u"99");
    for (const auto& record : all.NedanShnMasterDatas())
        EXPECT_NE(record->ToriCD(), u"99");
    // Each Daily month is six digits, for example 202612.
    for (const auto& record : all.DailyShnMasterDatas()) {
        EXPECT_FALSE(record->NedanKbn().isEmpty());
        for (const QString& gen : record->Gens())
            EXPECT_EQ(gen.size(), 6) << gen.toStdString();
    }
    // The SCO book splits each entry into two months of six digits.
    for (const auto& record : all.ItaSCOShnMasterDatas()) {
        EXPECT_FALSE(record->SShnMei().isEmpty());
        for (const QString& pair : record->Gens())
            EXPECT_EQ(pair.size(), 12) << pair.toStdString();
    }
}

TEST(MasterFixturesTest, LinesAreReadByTheRecordClassInWireOrder)
{
    QTemporaryDir dir;
    // Shows that "#" comment lines, blank lines and CRLF endings are skipped. Fields are read by
    // position, so here the fourth field "7" becomes SCOCD. The last field splits on commas into
    // two twelve-digit Gens.
    Write(dir.path(), "ItaSCOShnMaster.txt",
          "# comment\r\n\r\n01|1|11|7|金 限月間スプレッド|金SP|202612202702,202702202704\r\n");
    // An FX daily line has five fields and no month: USDJPY is the third field and NedanKbn "5" is
    // the last.
    Write(dir.path(), "FxDailyShnMaster.txt", "99|1|USDJPY|ドル/円|5\n");
    // The empty sixth field after the trailing bar must give an empty Gens list, not a list
    // holding one empty string.
    Write(dir.path(), "InheritanceShnMaster.txt", "01|1|23|原油|1|\n");
    MasterFixtures fixtures;
    ASSERT_TRUE(fixtures.Load(dir.path())) << fixtures.Error().toStdString();

    const auto sco = fixtures.All().ItaSCOShnMasterDatas();
    ASSERT_EQ(sco.size(), 1);
    EXPECT_EQ(sco[0]->SCOCD(), u"7");
    EXPECT_EQ(sco[0]->ShnMei(), u"金 限月間スプレッド");
    EXPECT_EQ(sco[0]->SShnMei(), u"金SP");
    EXPECT_EQ(sco[0]->Gens(), (QStringList{QStringLiteral("202612202702"), QStringLiteral("202702202704")}));

    const auto fx = fixtures.All().FxDailyShnMasterDatas();
    ASSERT_EQ(fx.size(), 1);
    EXPECT_EQ(fx[0]->ShnCD(), u"USDJPY");
    EXPECT_EQ(fx[0]->NedanKbn(), u"5");

    const auto inheritance = fixtures.All().InheritanceShnMasterDatas();
    ASSERT_EQ(inheritance.size(), 1);
    EXPECT_TRUE(inheritance[0]->Gens().isEmpty());

    // Families without a file have no products; the reply's own fields keep their empty values.
    EXPECT_TRUE(fixtures.All().NedanShnMasterDatas().isEmpty());
    // No GetAllMasterReply.txt was written here, so FxStartTime keeps its default of 0.
    EXPECT_EQ(fixtures.All().FxStartTime(), 0);
}

TEST(MasterFixturesTest, AllMastersSharesTheLoadedRecords)
{
    QTemporaryDir dir;
    Write(dir.path(), "NedanShnMaster.txt", "01|1|11|金|202612\n");
    // This file holds key|value lines that set the reply's own fields rather than adding records.
    Write(dir.path(), "GetAllMasterReply.txt", "FxStartTime|6\nHiduke|20261214\n");
    MasterFixtures fixtures;
    ASSERT_TRUE(fixtures.Load(dir.path()));
    const auto reply = fixtures.AllMasters();
    ASSERT_EQ(reply->NedanShnMasterDatas().size(), 1);
    // Comparing shared pointers checks that both hold the same record object, not equal copies.
    EXPECT_EQ(reply->NedanShnMasterDatas()[0], fixtures.All().NedanShnMasterDatas()[0]);
    EXPECT_EQ(reply->FxStartTime(), 6);
    EXPECT_EQ(reply->Hiduke(), u"20261214");
    // Each request gets its own reply object: building one must not disturb another in flight.
    EXPECT_NE(reply, fixtures.AllMasters());
}

TEST(MasterFixturesTest, MalformedLinesAreRefusedWithFileAndLine)
{
    struct Case {
        const char* file;
        QByteArray text;
        const char* expected;
    };
    const Case cases[] = {
        {"NedanShnMaster.txt", "01|1|11|金|202612\n01|1|12|白金\n", "NedanShnMaster.txt:2: the line has 4 fields, 5 expected"},
        {"FxNedanShnMaster.txt", "99|1|USDJPY|ドル/円|5\n", "FxNedanShnMaster.txt:1: the line has 5 fields, 4 expected"},
        {"ItaShnMaster.txt", "01|1|11|金😀|202612\n", "ItaShnMaster.txt:1: the line holds a character that CP932 cannot carry"},
        {"GetAllMasterReply.txt", "FxStartTime|256\n", "GetAllMasterReply.txt:1: expected"},
        {"GetAllMasterReply.txt", "# hour\nFxStartTime|seven\n", "GetAllMasterReply.txt:2: expected"},
        {"GetAllMasterReply.txt", "Hizuke|20261214\n", "GetAllMasterReply.txt:1: expected"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Write(dir.path(), c.file, c.text);
        MasterFixtures fixtures;
        EXPECT_FALSE(fixtures.Load(dir.path())) << c.file;
        // The test checks contains, not equality, so the reply-file cases pin only the "file:line:
        // expected" prefix of the message.
        EXPECT_TRUE(fixtures.Error().contains(QString::fromUtf8(c.expected))) << fixtures.Error().toStdString();
    }
}

TEST(MasterFixturesTest, MissingFolderIsAnError)
{
    MasterFixtures fixtures;
    // The error must name the folder it could not read.
    EXPECT_FALSE(fixtures.Load(QStringLiteral("/nonexistent/fixtures")));
    EXPECT_TRUE(fixtures.Error().contains(u"/nonexistent/fixtures"));
}

} // namespace
} // namespace larkspan
