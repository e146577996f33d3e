#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace raventry {

// Form encoding of the report as the report server reads it: over CP932 bytes, a lead byte (0x81-0x9F,
// 0xE0-0xEF) escapes itself and the byte after it whatever that is, a blank becomes "+", digits, letters,
// "@", "*", "-", "." and "_" stay, and every other byte becomes "%" and two upper-case hex digits.
namespace HttpUtil {

// One pass into one buffer reserved at three bytes per input byte.
QByteArray UrlEncode(QByteArrayView cp932);
// The text in CP932 first; characters CP932 cannot hold become "?".
QByteArray UrlEncode(QStringView text);

// The report form: "Freq=", "Raventry=" and "ErrorLog=" in this order joined by "&". The remarks' line
// breaks go as CR LF; the error-log text is CP932 bytes already and is encoded as it is.
QByteArray ReportBody(int frequency, const QString& remarks, const QByteArray& errorLog);

} // namespace HttpUtil
} // namespace raventry
