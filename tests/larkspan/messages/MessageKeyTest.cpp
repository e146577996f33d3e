// The key of a received message built from its bytes, and the text operations it rests on.
#include "larkspan/messages/MessageKey.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"

#include <gtest/gtest.h>

#include <memory>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

template <typename M>
std::shared_ptr<M> Received(M& built)
{
    built.Build();
    auto received = std::make_shared<M>();
    received->SetSource(built.GetSource());
    received->Analize();
    return received;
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
        EXPECT_EQ(key.View(), c.ToriCD + c.ShiCD + c.ShnCD + c.Gen) << c.ShnCD.toStdString();
        EXPECT_EQ(key.Product(), c.ToriCD + c.ShiCD + c.ShnCD);
        EXPECT_EQ(key.ToString(), key.View().toString());
        EXPECT_EQ(received->ShnCDField().IsPending(), !c.ShnCD.isEmpty()) << "the message keeps its bytes";

        const MessageKey fromCode(built);
        EXPECT_EQ(fromCode.View(), key.View()) << "texts set in code key alike";
    }

    FxNedanData fx;
    fx.SetToriCD(u"99"_s);
    fx.SetShiCD(u"1"_s);
    fx.SetShnCD(u"USDJPY"_s);
    const MessageKey fxKey(*Received(fx));
    EXPECT_EQ(fxKey.View(), u"991USDJPY"_s) << "no contract month";
    EXPECT_EQ(fxKey.Product(), fxKey.View());
}

TEST(MessageText, ComparesAndCopiesReceivedBytesWithoutSettling)
{
    NedanData built;
    built.SetGenzai(u"38400"_s);
    built.SetUriKehai(u"38400"_s);
    built.SetKaiKehai(u"38395"_s);
    built.SetTaka(u"高値"_s);
    const auto received = Received(built);
    const MessageText& genzai = received->GenzaiField();
    EXPECT_TRUE(genzai.SameBytes(received->UriKehaiField()));
    EXPECT_FALSE(genzai.SameBytes(received->KaiKehaiField()));
    EXPECT_FALSE(genzai.SameBytes(built.GenzaiField())) << "a text set in code has no bytes to compare";
    EXPECT_FALSE(received->HajimariField().SameBytes(received->YasuField())) << "empty texts hold no bytes";

    QString dest(9, u'x'); // storage of its own, with room
    const QChar* storage = dest.constData();
    genzai.CopyTo(dest);
    EXPECT_EQ(dest, u"38400"_s);
    EXPECT_EQ(dest.constData(), storage) << "an ASCII text is written into the storage dest has";
    received->TakaField().CopyTo(dest);
    EXPECT_EQ(dest, u"高値"_s);
    built.GenzaiField().CopyTo(dest);
    EXPECT_EQ(dest, u"38400"_s);
    EXPECT_TRUE(genzai.IsPending());
    EXPECT_TRUE(received->TakaField().IsPending());

    QString shared = dest;
    EXPECT_TRUE(MessageText::AssignAscii(shared, "+120"));
    EXPECT_EQ(shared, u"+120"_s);
    EXPECT_EQ(dest, u"38400"_s) << "a shared dest is detached, not written through";
    EXPECT_FALSE(MessageText::AssignAscii(shared, "\x8b\xe0"));
    EXPECT_EQ(shared, u"+120"_s);
}

} // namespace
} // namespace larkspan
