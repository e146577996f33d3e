/*
 * Checks the little-endian conversions between numbers and bytes, the Currency arithmetic on
 * values scaled by 10000, and the comma-separated hex dumps. Each refusal is observed as the
 * number of the NumberedError it raises.
 */
#include "brindle/codec/ByteDataConverter.h"

#include "CodecTestSupport.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

using brindle::ByteDataConverter;
using codectest::ErrorOf;
using codectest::Hex;

TEST(ByteDataConverter, NumbersToBytes)
{
    // Little-endian: 0x1234 becomes 34 12, and 131328, which is 0x020100, becomes 00 01 02 00.
    EXPECT_EQ(ByteDataConverter::IntegerToBytes(0x1234), Hex("3412"));
    EXPECT_EQ(ByteDataConverter::LongToBytes(131328), Hex("00010200"));
    // Currency bytes hold whole units only: 12345678900 / 10000 = 1234567 = 0x12D687. So 9999
    // writes as zero, and so does INT64_MIN.
    EXPECT_EQ(ByteDataConverter::CurrencyToBytes(12345678900), Hex("87D6120000000000"));
    EXPECT_EQ(ByteDataConverter::CurrencyToBytes(9999), Hex("0000000000000000"));
    EXPECT_EQ(ByteDataConverter::CurrencyToBytes(INT64_MIN), Hex("0000000000000000"));
    // Negative values are refused rather than written in two's complement.
    EXPECT_EQ(ErrorOf([] { ByteDataConverter::IntegerToBytes(-1); }), platform::ErrorNumber::Overflow);
    EXPECT_EQ(ErrorOf([] { ByteDataConverter::LongToBytes(INT32_MIN); }), platform::ErrorNumber::Overflow);
}

TEST(ByteDataConverter, BytesToNumbersAtAnIndex)
{
    const QByteArray bytes = Hex("AA 02040200 FF");
    // Reading starts at the index: bytes 1 to 4 are 02 04 02 00, giving 0x20402.
    EXPECT_EQ(ByteDataConverter::BytesToLong(bytes, 1), 0x20402);
    EXPECT_EQ(ByteDataConverter::BytesToInteger(bytes, 1), 0x0402);
    // Stored whole units are read back times 10000, so 1 becomes 10000.
    EXPECT_EQ(ByteDataConverter::BytesToCurrency(Hex("00 0100000000000000"), 1), 10000);

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Each read that needs bytes past the array, or starts before it, raises IndexOutOfRange. For
    // example, a Long at 3 needs bytes 3 to 6 of six. An index near INT32_MAX is refused the same
    // way.
    const Case outside[] = {
        {"long past the end", [&] { ByteDataConverter::BytesToLong(bytes, 3); }},
        {"long at a negative index", [&] { ByteDataConverter::BytesToLong(bytes, -1); }},
        {"integer past the end", [&] { ByteDataConverter::BytesToInteger(bytes, 5); }},
        {"currency needs seven bytes", [&] { ByteDataConverter::BytesToCurrency(Hex("010203040506"), 0); }},
        {"long of nothing", [] { ByteDataConverter::BytesToLong(QByteArray(), 0); }},
        {"index near the Long limit", [&] { ByteDataConverter::BytesToLong(bytes, INT32_MAX); }},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.call), platform::ErrorNumber::IndexOutOfRange);
    }
    // Seven bytes are enough: byte 7 of a Currency field is never looked at.
    EXPECT_EQ(ByteDataConverter::BytesToCurrency(Hex("02000000000000"), 0), 20000);
}

TEST(ByteDataConverter, CurrencyDivisionKeepsWholeQuotients)
{
    int64_t remainder = -1;
    // Quotients keep whole units only: 2550 / 256 is 9.96, kept as 9, that is 90000, leaving a
    // remainder of 2460000.
    EXPECT_EQ(ByteDataConverter::CurrencyDivMod(25500000, 2560000, remainder), 90000); // 2550 by 256: 9
    EXPECT_EQ(remainder, 25500000 - 9 * 2560000);
    EXPECT_EQ(ByteDataConverter::CurrencyDivide(12345, 10000), 10000);
    EXPECT_EQ(ByteDataConverter::CurrencyMod(12345, 10000), 2345);
    // As these cases expect, a negative dividend gives 0 and is left whole as the remainder.
    EXPECT_EQ(ByteDataConverter::CurrencyDivide(-30000, 10000), 0);
    EXPECT_EQ(ByteDataConverter::CurrencyMod(-30000, 10000), -30000);
    EXPECT_EQ(ByteDataConverter::CurrencyDivide(9999, 10000), 0);
    // A zero divisor raises DivisionByZero, a negative one InvalidCall, and a quotient past the
    // Currency range Overflow.
    EXPECT_EQ(ErrorOf([] { ByteDataConverter::CurrencyDivide(1, 0); }), platform::ErrorNumber::DivisionByZero);
    EXPECT_EQ(ErrorOf([] { ByteDataConverter::CurrencyMod(1, -1); }), platform::ErrorNumber::InvalidCall);
    EXPECT_EQ(ErrorOf([] { ByteDataConverter::CurrencyDivide(INT64_MAX, 1); }), platform::ErrorNumber::Overflow);
}

TEST(ByteDataConverter, HexDumps)
{
    QByteArray seventeen;
    // Byte i is i × 15, so the bytes run 0, 15, 30 up to 240, which is F0 for the seventeenth.
    for (int i = 0; i < 17; ++i)
        seventeen.append(static_cast<char>(i * 15));
    // Each byte becomes two upper-case digits and a comma, and CR LF follows every sixteenth byte;
    // a shorter last line gets none.
    const QString firstLine = QStringLiteral("00,0F,1E,2D,3C,4B,5A,69,78,87,96,A5,B4,C3,D2,E1,\r\n");

    EXPECT_EQ(ByteDataConverter::BytesToHex(QByteArray()), QString());
    EXPECT_EQ(ByteDataConverter::BytesToHex(Hex("0A")), QStringLiteral("0A,"));
    EXPECT_EQ(ByteDataConverter::BytesToHex(seventeen.left(16)), firstLine);
    EXPECT_EQ(ByteDataConverter::BytesToHex(seventeen), firstLine + QStringLiteral("F0,"));
    EXPECT_EQ(ByteDataConverter::BufferToHex(seventeen, 2), QStringLiteral("00,0F,"));
    EXPECT_EQ(ByteDataConverter::BufferToHex(seventeen, 0), QString());
    // HexDump takes bytes from the start index up to but not including the end: 15 and 16 give E1
    // and F0, and equal ends give nothing.
    EXPECT_EQ(ByteDataConverter::HexDump(seventeen, 15, 17), QStringLiteral("E1,F0,"));
    EXPECT_EQ(ByteDataConverter::HexDump(seventeen, 5, 5), QString());
    // A count past the array's 17 bytes, or a negative start, raises IndexOutOfRange.
    EXPECT_EQ(ErrorOf([&] { ByteDataConverter::BufferToHex(seventeen, 18); }),
              platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { ByteDataConverter::HexDump(seventeen, -1, 3); }),
              platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { ByteDataConverter::HexDump(seventeen, INT32_MIN, 3); }),
              platform::ErrorNumber::IndexOutOfRange);
}
