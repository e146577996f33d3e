/*
 * Exercises MasterPool, which keeps one collection of product master records per family, keyed by
 * the codes run together and looked up without regard to letter case. Families are filled in three
 * ways: all at once by SetMasters from a GetAllMasterReply, one at a time by the
 * Set...MastersArray calls, or by StoreReply from a chooser family's reply. StoreReply refuses the
 * default-constructed and cleared replies tried here. Test replies are built with Product and
 * ScoProduct and passed through FromServer, so they arrive as read back from their body. Rejected
 * records are reported as one note per list, either to LoggedPool's list or, by default, to the
 * error log; Current and Release manage the process-wide pool.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "tests/larkspan/messages/MessageTestSupport.h"
#include "tests/larkspan/messages/masters/MasterTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::Product;

// Builds an ItaSCOShnMaster with the fixed codes "10" and "11" plus the given product and SCO
// codes. The SCO code ends the key: ScoProduct("3", "S") is found below under "10113S".
std::shared_ptr<ItaSCOShnMaster> ScoProduct(const QString& shn, const QString& sco)
{
    auto record = Product<ItaSCOShnMaster>(QStringLiteral("10"), QStringLiteral("11"), shn);
    record->SetSCOCD(sco);
    return record;
}

// A pool whose notes are kept for the test.
struct LoggedPool {
    // Each note passed to the callback becomes one entry, so tests can count notes as well as read
    // them.
    QStringList notes;
    // The callback captures this. notes is declared before pool, so the list is already
    // constructed when the pool is built with a callback that writes to it.
    MasterPool pool{[this](const QString& text) { notes << text; }};
};

// A reply as the server sends it: built, then read back from its body.
template <typename Reply>
std::shared_ptr<Reply> FromServer(const Reply& filled)
{
    // Works on a copy, so the caller's reply is neither built nor changed.
    Reply copy = filled;
    copy.Build();
    auto reply = std::make_shared<Reply>();
    // The fresh reply takes only the built bytes, and Analize makes its records from them, so
    // tests compare against the read-back records and not the ones they set.
    reply->SetSource(copy.GetSource());
    reply->Analize();
    return reply;
}

// Every family once, one product each, with the FX start hour 7.
std::shared_ptr<GetAllMasterReply> FullReply()
{
    // Thirteen families are filled here, the same thirteen the first test counts; FromServer
    // returns the read-back copy.
    GetAllMasterReply reply;
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>("10", "11", "1")});
    reply.SetItaShnMasterDatas({Product<ItaShnMaster>("10", "11", "2")});
    reply.SetItaSCOShnMasterDatas({ScoProduct(QStringLiteral("3"), QStringLiteral("S"))});
    reply.SetNedanShnMasterDatas({Product<NedanShnMaster>("10", "11", "4")});
    reply.SetCandleShnMasterDatas({Product<CandleShnMaster>("10", "11", "5")});
    reply.SetOneDayShnMasterDatas({Product<OneDayShnMaster>("10", "11", "6")});
    reply.SetInheritanceShnMasterDatas({Product<InheritanceShnMaster>("10", "11", "7")});
    reply.SetCircuitBreakerShnMasterDatas({Product<CircuitBreakerShnMaster>("10", "11", "8")});
    reply.SetFxDailyShnMasterDatas({Product<FxDailyShnMaster>("99", "1", "A")});
    reply.SetFxNedanShnMasterDatas({Product<FxNedanShnMaster>("99", "1", "B")});
    reply.SetFxCandleShnMasterDatas({Product<FxCandleShnMaster>("99", "1", "C")});
    reply.SetFxOneDayShnMasterDatas({Product<FxOneDayShnMaster>("99", "1", "D")});
    reply.SetFxInheritanceShnMasterDatas({Product<FxInheritanceShnMaster>("99", "1", "E")});
    reply.SetFxStartTime(7);
    return FromServer(reply);
}

TEST(MasterPoolTest, EveryFamilyIsUnsetUntilTheAllMasterReply)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    // A new pool reports loading and returns empty pointers for the families it has not been
    // given; three families are sampled here.
    EXPECT_TRUE(pool.IsLoadingMasters());
    EXPECT_FALSE(pool.GetDailyMasters());
    EXPECT_FALSE(pool.GetFxNedanMasters());
    EXPECT_FALSE(pool.GetItaSCOMasters());

    // A null reply changes nothing: the families stay unset.
    pool.SetMasters(nullptr);
    EXPECT_FALSE(pool.GetDailyMasters());

    auto reply = FullReply();
    pool.SetMasters(reply.get());
    EXPECT_FALSE(pool.IsLoadingMasters());
    // Each family has exactly one product in FullReply, so each count must be 1.
    const std::pair<const char*, qsizetype> counts[] = {
        {"Daily", pool.GetDailyMasters()->Count()},
        {"Ita", pool.GetItaMasters()->Count()},
        {"ItaSCO", pool.GetItaSCOMasters()->Count()},
        {"Nedan", pool.GetNedanMasters()->Count()},
        {"Candle", pool.GetCandleMasters()->Count()},
        {"OneDay", pool.GetOneDayMasters()->Count()},
        {"Inheritance", pool.GetInheritanceMasters()->Count()},
        {"CircuitBreaker", pool.GetCircuitBreakerMasters()->Count()},
        {"FxDaily", pool.GetFxDailyMasters()->Count()},
        {"FxNedan", pool.GetFxNedanMasters()->Count()},
        {"FxCandle", pool.GetFxCandleMasters()->Count()},
        {"FxOneDay", pool.GetFxOneDayMasters()->Count()},
        {"FxInheritance", pool.GetFxInheritanceMasters()->Count()},
    };
    for (const auto& [family, count] : counts) {
        // Names the family in any failure raised inside the loop.
        SCOPED_TRACE(family);
        EXPECT_EQ(count, 1);
    }
    // The pool shares the reply's records.
    EXPECT_EQ(*pool.GetItaSCOMasters()->Find(u"10113S"), reply->ItaSCOShnMasterDatas()[0]);
    // The FX key runs its codes together the same way: "99"+"1"+"B" = "991B".
    EXPECT_EQ(*pool.GetFxNedanMasters()->Find(u"991B"), reply->FxNedanShnMasterDatas()[0]);
    // A reply with no empty slots and no repeated keys makes no note.
    EXPECT_TRUE(logged.notes.isEmpty());
}

TEST(MasterPoolTest, AFamilyWithoutProductsIsEmptyNotUnset)
{
    LoggedPool logged;
    GetAllMasterReply empty;
    logged.pool.SetMasters(FromServer(empty).get());
    // An empty reply gives each family an empty collection rather than a null pointer, and the
    // pool counts as loaded.
    ASSERT_TRUE(logged.pool.GetCircuitBreakerMasters());
    EXPECT_EQ(logged.pool.GetCircuitBreakerMasters()->Count(), 0);
    EXPECT_FALSE(logged.pool.IsLoadingMasters());
}

TEST(MasterPoolTest, LoadingIgnoresTheTwoDailyBarFamilies)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    pool.SetMasters(FullReply().get());
    // After a full load, unsetting Inheritance and FxInheritance leaves IsLoadingMasters false;
    // unsetting FxOneDay makes it true again.
    pool.SetInheritanceMasters(nullptr);
    pool.SetFxInheritanceMasters(nullptr);
    EXPECT_FALSE(pool.IsLoadingMasters());
    pool.SetFxOneDayMasters(nullptr);
    EXPECT_TRUE(pool.IsLoadingMasters());
}

TEST(MasterPoolTest, KeysRunTheCodesTogetherAndIgnoreLetterCase)
{
    LoggedPool logged;
    logged.pool.SetNedanMastersArray({Product<NedanShnMaster>("10", "11", "ab")});
    auto masters = logged.pool.GetNedanMasters();
    // "10"+"11"+"ab" gives the key "1011ab". Lookup ignores case, so the upper-case form also
    // matches, and the codes are joined with no separator.
    EXPECT_TRUE(masters->Contains(u"1011AB"));
    EXPECT_TRUE(masters->Contains(u"1011ab"));
    EXPECT_FALSE(masters->Contains(u"10|11|ab"));

    // "1"+"23" and "12"+"3" under one exchange run together to the same key: the second is a repeat.
    logged.pool.SetDailyMastersArray({Product<DailyShnMaster>("10", "1", "23"), Product<DailyShnMaster>("10", "12", "3")});
    // "10"+"1"+"23" and "10"+"12"+"3" both give "10123"; the first record, with ShiCD "1", is the
    // one kept.
    EXPECT_EQ(logged.pool.GetDailyMasters()->Count(), 1);
    EXPECT_EQ(logged.pool.GetDailyMasters()->At(0).second->ShiCD(), QStringLiteral("1"));
}

TEST(MasterPoolTest, ScoProductsDifferingOnlyInScoCodeAreTwoItems)
{
    LoggedPool logged;
    logged.pool.SetItaSCOMastersArray({ScoProduct(QStringLiteral("1"), QStringLiteral("A")),
                                       ScoProduct(QStringLiteral("1"), QStringLiteral("B"))});
    // The keys "10111A" and "10111B" differ, so both records stay and nothing is noted.
    EXPECT_EQ(logged.pool.GetItaSCOMasters()->Count(), 2);
    EXPECT_TRUE(logged.notes.isEmpty());
}

TEST(MasterPoolTest, EmptySlotsAndRepeatedKeysKeepTheFirstRecordAndAreLogged)
{
    LoggedPool logged;
    auto first = Product<CircuitBreakerShnMaster>("10", "11", "1");
    auto repeat = Product<CircuitBreakerShnMaster>("10", "11", "1");
    auto sameButCase = Product<CircuitBreakerShnMaster>("10", "11", "X");
    auto other = Product<CircuitBreakerShnMaster>("10", "11", "x");
    auto last = Product<CircuitBreakerShnMaster>("20", "21", "2");
    // Positions run from 0 to 5. Position 1 is null, 2 repeats "10111", 4 repeats "1011X" in the
    // other case, and 5 has the new key "20212". Positions 0, 3 and 5 are kept in their order.
    logged.pool.SetCircuitBreakerMastersArray({first, nullptr, repeat, sameButCase, other, last});

    auto masters = logged.pool.GetCircuitBreakerMasters();
    ASSERT_EQ(masters->Count(), 3);
    EXPECT_EQ(masters->At(0).second, first);
    EXPECT_EQ(masters->At(1).second, sameButCase);
    EXPECT_EQ(masters->At(2).second, last);
    // All three rejections go into a single note for this family. Each is named by its position
    // and, for a repeat, by the rejected record's own key as written, such as "1011x".
    ASSERT_EQ(logged.notes.size(), 1);
    EXPECT_TRUE(logged.notes[0].contains(QStringLiteral("CircuitBreakerShnMasterDatas")));
    EXPECT_TRUE(logged.notes[0].contains(QStringLiteral("(1) Nothing")));
    EXPECT_TRUE(logged.notes[0].contains(QStringLiteral("(2) duplicate key \"10111\"")));
    EXPECT_TRUE(logged.notes[0].contains(QStringLiteral("(4) duplicate key \"1011x\"")));
}

TEST(MasterPoolTest, AFaultyListInTheAllMasterReplyStillAppliesEveryFamily)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    GetAllMasterReply reply;
    // Daily repeats one key and Nedan starts with a null slot. Each faulty family is still stored
    // without its bad record and makes its own note, hence two notes.
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>("10", "11", "1"), Product<DailyShnMaster>("10", "11", "1")});
    reply.SetNedanShnMasterDatas({nullptr, Product<NedanShnMaster>("10", "11", "4")});
    reply.SetFxNedanShnMasterDatas({Product<FxNedanShnMaster>("99", "1", "B")});
    pool.SetMasters(FromServer(reply).get());

    EXPECT_FALSE(pool.IsLoadingMasters());
    EXPECT_EQ(pool.GetDailyMasters()->Count(), 1);
    EXPECT_EQ(pool.GetNedanMasters()->Count(), 1);
    EXPECT_EQ(pool.GetFxNedanMasters()->Count(), 1);
    EXPECT_EQ(logged.notes.size(), 2);
}

TEST(MasterPoolTest, ManyRejectedRecordsMakeOneBoundedNote)
{
    LoggedPool logged;
    // A list of 1000 null pointers, so every slot is empty.
    QList<std::shared_ptr<ItaShnMaster>> records(1000);
    logged.pool.SetItaMastersArray(records);
    ASSERT_EQ(logged.notes.size(), 1);
    // The note gives the total skipped. Although all 1000 records are rejected, it stays under 600
    // characters.
    EXPECT_TRUE(logged.notes[0].startsWith(QStringLiteral("MasterPool: 1000 record(s) of ItaShnMasterDatas skipped")));
    EXPECT_LT(logged.notes[0].size(), 600);
    EXPECT_EQ(logged.pool.GetItaMasters()->Count(), 0);
}

TEST(MasterPoolTest, ANoteShowsAKeyWithAPercentSignAsItIs)
{
    // Product codes come from the server; a "%1" in one must not be taken for a place in the note.
    LoggedPool logged;
    logged.pool.SetItaMastersArray({Product<ItaShnMaster>("10", "11", "%1"), Product<ItaShnMaster>("10", "11", "%1")});
    ASSERT_EQ(logged.notes.size(), 1);
    // The whole note shows its form: the prefix, the count, the list name, then each rejected
    // position with its reason, and the key "1011%1" left as it came.
    EXPECT_EQ(logged.notes[0],
              QStringLiteral("MasterPool: 1 record(s) of ItaShnMasterDatas skipped: (1) duplicate key \"1011%1\""));
}

TEST(MasterPoolTest, StoringOneFamilyLeavesTheOthersAlone)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    pool.SetMasters(FullReply().get());
    auto ita = pool.GetItaMasters();
    auto fxNedan = pool.GetFxNedanMasters();
    pool.SetNedanMastersArray({});
    EXPECT_EQ(pool.GetNedanMasters()->Count(), 0);
    // Pointer equality shows that the untouched families keep the very same collection objects.
    EXPECT_EQ(pool.GetItaMasters(), ita);
    EXPECT_EQ(pool.GetFxNedanMasters(), fxNedan);
}

TEST(MasterPoolTest, ACollectionReadEarlierSurvivesItsReplacement)
{
    LoggedPool logged;
    logged.pool.SetFxDailyMastersArray({Product<FxDailyShnMaster>("99", "1", "A")});
    auto before = logged.pool.GetFxDailyMasters();
    logged.pool.SetFxDailyMastersArray({});
    // The earlier pointer still sees the old collection of one record, so storing builds a new
    // collection rather than clearing the old one in place.
    EXPECT_EQ(before->Count(), 1);
    EXPECT_EQ(logged.pool.GetFxDailyMasters()->Count(), 0);
}

TEST(MasterPoolTest, AChooserPlaceholderNeverEmptiesTheMasters)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    pool.SetMasters(FullReply().get());

    // The empty replies a chooser shows while it waits.
    EXPECT_FALSE(pool.StoreReply(GetDailyShnMasterReply()));
    EXPECT_FALSE(pool.StoreReply(GetNedanShnMasterReply()));
    EXPECT_FALSE(pool.StoreReply(GetItaSCOShnMasterReply()));
    EXPECT_EQ(pool.GetDailyMasters()->Count(), 1);
    EXPECT_EQ(pool.GetFxDailyMasters()->Count(), 1);
    EXPECT_EQ(pool.GetNedanMasters()->Count(), 1);
    EXPECT_EQ(pool.GetItaSCOMasters()->Count(), 1);

    // The server's reply replaces both lists of the family, also with an empty list.
    GetDailyShnMasterReply daily;
    daily.SetDailyShnMasterDatas({Product<DailyShnMaster>("10", "11", "1"), Product<DailyShnMaster>("10", "11", "9")});
    // The read-back reply is accepted. Daily becomes the two products, and FxDaily, absent from
    // the reply, becomes empty.
    EXPECT_TRUE(pool.StoreReply(*FromServer(daily)));
    EXPECT_EQ(pool.GetDailyMasters()->Count(), 2);
    EXPECT_EQ(pool.GetFxDailyMasters()->Count(), 0);

    // A cleared reply is no longer the server's.
    auto nedan = FromServer(GetNedanShnMasterReply());
    // Clear on a read-back reply makes StoreReply refuse it, and Nedan keeps its one product.
    nedan->Clear();
    EXPECT_FALSE(pool.StoreReply(*nedan));
    EXPECT_EQ(pool.GetNedanMasters()->Count(), 1);
}

TEST(MasterPoolTest, ServerRepliesOfEachChooserFamilyReplaceTheirLists)
{
    LoggedPool logged;
    MasterPool& pool = logged.pool;
    pool.SetMasters(FullReply().get());

    RegetNedanShnMasterReply reget;
    reget.SetNedanShnMasterDatas({Product<NedanShnMaster>("10", "11", "4"), Product<NedanShnMaster>("10", "11", "5")});
    // RegetNedanShnMasterReply is stored the same way: Nedan gets both products, and FxNedan, not
    // given, is emptied.
    EXPECT_TRUE(pool.StoreReply(*FromServer(reget)));
    EXPECT_EQ(pool.GetNedanMasters()->Count(), 2);
    EXPECT_EQ(pool.GetFxNedanMasters()->Count(), 0);

    GetCircuitBreakerShnMasterReply cb;
    cb.SetCircuitBreakerShnMasterDatas(
        {Product<CircuitBreakerShnMaster>("10", "11", "b"), Product<CircuitBreakerShnMaster>("10", "11", "a")});
    EXPECT_TRUE(pool.StoreReply(*FromServer(cb)));
    auto masters = pool.GetCircuitBreakerMasters();
    ASSERT_EQ(masters->Count(), 2);
    // "b" stays before "a", so the pool keeps the list's order and does not sort by key.
    EXPECT_EQ(masters->At(0).second->ShnCD(), QStringLiteral("b")); // in the order of the list
}

TEST(MasterPoolTest, SkippedRecordsGoToTheErrorLogByDefault)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = Common::ErrorLogPath();
    // The test's own log file inside a temporary folder; the previous path is kept so it can be
    // put back.
    const QString path = folder.filePath(QStringLiteral("Larkspan_-0.err"));
    Common::SetErrorLogPath(path);

    // Built without a callback, so its notes go to the error log at the current ErrorLogPath.
    MasterPool pool;
    pool.SetOneDayMastersArray({Product<OneDayShnMaster>("10", "11", "6"), Product<OneDayShnMaster>("10", "11", "6")});
    // Put back right after the only call that writes, before any ASSERT can return early and leave
    // the path pointing into the temporary folder.
    Common::SetErrorLogPath(previous);

    EXPECT_EQ(pool.GetOneDayMasters()->Count(), 1);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The note is written as one line ending in CR LF, with the repeat at position 1 of the OneDay
    // list.
    EXPECT_TRUE(log.readAll().contains("OneDayShnMasterDatas skipped: (1) duplicate key \"10116\"\r\n"));
}

TEST(MasterPoolTest, TheProcessWidePoolIsThereAgainAfterItsRelease)
{
    // Starts from a released pool, so the result does not depend on what earlier tests left in it.
    MasterPool::Release();
    MasterPool& first = MasterPool::Current();
    EXPECT_TRUE(first.IsLoadingMasters());
    first.SetMasters(FullReply().get());
    // Current returns the same object until Release is called.
    EXPECT_EQ(&MasterPool::Current(), &first);
    EXPECT_FALSE(MasterPool::Current().IsLoadingMasters());

    // UnloadMain releases the masters; a main window loaded again gets a fresh, unset pool.
    MasterPool::Release();
    EXPECT_TRUE(MasterPool::Current().IsLoadingMasters());
    MasterPool::Current().SetMasters(FullReply().get());
    EXPECT_FALSE(MasterPool::Current().IsLoadingMasters());
    // Released again, so later tests do not find a filled process-wide pool.
    MasterPool::Release();
}

} // namespace
} // namespace larkspan
