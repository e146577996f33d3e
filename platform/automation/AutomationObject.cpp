/*
 * Serves an AutomationInterface as a virtual D-Bus object. handleMessage accepts calls to a bound
 * member, to the generic Invoke, or to Advise when a handler is set. Reply routes them: named
 * calls must match the member's in signature exactly, while Invoke takes a dispatch identifier and
 * variant-wrapped arguments that it converts. Dispatch runs the handler, turns thrown errors into
 * numbered error replies and packs the result and by-reference values into the reply. While a
 * handler runs, `current` points to its call, so that HoldReply can defer the reply.
 */
#include "platform/automation/AutomationObject.h"

#include "platform/automation/AutomationError.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <utility>

namespace platform {

namespace {

QDBusMessage InvalidArgs(const QDBusMessage& message, const QString& text)
{
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), text);
}

QDBusMessage UnknownMethod(const QDBusMessage& message, const QString& text)
{
    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), text);
}

// The elements of an "av" argument, unwrapped from their variants.
QVariantList Unwrap(const QVariant& argument)
{
    QVariantList list;
    // Over the bus, the av argument arrives as a QDBusArgument to demarshal; a list built
    // in-process is taken as it is.
    if (argument.canConvert<QDBusArgument>())
        list = qdbus_cast<QVariantList>(argument.value<QDBusArgument>());
    else
        list = argument.toList();
    for (QVariant& element : list) {
        // Each element is still wrapped as a QDBusVariant; unwrapping gives the plain value that
        // Convert checks by type.
        if (element.metaType() == QMetaType::fromType<QDBusVariant>())
            element = element.value<QDBusVariant>().variant();
    }
    return list;
}

// A reply kept back by HoldReply: sent when the last holder lets it go, once the handler has built it.
struct HeldReply {
    explicit HeldReply(const QDBusConnection& to) : connection(to) {}
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;

    QDBusConnection connection;
    QDBusMessage reply;
    bool built = false;

    ~HeldReply()
    {
        // handleMessage sets built only for a call that wants a reply; the send is skipped once
        // the application instance is gone.
        if (built && QCoreApplication::instance())
            connection.send(reply);
    }
};

// The call whose handler runs now; a handler's nested loop may serve another call on top of it.
struct ServedCall {
    QDBusConnection connection;
    std::shared_ptr<HeldReply> held = {};
};

// Points at the ServedCall on handleMessage's stack; the call being served currently is always the
// innermost one.
ServedCall* current = nullptr;

} // namespace

std::shared_ptr<void> AutomationObject::HoldReply()
{
    // Outside a handler there is no call to hold, so the result is an empty pointer.
    if (!current)
        return {};
    // Every HoldReply during one call shares one HeldReply. The reply goes out when the last copy,
    // handleMessage's included, is released.
    if (!current->held)
        current->held = std::make_shared<HeldReply>(current->connection);
    return current->held;
}

AutomationObject::AutomationObject(AutomationInterface& table, QObject* parent)
    : QDBusVirtualObject(parent), table_(table)
{
}

void AutomationObject::SetAdviseHandler(std::function<void(const QString&)> handler)
{
    advise_ = std::move(handler);
}

QString AutomationObject::introspect(const QString& path) const
{
    // The path is not consulted: every path gets the same interface.
    return InterfaceXml();
}

QString AutomationObject::InterfaceXml() const
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(table_.Name());
    xml += table_.MethodsXml();
    xml += QStringLiteral("    <method name=\"Invoke\">\n"
                          "      <arg name=\"dispId\" type=\"u\" direction=\"in\"/>\n"
                          "      <arg name=\"args\" type=\"av\" direction=\"in\"/>\n"
                          "      <arg name=\"outs\" type=\"av\" direction=\"out\"/>\n"
                          "    </method>\n");
    if (advise_) {
        xml += QStringLiteral("    <method name=\"Advise\">\n"
                              "      <arg name=\"sink\" type=\"o\" direction=\"in\"/>\n"
                              "    </method>\n");
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

bool AutomationObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    // A call with no interface is matched by member name alone.
    if (!message.interface().isEmpty() && message.interface() != table_.Name())
        return false;

    const QString& name = message.member();
    const AutomationMember* member = table_.Find(name);
    // A table member named Invoke is never dispatched by name, because Reply routes that name to
    // the generic path.
    const bool served = name == u"Invoke" || (name == u"Advise" && advise_) || (member && table_.Handler(*member));
    if (!served)
        return false;

    ServedCall call{connection};
    QDBusMessage reply;
    {
        struct Serving {
            ServedCall* outer;
            ~Serving() { current = outer; }
        } serving{std::exchange(current, &call)};
        reply = Reply(message, member);
    }
    // A call that wants no reply sends nothing, and a held reply is never marked built.
    if (!message.isReplyRequired())
        return true;
    // The handler held the reply, so it is stored and goes out when the last holder lets go.
    if (call.held) {
        call.held->reply = reply;
        call.held->built = true;
        return true;
    }
    connection.send(reply);
    return true;
}

QDBusMessage AutomationObject::Reply(const QDBusMessage& message, const AutomationMember* member) const
{
    const QString& name = message.member();
    if (name == u"Invoke")
        return Invoke(message);
    if (name == u"Advise" && advise_) {
        // Checking for "o" guarantees that one argument exists and that it is an object path.
        if (message.signature() != u"o")
            return InvalidArgs(message, QStringLiteral("Advise takes one object path"));
        advise_(message.arguments().constFirst().value<QDBusObjectPath>().path());
        return message.createReply();
    }
    // Only a bound member gets this far, so member is not null. The signature must match exactly:
    // a named call passing 'i' where 's' is declared is refused, with no conversion as Invoke
    // does.
    if (message.signature() != member->InSignature())
        return InvalidArgs(message, QStringLiteral("%1 takes (%2)").arg(name, member->InSignature()));
    return Dispatch(message, *member, message.arguments(), false);
}

QDBusMessage AutomationObject::Invoke(const QDBusMessage& message) const
{
    if (message.signature() != u"uav")
        return InvalidArgs(message, QStringLiteral("Invoke takes (uav)"));
    const uint32_t dispId = message.arguments().at(0).toUInt();
    const AutomationMember* member = table_.FindByDispId(dispId);
    if (!member || !table_.Handler(*member))
        return UnknownMethod(message, QStringLiteral("No member with identifier 0x%1").arg(dispId, 8, 16, QChar(u'0')));
    QVariantList args = Unwrap(message.arguments().at(1));
    // The count is checked before ConvertArguments, which indexes parameters by argument position.
    if (args.size() != member->Parameters.size())
        return InvalidArgs(message, QStringLiteral("%1 takes %2 arguments").arg(member->Name).arg(member->Parameters.size()));
    const qsizetype wrong = AutomationInterface::ConvertArguments(*member, args, args);
    if (wrong >= 0)
        return InvalidArgs(message, QStringLiteral("Argument %1 of %2 has the wrong type").arg(wrong + 1).arg(member->Name));
    return Dispatch(message, *member, std::move(args), true);
}

QDBusMessage AutomationObject::Dispatch(const QDBusMessage& message, const AutomationMember& member,
                                        QVariantList args, bool asVariants) const
{
    QVariant result;
    try {
        // Both callers have made sure a handler is bound, so the pointer is not null.
        result = (*table_.Handler(member))(args);
    } catch (const NumberedError& error) {
        return AutomationError::Reply(message, table_.ErrorDomain(), error);
    } catch (const std::exception& error) {
        // Any other std::exception becomes Unspecified with its what() text; a thrown value of
        // another type propagates.
        return AutomationError::Reply(
            message, table_.ErrorDomain(),
            NumberedError(AutomationError::Unspecified, QString::fromLocal8Bit(error.what()), table_.Name()));
    }

    QVariantList outs;
    outs.reserve(member.OutSignature().size());
    if (member.Result != AutomationType::None) {
        QVariant value;
        // A result that does not fit its declared type is replaced by that type's zero value
        // rather than failing the call. A handler returning an invalid QVariant for an 'i' result
        // therefore replies 0.
        if (!AutomationInterface::Convert(member.Result, result, value))
            value = AutomationInterface::Empty(member.Result);
        outs.append(value);
    }
    for (int i = 0; i < member.Parameters.size(); ++i) {
        const AutomationParameter& parameter = member.Parameters[i];
        if (!parameter.ByRef)
            continue;
        QVariant value;
        // args holds what the handler wrote; a by-reference value it left of the wrong type goes
        // back as zero.
        if (!AutomationInterface::Convert(parameter.Type, args[i], value))
            value = AutomationInterface::Empty(parameter.Type);
        outs.append(value);
    }
    // Invoke replies with one av argument wrapping each out value; a named call replies with the
    // values as separate arguments, matching OutSignature.
    if (asVariants)
        return message.createReply(QVariant(outs));
    return message.createReply(outs);
}

} // namespace platform
