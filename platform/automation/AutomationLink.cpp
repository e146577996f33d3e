/*
 * Ties an AutomationObject to one named peer connection. Open registers the object at a path and
 * listens for the local Disconnected signal, which the link re-emits. Close undoes both, drops the
 * connection and schedules the object's deletion. Open and the destructor call Close first, so a
 * link holds at most one connection.
 */
#include "platform/automation/AutomationLink.h"

#include "platform/automation/AutomationObject.h"

namespace platform {

namespace {
const QString LocalPath = QStringLiteral("/org/freedesktop/DBus/Local");
const QString LocalInterface = QStringLiteral("org.freedesktop.DBus.Local");
const QString DisconnectedSignal = QStringLiteral("Disconnected");
}

AutomationLink::~AutomationLink()
{
    Close();
}

bool AutomationLink::Open(const QString& name, const QString& path, AutomationObject* object)
{
    Close();
    name_ = name;
    path_ = path;
    object_ = object;
    // The object belongs to the link from here on, even when registration below fails.
    object_->setParent(this);
    QDBusConnection connection(name_);
    if (!connection.registerVirtualObject(path_, object_))
        return false;
    connection.connect(QString(), LocalPath, LocalInterface, DisconnectedSignal, this, SLOT(OnDisconnected()));
    return true;
}

void AutomationLink::Close()
{
    // An empty name_ means the link is not open.
    if (name_.isEmpty())
        return;
    QDBusConnection connection(name_);
    connection.disconnect(QString(), LocalPath, LocalInterface, DisconnectedSignal, this, SLOT(OnDisconnected()));
    connection.unregisterObject(path_);
    QDBusConnection::disconnectFromPeer(name_);
    name_.clear();
    // Later: the object may be serving the call that led here.
    object_->deleteLater();
    object_ = nullptr;
}

bool AutomationLink::IsConnected() const
{
    return !name_.isEmpty() && Connection().isConnected();
}

void AutomationLink::OnDisconnected()
{
    emit Disconnected();
}

} // namespace platform
