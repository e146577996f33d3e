/*
 * Tests CodeText::Fault, which returns an empty string for acceptable text and otherwise a reason.
 * A code may hold up to 32 CP932 bytes and no blank at either end. It may not hold control
 * characters, the separators , : . ] or characters CP932 cannot encode. Login text allows up to 64
 * bytes and the separators. The list form reports the first faulty code by its 1-based position.
 */
#include "larkspan/foundation/CodeText.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using Kind = CodeText::Kind;

// What each kind takes and refuses, at and just past its limit in CP932 bytes (a kanji takes two).
TEST(CodeTextTest, EachKindTakesItsTextsUpToItsLimit)
{
    // One text with its kind and the expected result.
    struct Case {
        Kind kind;
        QString text;
        QString fault;   // a part of the reason, empty when taken
    };
    // Only this part of the reason is checked, so the limit's number may appear anywhere in the
    // message.
    const QString tooLong = QStringLiteral("more than");
    // Sixteen kanji make 32 bytes and pass, while seventeen make 34 and fail. A blank inside a
    // code is accepted, and only one at an end is refused.
    const Case cases[] = {
        {Kind::Code, QStringLiteral("N225M"), {}},
        {Kind::Code, QStringLiteral("202612202702"), {}},
        {Kind::Code, QString(), {}},
        {Kind::Code, QStringLiteral("N 225"), {}},
        {Kind::Code, QStringLiteral(" 01"), QStringLiteral("a blank at an end")},
        {Kind::Code, QStringLiteral("202612 "), QStringLiteral("a blank at an end")},
        {Kind::Code, QString(32, u'9'), {}},
        {Kind::Code, QString(33, u'9'), tooLong},
        {Kind::Code, QString(16, u'金'), {}},
        {Kind::Code, QString(17, u'金'), tooLong},
        {Kind::Code, QString(1024 * 1024, u'9'), tooLong},
        {Kind::Code, QStringLiteral("202612\r\n"), QStringLiteral("a control character")},
        {Kind::Code, QStringLiteral("20\t2612"), QStringLiteral("a control character")},
        {Kind::Code, QStringLiteral("11") + QChar(0), QStringLiteral("a control character")},
        {Kind::Code, QStringLiteral("11\x7f"), QStringLiteral("a control character")},
        {Kind::Code, QStringLiteral("1,1"), QStringLiteral("the separator \",\"")},
        {Kind::Code, QStringLiteral("1:1"), QStringLiteral("the separator \":\"")},
        {Kind::Code, QStringLiteral("1.1"), QStringLiteral("the separator \".\"")},
        {Kind::Code, QStringLiteral("1]1"), QStringLiteral("the separator \"]\"")},
        {Kind::Code, QStringLiteral("caf\u00e9"), QStringLiteral("a character CP932 cannot hold")},
        {Kind::Code, QString::fromUtf16(u"1\U0001F600"), QStringLiteral("a character CP932 cannot hold")},
        {Kind::Login, QStringLiteral("pass,word:1."), {}},
        {Kind::Login, QString(64, u'x'), {}},
        {Kind::Login, QString(65, u'x'), tooLong},
        {Kind::Login, QStringLiteral("x\ny"), QStringLiteral("a control character")},
    };
    // Each case is checked on its own against its expected result.
    for (const Case& c : cases) {
        const QString fault = CodeText::Fault(c.kind, c.text);
        // Only the first 40 characters go into the trace, because one case is a mebibyte long.
        SCOPED_TRACE(c.text.left(40).toStdString());
        // An empty expectation demands no fault. Otherwise the reason has to contain the expected
        // part.
        if (c.fault.isEmpty())
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(c.fault)) << fault.toStdString();
    }
}

TEST(CodeTextTest, TheCodesOfAnEntryNameTheirFirstFault)
{
    // Four clean codes give no fault.
    EXPECT_TRUE(CodeText::Fault(QStringList{"01", "1", "11", "202612"}).isEmpty());
    // Both the third and the fourth code are faulty, and only the third is named.
    EXPECT_EQ(CodeText::Fault(QStringList{"01", "1", "1,1", "2026\n12"}), QStringLiteral("code 3: the separator \",\""));
}

} // namespace
} // namespace larkspan
