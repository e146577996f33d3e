#pragma once

#include "platform/core/NumberedError.h"

#include <QDBusMessage>
#include <QString>
#include <QStringView>

namespace platform {

// Numbered errors on the peer connection: a handler's error travels as the D-Bus error
// "<domain>.Error.E<8 upper-case hex digits>" with the description as message; the caller turns it back into
// the numbered error. Errors of the D-Bus layer itself map to the automation numbers a host expects.
class AutomationError {
public:
    static constexpr int32_t Unspecified = int32_t(0x80004005);     // any other failure
    static constexpr int32_t MemberNotFound = int32_t(0x80020003);  // unknown method, object or identifier
    static constexpr int32_t TypeMismatch = int32_t(0x80020005);    // arguments of the wrong type or count
    static constexpr int32_t Disconnected = int32_t(0x80010108);    // the peer connection is gone
    static constexpr int32_t Timeout = int32_t(0x8001011F);         // no reply within the bounded wait

    static QString ErrorName(QStringView domain, int32_t number);
    // The error reply to `call` carrying `error`.
    static QDBusMessage Reply(const QDBusMessage& call, QStringView domain, const NumberedError& error);
    // The numbered error of an error reply; `source` names the far side for the error's source.
    static NumberedError FromReply(const QDBusMessage& reply, QStringView domain, const QString& source);
};

} // namespace platform
