// A stand-in for a started client: connects to the host's peer address (its last argument), sends the
// Ready notice and stays connected until the host hangs up or ten seconds pass. Unlike a one-shot sender
// it is still there when the host looks at who connected.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    QDBusConnection peer = QDBusConnection::connectToPeer(arguments.last(), QStringLiteral("host"));
    if (!peer.isConnected())
        return 1;
    peer.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                 QStringLiteral("Disconnected"), &app, SLOT(quit()));
    peer.send(QDBusMessage::createSignal(QStringLiteral("/Facade"), QStringLiteral("test.z._Facade"),
                                         QStringLiteral("Ready")));
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    return app.exec();
}
