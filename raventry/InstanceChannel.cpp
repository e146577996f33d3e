/*
 * Keeps one reporter per user over a local socket named after the user id. ClosePrevious writes
 * the close line to whatever reporter listens under that name, Listen takes the name over, and
 * Accept wires each new connection to emit CloseRequested when that line arrives.
 */
#include "raventry/InstanceChannel.h"

#include <QLocalSocket>

#include <unistd.h>

namespace raventry {

namespace {

constexpr int ConnectTimeout = 1000;
constexpr char CloseWord[] = "close\n";

} // namespace

InstanceChannel::InstanceChannel(QObject* parent)
    : QObject(parent)
{
    // Only the same user may connect to the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
}

QString InstanceChannel::ServerName()
{
    return QStringLiteral("Raventry-%1").arg(::getuid());
}

bool InstanceChannel::ClosePrevious()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(ConnectTimeout))
        return false;
    socket.write(CloseWord);
    socket.waitForBytesWritten(ConnectTimeout);
    socket.disconnectFromServer();
    return true;
}

bool InstanceChannel::Listen()
{
    // Removing first lets listen succeed over a socket file left by a reporter that died.
    QLocalServer::removeServer(ServerName());
    return server_.listen(ServerName());
}

void InstanceChannel::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == CloseWord)
                emit CloseRequested();
        });
    }
}

} // namespace raventry
