/*
 * Tests FastDataCrypter as an RC4 stream cipher against fixed key and cipher pairs and against a
 * byte-at-a-time reference over many body lengths. It also checks that the keystream restarts on
 * every Encrypt or Decrypt, that the key schedule reads only the first 256 key bytes, and which
 * errors a missing or empty key raises. Encrypt and Decrypt work in place on the QByteArray they
 * are given.
 */
#include "brindle/contract/FastDataCrypter.h"

#include "platform/core/NumberedError.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <utility>

using brindle::FastDataCrypter;
using codectest::ErrorOf;
using codectest::Hex;

namespace {

// Textbook RC4, one byte at a time: the oracle for bodies of every length.
QByteArray ReferenceRc4(const QByteArray& key, QByteArray data)
{
    uint8_t s[256];
    for (int k = 0; k < 256; ++k)
        s[k] = static_cast<uint8_t>(k);
    // Key scheduling: i stops at 255, so key bytes past index 255 never enter the state, and a
    // shorter key wraps around; the key must not be empty, since the index is taken modulo its
    // size.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<uint8_t>(key[i % key.size()])) % 256;
        std::swap(s[i], s[j]);
    }
    // Output phase: each byte is XORed with the next keystream byte, so running the same keystream
    // twice restores the input.
    for (qsizetype p = 0, i = 0, j = 0; p < data.size(); ++p) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        data[p] = static_cast<char>(data[p] ^ s[(s[i] + s[j]) % 256]);
    }
    return data;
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
        // Decrypting the expected cipher must give back the plain text, which checks the other
        // direction with the same crypter.
        QByteArray bytes = c.cipher;
        crypter.Decrypt(bytes);
        EXPECT_EQ(bytes, c.plain);
    }
}

TEST(FastDataCrypter, BodiesOfEveryLengthMatchTheTextbookCipher)
{
    const QByteArray key = Hex("0F1E2D3C4B5A69788796A5B4C3D2E1F00F1E2D3C4B5A6978");
    FastDataCrypter crypter;
    crypter.SetCryptKey(key);
    // Sizes sit on and either side of 8, 4096 and 4104 bytes, with short and long bodies besides;
    // the plain bytes follow p * 31 + 7, so a keystream that slips by one position shows up as a
    // mismatch.
    for (qsizetype size : {1, 7, 8, 9, 150, 4095, 4096, 4097, 4103, 4104, 4105, 70000}) {
        SCOPED_TRACE(size);
        QByteArray plain(size, '\0');
        for (qsizetype p = 0; p < size; ++p)
            plain[p] = static_cast<char>(p * 31 + 7);
        EXPECT_EQ(Encrypted(crypter, plain), ReferenceRc4(key, plain));
    }
}

TEST(FastDataCrypter, EveryCallRestartsTheKeystream)
{
    FastDataCrypter crypter;
    crypter.SetCryptKey(Hex("0102030405"));
    const QByteArray first = Encrypted(crypter, QByteArray(16, '\0'));
    EXPECT_EQ(first, Hex("B2396305F03DC027CCC3524A0A1118A8"));
    // Same zero input, same result: the second Encrypt began again from the start of the
    // keystream.
    EXPECT_EQ(Encrypted(crypter, QByteArray(16, '\0')), first);

    // A Decrypt in between (the other direction of the connection) does not move the keystream either.
    QByteArray other(40, 'x');
    crypter.Decrypt(other);
    EXPECT_EQ(Encrypted(crypter, QByteArray(16, '\0')), first);

    // Encrypt works in place on the array given, not on another array sharing its data.
    QByteArray original(16, '\0');
    QByteArray shared = original;
    // shared and original share their data through Qt's implicit sharing until the write detaches
    // shared, so original stays all zero.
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
    // Bytes past index 255 are ignored, so the 300-byte key, its first 256 bytes and a copy that
    // differs only at 280 all encrypt alike.
    EXPECT_EQ(Encrypted(a, plain), Encrypted(b, plain));
    EXPECT_EQ(Encrypted(a, plain), Encrypted(c, plain));
    b.SetCryptKey(longKey.left(255));
    // With 255 bytes the schedule wraps and reads key[0] at index 255 instead of the real byte
    // 255, so the output changes.
    EXPECT_NE(Encrypted(a, plain), Encrypted(b, plain));
}

TEST(FastDataCrypter, RefusalsLeaveDataAndStateAlone)
{
    FastDataCrypter crypter;
    QByteArray bytes = Hex("00112233");
    // No key has been set yet: non-empty data fails with IndexOutOfRange and the bytes stay
    // untouched, while empty data passes below.
    EXPECT_EQ(ErrorOf([&] { crypter.Encrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(ErrorOf([&] { crypter.Decrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);
    EXPECT_EQ(bytes, Hex("00112233"));

    QByteArray empty;
    crypter.Encrypt(empty);
    crypter.Decrypt(empty);
    EXPECT_TRUE(empty.isEmpty());

    // An empty key fails with DivisionByZero, and the next check shows that the crypter is still
    // keyless.
    EXPECT_EQ(ErrorOf([&] { crypter.SetCryptKey(QByteArray()); }), platform::ErrorNumber::DivisionByZero);
    EXPECT_EQ(ErrorOf([&] { crypter.Encrypt(bytes); }), platform::ErrorNumber::IndexOutOfRange);

    crypter.SetCryptKey(Hex("0102030405"));
    // A rejected empty key keeps the previous key, as the four-byte output that follows shows.
    EXPECT_EQ(ErrorOf([&] { crypter.SetCryptKey(QByteArray()); }), platform::ErrorNumber::DivisionByZero);
    EXPECT_EQ(Encrypted(crypter, QByteArray(4, '\0')), Hex("B2396305"));
}
