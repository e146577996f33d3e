#pragma once

#include "platform/automation/AutomationInterface.h"
#include "platform/automation/AutomationLink.h"

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QDBusServer;

namespace platform {

// The host's end of the private peer connection: a D-Bus server on a socket in a private directory (mode 0700),
// the client process started with "--automation --peer <address>", and the event sink served on one connection.
// Only a connection whose peer (by the kernel's credentials of the socket) is the process the host started is
// accepted, and only the first; every other one is refused before anything is called on it.
class AutomationServer : public QObject {
    Q_OBJECT
public:
    AutomationServer(AutomationInterface& sink, QString sinkPath, QObject* parent = nullptr);
    ~AutomationServer() override;

    // Opens the server. False with LastError() set when it fails.
    bool Listen();
    QString Address() const;
    const QString& LastError() const noexcept { return lastError_; }

    // The client process, to be configured (channels, environment) before StartClient.
    QProcess& Client() noexcept { return client_; }
    // Starts `program` with `arguments` followed by "--automation --peer <address>". Listens first when needed.
    // The started process becomes the one client that may connect.
    bool StartClient(const QString& program, const QStringList& arguments = {});
    // Names the one process that may connect, for a client not started by StartClient.
    void ExpectClient(qint64 processId) { clientProcessId_ = processId; }

    bool IsConnected() const;
    // Connected and the client's object exported: calls may start.
    bool IsReady() const { return ready_ && IsConnected(); }
    QDBusConnection Connection() const;

    // Calls `method` of the client's object at `objectPath` of `interface` and waits (see AutomationCaller).
    // Returns the reply's values: the result, when there is one, then the by-reference values. An error reply
    // throws it as a NumberedError (the client's numbered errors keep their numbers).
    QVariantList Call(const AutomationInterface& interface, const QString& objectPath, const AutomationMember& method,
                      const QVariantList& args, int timeoutMs = -1);

    // Closes the connection: the client takes it as its release.
    void Release();

signals:
    // The client has connected and exported its object: calls may start.
    void ClientConnected();
    // The accepted connection closed: released by the client, or its process ended.
    void ClientDisconnected();
    // A connection from another process than the client, or one beyond the first, was refused.
    void ConnectionRefused();

private slots:
    void OnReady();

private:
    void OnNewConnection(const QDBusConnection& connection);
    // The process at the far end of the connection's socket, or -1 when it cannot be told.
    static qint64 PeerProcessId(const QDBusConnection& connection);

    AutomationInterface& sink_;
    QString sinkPath_;
    std::unique_ptr<QTemporaryDir> directory_;
    std::unique_ptr<QDBusServer> server_;
    AutomationLink link_;
    QProcess client_;
    QString lastError_;
    qint64 clientProcessId_ = 0;   // 0: no client expected, every connection is refused
    bool accepted_ = false;
    bool ready_ = false;
};

} // namespace platform
