#include "raventry/HttpUtil.h"

#include <gtest/gtest.h>

namespace {

using raventry::HttpUtil::ReportBody;
using raventry::HttpUtil::UrlEncode;

struct TextCase {
    const char16_t* text;
    const char* encoded;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.encoded;
}

class UrlEncodeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(UrlEncodeText, EncodesTheCp932BytesOfTheText)
{
    EXPECT_EQ(UrlEncode(QString::fromUtf16(GetParam().text)), QByteArray(GetParam().encoded));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlEncodeText,
    ::testing::Values(TextCase{u"", ""}, TextCase{u"abc", "abc"}, TextCase{u"a b", "a+b"},
                      TextCase{u"a&b=c", "a%26b%3Dc"}, TextCase{u"~", "%7E"}, TextCase{u"\r\n", "%0D%0A"},
                      TextCase{u"ア", "%83%41"},      // the trail byte is the letter A, escaped all the same
                      TextCase{u"表", "%95%5C"},      // the trail byte is "\"
                      TextCase{u"ｱ", "%B1"},         // half-width katakana is one byte, no lead byte
                      TextCase{u"1", "1"}, TextCase{u"@AZaz09*-._", "@AZaz09*-._"},
                      TextCase{u"!/:[`{\x7F", "%21%2F%3A%5B%60%7B%7F"},
                      // Characters only CP932 has (tilde-like wave, NEC circled digit, full-width backslash)
                      TextCase{u"～①＼", "%81%60%87%40%81%5F"},
                      TextCase{u"\\", "%5C"},
                      // Characters CP932 cannot hold go as "?"
                      TextCase{u"€😀", "%3F%3F"}));

struct ByteCase {
    QByteArray bytes;
    const char* encoded;
};

void PrintTo(const ByteCase& c, std::ostream* os)
{
    *os << c.encoded;
}

class UrlEncodeBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(UrlEncodeBytes, JudgesLeadBytesByTheirRange)
{
    EXPECT_EQ(UrlEncode(GetParam().bytes), QByteArray(GetParam().encoded));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlEncodeBytes,
    ::testing::Values(ByteCase{QByteArray("\x81", 1), "%81"},            // a lead byte at the end stands alone
                      ByteCase{QByteArray("\x9F\x20", 2), "%9F%20"},     // the byte after a lead byte, a blank too
                      ByteCase{QByteArray("\xEF\x00", 2), "%EF%00"},
                      ByteCase{QByteArray("\x80" "A", 2), "%80A"},      // 0x80, 0xA0 and 0xF0 lead nothing
                      ByteCase{QByteArray("\xA0" "A", 2), "%A0A"},
                      ByteCase{QByteArray("\xF0" "A", 2), "%F0A"},
                      ByteCase{QByteArray("\x00\x0F", 2), "%00%0F"}));

TEST(ReportBody, KeysInOrderWithoutATrailingAmpersand)
{
    const QByteArray emptyLog = "[Larkspan.err Entry]\r\n[Varnoss.err Entry]\r\n";
    EXPECT_EQ(ReportBody(0, {}, emptyLog),
              "Freq=0&Raventry=&ErrorLog=%5BLarkspan.err+Entry%5D%0D%0A%5BVarnoss.err+Entry%5D%0D%0A");
}

TEST(ReportBody, RemarksLineBreaksGoAsCrLf)
{
    // A text box gives LF; a pasted CR LF must not become CR CR LF.
    EXPECT_EQ(ReportBody(3, QStringLiteral("起動\n終了\r\n"), {}),
              "Freq=3&Raventry=%8B%4E%93%AE%0D%0A%8F%49%97%B9%0D%0A&ErrorLog=");
}

TEST(ReportBody, ErrorLogBytesAreEncodedAsTheyAre)
{
    // Bytes that are no valid CP932 would not survive a decode and encode.
    EXPECT_EQ(ReportBody(1, {}, QByteArray("\x85\x40\xFD", 3)), "Freq=1&Raventry=&ErrorLog=%85%40%FD");
}

} // namespace
