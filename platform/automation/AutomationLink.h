#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace platform {

class AutomationObject;

// One end of a private peer connection with an object served on it: the host's server and the client's peer
// each hold one. Closing withdraws the object and ends the connection; the far side going away is reported.
class AutomationLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AutomationLink() override;

    // Takes the open connection called `name` and serves `object` (owned from now on) at `path` on it.
    // False when the path cannot be served; the link is open all the same and wants Close().
    bool Open(const QString& name, const QString& path, AutomationObject* object);
    // Withdraws the object and ends the connection; nothing when not open.
    void Close();
    bool IsOpen() const noexcept { return !name_.isEmpty(); }
    bool IsConnected() const;
    QDBusConnection Connection() const { return QDBusConnection(name_); }

signals:
    // The connection closed from the far side: released there, or its process ended.
    void Disconnected();

private slots:
    void OnDisconnected();

private:
    QString name_;
    QString path_;
    AutomationObject* object_ = nullptr;
};

} // namespace platform
