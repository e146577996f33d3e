#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTextStream>

class QTcpSocket;

namespace reportsink {

// A small HTTP/1.1 server on the loopback address that takes any request whole (headers and a body of
// Content-Length bytes), prints its method, path, headers and body, and answers with the set status, or
// closes the connection without an answer when told to drop. The answer's body is a short text, or, when
// a reply size is set, that many bytes made as the connection takes them; the bytes that left are printed
// as "SENT <n>" when the connection ends.
class ReportSink : public QObject {
    Q_OBJECT
public:
    ReportSink(int status, bool drop, QTextStream& out, QObject* parent = nullptr);

    bool Listen(quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    void SetReplyBytes(qint64 bytes) { replyBytes_ = bytes; }

private:
    // A long answer on its way: bytes still to make, bytes the connection has taken.
    struct Stream {
        qint64 left = 0;
        qint64 sent = 0;
    };

    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body);
    void Feed(QTcpSocket* socket);
    void Ended(QTcpSocket* socket);

    int status_;
    bool drop_;
    qint64 replyBytes_ = -1;
    QTextStream& out_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QTcpSocket*, Stream> streams_;
};

} // namespace reportsink
