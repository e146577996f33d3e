/*
 * Checks the master record types one by one: the property names each exposes, the bytes Build
 * writes when nothing is set, example bodies read with Analize and written back, and the ToString
 * text. Records() lists each type with its factory, its DataType and its property names in order.
 * The types fall into layouts that differ in whether NedanKbn, Gens or the SCO fields are present.
 * A body is the 4-byte little-endian DataType, then each field in property order: a String as a
 * 4-byte byte count and its bytes, a Gens as a 4-byte count and its Strings.
 */
#include "brindle/codec/ByteDataConverter.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"
#include "platform/core/NumberedError.h"
#include "tests/larkspan/messages/MessageTestSupport.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::Hex;
using test::Lines;
using test::Maker;

// Property names shared by the layouts below, in the order GetPropertyNames gives them.
const QString kTori = QStringLiteral("ToriCD");
const QString kShi = QStringLiteral("ShiCD");
const QString kShn = QStringLiteral("ShnCD");
const QString kMei = QStringLiteral("ShnMei");
const QString kKbn = QStringLiteral("NedanKbn");
const QString kGens = QStringLiteral("Gens");
const QString kType = QStringLiteral("DataType");

// One record type: its factory, the DataType a fresh instance writes, and its property names with
// DataType first.
struct RecordCase {
    const char* name;
    test::Factory make;
    int32_t dataType;
    QStringList propertyNames;
};

std::vector<RecordCase> Records()
{
    // chart has NedanKbn and Gens, plain has Gens but no NedanKbn, fxChart has NedanKbn but no
    // Gens; FxNedanShnMaster has neither, and ItaSCOShnMaster adds SCOCD and SShnMei.
    const QStringList chart{kType, kTori, kShi, kShn, kMei, kKbn, kGens};
    const QStringList plain{kType, kTori, kShi, kShn, kMei, kGens};
    const QStringList fxChart{kType, kTori, kShi, kShn, kMei, kKbn};
    return {
        {"DailyShnMaster", Maker<DailyShnMaster>(), 0x20202, chart},
        {"ItaShnMaster", Maker<ItaShnMaster>(), 0x20302, plain},
        {"ItaSCOShnMaster", Maker<ItaSCOShnMaster>(), 0x20322,
         {kType, kTori, kShi, kShn, QStringLiteral("SCOCD"), kMei, QStringLiteral("SShnMei"), kGens}},
        {"NedanShnMaster", Maker<NedanShnMaster>(), 0x20402, plain},
        {"CandleShnMaster", Maker<CandleShnMaster>(), 0x20502, chart},
        {"OneDayShnMaster", Maker<OneDayShnMaster>(), 0x20602, chart},
        {"InheritanceShnMaster", Maker<InheritanceShnMaster>(), 0x20702, chart},
        {"CircuitBreakerShnMaster", Maker<CircuitBreakerShnMaster>(), 0x20802, plain},
        {"FxDailyShnMaster", Maker<FxDailyShnMaster>(), 0x20902, fxChart},
        {"FxNedanShnMaster", Maker<FxNedanShnMaster>(), 0x21002, {kType, kTori, kShi, kShn, kMei}},
        {"FxCandleShnMaster", Maker<FxCandleShnMaster>(), 0x21102, fxChart},
        {"FxOneDayShnMaster", Maker<FxOneDayShnMaster>(), 0x21202, fxChart},
        {"FxInheritanceShnMaster", Maker<FxInheritanceShnMaster>(), 0x21302, fxChart},
    };
}

TEST(MasterRecordsTest, FreshRecordsBuildTheirDataTypeAndOneZeroCountPerField)
{
    for (const RecordCase& c : Records()) {
        SCOPED_TRACE(c.name);
        auto record = c.make();
        EXPECT_EQ(record->GetPropertyNames(), c.propertyNames);
        record->Build();
        // Every field of a fresh record is an empty String or an empty Gens: a 4-byte zero each.
        const QByteArray expected = brindle::ByteDataConverter::LongToBytes(c.dataType)
            + QByteArray(4 * (c.propertyNames.size() - 1), '\0');
        // Every name but DataType adds one 4-byte zero, so a chart record's seven names give 4 + 4
        // * 6 = 28 bytes.
        EXPECT_EQ(record->GetSource(), expected);
    }
}

// The smallest and largest layouts beside the chart one: FxNedanShnMaster has four Strings, 4 + 16
// = 20 bytes; DailyShnMaster six fields, 28; ItaSCOShnMaster seven, 32.
TEST(MasterRecordsTest, FreshRecordSizesOfTheThreeLayoutsWithExtremes)
{
    DailyShnMaster daily;
    daily.Build();
    EXPECT_EQ(daily.GetSource().size(), 28);
    FxNedanShnMaster fxNedan;
    fxNedan.Build();
    EXPECT_EQ(fxNedan.GetSource().size(), 20);
    ItaSCOShnMaster sco;
    sco.Build();
    EXPECT_EQ(sco.GetSource().size(), 32);
}

TEST(MasterRecordsTest, FxNedanRecordExampleBody)
{
    FxNedanShnMaster record;
    record.SetToriCD(QStringLiteral("99"));
    record.SetShiCD(QStringLiteral("1"));
    record.SetShnCD(QStringLiteral("A"));
    record.Build();
    // 02 10 02 00 is 0x21002, shown as 135170; "99" is written as 02 00 00 00 and its two bytes,
    // and the unset ShnMei ends the body as a zero count.
    EXPECT_EQ(record.GetSource(), Hex("02 10 02 00 02 00 00 00 39 39 01 00 00 00 31 01 00 00 00 41 00 00 00 00"));
    // One line per property, each field behind its label; this layout has no NedanKbn or Gens, so
    // neither appears.
    EXPECT_EQ(record.ToString(),
              Lines({QStringLiteral("DataType = \"135170\""), QStringLiteral("(取引所コード) ToriCD = \"99\""),
                     QStringLiteral("(市場コード) ShiCD = \"1\""), QStringLiteral("(商品コード) ShnCD = \"A\""),
                     QStringLiteral("(商品名) ShnMei = \"\"")}));
}

TEST(MasterRecordsTest, ChartRecordWithMonthsReadsAndShowsEveryField)
{
    // DailyShnMaster "10" "11" "123" "金" "1" {"202406", "202408"}
    const QByteArray body = Hex("02 02 02 00 02 00 00 00 31 30 02 00 00 00 31 31 03 00 00 00 31 32 33"
                                " 02 00 00 00 8B E0 01 00 00 00 31"
                                " 02 00 00 00 06 00 00 00 32 30 32 34 30 36 06 00 00 00 32 30 32 34 30 38");
    DailyShnMaster record;
    record.SetSource(body);
    record.Analize();
    EXPECT_EQ(record.ShnMei(), QStringLiteral("金"));
    EXPECT_EQ(record.Gens(), (QStringList{QStringLiteral("202406"), QStringLiteral("202408")}));
    EXPECT_EQ(record.ToString(),
              Lines({QStringLiteral("DataType = \"131586\""), QStringLiteral("(取引所コード) ToriCD = \"10\""),
                     QStringLiteral("(市場コード) ShiCD = \"11\""), QStringLiteral("(商品コード) ShnCD = \"123\""),
                     QStringLiteral("(商品名) ShnMei = \"金\""), QStringLiteral("(値段区分) NedanKbn = \"1\""),
                     QStringLiteral("(限月) Gens(0) = \"202406\""), QStringLiteral("(限月) Gens(1) = \"202408\"")}));
    // Building after Analize must give back the same bytes, so the read kept every field, both
    // Gens elements included, in order.
    record.Build();
    EXPECT_EQ(record.GetSource(), body);

    // After Clear an empty Gens is still shown, as Empty Array, rather than dropped.
    record.Clear();
    EXPECT_TRUE(record.Gens().isEmpty());
    EXPECT_TRUE(record.ToriCD().isEmpty());
    EXPECT_TRUE(record.ToString().endsWith(QStringLiteral("(限月) Gens = \"Empty Array\"\r\n")));
}

TEST(MasterRecordsTest, ScoRecordShowsItsFullWidthLabels)
{
    ItaSCOShnMaster record;
    record.SetSCOCD(QStringLiteral("S1"));
    record.SetSShnMei(QStringLiteral("略"));
    record.SetGens({QStringLiteral("200406200409")});
    // ToString works from the set values without Build; unset fields show as empty Strings and the
    // single Gens element has index 0.
    EXPECT_EQ(record.ToString(),
              Lines({QStringLiteral("DataType = \"131874\""), QStringLiteral("(取引所コード) ToriCD = \"\""),
                     QStringLiteral("(市場コード) ShiCD = \"\""), QStringLiteral("(商品コード) ShnCD = \"\""),
                     QStringLiteral("(ＳＣＯコード) SCOCD = \"S1\""), QStringLiteral("(商品名) ShnMei = \"\""),
                     QStringLiteral("(商品略称) SShnMei = \"略\""), QStringLiteral("(限月) Gens(0) = \"200406200409\"")}));
}

TEST(MasterRecordsTest, AnalizeKeepsAForeignDataTypeAndAnFxBodyEndsAfterItsLastString)
{
    // 02 12 02 00 is 0x21202, FxOneDayShnMaster's number rather than FxInheritanceShnMaster's
    // 0x21302; Analize keeps the number it read.
    FxInheritanceShnMaster record;
    // Another family's number, five Strings, then bytes that must not be taken for a Gens count.
    record.SetSource(Hex("02 12 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 33 FF FF FF FF"));
    record.Analize();
    EXPECT_EQ(record.DataType(), 0x21202);
    // Four empty Strings take 16 zero bytes, then NedanKbn is a count of 1 and one byte; the
    // trailing FF FF FF FF stays unread because this layout ends after NedanKbn.
    EXPECT_EQ(record.NedanKbn(), QStringLiteral("3"));
    EXPECT_TRUE(record.ToString().startsWith(QStringLiteral("DataType = \"135682\"\r\n")));
    EXPECT_FALSE(record.ToString().contains(QStringLiteral("Gens")));
}

TEST(MasterRecordsTest, BodyEndingBeforeTheLastFieldIsRefused)
{
    NedanShnMaster record;
    // The plain layout needs five counts after the DataType, 24 bytes in all; this body has 20,
    // with no room for Gens, so Analize throws.
    record.SetSource(Hex("02 04 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_THROW(record.Analize(), platform::NumberedError);
}

} // namespace
} // namespace larkspan
