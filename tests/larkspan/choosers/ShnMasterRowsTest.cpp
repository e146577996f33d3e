/*
 * Checks ShnMasterRows, which turns master records into tab-separated rows for the product
 * chooser: one contract row per listed month, one product row per product, and SCO rows grouped by
 * name and sorted by month pair. Product builds any record type with fixed market and price class,
 * and sets months only when the type has them; Sco adds an SCO code and a short name. Shown cuts
 * each row to its name and month columns, so most tests compare only the naming and ordering
 * rules. Repeated keys keep the first record's rows, and SCO duplicates are reported through a
 * note callback instead of stopping the run.
 */
#include "larkspan/choosers/ShnMasterRows.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using MonthForm = ShnMasterRows::MonthForm;

// The requires-expressions compile the SetGens and SetNedanKbn calls only for record types that
// have those setters, so one helper builds every master type. Market is "1", price class "2", and
// exchange "01" unless given.
template <typename Record>
std::shared_ptr<Record> Product(const QString& shnCD, const QString& name, const QStringList& gens,
                                const QString& toriCD = QStringLiteral("01"))
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(toriCD);
    record->SetShiCD(QStringLiteral("1"));
    record->SetShnCD(shnCD);
    record->SetShnMei(name);
    if constexpr (requires { record->SetGens(gens); })
        record->SetGens(gens);
    if constexpr (requires { record->SetNedanKbn(QString()); })
        record->SetNedanKbn(QStringLiteral("2"));
    return record;
}

std::shared_ptr<ItaSCOShnMaster> Sco(const QString& scoCD, const QString& name, const QStringList& gens,
                                     const QString& shnCD = QStringLiteral("11"))
{
    // The short name is the name plus "SP", so "A" gives "ASP" in the full SCO row.
    auto record = Product<ItaSCOShnMaster>(shnCD, name, gens);
    record->SetSCOCD(scoCD);
    record->SetSShnMei(name + QStringLiteral("SP"));
    return record;
}

// The names shown in column 1 and the months in column 2, row by row.
QStringList Shown(const QStringList& rows)
{
    QStringList shown;
    for (const QString& row : rows) {
        const QStringList fields = row.split(u'\t');
        // Every row here has at least two columns, so fields[1] exists.
        shown << fields[0] + u'|' + fields[1];
    }
    return shown;
}

TEST(ShnMasterRowsTest, ContractRowsCarryEveryColumnInOrder)
{
    // Daily columns: shown name, formatted month, empty, exchange, market, product, raw month,
    // name, price class. In the dashed form, "000000" becomes "------" in both month columns, and
    // the second month row leaves the name blank.
    const QStringList daily =
        ShnMasterRows::Contracts(QList {Product<DailyShnMaster>("11", "金", {"202612", "000000"})}, MonthForm::Dashed);
    EXPECT_EQ(daily,
              (QStringList {"金\t2026/12\t\t01\t1\t11\t202612\t金\t2\t", "\t------\t\t01\t1\t11\t------\t金\t2\t"}));

    // AsListed shows "000000" as 0000/00, and the ITA row ends after the name.
    const QStringList ita =
        ShnMasterRows::Contracts(QList {Product<ItaShnMaster>("11", "金", {"000000"})}, MonthForm::AsListed);
    EXPECT_EQ(ita, QStringList {"金\t0000/00\t\t01\t1\t11\t000000\t金\t"}) << "no dashes, no price class";

    // An FX product with no months still gets one row, with a dashed month and an empty raw month.
    const QStringList fx = ShnMasterRows::FxContracts(QList {Product<FxDailyShnMaster>("USDJPY", "ドル/円", {}, "99")});
    EXPECT_EQ(fx, QStringList {"ドル/円\t------\t\t99\t1\tUSDJPY\t\tドル/円\t2\t"});
}

TEST(ShnMasterRowsTest, NameRuleCountsEveryMonthAndCarriesOverToTheNextProduct)
{
    struct Case {
        const char* what;
        QList<std::shared_ptr<ItaShnMaster>> list;
        QStringList shown;
    };
    // In the first case, 金 shows again on the fourth row after three rows without it. In the
    // second, the third row, also 金, stays blank after only two. An empty first month makes no row
    // but still uses up the name.
    const Case cases[] = {
        {"three months, then the same name again: shown again",
         {Product<ItaShnMaster>("1", "金", {"202601", "202602", "202603"}),
          Product<ItaShnMaster>("2", "金", {"202604"})},
         {"金|2026/01", "|2026/02", "|2026/03", "金|2026/04"}},
        {"two months, then the same name again: not shown",
         {Product<ItaShnMaster>("1", "金", {"202601", "202602"}), Product<ItaShnMaster>("2", "金", {"202604"})},
         {"金|2026/01", "|2026/02", "|2026/04"}},
        {"an empty first month takes the name with it",
         {Product<ItaShnMaster>("1", "金", {"", "202602", "202603"})},
         {"|2026/02", "|2026/03"}},
        {"no months, no rows; the next product shows its name",
         {Product<ItaShnMaster>("1", "金", {}), Product<ItaShnMaster>("2", "銀", {"202601"})},
         {"銀|2026/01"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(ShnMasterRows::Contracts(c.list, MonthForm::AsListed)), c.shown) << c.what;
}

TEST(ShnMasterRowsTest, ProductRowsListEveryProductOnceExchangeFirst)
{
    const auto gens = [](const NedanShnMaster& r) { return r.Gens().join(u','); };
    // Product columns: name, empty, exchange, market, product, name, callback text. The callback
    // decides the seventh column, here the months joined by commas.
    const QStringList nedan =
        ShnMasterRows::Products(QList {Product<NedanShnMaster>("11", "金", {"202612", "", "202702"}),
                                       Product<NedanShnMaster>("12", "白金", {})},
                                gens) +
        ShnMasterRows::Products(QList {Product<FxNedanShnMaster>("USDJPY", "ドル/円", {}, "99")},
                                [](const auto&) { return QString(); });
    EXPECT_EQ(nedan,
              (QStringList {"金\t\t01\t1\t11\t金\t202612,,202702\t", "白金\t\t01\t1\t12\t白金\t\t",
                            "ドル/円\t\t99\t1\tUSDJPY\tドル/円\t\t"}));

    // For inheritance records the callback returns the price class "2".
    const QStringList inheritance = ShnMasterRows::Products(QList {Product<InheritanceShnMaster>("11", "金", {})},
                                                            [](const auto& r) { return r.NedanKbn(); });
    EXPECT_EQ(inheritance, QStringList {"金\t\t01\t1\t11\t金\t2\t"}) << "a product without months is listed";
}

// A repeated product key keeps the first record's rows; the client goes on.
TEST(ShnMasterRowsTest, RepeatedProductKeyKeepsTheFirstRecord)
{
    // The second record with product 11 contributes nothing, not even its months, while product 12
    // is still listed.
    const QStringList contracts = ShnMasterRows::Contracts(QList {Product<ItaShnMaster>("11", "金", {"202601"}),
                                                                  Product<ItaShnMaster>("11", "偽", {"202602"}),
                                                                  Product<ItaShnMaster>("12", "銀", {"202603"})},
                                                           MonthForm::AsListed);
    EXPECT_EQ(Shown(contracts), (QStringList {"金|2026/01", "銀|2026/03"}));

    QStringList notes;
    // The second record repeats SCO code 1 under product 11 and is dropped, and the null entry
    // adds no row.
    const QStringList sco =
        ShnMasterRows::ScoGroups({Sco("1", "金SP", {"202601202603"}), Sco("1", "金SP", {"202602202604"}), nullptr},
                                 [&](const QString& text) { notes << text; });
    EXPECT_EQ(Shown(sco), QStringList {"金SP|2026/01-2026/03"});
}

TEST(ShnMasterRowsTest, ScoRowsAreGroupedByNameAndOrderedByMonthsWithinAGroup)
{
    struct Case {
        const char* what;
        QList<std::shared_ptr<ItaSCOShnMaster>> list;
        QStringList shown;
    };
    // Groups appear in the order their name is first seen, and rows inside a group sort by first
    // month, then second. A six-character pair repeats its month. An all-empty pair still reserves
    // its name's place, whereas a record with no pairs reserves none.
    const Case cases[] = {
        {"groups keep their first place; a later record of a name joins its group",
         {Sco("1", "A", {"202606202608", "202604202606"}), Sco("1", "B", {"202604202606"}, "12"),
          Sco("2", "A", {"202605202606"})},
         {"A|2026/04-2026/06", "|2026/05-2026/06", "|2026/06-2026/08", "B|2026/04-2026/06"}},
        {"the first month decides before the second",
         {Sco("1", "A", {"202605202606", "202604202612"})},
         {"A|2026/04-2026/12", "|2026/05-2026/06"}},
        {"six characters give one month twice", {Sco("1", "A", {"202606"})}, {"A|2026/06-2026/06"}},
        {"an all-empty record keeps its group's place for a later record",
         {Sco("1", "A", {""}), Sco("1", "B", {"202604202606"}, "12"), Sco("2", "A", {"202601202602"})},
         {"A|2026/01-2026/02", "B|2026/04-2026/06"}},
        {"a record without pairs makes no group",
         {Sco("1", "A", {}), Sco("1", "B", {"202604202606"}, "12"), Sco("2", "A", {"202601202602"})},
         {"B|2026/04-2026/06", "A|2026/01-2026/02"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(ShnMasterRows::ScoGroups(c.list, {})), c.shown) << c.what;

    // SCO columns: name, month range, empty, exchange, market, product, SCO code, raw pair, short
    // name.
    const QStringList row = ShnMasterRows::ScoGroups({Sco("3", "A", {"202612202702"})}, {});
    EXPECT_EQ(row, QStringList {"A\t2026/12-2027/02\t\t01\t1\t11\t3\t202612202702\tASP\t"});
}

// Two pairs of one key under one name (two SCO codes of one product name) keep the first row and note the
// other; nothing ends the client.
TEST(ShnMasterRowsTest, RepeatedScoKeyInAGroupKeepsTheFirstRowAndNotesTheOther)
{
    QStringList notes;
    // Pair 202604202606 occurs twice in the first record and once in the second, so only its first
    // row is kept and two notes are made. The second note shows the pair as 26042606 and the codes
    // 01, 1, 11 and 2 run together.
    const QStringList rows = ShnMasterRows::ScoGroups(
        {Sco("1", "A", {"202604202606", "202604202606"}), Sco("2", "A", {"202604202606", "202605202606"})},
        [&](const QString& text) { notes << text; });
    EXPECT_EQ(Shown(rows), (QStringList {"A|2026/04-2026/06", "|2026/05-2026/06"}));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_TRUE(rows[0].contains(u"\t1\t202604202606\t")) << "the first record's row stays";
    EXPECT_TRUE(notes[1].contains(u"26042606")) << notes[1].toStdString();
    EXPECT_TRUE(notes[1].contains(u"011112")) << notes[1].toStdString();
}

} // namespace
} // namespace larkspan::test
