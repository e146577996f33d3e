/*
 * Turns CP932 bytes into form-encoded text and builds the report body from the frequency, the
 * remarks and the error log. Encoding works byte by byte: a CP932 lead byte escapes itself and the
 * byte after it, whatever that byte is; spaces become '+', a small ASCII set stays as it is, and
 * every other byte becomes %XX.
 */
#include "raventry/HttpUtil.h"

#include "platform/core/Cp932Codec.h"

namespace raventry::HttpUtil {

namespace {

bool IsLeadByte(uint8_t byte)
{
    // The CP932 lead-byte ranges that begin a two-byte character.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

bool IsKept(uint8_t byte)
{
    // 0x40–0x5A covers '@' and the capital letters.
    return (byte >= '0' && byte <= '9') || (byte >= 0x40 && byte <= 0x5A) || (byte >= 'a' && byte <= 'z')
        || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

char* Escape(char* out, uint8_t byte)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    *out++ = '%';
    *out++ = Hex[byte >> 4];
    *out++ = Hex[byte & 0x0F];
    return out;
}

} // namespace

QByteArray UrlEncode(QByteArrayView cp932)
{
    QByteArray encoded;
    if (cp932.isEmpty())
        return encoded;
    // reserve takes exactly the worst case; a resize alone would round the block up for growth.
    encoded.reserve(cp932.size() * 3);
    encoded.resize(cp932.size() * 3);
    char* out = encoded.data();
    const auto* bytes = reinterpret_cast<const uint8_t*>(cp932.data());
    const qsizetype size = cp932.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uint8_t byte = bytes[i];
        if (IsLeadByte(byte)) {
            // The trail byte is escaped even when it is a kept letter: 0x83 0x41 gives "%83%41",
            // not "%83A". A lead byte in the last position is escaped alone.
            out = Escape(out, byte);
            if (i + 1 < size)
                out = Escape(out, bytes[++i]);
        } else if (byte == ' ') {
            *out++ = '+';
        } else if (IsKept(byte)) {
            *out++ = static_cast<char>(byte);
        } else {
            out = Escape(out, byte);
        }
    }
    // Cuts the buffer back to the bytes actually written.
    encoded.truncate(out - encoded.constData());
    return encoded;
}

QByteArray UrlEncode(QStringView text)
{
    return UrlEncode(platform::Cp932Codec::Encode(text));
}

QByteArray ReportBody(int frequency, const QString& remarks, const QByteArray& errorLog)
{
    QString lines = remarks;
    // Folding CR LF to LF first keeps existing pairs from becoming CR CR LF: "a\nb\r\nc" ends as
    // "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return "Freq=" + UrlEncode(QString::number(frequency)) + "&Raventry=" + UrlEncode(lines)
        + "&ErrorLog=" + UrlEncode(errorLog);
}

} // namespace raventry::HttpUtil
