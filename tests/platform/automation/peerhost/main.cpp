// A stand-in for a host that a test can silence. It runs a D-Bus peer server that serves no object, so only its
// D-Bus library answers (a ping among what it answers), and keeps every connection made to it. Clients reach that
// server through a relay in the same process, whose address the program prints on a line of its own. Commands on
// its standard input, each acknowledged by a line:
//   "stop"   the relay passes nothing more either way: the host answers nothing, not even a ping ("stopped");
//   "resume" what waited goes through in order, and so does everything after ("resumed").
// It prints "taken" each time its server has taken a connection. The silence is the program's own state, not a
// stopped process: no signal that another program sends it (a SIGCONT among them) can end it early. It ends with
// its parent.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServer>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Carries one client connection to the D-Bus server and back, while the relay is not stopped.
class RelayedConnection : public QObject {
public:
    RelayedConnection(QLocalSocket* client, const QString& serverPath, const bool& stopped, QObject* parent)
        : QObject(parent), client_(client), stopped_(stopped)
    {
        client_->setParent(this);
        server_ = new QLocalSocket(this);
        for (QLocalSocket* socket : {client_, server_}) {
            connect(socket, &QLocalSocket::readyRead, this, &RelayedConnection::Pass);
            connect(socket, &QLocalSocket::disconnected, this, &RelayedConnection::Close);
        }
        connect(server_, &QLocalSocket::connected, this, &RelayedConnection::Pass);
        server_->connectToServer(serverPath);
    }

    // What has arrived on either side goes to the other, unless the relay is stopped: then it waits in the
    // sockets' buffers for the next Pass.
    void Pass()
    {
        if (stopped_ || server_->state() != QLocalSocket::ConnectedState)
            return;
        server_->write(client_->readAll());
        client_->write(server_->readAll());
    }

private:
    void Close()
    {
        client_->disconnectFromServer();
        server_->disconnectFromServer();
    }

    QLocalSocket* client_;
    QLocalSocket* server_ = nullptr;
    const bool& stopped_;
};

} // namespace

int main(int argc, char** argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The kernel hangs up every process of a group that loses its last link to its session while one of its
    // members is stopped (another test's stopped program, say): the stand-in lives on through it.
    std::signal(SIGHUP, SIG_IGN);
    QCoreApplication app(argc, argv);
    QTemporaryDir directory;
    QDBusServer server(QStringLiteral("unix:path=") + directory.filePath(QStringLiteral("bus")));
    if (!server.isConnected())
        return 1;
    QList<QDBusConnection> peers;
    QObject::connect(&server, &QDBusServer::newConnection, [&peers](const QDBusConnection& connection) {
        peers.append(connection);
        Say("taken");
    });

    bool stopped = false;
    QList<QPointer<RelayedConnection>> relayed;
    QLocalServer relay;
    if (!relay.listen(directory.filePath(QStringLiteral("relay"))))
        return 1;
    QObject::connect(&relay, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* client = relay.nextPendingConnection())
            relayed.append(new RelayedConnection(client, directory.filePath(QStringLiteral("bus")), stopped, &relay));
    });

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        const ssize_t size = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (size <= 0) {
            commands.setEnabled(false);
            return;
        }
        for (const QByteArray& command : QByteArray(line, size).split('\n')) {
            if (command.trimmed() == "stop") {
                stopped = true;
                Say("stopped");
            } else if (command.trimmed() == "resume") {
                stopped = false;
                for (const auto& connection : relayed) {
                    if (connection)
                        connection->Pass();
                }
                Say("resumed");
            }
        }
    });

    Say(qPrintable(QStringLiteral("unix:path=") + relay.fullServerName()));
    return app.exec();
}
