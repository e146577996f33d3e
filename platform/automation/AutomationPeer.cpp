/*
 * Connects to a host's peer address under a connection name unique to this attempt, hands the link
 * a new AutomationObject serving `methods_` and then sends the "Ready" signal. Events go the other
 * way: RaiseForOutcome checks the arguments, converts them, calls the method of the event's name
 * at `sinkPath_`, and sorts the reply into an Outcome. `sinkPath_` starts as the constructor's
 * value and is replaced whenever the host calls Advise on the served object. `connected_` is set
 * by Connect and cleared by Disconnect or the link's disconnection, so Connect must succeed before
 * any event is raised.
 */
#include "platform/automation/AutomationPeer.h"

#include "platform/automation/AutomationCaller.h"
#include "platform/automation/AutomationObject.h"

#include <QDBusMessage>
#include <QUuid>

namespace platform {

AutomationPeer::AutomationPeer(AutomationInterface& methods, QString objectPath, const AutomationInterface& events,
                               QString sinkPath, QObject* parent)
    : QObject(parent), methods_(methods), objectPath_(std::move(objectPath)), events_(events),
      sinkPath_(std::move(sinkPath))
{
    connect(&link_, &AutomationLink::Disconnected, this, &AutomationPeer::OnDisconnected);
}

AutomationPeer::~AutomationPeer()
{
    Disconnect();
}

bool AutomationPeer::Connect(const QString& address)
{
    Disconnect();
    // A fresh name each time: QDBusConnection::connectToPeer returns the connection already
    // registered under a name, so a reused name could yield an earlier connection.
    const QString name = QStringLiteral("automation-peer-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection connection = QDBusConnection::connectToPeer(address, name);
    if (!connection.isConnected()) {
        lastError_ = connection.lastError().message();
        // A failed connection stays registered under its name until it is disconnected by that
        // name.
        QDBusConnection::disconnectFromPeer(name);
        return false;
    }
    auto* object = new AutomationObject(methods_);
    // The served object's Advise calls land here and replace `sinkPath_`; later events go to the
    // new path.
    object->SetAdviseHandler([this](const QString& path) { Advise(path); });
    if (!link_.Open(name, objectPath_, object)) {
        lastError_ = connection.lastError().message();
        // Closes the link, so a failed Connect leaves `connected_` false.
        Disconnect();
        return false;
    }
    connected_ = true;
    // The host calls only after this notice: before it, the object may not be exported yet.
    connection.send(QDBusMessage::createSignal(objectPath_, methods_.Name(), QStringLiteral("Ready")));
    return true;
}

void AutomationPeer::Disconnect()
{
    link_.Close();
    connected_ = false;
}

bool AutomationPeer::IsConnected() const
{
    return connected_ && link_.IsConnected();
}

void AutomationPeer::Advise(const QString& sinkPath)
{
    sinkPath_ = sinkPath;
}

bool AutomationPeer::Raise(QStringView eventName, QVariantList& args, int timeoutMs)
{
    return RaiseForOutcome(eventName, args, timeoutMs) == Outcome::Answered;
}

bool AutomationPeer::Raise(const AutomationMember& event, QVariantList& args, int timeoutMs)
{
    return RaiseForOutcome(event, args, timeoutMs) == Outcome::Answered;
}

AutomationPeer::Outcome AutomationPeer::RaiseForOutcome(QStringView eventName, QVariantList& args, int timeoutMs)
{
    const AutomationMember* event = events_.Find(eventName);
    // An unknown name gives NoAnswer, so Raise by name returns false for it.
    return event ? RaiseForOutcome(*event, args, timeoutMs) : Outcome::NoAnswer;
}

AutomationPeer::Outcome AutomationPeer::RaiseForOutcome(const AutomationMember& event, QVariantList& args,
                                                        int timeoutMs)
{
    // One argument per parameter is required: an event with three parameters raised with two
    // arguments gives NoAnswer and leaves `args` as it was.
    if (!connected_ || sinkPath_.isEmpty() || args.size() != event.Parameters.size())
        return Outcome::NoAnswer;
    QVariantList in;
    // ConvertArguments returns the index of the first argument of the wrong type, or a negative
    // number when all convert.
    if (AutomationInterface::ConvertArguments(event, args, in) >= 0)
        return Outcome::NoAnswer;
    // No destination service: a peer connection has no bus daemon to route by name.
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), sinkPath_, events_.Name(), event.Name);
    call.setArguments(in);
    // Copied before the wait: the loop may run Disconnect() or Advise().
    const QDBusConnection connection = link_.Connection();
    const QDBusMessage reply =
        AutomationCaller::Call(connection, call, timeoutMs < 0 ? eventTimeout_ : timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString error = reply.errorName();
        if (error == QStringView(AutomationCaller::WaitEnded))
            return Outcome::Ended;
        // These errors mean nothing answered (timeout, no reply, lost connection); any other error
        // name is the host's own reply and counts as Refused.
        const bool lost = error == u"org.freedesktop.DBus.Error.NoReply" || error == u"org.freedesktop.DBus.Error.Timeout" ||
                          error == u"org.freedesktop.DBus.Error.Disconnected" ||
                          error == u"org.freedesktop.DBus.Error.TimedOut";
        return lost ? Outcome::NoAnswer : Outcome::Refused;
    }
    // Matching the event's out signature makes `outs` hold exactly the result, if any, then one
    // value per by-reference parameter, so the indexing below stays in range.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != event.OutSignature())
        return Outcome::NoAnswer;
    const QVariantList outs = reply.arguments();
    // For example, a result and parameters (in, byref, byref) give outs = [result, a, b]; `next`
    // starts at 1, so args[1] = a and args[2] = b.
    int next = event.Result == AutomationType::None ? 0 : 1;
    for (int i = 0; i < args.size(); ++i) {
        if (event.Parameters[i].ByRef)
            args[i] = outs.at(next++);
    }
    return Outcome::Answered;
}

// The host's D-Bus library answers a ping itself, on the connection's own thread, whatever its program does.
// Messages leave a connection in the order they are sent, and so do the host's.
void AutomationPeer::Settle(int timeoutMs)
{
    if (!IsConnected())
        return;
    const QDBusConnection connection = link_.Connection();
    const QDBusMessage ping = QDBusMessage::createMethodCall(QString(), QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    // Waited through AutomationCaller, so calls the host sent before this ping are served while
    // waiting; the ping's answer comes after them.
    AutomationCaller::Call(connection, ping, timeoutMs);
    // A plain blocking call: its answer arrives only after everything this side sent before it,
    // including the replies above, has left.
    connection.call(ping, QDBus::Block, timeoutMs);
}

void AutomationPeer::OnDisconnected()
{
    // After Disconnect() `connected_` is already false, so the signal is emitted once per
    // connection, and not for a close this side asked for.
    if (!connected_)
        return;
    connected_ = false;
    emit Disconnected();
}

} // namespace platform
