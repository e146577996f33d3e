// A stand-in for a host that a test can silence: a D-Bus peer server on a socket in a private directory, which
// prints its address on a line of its own and keeps every connection made to it. It serves no object: only its
// D-Bus library answers (a ping among what it answers) while the process runs, so stopping the process
// (SIGSTOP) makes a host that no longer answers anything. It ends with its parent, stopped or not.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServer>
#include <QList>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

int main(int argc, char** argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    QTemporaryDir directory;
    QDBusServer server(QStringLiteral("unix:path=") + directory.filePath(QStringLiteral("host")));
    if (!server.isConnected())
        return 1;
    QList<QDBusConnection> peers;
    QObject::connect(&server, &QDBusServer::newConnection,
                     [&peers](const QDBusConnection& connection) { peers.append(connection); });
    std::printf("%s\n", qPrintable(server.address()));
    std::fflush(stdout);
    return app.exec();
}
