#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Code page 932 (Windows Japanese) conversions: the one text encoding of the wire, the settings files and
// the logs. 0x5C is "\", 0x7E is "~", 0x8160 is U+FF5E, and the NEC and IBM extension rows are present.
// Characters that CP932 cannot hold become "?"; every invalid input byte becomes one U+FFFD.
class Cp932Codec {
public:
    static QByteArray Encode(QStringView text);
    static QString Decode(QByteArrayView bytes);
    // Number of CP932 bytes the text takes, without building them when the text is plain ASCII.
    static qsizetype ByteLength(QStringView text);
    // Whether the text comes back unchanged from CP932: no character is lost to "?" or read back as another.
    static bool CanHold(QStringView text);
};

} // namespace platform
