/*
 * Hosts one private D-Bus peer connection with a client process. Listen creates an owner-only
 * temporary directory and opens a QDBusServer on its "peer" socket; StartClient launches the
 * client with that address and records its process id. OnNewConnection reads the peer's process id
 * from the kernel's socket credentials and keeps only the first connection from that process,
 * serving `sink_` on it and subscribing to the client's "Ready" signal, which OnReady turns into
 * ClientConnected. Call converts arguments, calls the client's object and turns error replies into
 * thrown NumberedErrors; Release drops the "Ready" subscription and closes the link.
 */
#include "platform/automation/AutomationServer.h"

#include "platform/automation/AutomationCaller.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationObject.h"

#include <QDBusError>
#include <QDBusServer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
QString PrivateDirectoryTemplate()
{
    // The user's runtime directory is preferred; the system temp folder is used when none is
    // defined.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so each server gets its
    // own directory.
    return base + QStringLiteral("/automation-XXXXXX");
}
} // namespace

AutomationServer::AutomationServer(AutomationInterface& sink, QString sinkPath, QObject* parent)
    : QObject(parent), sink_(sink), sinkPath_(std::move(sinkPath))
{
    connect(&link_, &AutomationLink::Disconnected, this, &AutomationServer::ClientDisconnected);
}

AutomationServer::~AutomationServer()
{
    // Closes the connection first, while the server that accepted it still exists.
    Release();
    if (server_) {
        // The server's socket may outlive it for a moment; remove it so the directory goes too.
        const QString socket = directory_->filePath(QStringLiteral("peer"));
        server_.reset();
        QFile::remove(socket);
    }
    // Asks the client to end, kills it after three seconds, then waits briefly so the process is
    // reaped.
    if (client_.state() != QProcess::NotRunning) {
        client_.terminate();
        if (!client_.waitForFinished(3000))
            client_.kill();
        client_.waitForFinished(1000);
    }
}

bool AutomationServer::Listen()
{
    // Listening twice keeps the first server and its address.
    if (server_)
        return true;
    auto directory = std::make_unique<QTemporaryDir>(PrivateDirectoryTemplate());
    if (!directory->isValid()) {
        lastError_ = directory->errorString();
        return false;
    }
    // Only this user may even reach the socket; the server's EXTERNAL authentication checks the same.
    if (!QFile::setPermissions(directory->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        lastError_ = QStringLiteral("Cannot restrict %1").arg(directory->path());
        return false;
    }
    // The socket is the file "peer" inside the private directory.
    auto server = std::make_unique<QDBusServer>(QStringLiteral("unix:path=") + directory->filePath(QStringLiteral("peer")));
    if (!server->isConnected()) {
        lastError_ = server->lastError().message();
        return false;
    }
    // Only authenticated connections are accepted.
    server->setAnonymousAuthenticationAllowed(false);
    connect(server.get(), &QDBusServer::newConnection, this, &AutomationServer::OnNewConnection);
    // The members are set only after every step has succeeded; on an early return the unique_ptrs
    // delete the directory and server, so a later Listen starts afresh.
    directory_ = std::move(directory);
    server_ = std::move(server);
    return true;
}

QString AutomationServer::Address() const
{
    return server_ ? server_->address() : QString();
}

bool AutomationServer::StartClient(const QString& program, const QStringList& arguments)
{
    if (!Listen())
        return false;
    client_.setProgram(program);
    client_.setArguments(arguments + QStringList{QStringLiteral("--automation"), QStringLiteral("--peer"), Address()});
    client_.start();
    if (!client_.waitForStarted()) {
        lastError_ = client_.errorString();
        return false;
    }
    // Set before the event loop runs again, so no connection is judged before it.
    clientProcessId_ = client_.processId();
    return true;
}

qint64 AutomationServer::PeerProcessId(const QDBusConnection& connection)
{
    // Qt offers no peer credentials; the libdbus connection beneath it (already loaded by Qt) gives the socket.
    using GetSocket = unsigned int (*)(void*, int*);
    // Looked up once for the process; a null result makes every connection's process unknown (-1).
    static const auto getSocket = reinterpret_cast<GetSocket>(dlsym(RTLD_DEFAULT, "dbus_connection_get_socket"));
    int fd = -1;
    if (!getSocket || !connection.internalPointer() || !getSocket(connection.internalPointer(), &fd) || fd < 0)
        return -1;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A peer running as another user also gives -1, which never equals a started client's positive
    // process id.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != ::geteuid())
        return -1;
    return credentials.pid;
}

void AutomationServer::OnNewConnection(const QDBusConnection& connection)
{
    const qint64 peer = PeerProcessId(connection);
    // Refused when a connection was already accepted, when no client is expected (id 0 or less),
    // or when the peer's process is another or unknown.
    if (accepted_ || clientProcessId_ <= 0 || peer != clientProcessId_) {
        qWarning("AutomationServer: refused a connection from process %lld", peer);
        QDBusConnection::disconnectFromPeer(connection.name());
        emit ConnectionRefused();
        return;
    }
    // Release does not clear this, so any later connection, even from the same process, is
    // refused.
    accepted_ = true;
    // Each accepted connection gets its own AutomationObject serving the host's sink at
    // `sinkPath_`.
    link_.Open(connection.name(), sinkPath_, new AutomationObject(sink_));
    // Connected here, before the connection dispatches anything, so the client's notice cannot be missed.
    QDBusConnection(connection).connect(QString(), QString(), QString(), QStringLiteral("Ready"), this,
                                        SLOT(OnReady()));
}

void AutomationServer::OnReady()
{
    // A repeated "Ready" emits nothing; Release clears `ready_`, so the next connection's signal
    // counts again.
    if (ready_)
        return;
    ready_ = true;
    emit ClientConnected();
}

bool AutomationServer::IsConnected() const
{
    return link_.IsConnected();
}

QDBusConnection AutomationServer::Connection() const
{
    return link_.Connection();
}

QVariantList AutomationServer::Call(const AutomationInterface& interface, const QString& objectPath,
                                    const AutomationMember& method, const QVariantList& args, int timeoutMs)
{
    // For example, a method of two parameters called with three arguments throws "M takes 2
    // arguments" before anything is sent.
    if (args.size() != method.Parameters.size()) {
        throw NumberedError(AutomationError::TypeMismatch,
                            QStringLiteral("%1 takes %2 arguments").arg(method.Name).arg(method.Parameters.size()),
                            interface.Name());
    }
    QVariantList in;
    // `wrong` is zero-based, the message one-based: a first argument of the wrong type reads
    // "Argument 1".
    const qsizetype wrong = AutomationInterface::ConvertArguments(method, args, in);
    if (wrong >= 0) {
        throw NumberedError(AutomationError::TypeMismatch,
                            QStringLiteral("Argument %1 of %2 has the wrong type").arg(wrong + 1).arg(method.Name),
                            interface.Name());
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), objectPath, interface.Name(), method.Name);
    call.setArguments(in);
    const QDBusMessage reply = AutomationCaller::Call(Connection(), call, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw AutomationError::FromReply(reply, interface.ErrorDomain(), interface.Name());
    // A reply of another shape throws rather than returning values the caller would misread.
    if (reply.signature() != method.OutSignature()) {
        throw NumberedError(AutomationError::TypeMismatch,
                            QStringLiteral("%1 replied (%2)").arg(method.Name, reply.signature()), interface.Name());
    }
    return reply.arguments();
}

void AutomationServer::Release()
{
    // With no open link this returns at once and `ready_` is left as it is.
    if (!link_.IsOpen())
        return;
    // The arguments mirror the connect in OnNewConnection exactly; only then is that subscription
    // removed.
    link_.Connection().disconnect(QString(), QString(), QString(), QStringLiteral("Ready"), this,
                                  SLOT(OnReady()));
    link_.Close();
    ready_ = false;
}

} // namespace platform
