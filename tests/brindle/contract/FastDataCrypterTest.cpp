#include "brindle/contract/FastDataCrypter.h"

#include "platform/core/NumberedError.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <functional>

using brindle::FastDataCrypter;

namespace {

int32_t ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::NumberedError& e) {
        return e.Number();
    }
    return 0;
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray Encrypted(FastDataCrypter& crypter, QByteArray bytes)
{
    crypter.Encrypt(bytes);
    return bytes;
}

} // namespace

TEST(FastDataCrypter, MatchesPublishedKeystreams)
{
    struct Case {
        const char* name;
        QByteArray key;
        QByteArray plain;
        QByteArray cipher;
    };
    const Case cases[] = {
        // 40-bit key 0x0102030405, keystream offsets 0 to 31, no bytes dropped.
        {"40-bit key", Hex("0102030405"), QByteArray(32, '\0'),
         Hex("B2396305F03DC027CCC3524A0A1118A8" "6982944F18FC82D589C403A47A0D0919")},
        {"Key/Plaintext", "Key", "Plaintext", Hex("BBF316E8D940AF0AD3")},
        {"Wiki/pedia", "Wiki", "pedia", Hex("1021BF0420")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FastDataCrypter crypter;
        crypter.SetCryptKey(c.key);
        EXPECT_EQ(Encrypted(crypter, c.plain), c.cipher);
        QByteArray bytes = c.cipher;
        crypter.Decrypt(bytes);
        EXPECT_EQ(bytes, c.plain);
    }
}

TEST(FastDataCrypter, EveryCallRestartsTheKeystream)
{
    FastDataCrypter crypter;
    crypter.SetCryptKey(Hex("0102030405"));
    const QByteArray first = Encrypted(crypter, QByteArray(16, '\0'));
    EXPECT_EQ(first, Hex("B2396305F03DC027CCC3524A0A1118A8"));
    EXPECT_EQ(Encrypted(crypter, QByteArray(16, '\0')), first);

    // A Decrypt in between (the other direction of the connection) does not move the keystream either.
    QByteArray other(40, 'x');
    crypter.Decrypt(other);
    EXPECT_EQ(Encrypted(crypter, QByteArray(16, '\0')), first);

    // Encrypt works in place on the array given, not on another array sharing its data.
    QByteArray original(16, '\0');
    QByteArray shared = original;
    crypter.Encrypt(shared);
    EXPECT_EQ(original, QByteArray(16, '\0'));
    EXPECT_EQ(shared, first);
}

TEST(FastDataCrypter, OnlyTheFirst256KeyBytesCount)
{
    QByteArray longKey(300, '\0');
    for (int i = 0; i < longKey.size(); ++i)
        longKey[i] = static_cast<char>(i * 7 + 3);
    QByteArray otherTail = longKey;
    otherTail[280] = static_cast<char>(~otherTail[280]);
    FastDataCrypter a;
    FastDataCrypter b;
    FastDataCrypter c;
    a.SetCryptKey(longKey);
    b.SetCryptKey(longKey.left(256));
    c.SetCryptKey(otherTail);
    const QByteArray plain(64, 'p');
    EXPECT_EQ(Encrypted(a, plain), Encrypted(b, plain));
    EXPECT_EQ(Encrypted(a, plain), Encrypted(c, plain));
    b.SetCryptKey(longKey.left(255));
    EXPECT_NE(Encrypted(a, plain), Encrypted(b, plain));
}

TEST(FastDataCrypter, RefusalsLeaveDataAndStateAlone)
{
    FastDataCrypter crypter;
    QByteArray bytes = Hex("00112233");
    EXPECT_EQ(ErrorOf([&] { crypter.Encrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { crypter.Decrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(bytes, Hex("00112233"));

    QByteArray empty;
    crypter.Encrypt(empty);
    crypter.Decrypt(empty);
    EXPECT_TRUE(empty.isEmpty());

    EXPECT_EQ(ErrorOf([&] { crypter.SetCryptKey(QByteArray()); }), platform::ErrorNumber::DivisionByZero);
    EXPECT_EQ(ErrorOf([&] { crypter.Encrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);

    crypter.SetCryptKey(Hex("0102030405"));
    EXPECT_EQ(ErrorOf([&] { crypter.SetCryptKey(QByteArray()); }), platform::ErrorNumber::DivisionByZero);
    EXPECT_EQ(Encrypted(crypter, QByteArray(4, '\0')), Hex("B2396305"));
}
