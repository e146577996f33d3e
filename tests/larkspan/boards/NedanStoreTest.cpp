/*
 * Tests the push stores. NedanPool keeps one record per contract, keyed by ToriCD, ShiCD, product
 * and month joined, in arrival order. It stamps a value with a clock time only when its text
 * changes from one non-empty text to another. FxNedanPool keys its records by the codes without a
 * month. nedan_store::LeadingCurrency reads the leading number of a volume as a value with four
 * decimal places, saturating at the int64_t range, and the pool's total volume sums these over its
 * records. Pushes built here go straight in, while ReceivedPush first round-trips them through
 * their built source.
 */
#include "larkspan/boards/FavNedanEntry.h"
#include "larkspan/boards/NedanStore.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Every push shares ToriCD 10, ShiCD 11 and product 123, so only the month tells records apart.
NedanData Push(const QString& gen, const QString& genzai, const QString& deki = {})
{
    NedanData data;
    data.SetToriCD(u"10"_s);
    data.SetShiCD(u"11"_s);
    data.SetShnCD(u"123"_s);
    data.SetGen(gen);
    data.SetGenzai(genzai);
    data.SetDeki(deki);
    return data;
}

// Waits until the clock has moved on, so a new stamp differs from every earlier one.
void NextMillisecond()
{
    const int64_t start = GuiLogic::NowEpochMillis();
    test::WaitFor([&] { return GuiLogic::NowEpochMillis() > start; });
}

TEST(NedanStore, StampsOnlyChangesBetweenTwoNonEmptyTexts)
{
    NedanPool pool;
    // The name passed with a record's first push becomes the record's name.
    pool.UpdateNedan(Push(u"202506"_s, u"980"_s), u"金"_s);
    const Nedan& record = *pool.GetNedan(1);
    EXPECT_EQ(record.Value(NedanValue::Genzai), u"980"_s);
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), 0) << "a first value is no change";

    // Going to empty and then to 981 is never a step between two non-empty texts, so no stamp is
    // set.
    pool.UpdateNedan(Push(u"202506"_s, QString()), QString());
    pool.UpdateNedan(Push(u"202506"_s, u"981"_s), QString());
    EXPECT_EQ(record.Value(NedanValue::Genzai), u"981"_s);
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), 0) << "to and from empty is no change";

    // A clock reading taken before the change bounds the stamp from below, since without a clock
    // argument the pool reads the clock itself.
    const int64_t before = GuiLogic::NowEpochMillis();
    pool.UpdateNedan(Push(u"202506"_s, u"982"_s), QString());
    const int64_t stamp = record.Stamp(NedanValue::Genzai);
    EXPECT_GE(stamp, before);

    // Waiting for the next millisecond makes any restamp visible.
    NextMillisecond();
    pool.UpdateNedan(Push(u"202506"_s, u"982"_s), QString());
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), stamp) << "the same text again keeps the stamp";
    EXPECT_EQ(record.Stamp(NedanValue::Taka), 0);
    EXPECT_EQ(record.ShnMei, u"金"_s) << "the name the record was made with stays";
}

// A board reads the clock once for a push and hands it to the store, whose stamps then carry it.
TEST(NedanStore, ChangesTakeTheClockTheCallerGives)
{
    NedanPool pool;
    pool.UpdateNedan(Push(u"202506"_s, u"980"_s, u"10"_s), QString(), 1000);
    pool.UpdateNedan(Push(u"202506"_s, u"981"_s, u"10"_s), QString(), 2000);
    // Only Deki changes here, from 10 to 11, yet Genzai's stamp moves from 2000 to 3000.
    pool.UpdateNedan(Push(u"202506"_s, u"981"_s, u"11"_s), QString(), 3000);
    const Nedan& record = *pool.GetNedan(1);
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), 3000) << "the volume's change stamps the price too";
    EXPECT_EQ(record.Stamp(NedanValue::Deki), 3000);
    EXPECT_EQ(record.Stamp(NedanValue::Taka), 0);
}

TEST(NedanStore, AVolumeChangeStampsTheCurrentPriceWithTheSameTime)
{
    NedanPool pool;
    pool.UpdateNedan(Push(u"202506"_s, u"980"_s, u"10"_s), QString());
    pool.UpdateNedan(Push(u"202506"_s, u"980"_s, u"12"_s), QString());
    const Nedan& record = *pool.GetNedan(1);
    EXPECT_NE(record.Stamp(NedanValue::Deki), 0);
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), record.Stamp(NedanValue::Deki));
}

TEST(NedanStore, KeepsRecordsInArrivalOrderAndFindsThemByPosition)
{
    NedanPool pool;
    // The third push updates the first record instead of adding a new one.
    pool.UpdateNedan(Push(u"202506"_s, u"1"_s), QString());
    pool.UpdateNedan(Push(u"202508"_s, u"2"_s), QString());
    pool.UpdateNedan(Push(u"202506"_s, u"3"_s), QString());
    ASSERT_EQ(pool.GetCurrentNedan().Count(), 2);
    EXPECT_EQ(pool.GetNedan(1)->Gen, u"202506"_s);
    EXPECT_EQ(pool.GetNedan(2)->Gen, u"202508"_s);
    // Positions count from 1. Zero, negative numbers and positions past the end give null.
    for (int32_t position : {0, -1, 3})
        EXPECT_EQ(pool.GetNedan(position), nullptr) << position;
    // The key is the codes joined: 10, 11, 123 and 202508 give 1011123202508.
    EXPECT_NE(pool.Find(u"1011123202508"_s), nullptr);
}

TEST(NedanStore, TotalsTheLeadingNumberOfEveryVolume)
{
    struct Case {
        const char16_t* deki;
        int64_t currency;
    };
    // Results carry four decimal places: 12 gives 120000 and 1.25 gives 12500. Leading whitespace
    // and a sign are read, reading stops at the first character that cannot continue the number
    // (so 1.2.3 reads as 1.2), and text with no number gives 0.
    const Case cases[] = {
        {u"", 0}, {u"abc", 0}, {u"12", 120000}, {u"12abc", 120000}, {u" 7", 70000},
        {u"1.25", 12500}, {u"+3", 30000}, {u"-2", -20000}, {u"1.2.3", 12000},
        // Whole numbers are read without the decimal conversion, to the same values.
        {u"\t-007x", -70000}, {u"12.", 120000}, {u"-0", 0}, {u"99999999999", 999999999990000},
        {u"999999999999", 9999999999990000}, {u"000000000000012", 120000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nedan_store::LeadingCurrency(QStringView(c.deki)), c.currency) << QString::fromUtf16(c.deki).toStdString();

    NedanPool pool;
    // The total is 100 and 25x read as 1000000 plus 250000.
    pool.UpdateNedan(Push(u"202506"_s, {}, u"100"_s), QString());
    pool.UpdateNedan(Push(u"202508"_s, {}, u"25x"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 1250000);
    // The empty volume replaces 100, so the first record now counts 0.
    pool.UpdateNedan(Push(u"202506"_s, {}, QString()), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 250000);
    pool.Clear();
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 250000) << "clearing keeps the total";
    pool.UpdateNedan(Push(u"202510"_s, {}, u"4"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 40000) << "the push after a clear sums only the records left";
    // With record 202510 at 6 and 202512 at 1, the total is 60000 plus 10000.
    pool.UpdateNedan(Push(u"202510"_s, {}, u"6"_s), QString());
    pool.UpdateNedan(Push(u"202512"_s, {}, u"1"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 70000);
}

// Volumes are outside numbers: one beyond the currency range takes the range's end, and so does a total
// beyond it, while the total still follows each record's change exactly.
TEST(NedanStore, VolumesAndTotalsNearTheLimitsSaturate)
{
    // kMax divided by 10000 is 922337203685477.5807, the largest volume the range holds exactly.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct {
        QString deki;
        int64_t currency;
    } cases[] = {
        {u"922337203685477.5807"_s, kMax},
        {u"922337203685477.5808"_s, kMax},
        {u"99999999999999999999999999"_s, kMax},
        {u"1"_s + QString(500, u'0'), kMax},
        {u"-922337203685477.5808"_s, kMin},
        {u"-1"_s + QString(500, u'0'), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nedan_store::LeadingCurrency(c.deki), c.currency) << c.deki.left(30).toStdString();

    NedanPool pool;
    // Each record reads as 9e18, and their sum of 1.8e19 passes kMax, so the total reads kMax.
    pool.UpdateNedan(Push(u"202506"_s, {}, u"900000000000000"_s), QString());
    pool.UpdateNedan(Push(u"202508"_s, {}, u"900000000000000"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), kMax);
    // The third record saturates to kMin. The total shows 1.8e19 plus kMin, which is
    // 8776627963145224192, so the sum was kept beyond the range rather than clamped to kMax.
    pool.UpdateNedan(Push(u"202510"_s, {}, u"-99999999999999999999"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), int64_t{8776627963145224192}) << "the sum is kept exactly";
    // The total is now 9e18 plus two kMin, which lies below kMin.
    pool.UpdateNedan(Push(u"202508"_s, {}, u"-99999999999999999999"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), kMin);
    // Setting the two saturated records to 1 and 2 leaves 9e18 plus 30000.
    pool.UpdateNedan(Push(u"202508"_s, {}, u"1"_s), QString());
    pool.UpdateNedan(Push(u"202510"_s, {}, u"2"_s), QString());
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 9000000000000000000 + 30000) << "back within the range";
    // Removing the record by its key drops its 9e18.
    pool.Remove(u"1011123202506"_s);
    EXPECT_EQ(pool.GetCurrentTotalDeki(), 30000);
}

// A number past the range of a Currency value (the fuzzer's favourite had a width of 3e+33; a volume of a push
// is read the same way) once came from a double that int64_t cannot hold: a negative width.
TEST(NedanStore, NumbersPastTheCurrencyRangeNeverTurnNegative)
{
    const QString huge[] = {u"1000000000000000"_s, u"3"_s + QString(33, u'0'), QString(40, u'9') + u".5"_s};
    for (const QString& text : huge) {
        EXPECT_GE(nedan_store::LeadingCurrency(text), 0) << text.toStdString();
        // The width is the sixth field of the favourite text.
        const auto favourite = FavNedanEntry::Parse(u"01,1,11,202612,金,"_s + text);
        ASSERT_TRUE(favourite.has_value());
        EXPECT_FALSE(favourite->Width.startsWith(u'-')) << favourite->Width.toStdString();
    }
}

TEST(NedanStore, FxRecordsAreKeyedByTheProductAlone)
{
    FxNedanPool pool;
    FxNedanData data;
    data.SetToriCD(u"99"_s);
    data.SetShiCD(u"1"_s);
    data.SetShnCD(u"USDJPY"_s);
    data.SetGenzai(u"150.25"_s);
    pool.UpdateNedan(data, QString());
    // The key has no month: 99, 1 and USDJPY give 991USDJPY, and the record's Gen stays empty.
    const Nedan* record = pool.Find(u"991USDJPY"_s);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->Gen.isEmpty());
    EXPECT_EQ(record->Value(NedanValue::Genzai), u"150.25"_s);
}

// A push as the connection delivers it: its texts are still the received bytes.
std::shared_ptr<NedanData> ReceivedPush(const QString& gen, const QString& genzai, const QString& deki = {})
{
    NedanData built = Push(gen, genzai, deki);
    // Build makes the message source from the fields set on the push. Analize then parses that
    // source into a new push.
    built.Build();
    auto received = std::make_shared<NedanData>();
    received->SetSource(built.GetSource());
    received->Analize();
    return received;
}

// A received push compares its bytes with the record's texts: a value that arrived as it was keeps its
// text, a changed one is written into the record's own, so a steady stream of pushes makes no strings.
TEST(NedanStore, ReceivedPushesRewriteOnlyChangedValuesInPlace)
{
    NedanPool pool;
    pool.UpdateNedan(*ReceivedPush(u"202506"_s, u"980"_s, u"10"_s), u"金"_s);
    const Nedan& record = *pool.GetNedan(1);
    // Pointers to the record's stored texts, used to check that later pushes reuse them.
    const QChar* genzai = record.Value(NedanValue::Genzai).constData();
    const QChar* deki = record.Value(NedanValue::Deki).constData();

    // Only Deki changes, from 10 to 12. Both stamps match because a volume change stamps Genzai as
    // well.
    pool.UpdateNedan(*ReceivedPush(u"202506"_s, u"980"_s, u"12"_s), QString());
    EXPECT_EQ(record.Value(NedanValue::Genzai).constData(), genzai) << "an unchanged value keeps its text";
    EXPECT_EQ(record.Value(NedanValue::Deki), u"12"_s);
    EXPECT_EQ(record.Value(NedanValue::Deki).constData(), deki) << "a changed one is written in place";
    EXPECT_EQ(record.Stamp(NedanValue::Genzai), record.Stamp(NedanValue::Deki));
    EXPECT_NE(record.Stamp(NedanValue::Deki), 0);

    EXPECT_EQ(pool.GetCurrentNedan().Count(), 1) << "the received key finds the record";

    // An empty Genzai replaces the old text with a null one.
    pool.UpdateNedan(*ReceivedPush(u"202506"_s, QString(), u"12"_s), QString());
    EXPECT_TRUE(record.Value(NedanValue::Genzai).isNull()) << "an empty value is taken as before";
    // MessageKey builds the lookup key from a received push. The same codes find the record, while
    // month 202507 finds nothing.
    EXPECT_EQ(pool.Find(MessageKey(*ReceivedPush(u"202506"_s, u"1"_s))), &record);
    EXPECT_EQ(pool.Find(MessageKey(*ReceivedPush(u"202507"_s, u"1"_s))), nullptr);
}

TEST(NedanStore, TextFormListsValuesThenStampsThenTheName)
{
    NedanPool pool;
    pool.UpdateNedan(Push(u"202506"_s, u"980"_s), u"金"_s);
    // Lines are separated by CRLF: 19 value lines, then 14 stamp lines starting with HajimariDiff,
    // then the name, then an empty piece after the final CRLF.
    const QStringList lines = pool.GetNedan(1)->ToString().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 19 + 14 + 1 + 1);
    EXPECT_EQ(lines[0], u"(取引所コード) ToriCD = \"10\""_s);
    EXPECT_EQ(lines[5], u"(夜始) Hajimari = \"\""_s);
    EXPECT_EQ(lines[9], u"(現在) Genzai = \"980\""_s);
    EXPECT_EQ(lines[19], u"(夜始(差分)) HajimariDiff = \"\""_s);
    EXPECT_EQ(lines[33], u"(商品名) ShnMei = \"金\""_s);
    EXPECT_TRUE(lines[34].isEmpty());
}

} // namespace
} // namespace larkspan
