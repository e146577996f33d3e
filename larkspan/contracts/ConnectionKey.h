#pragma once

#include <QByteArray>
#include <QString>

namespace larkspan {

// The 24-byte body cipher key of the information server's connection, given in the settings as 48 hexadecimal
// digits. The key itself never appears in a log or a message: a failure names only what is wrong with it.
class ConnectionKey {
public:
    static constexpr int KeyLength = 24;

    // The key bytes of `text`, or an empty array with `reason` set when the text is missing or malformed.
    // Blanks around the digits are ignored; letter case does not matter.
    static QByteArray Parse(const QString& text, QString& reason);
};

} // namespace larkspan
