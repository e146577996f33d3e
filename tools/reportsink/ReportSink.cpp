/*
 * Serves the sink's loopback connections by buffering bytes per socket in pending_ until a whole
 * request is there, then printing and answering it. A sized answer is streamed in pieces as the
 * socket drains and is tracked in streams_. Both entries go when the connection ends, and the
 * socket is deleted later from the event loop.
 */
#include "tools/reportsink/ReportSink.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace reportsink {

namespace {

constexpr qsizetype MaxRequest = 64 * 1024 * 1024;
// A long answer is made in pieces, never more than this much waiting in the socket at a time.
constexpr qint64 Piece = 64 * 1024;
constexpr qint64 MaxQueued = 1024 * 1024;

// The header name is matched case-insensitively; no such header, or a value that is not a number,
// means an empty body.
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
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 bytes) {
            if (auto stream = streams_.find(socket); stream != streams_.end()) {
                stream->sent += bytes;
                Feed(socket);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Ended(socket); });
    }
}

void ReportSink::Read(QTcpSocket* socket)
{
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    // Waits until the blank line ending the head has arrived; buffered data larger than MaxRequest
    // is left unanswered.
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0 || data.size() > MaxRequest)
        return;
    const QByteArray head = data.left(end);
    const qsizetype length = ContentLength(head);
    // If the body is incomplete, for example Content-Length 10 with 6 bytes after the blank line,
    // this waits for the next readyRead. Bytes after this request stay buffered for a later read.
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
    // A negative replyBytes_ means the fixed short text, sent with the head and then a close;
    // otherwise Feed makes replyBytes_ body bytes.
    const QByteArray text = replyBytes_ < 0 ? QByteArray("received\n") : QByteArray();
    const qint64 length = replyBytes_ < 0 ? text.size() : replyBytes_;
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Sink\r\nContent-Type: text/plain\r\n"
                  + "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + text);
    if (replyBytes_ < 0) {
        socket->disconnectFromHost();
        return;
    }
    streams_.insert(socket, Stream{replyBytes_, 0});
    Feed(socket);
}

void ReportSink::Feed(QTcpSocket* socket)
{
    Stream& stream = streams_[socket];
    // Tops the queue up in Piece-sized writes while it is under MaxQueued, so 150000 bytes left go
    // out as 65536, 65536 and 18928; a larger rest waits for the next bytesWritten.
    while (stream.left > 0 && socket->bytesToWrite() < MaxQueued) {
        const qint64 size = qMin(stream.left, Piece);
        socket->write(QByteArray(size, 'x'));
        stream.left -= size;
    }
    // Closes only once everything is made and has left the socket; with a reply size of 0 the head
    // is still queued here, so a later bytesWritten does the close.
    if (stream.left == 0 && socket->bytesToWrite() == 0)
        socket->disconnectFromHost();
}

void ReportSink::Ended(QTcpSocket* socket)
{
    pending_.remove(socket);
    if (const auto stream = streams_.constFind(socket); stream != streams_.cend()) {
        out_ << "SENT " << stream->sent << '\n';
        out_.flush();
        streams_.erase(stream);
    }
    socket->deleteLater();
}

} // namespace reportsink
