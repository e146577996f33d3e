// The key of a received message built from its bytes, and the text operations it rests on.
#include "larkspan/messages/MessageKey.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "platform/core/Cp932Codec.h"

#include <gtest/gtest.h>

#include <memory>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds the message, then reads its bytes into a fresh object with SetSource and Analize, so that
// its texts are held as received bytes rather than as strings set in code.
template <typename M>
std::shared_ptr<M> Received(M& built)
{
    built.Build();
    auto received = std::make_shared<M>();
    received->SetSource(built.GetSource());
    received->Analize();
    return received;
}

// Expected keys come from FoldedKey applied to the joined text, so the test checks which fields
// MessageKey joins and in what order, not the folding itself.
platform::FoldedKey Folded(const QString& text)
{
    return platform::FoldedKey(text);
}

TEST(MessageKey, RunsTheCodesTogetherWithoutDecodingTheMessage)
{
    struct Case {
        QString ToriCD, ShiCD, ShnCD, Gen;
    };
    const Case cases[] = {
        {u"11"_s, u"12"_s, u"1001"_s, u"202606"_s},
        {u"01"_s, u"1"_s, u"金標準"_s, u"202612"_s},    // CP932 bytes are decoded for the key
        {u"01"_s, QString(), u"Ab"_s, QString()},        // empty codes add nothing
        {u"01"_s, u"1"_s, QString(70, u'x'), u"202612"_s}, // longer than the key keeps on the stack
    };
    for (const Case& c : cases) {
        NedanData built;
        built.SetToriCD(c.ToriCD);
        built.SetShiCD(c.ShiCD);
        built.SetShnCD(c.ShnCD);
        built.SetGen(c.Gen);
        built.SetGenzai(u"38400"_s);
        const auto received = Received(built);
        const MessageKey key(*received);
        // The full key is ToriCD, ShiCD, ShnCD and Gen in that order; for the first case that is
        // the folded form of 11121001202606.
        EXPECT_EQ(key.Folded(), Folded(c.ToriCD + c.ShiCD + c.ShnCD + c.Gen).Bytes()) << c.ShnCD.toStdString();
        // Product is the same join without Gen.
        EXPECT_EQ(key.Product(), Folded(c.ToriCD + c.ShiCD + c.ShnCD).Bytes());
        // Building the key left ShnCD undecoded: a received non-empty text is still pending
        // afterwards, while an empty one has nothing to wait on.
        EXPECT_EQ(received->ShnCDField().IsPending(), !c.ShnCD.isEmpty()) << "the message keeps its bytes";

        // built still holds strings set in code, so this key is made from strings rather than
        // bytes and has to come out the same.
        const MessageKey fromCode(built);
        EXPECT_EQ(fromCode.Folded(), key.Folded()) << "texts set in code key alike";
    }

    FxNedanData fx;
    fx.SetToriCD(u"99"_s);
    fx.SetShiCD(u"1"_s);
    fx.SetShnCD(u"USDJPY"_s);
    // The FX key is ToriCD, ShiCD and ShnCD only, so Product and the full key are the same bytes.
    const MessageKey fxKey(*Received(fx));
    EXPECT_EQ(fxKey.Folded(), Folded(u"991usdjpy"_s).Bytes()) << "no contract month; letters folded";
    EXPECT_EQ(fxKey.Product(), fxKey.Folded());

    ItaSCOData sco;
    sco.SetToriCD(u"01"_s);
    sco.SetShiCD(u"1"_s);
    sco.SetShnCD(u"11"_s);
    sco.SetSCOCD(u"2"_s);
    sco.SetGen(u"202612202702"_s);
    // SouShnCD is set only to show that it takes no part in either key.
    sco.SetSouShnCD(u"99"_s);
    const MessageKey scoKey(*Received(sco));
    // The joined text is 01, 1, 11, SCOCD 2 and Gen 202612202702.
    EXPECT_EQ(scoKey.Folded(), Folded(u"011112202612202702"_s).Bytes()) << "the SCO code before the month";
    // Product drops both the SCO code and Gen.
    EXPECT_EQ(scoKey.Product(), Folded(u"01111"_s).Bytes());
}

TEST(MessageText, ComparesAndCopiesReceivedBytesWithoutSettling)
{
    NedanData built;
    built.SetGenzai(u"38400"_s);
    built.SetUriKehai(u"38400"_s);
    built.SetKaiKehai(u"38395"_s);
    built.SetTaka(u"高値"_s);
    const auto received = Received(built);
    // GenzaiField gives the field's MessageText, which keeps a received text's bytes until it is
    // read.
    const MessageText& genzai = received->GenzaiField();
    // SameBytes compares raw received bytes: Genzai and UriKehai both arrived as 38400.
    EXPECT_TRUE(genzai.SameBytes(received->UriKehaiField()));
    EXPECT_FALSE(genzai.SameBytes(received->KaiKehaiField()));
    EXPECT_FALSE(genzai.SameBytes(built.GenzaiField())) << "a text set in code has no bytes to compare";
    EXPECT_FALSE(received->HajimariField().SameBytes(received->YasuField())) << "empty texts hold no bytes";

    // Nine characters of its own leave room for the five of 38400 without a new allocation.
    QString dest(9, u'x'); // storage of its own, with room
    const QChar* storage = dest.constData();
    genzai.CopyTo(dest);
    EXPECT_EQ(dest, u"38400"_s);
    EXPECT_EQ(dest.constData(), storage) << "an ASCII text is written into the storage dest has";
    // A non-ASCII text is decoded from CP932 on its way into dest.
    received->TakaField().CopyTo(dest);
    EXPECT_EQ(dest, u"高値"_s);
    built.GenzaiField().CopyTo(dest);
    EXPECT_EQ(dest, u"38400"_s);
    // Copying out did not settle either field: both still hold only their bytes.
    EXPECT_TRUE(genzai.IsPending());
    EXPECT_TRUE(received->TakaField().IsPending());

    struct Case {
        const MessageText& text;
        QString other;
        bool equal;
    };
    const Case cases[] = {
        {genzai, u"38400"_s, true},
        {genzai, u"38401"_s, false},
        {genzai, u"3840"_s, false},
        {received->TakaField(), u"高値"_s, true},     // CP932 bytes are decoded to compare
        {received->TakaField(), u"高"_s, false},
        // The CP932 bytes themselves, one character each: equal unit for unit, yet another text.
        {received->TakaField(), QString::fromLatin1(platform::Cp932Codec::Encode(u"高値"_s)), false},
        {built.GenzaiField(), u"38400"_s, true},       // a text set in code
        {received->HajimariField(), QString(), true}, // nothing arrived
        {received->HajimariField(), u"0"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text.Equals(c.other), c.equal) << c.other.toStdString();
    EXPECT_TRUE(genzai.IsPending()) << "comparing settles nothing";
    EXPECT_TRUE(received->HajimariField().IsEmpty());
    EXPECT_FALSE(genzai.IsEmpty());

    // shared shares storage with dest, so AssignAscii has to detach before writing.
    QString shared = dest;
    EXPECT_TRUE(MessageText::AssignAscii(shared, "+120"));
    EXPECT_EQ(shared, u"+120"_s);
    EXPECT_EQ(dest, u"38400"_s) << "a shared dest is detached, not written through";
    // A non-ASCII byte makes AssignAscii return false and leave the destination as it was.
    EXPECT_FALSE(MessageText::AssignAscii(shared, "\x8b\xe0"));
    EXPECT_EQ(shared, u"+120"_s);
}

// Received texts are compared and copied several characters a step: every length, with the difference or
// the non-ASCII character at every place, must give what a character-by-character reading gives.
TEST(MessageText, ComparesAndCopiesTextsOfEveryLengthWhereverTheyDiffer)
{
    const QByteArray hiragana = platform::Cp932Codec::Encode(u"あ"_s);
    // Each size from 0 to 20 gets the digits 0 to 9 repeating, so every text is ASCII and equals
    // its Latin-1 reading.
    for (int size = 0; size <= 20; ++size) {
        QByteArray bytes;
        for (int i = 0; i < size; ++i)
            bytes += char('0' + i % 10);
        const QString text = QString::fromLatin1(bytes);
        // View wraps the bytes as a received text.
        const MessageText view = MessageText::View(bytes);
        EXPECT_TRUE(view.Equals(text)) << size;
        // dest starts null, shorter and longer than the text, so CopyTo has to both grow and
        // shrink it.
        for (const QString& before : {QString(), u"x"_s, QString(40, u'y')}) {
            QString dest = before;
            view.CopyTo(dest);
            EXPECT_EQ(dest, text) << size << " over " << before.size();
        }
        for (int at = 0; at < size; ++at) {
            QString other = text;
            other[at] = u'x';
            EXPECT_FALSE(view.Equals(other)) << size << " differs at " << at;
            // The low byte of the unit stays equal, so only a comparison of whole 16-bit units
            // tells the two texts apart.
            other[at] = QChar(char16_t(0x100 | bytes[at])); // the same low byte in a wider unit
            EXPECT_FALSE(view.Equals(other)) << size << " wide at " << at;
            if (at + 1 < size) {
                QByteArray mixed = bytes;
                // The two-byte CP932 form of あ replaces two digits, keeping the length, so the
                // non-ASCII pair lands at each position in turn.
                mixed.replace(at, 2, hiragana);
                const QString decoded = platform::Cp932Codec::Decode(mixed);
                const MessageText mixedView = MessageText::View(mixed);
                EXPECT_TRUE(mixedView.Equals(decoded)) << size << " kana at " << at;
                // Read as Latin-1 the same bytes give another text, so Equals has to decode rather
                // than widen byte by byte.
                EXPECT_FALSE(mixedView.Equals(QString::fromLatin1(mixed))) << size << " kana at " << at;
                QString dest = text;
                mixedView.CopyTo(dest);
                EXPECT_EQ(dest, decoded) << size << " kana at " << at;
                EXPECT_FALSE(MessageText::IsAscii(mixed)) << size << " kana at " << at;
            }
        }
        EXPECT_TRUE(MessageText::IsAscii(bytes)) << size;
    }
}

} // namespace
} // namespace larkspan
