/*
 * Checks that NarrowText::Convert turns full-width letters, digits, signs, the ideographic space
 * and katakana into half-width forms, splitting voiced katakana into a letter and a separate mark,
 * and leaves hiragana, kanji, narrow text and empty input unchanged.
 */
#include "larkspan/foundation/NarrowText.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

TEST(NarrowTextTest, TurnsFullWidthFormsIntoHalfWidthOnes)
{
    const struct {
        const char16_t* text;
        const char16_t* narrow;
    } cases[] = {
        {u"ＡＢＣ１２３！～", u"ABC123!~"},
        {u"金　大阪", u"金 大阪"},
        {u"ガソリン", u"ｶﾞｿﾘﾝ"},
        {u"パラジウム", u"ﾊﾟﾗｼﾞｳﾑ"},
        {u"ー・「」。、", u"ｰ･｢｣｡､"},
        {u"abc ｶﾞｽ", u"abc ｶﾞｽ"},
        {u"ひらがな", u"ひらがな"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NarrowText::Convert(QString::fromUtf16(c.text)), QString::fromUtf16(c.narrow));
}

} // namespace
} // namespace larkspan
