#pragma once

#include "brindle/BrindleExport.h"

#include <QAbstractSocket>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

class QTcpSocket;

namespace brindle {

// The connection control's TCP client: the few operations and notifications it needs, over one
// QTcpSocket per connection. Notifications follow the conventions of the socket control the
// connection was first written against: a peer close is Closed only (never an error), nothing is
// reported after our own Close, errors carry Windows Sockets numbers, and a connect attempt gives up
// after about 21 s.
class BRINDLE_EXPORT SocketControl : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultConnectTimeoutMs = 21000;
    // The most received bytes held unread in this process. Frames are put together in the connection
    // control's own buffer, so this limit does not bound a frame's size.
    static constexpr qint64 ReadBufferSize = qint64(1) << 20;

    explicit SocketControl(QObject* parent = nullptr);
    ~SocketControl() override;

    // Starts connecting and returns at once; the outcome arrives as Connected or Error, never
    // before this call has returned.
    void Connect(const QString& host, quint16 port);
    // Closes the connection; what was written still goes out, but no notification follows.
    void Close();
    // Writes what is queued, waiting at most `msecs`; true when nothing is left to write. Raises nothing.
    bool Flush(int msecs);
    int32_t State() const;
    // Queues the bytes for sending; error 40006 when no connection can take them.
    void SendData(QByteArrayView bytes);
    qint64 BytesAvailable() const;
    // Reads at most maxCount received bytes straight into dest; returns how many.
    qint64 GetData(char* dest, qint64 maxCount);

    int ConnectTimeout() const { return connectTimeoutMs_; }
    void SetConnectTimeout(int ms) { connectTimeoutMs_ = ms; }

    // The fixed description that goes with an Error number.
    static QString ErrorText(int32_t number);
    static int32_t ErrorNumberOf(QAbstractSocket::SocketError error);

signals:
    void Connected();
    void Closed();
    void DataArrival(qint64 bytesTotal);
    void Error(int32_t number, const QString& description);
    void SendComplete();
    void SendProgress(qint64 bytesSent, qint64 bytesRemaining);

private:
    void OnConnected();
    void OnDisconnected();
    void OnErrorOccurred(QAbstractSocket::SocketError error);
    void OnReadyRead();
    void OnBytesWritten(qint64 count);
    void OnConnectTimeout();
    void ReportError(int32_t number);
    // Runs fn now, or after the current Connect call has returned when called from inside it.
    template <typename Fn>
    void Notify(Fn fn);
    void Release();

    QTcpSocket* socket_ = nullptr;
    QTimer connectTimer_;
    int connectTimeoutMs_ = DefaultConnectTimeoutMs;
    bool inConnect_ = false;
    bool failed_ = false;       // reports sckError until the next Connect or Close
    quint64 generation_ = 0;    // one per connection; stale posted notifications are dropped
};

} // namespace brindle
