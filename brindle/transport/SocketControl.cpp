#include "brindle/transport/SocketControl.h"

#include "brindle/transport/StatusNumber.h"
#include "brindle/transport/WinsockErrorNumber.h"

#include "platform/core/NumberedError.h"

#include <QDeadlineTimer>
#include <QSignalBlocker>
#include <QTcpSocket>

namespace brindle {

SocketControl::SocketControl(QObject* parent)
    : QObject(parent)
{
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &SocketControl::OnConnectTimeout);
}

SocketControl::~SocketControl()
{
    Release();
}

void SocketControl::Connect(const QString& host, quint16 port)
{
    Release();
    failed_ = false;
    ++generation_;
    socket_ = new QTcpSocket(this);
    // Qt's own receive buffer is bounded: while the handlers fall behind (or wait in a nested loop), the rest
    // of a flood waits in the kernel, whose window holds the peer back, rather than in this process.
    socket_->setReadBufferSize(ReadBufferSize);
    connect(socket_, &QTcpSocket::connected, this, &SocketControl::OnConnected);
    connect(socket_, &QTcpSocket::disconnected, this, &SocketControl::OnDisconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, &SocketControl::OnErrorOccurred);
    // readyRead() stays silent while a handler of it runs a nested event loop (a modal box); the channel
    // signal is raised for those bytes too, so data goes on arriving inside such a loop.
    connect(socket_, &QTcpSocket::channelReadyRead, this, &SocketControl::OnReadyRead);
    connect(socket_, &QTcpSocket::bytesWritten, this, &SocketControl::OnBytesWritten);
    connectTimer_.start(connectTimeoutMs_);
    inConnect_ = true;
    socket_->connectToHost(host, port);
    inConnect_ = false;
}

void SocketControl::Close()
{
    connectTimer_.stop();
    failed_ = false;
    ++generation_;
    Release();
}

// Blocks without an event loop: it serves an end that may come right before the process does. The socket's
// signals are held meanwhile, so no frame is delivered from inside the wait; what arrives stays unread.
bool SocketControl::Flush(int msecs)
{
    if (!socket_)
        return true;
    const QSignalBlocker quiet(socket_);
    QDeadlineTimer deadline(msecs);
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

// Cuts the current socket loose: no signal of it reaches us any more, and it is deleted once it has
// sent what it still holds (or at once when it is not connected).
void SocketControl::Release()
{
    if (!socket_)
        return;
    QTcpSocket* old = socket_;
    socket_ = nullptr;
    old->disconnect(this);
    if (old->state() == QAbstractSocket::ConnectedState && old->bytesToWrite() > 0) {
        connect(old, &QTcpSocket::disconnected, old, &QObject::deleteLater);
        connect(old, &QTcpSocket::errorOccurred, old, &QObject::deleteLater);
        old->disconnectFromHost();
    } else {
        old->abort();
        old->deleteLater();
    }
}

int32_t SocketControl::State() const
{
    if (failed_)
        return sckError;
    if (!socket_)
        return sckClosed;
    switch (socket_->state()) {
    case QAbstractSocket::UnconnectedState: return sckClosed;
    case QAbstractSocket::HostLookupState: return sckResolvingHost;
    case QAbstractSocket::ConnectingState: return sckConnecting;
    case QAbstractSocket::ConnectedState: return sckConnected;
    case QAbstractSocket::BoundState: return sckOpen;
    case QAbstractSocket::ListeningState: return sckListening;
    case QAbstractSocket::ClosingState: return sckClosing;
    }
    return sckClosed;
}

void SocketControl::SendData(QByteArrayView bytes)
{
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState
        || socket_->write(bytes.data(), bytes.size()) != bytes.size())
        throw platform::NumberedError(sckBadState, ErrorText(sckBadState), QStringLiteral("TcpControl"));
}

qint64 SocketControl::BytesAvailable() const
{
    return socket_ ? socket_->bytesAvailable() : 0;
}

qint64 SocketControl::GetData(char* dest, qint64 maxCount)
{
    if (!socket_ || maxCount <= 0)
        return 0;
    const qint64 got = socket_->read(dest, maxCount);
    return got < 0 ? 0 : got;
}

template <typename Fn>
void SocketControl::Notify(Fn fn)
{
    if (!inConnect_) {
        fn();
        return;
    }
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, fn] {
            if (generation == generation_)
                fn();
        },
        Qt::QueuedConnection);
}

void SocketControl::OnConnected()
{
    connectTimer_.stop();
    Notify([this] { emit Connected(); });
}

void SocketControl::OnDisconnected()
{
    // Only a close we did not ask for gets here: our own Close disconnects the socket first.
    connectTimer_.stop();
    ++generation_;
    Release();
    emit Closed();
}

void SocketControl::OnErrorOccurred(QAbstractSocket::SocketError error)
{
    // A peer close comes as this error followed by disconnected(); it is reported as Closed only.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    connectTimer_.stop();
    ReportError(ErrorNumberOf(error));
}

void SocketControl::ReportError(int32_t number)
{
    failed_ = true;
    Notify([this, number] { emit Error(number, ErrorText(number)); });
}

void SocketControl::OnReadyRead()
{
    emit DataArrival(socket_ ? socket_->bytesAvailable() : 0);
}

void SocketControl::OnBytesWritten(qint64 count)
{
    if (!socket_)
        return;
    const qint64 remaining = socket_->bytesToWrite();
    emit SendProgress(count, remaining);
    if (remaining == 0 && socket_)
        emit SendComplete();
}

void SocketControl::OnConnectTimeout()
{
    if (!socket_ || socket_->state() == QAbstractSocket::ConnectedState)
        return;
    ++generation_;
    Release();
    ReportError(sckTimedout);
}

int32_t SocketControl::ErrorNumberOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return sckConnectionRefused;
    case QAbstractSocket::HostNotFoundError: return sckHostNotFound;
    case QAbstractSocket::SocketResourceError: return sckNoBufferSpace;
    case QAbstractSocket::SocketTimeoutError: return sckTimedout;
    case QAbstractSocket::NetworkError: return sckNetworkSubsystemFailed;
    case QAbstractSocket::AddressInUseError: return sckAddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError: return sckAddressNotAvailable;
    default: return sckConnectAborted;
    }
}

QString SocketControl::ErrorText(int32_t number)
{
    switch (number) {
    case sckAddressInUse: return QStringLiteral("アドレスは既に使用中です。");
    case sckAddressNotAvailable: return QStringLiteral("要求されたアドレスは使用できません。");
    case sckNetworkSubsystemFailed: return QStringLiteral("ネットワークでエラーが発生しました。");
    case sckConnectAborted: return QStringLiteral("接続が中止されました。");
    case sckNoBufferSpace: return QStringLiteral("ソケットの資源が不足しています。");
    case sckTimedout: return QStringLiteral("接続がタイムアウトしました。");
    case sckConnectionRefused: return QStringLiteral("接続が拒否されました。");
    case sckHostNotFound: return QStringLiteral("ホストが見つかりません。");
    case sckBadState: return QStringLiteral("プロトコルがサポートされていないか、接続状態が正しくありません。");
    }
    return QStringLiteral("ソケットでエラーが発生しました。");
}

} // namespace brindle
