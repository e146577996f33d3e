/*
 * Checks FixByteArray, a size-limited byte buffer that appends values in fixed little-endian
 * layouts and reads them back. Its layouts cover counted CP932 strings, whole-unit Currency,
 * counted arrays, and counted nested objects rebuilt from a prototype. The tests hold it to one
 * rule throughout: an append that fails writes nothing. Likewise, a read that fails, even part way
 * through an array or a nested object, leaves the offset where it was. Errors are compared as
 * NumberedError numbers through ErrorOf.
 */
#include "brindle/codec/FixByteArray.h"

#include "CodecTestSupport.h"
#include "ProbeMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using brindle::FixByteArray;
using codectest::ErrorOf;
using codectest::Hex;
using codectest::kIntegerRange;
using codectest::kMaxSizeExceeded;

namespace {

// Clear drops the earlier size and resets the offset, so Union leaves just body, read from its
// first byte.
FixByteArray& Loaded(FixByteArray& buffer, const QByteArray& body)
{
    buffer.Clear();
    buffer.Union(body);
    return buffer;
}

} // namespace

TEST(FixByteArray, WorkedBodyIsWrittenByteForByteAndReadsBack)
{
    FixByteArray buffer;
    buffer.AppendLong(131328);
    buffer.AppendString(QStringLiteral("abc"));
    buffer.AppendBoolean(true);
    buffer.AppendCurrency(12345678900);
    buffer.AppendIntegerArray({1, 2});
    // The sizes add up to 28: 4 for the Long, 4 + 3 for the counted string, 1 for the Boolean, 8
    // for the Currency, and 4 + 2 × 2 for the integer array.
    EXPECT_EQ(buffer.CurSize(), 28);
    // True is written as 00, and the Currency as 1234567 whole units.
    EXPECT_EQ(buffer.ToArray(), Hex("00010200" "03000000616263" "00" "87D6120000000000" "0200000001000200"));

    // Reading starts at offset 0 after the appends, and each read moves the offset past its value.
    EXPECT_EQ(buffer.ReadLong(), 131328);
    EXPECT_EQ(buffer.ReadString(), QStringLiteral("abc"));
    EXPECT_TRUE(buffer.ReadBoolean());
    EXPECT_EQ(buffer.ReadCurrency(), 12345670000); // the fraction does not travel
    EXPECT_EQ(buffer.ReadIntegerArray(), (QList<int16_t>{1, 2}));
    EXPECT_EQ(buffer.Offset(), 28);
}

TEST(FixByteArray, ScalarEncodings)
{
    struct Case {
        const char* name;
        std::function<void(FixByteArray&)> append;
        const char* bytes;
    };
    // CP932 strings count bytes, not characters, and a character CP932 lacks becomes ?. Empty or
    // absent values write a zero count. Currency drops the fraction, so 255.9999 writes 255.
    const Case cases[] = {
        {"byte 0", [](FixByteArray& b) { b.AppendByte(0); }, "00"},
        {"byte 255", [](FixByteArray& b) { b.AppendByte(255); }, "FF"},
        {"boolean true", [](FixByteArray& b) { b.AppendBoolean(true); }, "00"},
        {"boolean false", [](FixByteArray& b) { b.AppendBoolean(false); }, "01"},
        {"integer 32767", [](FixByteArray& b) { b.AppendInteger(32767); }, "FF7F"},
        {"long max", [](FixByteArray& b) { b.AppendLong(2147483647); }, "FFFFFF7F"},
        {"currency negative", [](FixByteArray& b) { b.AppendCurrency(-50000); }, "0000000000000000"},
        {"currency 255.9999", [](FixByteArray& b) { b.AppendCurrency(2559999); }, "FF00000000000000"},
        {"currency max", [](FixByteArray& b) { b.AppendCurrency(INT64_MAX); }, "658863 5DDC460300"},
        {"empty string", [](FixByteArray& b) { b.AppendString(QString()); }, "00000000"},
        {"CP932 string counts bytes", [](FixByteArray& b) { b.AppendString(QStringLiteral("表a")); },
         "03000000 955C61"},
        {"unmappable character", [](FixByteArray& b) { b.AppendString(QStringLiteral("€")); }, "01000000 3F"},
        {"empty byte array", [](FixByteArray& b) { b.AppendByteArray(QByteArray()); }, "00000000"},
        {"no object", [](FixByteArray& b) { b.AppendObject(nullptr); }, "00000000"},
        {"empty long array", [](FixByteArray& b) { b.AppendLongArray({}); }, "00000000"},
        {"boolean array", [](FixByteArray& b) { b.AppendBooleanArray({true, false}); }, "02000000 0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        c.append(buffer);
        EXPECT_EQ(buffer.ToArray(), Hex(c.bytes));
    }
}

TEST(FixByteArray, AppendsRefuseNegativeAndOversizedValuesAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(FixByteArray&)> append;
    };
    const Case cases[] = {
        {"byte 256", [](FixByteArray& b) { b.AppendByte(256); }},
        {"byte -1", [](FixByteArray& b) { b.AppendByte(-1); }},
        {"integer 32768", [](FixByteArray& b) { b.AppendInteger(32768); }},
        {"integer -1", [](FixByteArray& b) { b.AppendInteger(-1); }},
        {"long -1", [](FixByteArray& b) { b.AppendLong(-1); }},
    };
    // Each refused value leaves the one byte appended before it as the buffer's whole content; an
    // array is refused for any negative element.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        buffer.AppendByte(7);
        EXPECT_EQ(ErrorOf([&] { c.append(buffer); }), platform::ErrorNumber::Overflow);
        EXPECT_EQ(buffer.CurSize(), 1);
    }
    FixByteArray buffer;
    EXPECT_EQ(ErrorOf([&] { buffer.AppendIntegerArray({1, -2}); }), platform::ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([&] { buffer.AppendLongArray({-1}); }), platform::ErrorNumber::Overflow);
}

TEST(FixByteArray, ReadConversionsAndTheirErrors)
{
    struct Case {
        const char* name;
        const char* body;
        std::function<int64_t(FixByteArray&)> read;
        int64_t value;
        int32_t error;
    };
    // Integer 0x8000 raises kIntegerRange while Long 0x80000000 raises Overflow. Currency ignores
    // its eighth byte and refuses anything above 922337203685477 whole units. Boolean reads 00 as
    // true and any other byte as false.
    const Case cases[] = {
        {"integer max", "FF7F", [](FixByteArray& b) { return b.ReadInteger(); }, 32767, 0},
        {"integer high bit", "0080", [](FixByteArray& b) { return b.ReadInteger(); }, 0, kIntegerRange},
        {"long max", "FFFFFF7F", [](FixByteArray& b) { return b.ReadLong(); }, 2147483647, 0},
        {"long 2^31", "00000080", [](FixByteArray& b) { return b.ReadLong(); }, 0, platform::ErrorNumber::Overflow},
        {"currency ignores byte 7", "01000000000000FF", [](FixByteArray& b) { return b.ReadCurrency(); }, 10000, 0},
        {"currency max", "6588635DDC460300", [](FixByteArray& b) { return b.ReadCurrency(); },
         922337203685477 * 10000, 0},
        {"currency above range", "6688635DDC460300", [](FixByteArray& b) { return b.ReadCurrency(); }, 0,
         platform::ErrorNumber::Overflow},
        {"currency 56 bits set", "FFFFFFFFFFFFFF00", [](FixByteArray& b) { return b.ReadCurrency(); }, 0,
         platform::ErrorNumber::Overflow},
        {"boolean 00", "00", [](FixByteArray& b) { return b.ReadBoolean() ? 1 : 0; }, 1, 0},
        {"boolean 01", "01", [](FixByteArray& b) { return b.ReadBoolean() ? 1 : 0; }, 0, 0},
        {"boolean 02", "02", [](FixByteArray& b) { return b.ReadBoolean() ? 1 : 0; }, 0, 0},
        {"byte", "FE", [](FixByteArray& b) { return b.ReadByte(); }, 254, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        Loaded(buffer, Hex(c.body));
        int64_t value = 0;
        // A read that succeeds consumes the whole body; one that fails leaves the offset at 0.
        EXPECT_EQ(ErrorOf([&] { value = c.read(buffer); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(buffer.Offset(), buffer.CurSize());
        } else {
            EXPECT_EQ(buffer.Offset(), 0);
        }
    }
}

TEST(FixByteArray, IntegerRangeErrorCarriesItsTextAndSource)
{
    FixByteArray buffer;
    Loaded(buffer, Hex("0080"));
    try {
        buffer.ReadInteger();
        FAIL() << "no error";
    } catch (const platform::NumberedError& e) {
        EXPECT_EQ(e.Number(), kIntegerRange);
        EXPECT_EQ(e.Source(), QStringLiteral("ByteDataConverter"));
        EXPECT_EQ(e.Description(), QStringLiteral("Integerの範囲を超える値を変換しようとしました。"));
    }
}

TEST(FixByteArray, ReadsPastTheWrittenBytesFailAndLeaveOffset)
{
    struct Case {
        const char* name;
        const char* body;
        std::function<void(FixByteArray&)> read;
    };
    // Any read needing more bytes than are left raises IndexOutOfRange. A counted value is checked
    // against its count, for example a string of count 5 with 2 bytes behind it, or an object of
    // count 8 with 4.
    const Case cases[] = {
        {"byte of nothing", "", [](FixByteArray& b) { b.ReadByte(); }},
        {"boolean of nothing", "", [](FixByteArray& b) { b.ReadBoolean(); }},
        {"integer of one byte", "01", [](FixByteArray& b) { b.ReadInteger(); }},
        {"long of three bytes", "010203", [](FixByteArray& b) { b.ReadLong(); }},
        {"currency of seven bytes", "01020304050607", [](FixByteArray& b) { b.ReadCurrency(); }},
        {"string cut short", "05000000 6162", [](FixByteArray& b) { b.ReadString(); }},
        {"byte array cut short", "03000000 0102", [](FixByteArray& b) { b.ReadByteArray(); }},
        {"long array cut short", "02000000 01000000", [](FixByteArray& b) { b.ReadLongArray(); }},
        {"currency array cut short", "01000000 01000000", [](FixByteArray& b) { b.ReadCurrencyArray(); }},
        {"object cut short", "08000000 00100100", [](FixByteArray& b) { b.ReadObject(ProbeMessage()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        Loaded(buffer, Hex(c.body));
        EXPECT_EQ(ErrorOf([&] { c.read(buffer); }), platform::ErrorNumber::IndexOutOfRange);
        EXPECT_EQ(buffer.Offset(), 0);
    }
}

// A string's bytes are read in place after a byte already read: the count is checked against the bytes
// left behind the offset, and a count that does not fit raises without moving the offset.
TEST(FixByteArray, StringBytesAreReadInPlaceOnlyWhenTheirCountFits)
{
    struct Case {
        const char* name;
        const char* body;
        const char* bytes; // null when the read fails
        int32_t error;
    };
    // A count with the top bit set raises Overflow, while a positive count running past the end
    // raises IndexOutOfRange.
    const Case cases[] = {
        {"fills the rest", "AA 03000000 616263", "616263", 0},
        {"leaves bytes behind", "AA 01000000 616263", "61", 0},
        {"empty", "AA 00000000", "", 0},
        {"one byte short", "AA 04000000 616263", nullptr, platform::ErrorNumber::IndexOutOfRange},
        {"count cut short", "AA 010000", nullptr, platform::ErrorNumber::IndexOutOfRange},
        {"count 2^31", "AA 00000080 616263", nullptr, platform::ErrorNumber::Overflow},
        {"count of all bits", "AA FFFFFFFF 616263", nullptr, platform::ErrorNumber::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        Loaded(buffer, Hex(c.body));
        // After this byte the count lies at bytes 1 to 4 and the text starts at 5, hence an offset
        // of 5 plus the length.
        buffer.ReadByte();
        if (c.bytes) {
            // toByteArray copies the bytes out of the view the read returned.
            EXPECT_EQ(buffer.ReadStringBytes().toByteArray(), Hex(c.bytes));
            EXPECT_EQ(buffer.Offset(), 5 + Hex(c.bytes).size());
        } else {
            EXPECT_EQ(ErrorOf([&] { buffer.ReadStringBytes(); }), c.error);
            EXPECT_EQ(buffer.Offset(), 1);
        }
    }
}

TEST(FixByteArray, ReusedBufferNeverYieldsBytesOfAnEarlierMessage)
{
    FixByteArray buffer;
    buffer.Union(Hex("0102030405060708"));
    buffer.Clear();
    // Union after Clear writes over the old bytes, and CurSize bounds every read, so the old 03 to
    // 08 behind them can never be read.
    buffer.Union(Hex("0A0B"));
    EXPECT_EQ(ErrorOf([&] { buffer.ReadLong(); }), platform::ErrorNumber::IndexOutOfRange);
    // Little-endian: 0A 0B reads as 0x0B0A, leaving the offset at 2, the end.
    EXPECT_EQ(buffer.ReadInteger(), 0x0B0A);
    EXPECT_EQ(ErrorOf([&] { buffer.ReadByte(); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(buffer.Offset(), 2);
}

TEST(FixByteArray, CountsThatCannotFitInTheBytesLeftAreRefusedBeforeAllocating)
{
    struct Case {
        const char* name;
        std::function<void(FixByteArray&)> read;
    };
    const Case cases[] = {
        {"byte array", [](FixByteArray& b) { b.ReadByteArray(); }},
        {"string", [](FixByteArray& b) { b.ReadString(); }},
        {"boolean array", [](FixByteArray& b) { b.ReadBooleanArray(); }},
        {"integer array", [](FixByteArray& b) { b.ReadIntegerArray(); }},
        {"long array", [](FixByteArray& b) { b.ReadLongArray(); }},
        {"currency array", [](FixByteArray& b) { b.ReadCurrencyArray(); }},
        {"string array", [](FixByteArray& b) { b.ReadStringArray(); }},
        {"object array", [](FixByteArray& b) { b.ReadObjectArray(ProbeMessage()); }},
    };
    // The largest count with a few bytes behind it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixByteArray buffer;
        // 0x7FFFFFFF items with 8 bytes behind them cannot fit for any item size, so every read
        // refuses at the count and the offset stays 0.
        Loaded(buffer, Hex("FFFFFF7F 0000000000000000"));
        EXPECT_EQ(ErrorOf([&] { c.read(buffer); }), platform::ErrorNumber::IndexOutOfRange);
        EXPECT_EQ(buffer.Offset(), 0);
    }
    // Counts that only just miss: strings and objects take at least their own 4-byte count.
    FixByteArray buffer;
    // Three strings need at least 12 bytes but only 8 follow; two fit, each an empty string of
    // count 0.
    Loaded(buffer, Hex("03000000 00000000 00000000"));
    EXPECT_EQ(ErrorOf([&] { buffer.ReadStringArray(); }), platform::ErrorNumber::IndexOutOfRange);
    Loaded(buffer, Hex("02000000 00000000 00000000"));
    EXPECT_EQ(buffer.ReadStringArray(), (QStringList{QString(), QString()}));
    // Three integers need 6 bytes and only 5 follow.
    Loaded(buffer, Hex("03000000 0100 0200 03"));
    EXPECT_EQ(ErrorOf([&] { buffer.ReadIntegerArray(); }), platform::ErrorNumber::IndexOutOfRange);
}

TEST(FixByteArray, ArrayReadThatFailsPartWayLeavesOffset)
{
    FixByteArray buffer;
    // The second integer, 0x8000, fails after the first was read; the offset returns to the start
    // of the array, not past the first item.
    Loaded(buffer, Hex("03000000 0100 0080 0300"));
    EXPECT_EQ(ErrorOf([&] { buffer.ReadIntegerArray(); }), kIntegerRange);
    EXPECT_EQ(buffer.Offset(), 0);
    // Here the array starts at 1, after the byte read first, and a failing second Long returns the
    // offset there.
    Loaded(buffer, Hex("AA 02000000 01000000 00000080"));
    buffer.ReadByte();
    EXPECT_EQ(ErrorOf([&] { buffer.ReadLongArray(); }), platform::ErrorNumber::Overflow);
    EXPECT_EQ(buffer.Offset(), 1);
}

TEST(FixByteArray, ArraysRoundTrip)
{
    FixByteArray buffer;
    const QByteArray bytes = Hex("00FF10");
    const QList<bool> booleans{true, false, true};
    const QList<int16_t> integers{0, 32767, 5};
    const QList<int32_t> longs{0, 2147483647};
    const QList<int64_t> currencies{0, 10000, 922337203685477 * 10000};
    // The list mixes plain text, an empty string and CP932 double-byte text.
    const QStringList strings{QStringLiteral("7203"), QString(), QStringLiteral("トヨタ自動車")};
    buffer.AppendByteArray(bytes);
    buffer.AppendBooleanArray(booleans);
    buffer.AppendIntegerArray(integers);
    buffer.AppendLongArray(longs);
    buffer.AppendCurrencyArray(currencies);
    buffer.AppendStringArray(strings);
    // An empty array written last still reads back as empty and ends exactly at CurSize.
    buffer.AppendLongArray({});

    EXPECT_EQ(buffer.ReadByteArray(), bytes);
    EXPECT_EQ(buffer.ReadBooleanArray(), booleans);
    EXPECT_EQ(buffer.ReadIntegerArray(), integers);
    EXPECT_EQ(buffer.ReadLongArray(), longs);
    EXPECT_EQ(buffer.ReadCurrencyArray(), currencies);
    EXPECT_EQ(buffer.ReadStringArray(), strings);
    EXPECT_TRUE(buffer.ReadLongArray().isEmpty());
    EXPECT_EQ(buffer.Offset(), buffer.CurSize());
}

TEST(FixByteArray, ObjectsNullSlotsAndObjectArrays)
{
    ProbeMessage prototype;
    FixByteArray buffer;
    buffer.AppendObject(std::make_shared<ProbeMessage>(QStringLiteral("x")));
    // An object is a 4-byte count and then its bytes: the count of 9 covers the 4 bytes 11110100
    // and the 5 of the counted string "x".
    EXPECT_EQ(buffer.ToArray(), Hex("09000000 11110100 01000000 78"));

    // A null slot in an object array is written as a zero count.
    buffer.AppendObjectArray({nullptr, std::make_shared<ProbeMessage>(QStringLiteral("銘柄")), nullptr});
    buffer.AppendObject(nullptr);

    auto first = std::dynamic_pointer_cast<ProbeMessage>(buffer.ReadObject(prototype));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), QStringLiteral("x"));
    EXPECT_EQ(first->DataType(), ProbeMessage::kDataType);

    const auto list = buffer.ReadObjectArray(prototype);
    ASSERT_EQ(list.size(), 3);
    EXPECT_FALSE(list[0]);
    EXPECT_FALSE(list[2]);
    auto middle = std::dynamic_pointer_cast<ProbeMessage>(list[1]);
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->Name(), QStringLiteral("銘柄"));

    const int32_t before = buffer.Offset();
    // A zero count reads as no object and moves the offset by the count's 4 bytes.
    EXPECT_FALSE(buffer.ReadObject(prototype));
    EXPECT_EQ(buffer.Offset(), before + 4);
    EXPECT_EQ(buffer.Offset(), buffer.CurSize());

    // The prototype only makes instances; it is never filled.
    EXPECT_EQ(prototype.CreatedCount(), 2);
    EXPECT_TRUE(prototype.Name().isEmpty());
    EXPECT_TRUE(prototype.GetSource().isEmpty());
}

TEST(FixByteArray, NestedObjectThatFailsToReadLeavesOffset)
{
    FixByteArray buffer;
    // Count 6 covers 4 bytes plus 0500, too short for the inner string's 4-byte count. The read
    // fails inside the object and the offset returns to 0.
    Loaded(buffer, Hex("06000000 11110100 0500"));
    EXPECT_EQ(ErrorOf([&] { buffer.ReadObject(ProbeMessage()); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(buffer.Offset(), 0);
}

TEST(FixByteArray, PrototypeWithoutInstancesCannotReadAnObject)
{
    FixByteArray buffer;
    Loaded(buffer, Hex("04000000 11110100"));
    // A StandardData prototype makes no instances, so a non-empty object raises error 91. A zero
    // count still reads as no object without needing an instance.
    EXPECT_EQ(ErrorOf([&] { buffer.ReadObject(brindle::StandardData()); }), 91);
    EXPECT_EQ(buffer.Offset(), 0);
    Loaded(buffer, Hex("00000000"));
    EXPECT_FALSE(buffer.ReadObject(brindle::StandardData()));
}

TEST(FixByteArray, WriteLimit)
{
    FixByteArray buffer;
    // 1048576 is the largest size: 1048570 plus 6 reaches it exactly, and one byte more is refused
    // with the size left as it was.
    buffer.SetCurSize(1048570);
    buffer.Union(QByteArray(6, 'x'));
    EXPECT_EQ(buffer.CurSize(), 1048576);
    try {
        buffer.AppendByte(1);
        FAIL() << "no error";
    } catch (const platform::NumberedError& e) {
        EXPECT_EQ(e.Number(), kMaxSizeExceeded);
        EXPECT_EQ(e.Source(), QStringLiteral("FixByteArray"));
        EXPECT_EQ(e.Description(), QStringLiteral("最大サイズを超えました。"));
    }
    EXPECT_EQ(buffer.CurSize(), 1048576);

    // A string or byte array that does not fit is refused whole, count included.
    buffer.Clear();
    // With room for 10 bytes, a 4-byte count plus 7 bytes makes 11 and is refused whole, and the
    // CP932 string is longer still. 4 + 6 fits exactly, so the limit itself is allowed.
    buffer.SetAllocSize(10);
    EXPECT_EQ(ErrorOf([&] { buffer.AppendString(QStringLiteral("abcdefg")); }), kMaxSizeExceeded);
    EXPECT_EQ(ErrorOf([&] { buffer.AppendString(QStringLiteral("日本語の銘柄")); }), kMaxSizeExceeded);
    EXPECT_EQ(ErrorOf([&] { buffer.AppendByteArray(QByteArray(7, 'x')); }), kMaxSizeExceeded);
    EXPECT_EQ(buffer.CurSize(), 0);
    buffer.AppendString(QStringLiteral("abcdef"));
    EXPECT_EQ(buffer.CurSize(), 10);
}

TEST(FixByteArray, CountersRefuseValuesOutsideTheStore)
{
    FixByteArray buffer;
    // A size above 1048576 is refused, and AllocSize keeps 1048576.
    EXPECT_EQ(ErrorOf([&] { buffer.SetAllocSize(1048577); }), platform::ErrorNumber::Overflow);
    EXPECT_EQ(buffer.AllocSize(), 1048576);
    EXPECT_EQ(ErrorOf([&] { buffer.SetCurSize(-1); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { buffer.SetCurSize(1048577); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(buffer.CurSize(), 0);

    buffer.Union(Hex("01020304"));
    // SetOffset accepts -1; reads from there raise IndexOutOfRange and leave the offset at -1.
    buffer.SetOffset(-1);
    EXPECT_EQ(ErrorOf([&] { buffer.ReadByte(); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { buffer.ReadLong(); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(buffer.Offset(), -1);
}

TEST(FixByteArray, ToArrayOfNothingFails)
{
    FixByteArray buffer;
    // An empty buffer has no bytes to return, and Clear after a read brings the offset back to 0
    // and the buffer back to empty.
    EXPECT_EQ(ErrorOf([&] { buffer.ToArray(); }), platform::ErrorNumber::IndexOutOfRange);
    buffer.AppendLong(1);
    buffer.ReadByte();
    buffer.Clear();
    EXPECT_EQ(buffer.Offset(), 0);
    EXPECT_EQ(ErrorOf([&] { buffer.ToArray(); }), platform::ErrorNumber::IndexOutOfRange);
}
