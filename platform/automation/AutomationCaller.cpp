#include "platform/automation/AutomationCaller.h"

#include "platform/core/NestedLoop.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

namespace platform {

QDBusMessage AutomationCaller::Call(const QDBusConnection& connection, const QDBusMessage& call, int timeoutMs)
{
    if (!connection.isConnected()) {
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                     QStringLiteral("Not connected to the peer"));
    }
    // The pending call ends by itself with an error reply at the timeout or when the connection closes.
    QDBusPendingCall pending = connection.asyncCall(call, timeoutMs);
    if (!pending.isFinished()) {
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(pending);
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        if (!pending.isFinished()) {
            // An end of the session posted meanwhile ends the wait: the far side may be waiting for that end.
            const NestedLoop::Scope nested(loop);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        // The loop can also end because the application is quitting, which is an end too.
        if (!pending.isFinished()) {
            return call.createErrorReply(QString::fromUtf16(WaitEnded),
                                         QStringLiteral("The wait for the reply was ended"));
        }
    }
    return pending.reply();
}

} // namespace platform
