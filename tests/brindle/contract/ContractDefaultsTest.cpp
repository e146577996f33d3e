/*
 * Checks the base contract classes: the plain parser builds no message but reads a four-byte data
 * type, the plain crypter leaves bytes unchanged, and the plain message keeps no source, prints
 * nothing and makes no instance.
 */
#include "brindle/contract/StandardData.h"
#include "brindle/contract/StandardDataCrypter.h"
#include "brindle/contract/StandardDataParser.h"

#include "platform/core/NumberedError.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include <QByteArray>
#include <gtest/gtest.h>

using codectest::ErrorOf;
using codectest::Hex;

TEST(ContractDefaults, PlainParserMakesNoMessagesAndReadsTheDataType)
{
    brindle::StandardDataParser parser;
    EXPECT_FALSE(parser.Parse(Hex("02040200")));
    EXPECT_FALSE(parser.Parse(QByteArray()));
    // The first four bytes are read little-endian: 02 04 02 00 is 0x00020402, which is 132098;
    // trailing bytes, as in the next case, are ignored.
    EXPECT_EQ(parser.GetDataType(Hex("02040200")), 132098);
    EXPECT_EQ(parser.GetDataType(Hex("00100100 FFFF")), 0x11000);
    EXPECT_EQ(ErrorOf([&] { parser.GetDataType(Hex("020402")); }), platform::ErrorNumber::IndexOutOfRange);
    // A top byte of 0x80 gives 0x80000000, beyond the positive int32 range, so the read raises
    // Overflow instead of returning a negative type.
    EXPECT_EQ(ErrorOf([&] { parser.GetDataType(Hex("00000080")); }), platform::ErrorNumber::Overflow);
}

TEST(ContractDefaults, PlainCrypterIsTheIdentity)
{
    brindle::StandardDataCrypter crypter;
    const QByteArray original = Hex("00FF7F80");
    QByteArray bytes = original;
    crypter.SetCryptKey(Hex("0102"));
    crypter.Encrypt(bytes);
    EXPECT_EQ(bytes, original);
    crypter.Decrypt(bytes);
    EXPECT_EQ(bytes, original);
}

TEST(ContractDefaults, PlainMessageIsEmpty)
{
    brindle::StandardData data;
    data.SetSource(Hex("00100100"));
    data.Build();
    data.Analize();
    EXPECT_TRUE(data.GetSource().isEmpty());
    EXPECT_TRUE(data.ToString().isEmpty());
    EXPECT_FALSE(data.CreateInstance());
    EXPECT_TRUE(data.GetPropertyNames().isEmpty());
}
