/*
 * Turns the configured CryptKey text into KeyLength raw bytes. The text is trimmed and must then
 * hold exactly two hexadecimal digits per byte, in either case. Any failure returns an empty array
 * and sets reason; success clears reason.
 */
#include "larkspan/hub/ConnectionKey.h"

namespace larkspan {

namespace {

// Value 0 to 15 of one hexadecimal digit, or -1 for any other character.
int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

QByteArray ConnectionKey::Parse(const QString& text, QString& reason)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        reason = QStringLiteral("CryptKey is not set in section MainWindow");
        return {};
    }
    // The length is counted after trimming, so outer spaces pass but inner ones fail here or in
    // the digit check.
    if (digits.size() != KeyLength * 2) {
        reason = QStringLiteral("CryptKey must be %1 hexadecimal digits, it has %2 characters")
                     .arg(KeyLength * 2)
                     .arg(digits.size());
        return {};
    }
    QByteArray key(KeyLength, '\0');
    for (int i = 0; i < KeyLength; ++i) {
        const int high = HexDigit(digits[2 * i].unicode());
        const int low = HexDigit(digits[2 * i + 1].unicode());
        if (high < 0 || low < 0) {
            reason = QStringLiteral("CryptKey holds a character that is no hexadecimal digit");
            return {};
        }
        // The first digit of each pair is the high nibble: "a5" gives the byte 0xA5.
        key[i] = char((high << 4) | low);
    }
    // Cleared so that a caller never sees the reason left by an earlier failed parse.
    reason.clear();
    return key;
}

} // namespace larkspan
