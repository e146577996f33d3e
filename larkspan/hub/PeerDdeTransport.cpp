/*
 * Carries each mailbox step as a D-Bus method call on the host's topic object and keeps the set of
 * items the host agreed to open. Request and Poke refuse an item Open has not accepted without
 * making any call, and Close only forgets it locally.
 */
#include "larkspan/hub/PeerDdeTransport.h"

#include "larkspan/contracts/DdeTopicContract.h"
#include "platform/automation/AutomationCaller.h"
#include "platform/automation/AutomationPeer.h"

namespace larkspan {

namespace {

bool IsReply(const QDBusMessage& reply, const char* signature)
{
    // A step counts only for a method return whose signature is exactly the one expected, so an
    // error reply fails it; "b" or "s" also means exactly one argument, which constFirst below
    // relies on.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String(signature);
}

} // namespace

QDBusMessage PeerDdeTransport::Call(const QString& method, const QVariantList& args)
{
    // No destination service: the call goes straight over the peer's connection.
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString(), DdeTopicContract::ObjectPath, DdeTopicContract::InterfaceName, method);
    // The error reply fails IsReply, so every step fails without sending once the peer is gone.
    if (!peer_.IsConnected())
        return call.createErrorReply(QDBusError::Disconnected, QString());
    call.setArguments(args);
    return platform::AutomationCaller::Call(peer_.Connection(), call, -1);
}

bool PeerDdeTransport::Open(const QString& item)
{
    const QDBusMessage reply = Call(QStringLiteral("Open"), {item});
    if (!IsReply(reply, "b") || !reply.arguments().constFirst().toBool())
        return false;
    // Recorded only after the host answered true.
    open_.insert(item);
    return true;
}

bool PeerDdeTransport::Request(const QString& item, QString& text)
{
    if (!open_.contains(item))
        return false;
    const QDBusMessage reply = Call(QStringLiteral("Request"), {item});
    if (!IsReply(reply, "s"))
        return false;
    text = reply.arguments().constFirst().toString();
    return true;
}

bool PeerDdeTransport::Poke(const QString& item, const QString& text)
{
    if (!open_.contains(item))
        return false;
    const QDBusMessage reply = Call(QStringLiteral("Poke"), {item, text});
    return IsReply(reply, "b") && reply.arguments().constFirst().toBool();
}

void PeerDdeTransport::Close(const QString& item)
{
    // Removing an item never opened does nothing.
    open_.remove(item);
}

} // namespace larkspan
