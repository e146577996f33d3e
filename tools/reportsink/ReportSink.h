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
// closes the connection without an answer when told to drop.
class ReportSink : public QObject {
    Q_OBJECT
public:
    ReportSink(int status, bool drop, QTextStream& out, QObject* parent = nullptr);

    bool Listen(quint16 port);
    quint16 Port() const { return server_.serverPort(); }

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body);

    int status_;
    bool drop_;
    QTextStream& out_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace reportsink
