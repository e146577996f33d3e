#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/transport/StatusNumber.h"
#include "brindle/transport/WinsockErrorNumber.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QVariant>

#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <memory>

namespace brindle {

// One IPv4 socket (TCP or UDP) of the library's own, independent of the connection control. The socket is
// non-blocking and watched by two notifiers on the creating thread, which must run an event loop. Sends and
// receives that cannot finish at once wait up to 15000 ms while the event loop keeps running, so events
// (and a close) can happen inside them; the cancel flag, raised whenever the socket closes, ends such waits.
//
// Data travels as a QByteArray or as a QString carried by `TextMode`; no other kind is accepted.
// The event `Connect` shares its name with the method: connect to it with qOverload<>(&Winsock::Connect).
class BRINDLE_EXPORT Winsock : public QObject {
    Q_OBJECT
public:
    // Kinds of `GetData`/`PeekData` destinations, by the numbers of the published interface.
    static constexpr int32_t DataTypeText = 8;
    static constexpr int32_t DataTypeBytes = 8209;

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    void Accept(int32_t RequestID);
    void Bind(int32_t LocalPort = 0, const QString& LocalIP = {});
    void CloseConnection();
    void Connect(const QString& RemoteHost, int32_t RemotePort = 0, bool Synchronous = false);
    // Data holds a QByteArray or a QString; DataType 8 or 8209 chooses the kind instead. MaxLen 0 = all.
    void GetData(QVariant& Data, int32_t DataType = 0, int32_t MaxLen = 0);
    QString GetDataAsString(int32_t MaxLen = 0);
    void Listen();
    void PeekData(QVariant& Data, int32_t DataType = 0, int32_t MaxLen = 0);
    QString PeekDataAsString(int32_t MaxLen = 0);
    // Data holds a QByteArray or a QString. Asynchronous data is queued and written when the socket can take it.
    void SendData(const QVariant& Data, bool Synchronous = false);

    int32_t BytesReceived() const;
    QString LocalHostName() const;
    QString LocalIP() const;
    int32_t LocalPort() const;
    void SetLocalPort(int32_t value);
    int32_t Protocol() const { return protocol_; }
    void SetProtocol(int32_t value);
    QString RemoteHost() const;
    void SetRemoteHost(const QString& value);
    QString RemoteHostIP() const;
    int32_t RemotePort() const;
    void SetRemotePort(int32_t value);
    // -1 while no socket is open (0 is a valid descriptor here).
    int32_t SocketHandle() const { return fd_; }
    int32_t State() const { return state_; }
    int32_t TextMode() const { return textMode_; }
    void SetTextMode(int32_t value);
    QVariant UserData() const { return userData_; }
    void SetUserData(const QVariant& value) { userData_ = value; }
    int32_t SendTimeout() const;
    void SetSendTimeout(int32_t value);
    int32_t ReceiveTimeout() const;
    void SetReceiveTimeout(int32_t value);

    void Initialize();
    void Terminate();

signals:
    void Close();
    void Connect();
    void ConnectionRequest(int32_t RequestID);
    void DataArrival(int32_t BytesTotal);
    void Error(int32_t Number, const QString& Description);
    void SendComplete();
    void SendProgress(int32_t BytesSent, int32_t BytesRemaining);

private:
    enum Notification : int32_t { FdRead = 1, FdWrite = 2, FdAccept = 8, FdConnect = 16, FdClose = 32 };

    [[noreturn]] static void RaiseSocketError(int32_t number, const QString& description);
    void RequireState(std::initializer_list<int32_t> allowed) const;
    void SetState(int32_t state);
    int CreateSocket();
    void CloseSocket();
    void Cleanup();
    void Register(int32_t mask);
    bool HasSocket() const { return fd_ >= 0; }
    void UpdateNotifiers();
    void RearmRead();
    int32_t OptionMilliseconds(int option) const;
    void SetOptionMilliseconds(int option, int32_t value);

    void DataRecv(QVariant& data, int32_t dataType, int32_t maxLen, bool peek);
    bool DataSend(const QByteArray& data);
    QByteArray BytesOf(const QVariant& data) const;
    QString TextOf(const QByteArray& bytes) const;

    void OnReadable();
    void OnWritable();
    void HandleNotification(int32_t notification, int32_t error);
    bool DrainSendQueue();
    template <typename Emit>
    bool RaiseSocketEvent(int32_t number, Emit&& emitEvent);

    // -1 when no socket is open: every other value, 0 included, is a descriptor of ours.
    int fd_ = -1;
    int32_t protocol_ = 0;
    sockaddr_in remote_ {};
    QString remoteHostName_;
    uint16_t localPortNet_ = 0;
    int32_t eventMask_ = 0;
    int32_t state_ = sckClosed;
    // Shared so that a wait can still read it after a handler inside the wait has destroyed this object.
    std::shared_ptr<bool> cancel_ = std::make_shared<bool>(false);
    std::deque<QByteArray> sendQueue_;
    int32_t textMode_ = 0;
    QVariant userData_;
    QString stage_;
    QSocketNotifier readNotifier_ {QSocketNotifier::Read};
    QSocketNotifier writeNotifier_ {QSocketNotifier::Write};
    bool readArmed_ = true;       // off after DataArrival/ConnectionRequest until the data or connection is taken
    bool connectPending_ = false; // an asynchronous connect waits for its outcome
    bool draining_ = false;       // the send queue is being written
};

} // namespace brindle
