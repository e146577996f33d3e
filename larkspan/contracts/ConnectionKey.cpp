/*
 * Checks that the settings text holds exactly 48 hexadecimal digits before turning it into the 24
 * key bytes.
 */
#include "larkspan/contracts/ConnectionKey.h"

#include <QRegularExpression>

namespace larkspan {

QByteArray ConnectionKey::Parse(const QString& text, QString& reason)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        reason = QStringLiteral("CryptKey is not set in section MainWindow");
        return {};
    }
    // The count is checked first, so fromHex below always receives whole pairs.
    if (digits.size() != KeyLength * 2) {
        reason = QStringLiteral("CryptKey must be %1 hexadecimal digits, it has %2 characters")
                     .arg(KeyLength * 2)
                     .arg(digits.size());
        return {};
    }
    // Anchored at both ends, so a non-hex character anywhere fails the match.
    static const QRegularExpression hex(QStringLiteral("\\A[0-9A-Fa-f]+\\z"));
    if (!hex.match(digits).hasMatch()) {
        reason = QStringLiteral("CryptKey holds a character that is no hexadecimal digit");
        return {};
    }
    reason.clear();
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace larkspan
