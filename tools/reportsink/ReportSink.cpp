#include "tools/reportsink/ReportSink.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace reportsink {

namespace {

constexpr qsizetype MaxRequest = 64 * 1024 * 1024;

qsizetype ContentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

ReportSink::ReportSink(int status, bool drop, QTextStream& out, QObject* parent)
    : QObject(parent)
    , status_(status)
    , drop_(drop)
    , out_(out)
{
    connect(&server_, &QTcpServer::newConnection, this, &ReportSink::Accept);
}

bool ReportSink::Listen(quint16 port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

void ReportSink::Accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void ReportSink::Read(QTcpSocket* socket)
{
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0 || data.size() > MaxRequest)
        return;
    const QByteArray head = data.left(end);
    const qsizetype length = ContentLength(head);
    if (data.size() - end - 4 < length)
        return;
    const QByteArray body = data.mid(end + 4, length);
    data.remove(0, end + 4 + length);
    Answer(socket, head, body);
}

void ReportSink::Answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    out_ << "REQUEST " << request.value(0) << ' ' << request.value(1) << '\n';
    for (qsizetype i = 1; i < lines.size(); ++i)
        out_ << "HEADER " << lines.at(i).trimmed() << '\n';
    out_ << "BODY " << body << '\n';
    out_.flush();
    if (drop_) {
        socket->abort();
        return;
    }
    const QByteArray text = "received\n";
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Sink\r\nContent-Type: text/plain\r\n"
                  + "Content-Length: " + QByteArray::number(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
    socket->disconnectFromHost();
}

} // namespace reportsink
