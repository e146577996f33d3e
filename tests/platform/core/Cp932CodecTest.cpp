#include "platform/core/Cp932Codec.h"

#include <gtest/gtest.h>

using platform::Cp932Codec;

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

} // namespace

// Every double-byte code that decodes to a character must encode back to a code of the same character,
// and to the very same code unless it is one of the duplicate codes of the extension rows.
TEST(Cp932Codec, EveryDoubleByteCodeRoundTrips)
{
    int valid = 0;
    int canonicalElsewhere = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const QByteArray code = Bytes({lead, trail});
            const QString text = Cp932Codec::Decode(code);
            if (text == QString(QChar(0xFFFD)) + QChar(0xFFFD) || text.contains(QChar(0xFFFD)))
                continue;
            ASSERT_EQ(text.size(), 1) << std::hex << lead << trail;
            ++valid;
            const QByteArray back = Cp932Codec::Encode(text);
            ASSERT_EQ(back.size(), 2) << std::hex << lead << trail;
            if (back != code) {
                ++canonicalElsewhere;
                EXPECT_EQ(Cp932Codec::Decode(back), text) << std::hex << lead << trail;
                const int backLead = static_cast<unsigned char>(back[0]);
                // Only the NEC row 13, the NEC-selected IBM rows and the IBM rows hold duplicates.
                EXPECT_TRUE(lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA)
                    << std::hex << lead << trail << " -> " << backLead;
            }
        }
    }
    // JIS X 0208 (6879), NEC row 13 (83), NEC-selected IBM (374), IBM (388), user-defined (1880).
    EXPECT_EQ(valid, 6879 + 83 + 374 + 388 + 1880);
    EXPECT_GT(canonicalElsewhere, 0);
}

TEST(Cp932Codec, TrapCharactersMapAsWindowsDoes)
{
    struct Case {
        QByteArray bytes;
        char16_t unit;
    };
    const Case cases[] = {
        {Bytes({0x5C}), u'\\'},         // yen sign in JIS, backslash in CP932
        {Bytes({0x7E}), u'~'},          // overline in JIS, tilde in CP932
        {Bytes({0x81, 0x60}), 0xFF5E},  // full-width tilde, not the wave dash
        {Bytes({0x81, 0x5F}), 0xFF3C},  // full-width reverse solidus
        {Bytes({0x81, 0x61}), 0x2225},  // parallel to
        {Bytes({0x81, 0x7C}), 0xFF0D},  // full-width hyphen-minus
        {Bytes({0x81, 0x91}), 0xFFE0},  // full-width cent
        {Bytes({0x81, 0x92}), 0xFFE1},  // full-width pound
        {Bytes({0x81, 0xCA}), 0xFFE2},  // full-width not sign
        {Bytes({0xB1}), 0xFF71},        // half-width katakana
        {Bytes({0x87, 0x40}), 0x2460},  // NEC row 13: circled one
        {Bytes({0xED, 0x40}), 0x7E8A},  // NEC-selected IBM extension
        {Bytes({0xFA, 0x40}), 0x2170},  // IBM extension: small roman one
        {Bytes({0xF0, 0x40}), 0xE000},  // first user-defined character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932Codec::Decode(c.bytes), QString(QChar(c.unit))) << c.bytes.toHex().constData();
    }
    // Duplicated characters encode to the code Windows prefers.
    const struct {
        char16_t unit;
        QByteArray bytes;
    } preferred[] = {
        {0x2252, Bytes({0x81, 0xE0})}, // approximately equal: JIS row 2 over NEC row 13
        {0x2235, Bytes({0x81, 0xE6})}, // because
        {0x2160, Bytes({0x87, 0x54})}, // roman numeral one: NEC row 13 over IBM
        {0xFFE2, Bytes({0x81, 0xCA})}, // not sign
        {0x2170, Bytes({0xFA, 0x40})}, // small roman one: IBM over NEC-selected IBM
        {0x7E8A, Bytes({0xFA, 0x5C})}, // kanji of the IBM rows (trail byte 0x5C)
    };
    for (const auto& p : preferred) {
        EXPECT_EQ(Cp932Codec::Encode(QString(QChar(p.unit))).toHex(), p.bytes.toHex()) << int(p.unit);
    }
}

TEST(Cp932Codec, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    const struct {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("a€b"), QByteArray("a?b")},
        {QString::fromUtf16(u"x\U0001F600y"), QByteArray("x?y")},   // a surrogate pair is one character
        {QString::fromUtf16(u"\xD800z"), QByteArray("?z")},         // lone high surrogate
        {QString::fromUtf16(u"z\xDC00"), QByteArray("z?")},         // lone low surrogate
        {QStringLiteral("日€本"), Bytes({0x93, 0xFA, '?', 0x96, 0x7B})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932Codec::Encode(c.text).toHex(), c.expected.toHex());
        EXPECT_FALSE(Cp932Codec::CanHold(c.text)) << c.expected.toStdString();
    }
    // Held: ASCII, Japanese, the wave dash CP932 reads as U+FF5E. Not held: U+301C, which it writes there too.
    EXPECT_TRUE(Cp932Codec::CanHold(u"ABC \\~"));
    EXPECT_TRUE(Cp932Codec::CanHold(u"日本 ｶﾅ ～"));
    EXPECT_FALSE(Cp932Codec::CanHold(u"\u301C"));
}

TEST(Cp932Codec, InvalidBytesBecomeOneReplacementEach)
{
    const QChar bad(0xFFFD);
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {Bytes({0x81}), QString(bad)},                            // lead byte cut off at the end
        {Bytes({0x81, 0x20, 0x41}), QString(bad) + " A"},         // lead byte with a bad trail byte
        {Bytes({0x41, 0xFF, 0x42}), QString("A") + bad + "B"},
        {Bytes({0xFD, 0xFE}), QString(bad) + bad},
        {Bytes({0x93, 0xFA, 0x81}), QStringLiteral("日") + bad},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932Codec::Decode(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(Cp932Codec, ByteLengthCountsCp932Bytes)
{
    EXPECT_EQ(Cp932Codec::ByteLength(u""), 0);
    EXPECT_EQ(Cp932Codec::ByteLength(u"ABC"), 3);
    EXPECT_EQ(Cp932Codec::ByteLength(u"日本"), 4);
    EXPECT_EQ(Cp932Codec::ByteLength(u"ｱｲ"), 2);
    EXPECT_EQ(Cp932Codec::ByteLength(u"a€"), 2);
    EXPECT_EQ(Cp932Codec::Encode(u"").size(), 0);
    EXPECT_EQ(Cp932Codec::Decode(QByteArray()), QString());
}
