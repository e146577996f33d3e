/*
 * Turns numbered errors into D-Bus error replies and back. ErrorName builds the
 * "<domain>.Error.E<hex>" name that Reply puts on an error reply. FromReply reads a number back
 * from that name when it matches the domain; for any other name it uses TransportNumber, which
 * maps names of the D-Bus layer and the caller's WaitEnded onto the fixed automation numbers.
 */
#include "platform/automation/AutomationError.h"

#include "platform/automation/AutomationCaller.h"

#include <algorithm>

namespace platform {

QString AutomationError::ErrorName(QStringView domain, int32_t number)
{
    // The cast to uint32_t prints a negative code as its bit pattern, so Unspecified gives the
    // suffix "E80004005": eight digits, zero-padded and upper case.
    return domain.toString() + QStringLiteral(".Error.E")
           + QStringLiteral("%1").arg(uint32_t(number), 8, 16, QChar(u'0')).toUpper();
}

QDBusMessage AutomationError::Reply(const QDBusMessage& call, QStringView domain, const NumberedError& error)
{
    return call.createErrorReply(ErrorName(domain, error.Number()), error.Description());
}

namespace {

int32_t TransportNumber(const QString& name)
{
    if (name == u"org.freedesktop.DBus.Error.UnknownMethod" || name == u"org.freedesktop.DBus.Error.UnknownObject"
        || name == u"org.freedesktop.DBus.Error.UnknownInterface"
        || name == u"org.freedesktop.DBus.Error.ServiceUnknown")
        return AutomationError::MemberNotFound;
    if (name == u"org.freedesktop.DBus.Error.InvalidArgs" || name == u"org.freedesktop.DBus.Error.InvalidSignature")
        return AutomationError::TypeMismatch;
    // A wait an end ended is no failure of the far side; of the numbers a host knows, it is closest to a timeout.
    if (name == u"org.freedesktop.DBus.Error.NoReply" || name == u"org.freedesktop.DBus.Error.Timeout"
        || name == u"org.freedesktop.DBus.Error.TimedOut" || name == QStringView(AutomationCaller::WaitEnded))
        return AutomationError::Timeout;
    if (name == u"org.freedesktop.DBus.Error.Disconnected" || name == u"org.freedesktop.DBus.Error.NoServer")
        return AutomationError::Disconnected;
    // Any other name lands here, including the empty name of a message that is not an error.
    return AutomationError::Unspecified;
}

} // namespace

NumberedError AutomationError::FromReply(const QDBusMessage& reply, QStringView domain, const QString& source)
{
    const QString name = reply.errorName();
    const QString prefix = domain.toString() + QStringLiteral(".Error.E");
    // Only exactly eight characters after this domain's prefix count; a name from another domain
    // or of another length falls through to the transport mapping.
    if (name.size() == prefix.size() + 8 && name.startsWith(prefix)) {
        const QStringView digits = QStringView(name).mid(prefix.size());
        // Only upper-case digits pass, as ErrorName writes them, although toUInt would also accept
        // lower case.
        const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        });
        // toUInt returns the 32-bit pattern and the int32_t cast restores the sign, so "E80004005"
        // gives Unspecified again.
        if (hex)
            return {int32_t(digits.toUInt(nullptr, 16)), reply.errorMessage(), source};
    }
    return {TransportNumber(name), reply.errorMessage(), source};
}

} // namespace platform
