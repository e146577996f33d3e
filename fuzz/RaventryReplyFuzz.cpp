// The report server's reply as the reporter reads it: each input is the whole byte stream a server on the
// loopback interface sends back to the report post before it closes the connection. Whatever it sends, the
// post ends exactly once, as Completed with the reply's status or as Failed with status 0.
#include "raventry/ReportPoster.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Answers each connection with the reply once the request's header has arrived, then closes it.
class ReplyServer : public QObject {
public:
    ReplyServer()
    {
        Check(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto* request = new QByteArray;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    if (!request->contains("\r\n\r\n"))
                        return;
                    socket->write(reply);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
                    delete request;
                    socket->deleteLater();
                });
            }
        });
    }

    QUrl Url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/report").arg(server_.serverPort()));
    }

    QByteArray reply;

private:
    QTcpServer server_;
};

ReplyServer* Server = nullptr;
raventry::ReportPoster* Poster = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    Server = new ReplyServer;
    Poster = new raventry::ReportPoster;
    // A reply that stops short of its end (a chunked body broken off by the close) waits for the poster's
    // timeout, which ends it; a short one keeps each input well under the hang limit.
    Poster->SetTimeout(200);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Server->reply = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    int ends = 0;
    int state = 0;
    int status = -1;
    QEventLoop loop;
    const auto connection =
        QObject::connect(Poster, &raventry::ReportPoster::Finished, &loop, [&](int s, int httpStatus) {
            ++ends;
            state = s;
            status = httpStatus;
            loop.quit();
        });
    Check(Poster->Post(Server->Url(), QByteArrayLiteral("Freq=1&Raventry=&ErrorLog=")));
    loop.exec();
    // A second end would arrive with the events that follow the first.
    QCoreApplication::processEvents();
    QObject::disconnect(connection);
    Check(ends == 1);
    Check(state == raventry::ReportPoster::Completed || state == raventry::ReportPoster::Failed);
    Check(state == raventry::ReportPoster::Completed || status == 0);
    return 0;
}
