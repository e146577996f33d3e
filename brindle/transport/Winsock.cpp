/*
 * Wraps a POSIX IPv4 socket in a Qt object that reports readiness through two QSocketNotifiers and
 * turns every failure into a numbered error. Connect, Bind, Listen and Accept move state_ through
 * the sck* states, and Register with UpdateNotifiers decides which notifier is enabled from
 * eventMask_, readArmed_, connectPending_, the send queue and draining_. OnReadable and OnWritable
 * classify readiness as FdRead, FdAccept, FdConnect, FdWrite or FdClose, and HandleNotification
 * turns each into a signal through RaiseSocketEvent, which swallows handler exceptions and reports
 * whether the object survived. Asynchronous sends queue byte arrays that DrainSendQueue writes
 * with DataSend once the socket is writable. A read notification stays disarmed until GetData,
 * PeekData or Accept takes what was waiting, and the shared cancel_ flag is set whenever the state
 * becomes closed or closing.
 */
#include "brindle/transport/Winsock.h"

#include "brindle/transport/WinsockConstants.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brindle {

using namespace WinsockConstants;

namespace {

// The notification lines come with every packet, so they are debug output that is off unless enabled.
Q_LOGGING_CATEGORY(lcWinsock, "brindle.winsock", QtInfoMsg)

const QString kSource = QStringLiteral("Winsock");
const QString kSendFailure = QStringLiteral("送信データを書き込み出来ませんでした。");

// Listening sockets by handle, so that an `Accept` on any object re-arms the listener's notification.
QHash<int, Winsock*>& Listeners()
{
    // A function-local static, created on first use and shared by every Winsock in the process;
    // Listen inserts the listening descriptor and CloseSocket removes it.
    static QHash<int, Winsock*> listeners;
    return listeners;
}

// Numbers listed here always get their fixed text, even when the caller passed a description of
// its own; any other number yields an empty string so RaiseSocketError falls back.
QString FixedText(int32_t number)
{
    switch (number) {
    case sckOpCanceled: return QStringLiteral("操作はキャンセルされました。");
    case sckBadState: return QStringLiteral("プロトコルがサポートされていないか、接続状態が正しくありません。");
    case sckInvalidArg: return QStringLiteral("引数で渡されたデータは有効なフォーマット、または、有効な範囲ではありません。");
    case sckUnsupported: return QStringLiteral("バリアント型はサポートされていません。");
    case sckInvalidOp: return QStringLiteral("現在の状態では正しくない操作です。");
    case sckOutOfRange: return QStringLiteral("引数の範囲は有効ではありません。");
    case sckWrongProtocol: return QStringLiteral("サポートされていないプロトコルが指定されています。");
    case 40050:
        return QStringLiteral("Winsock2.0がインストールされていません。このバージョンのWinsockはサポートされていません。"
                              "Winsock2.0以上をインストールしてください。");
    default: return {};
    }
}

// Used only when there is neither fixed text nor a caller's description; unlisted numbers take
// NumberedError's general description.
QString GeneralText(int32_t number)
{
    switch (number) {
    case sckOutOfMemory: return QStringLiteral("メモリが不足しています。");
    case 13: return QStringLiteral("型が一致しません。");
    case sckInvalidPropertyValue: return QStringLiteral("プロパティの値が不正です。");
    default: return platform::NumberedError::GeneralDescription(number);
    }
}

// The range is checked before narrowing, so 70000 raises Overflow instead of wrapping to 4464; the
// result is in network byte order, as sin_port stores it.
uint16_t PortToNetwork(int32_t port)
{
    if (port < 0 || port > 65535)
        throw platform::NumberedError::Overflow(kSource);
    return htons(uint16_t(port));
}

} // namespace

// Both notifiers start disabled; CreateSocket or Accept gives them a descriptor and
// UpdateNotifiers alone switches them on.
Winsock::Winsock(QObject* parent) : QObject(parent)
{
    readNotifier_.setEnabled(false);
    writeNotifier_.setEnabled(false);
    connect(&readNotifier_, &QSocketNotifier::activated, this, &Winsock::OnReadable);
    connect(&writeNotifier_, &QSocketNotifier::activated, this, &Winsock::OnWritable);
    Initialize();
}

Winsock::~Winsock()
{
    Terminate();
}

// Protocol 0 selects a stream socket and 1 a datagram socket when CreateSocket runs.
void Winsock::Initialize()
{
    protocol_ = 0;
}

void Winsock::Terminate()
{
    qCDebug(lcWinsock) << "Terminating object instance?.";
    Cleanup();
}

// The shared cancel flag is set even when no socket is open, so a send still waiting on it reports
// cancellation instead of a timeout.
void Winsock::Cleanup()
{
    *cancel_ = true;
    CloseSocket();
    sendQueue_.clear();
}

// ---- errors and state ----

void Winsock::RaiseSocketError(int32_t number, const QString& description)
{
    // Always throws, so callers treat it as not returning, as BytesOf's default case does.
    QString text = FixedText(number);
    if (text.isEmpty())
        text = description.isEmpty() ? GeneralText(number) : description;
    throw platform::NumberedError(number, std::move(text), kSource);
}

// Throws sckBadState unless the current state is one of those given; Connect, for example, accepts
// only sckClosed.
void Winsock::RequireState(std::initializer_list<int32_t> allowed) const
{
    for (int32_t state : allowed)
        if (state == state_)
            return;
    RaiseSocketError(sckBadState, {});
}

// The cancel flag follows the state: true for closed or closing, false otherwise, so reopening the
// socket clears it for later waits.
void Winsock::SetState(int32_t state)
{
    state_ = state;
    *cancel_ = state == sckClosed || state == sckClosing;
}

// Emits through the given callable, discarding whatever a connected handler throws. False means a
// handler destroyed this object; callers then return at once without touching any member. The
// number is only logged.
template <typename Emit>
bool Winsock::RaiseSocketEvent(int32_t number, Emit&& emitEvent)
{
    qCDebug(lcWinsock).nospace() << "RaiseEvent(" << number << ")";
    QPointer<Winsock> self(this);
    try {
        emitEvent();
    } catch (...) {
        // Errors of the handlers never reach the socket.
    }
    return !self.isNull();
}

// ---- socket life ----

int Winsock::CreateSocket()
{
    // An already open descriptor is returned unchanged rather than replaced.
    if (HasSocket())
        return fd_;
    int type = 0;
    if (protocol_ == 0)
        type = SOCK_STREAM;
    else if (protocol_ == 1)
        type = SOCK_DGRAM;
    else
        throw platform::NumberedError(platform::ErrorNumber::InvalidCall,
                                      QStringLiteral("サポートしていないプロトコルです。 Protocol = %1").arg(protocol_),
                                      kSource);
    // SOCK_CLOEXEC keeps the descriptor out of child processes after exec; the socket stays
    // blocking until Register makes it nonblocking.
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        RaiseWinsockError(0, QStringLiteral("ソケットを作成できませんでした。"));
    fd_ = fd;
    readNotifier_.setSocket(fd);
    writeNotifier_.setSocket(fd);
    // Armed so the first arrival can be reported once the notifiers are enabled.
    readArmed_ = true;
    SetState(sckOpen);
    return fd;
}

// The notifiers are disabled before the descriptor is closed, so none fires for a closed or reused
// descriptor.
void Winsock::CloseSocket()
{
    if (!HasSocket())
        return;
    readNotifier_.setEnabled(false);
    writeNotifier_.setEnabled(false);
    // Unread bytes would turn the close into a reset, so take what is waiting first.
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) == 0) {
        char sink[4096];
        // Drains in pieces of at most 4096 bytes and stops at the first recv returning zero or an
        // error; MSG_DONTWAIT keeps it from blocking even on a blocking socket.
        for (ssize_t n = 0; waiting > 0; waiting -= int(n))
            if ((n = ::recv(fd_, sink, std::min<size_t>(sizeof(sink), size_t(waiting)), MSG_DONTWAIT)) <= 0)
                break;
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // Every per-connection flag is reset here so the next CreateSocket or Accept starts from a
    // clean state; SetState(sckClosed) also sets the cancel flag.
    Listeners().remove(fd_);
    fd_ = -1;
    eventMask_ = 0;
    connectPending_ = false;
    readArmed_ = true;
    sendQueue_.clear();
    SetState(sckClosed);
}

// The mask replaces the previous one rather than adding to it, which is why SendData passes
// eventMask_ | FdWrite.
void Winsock::Register(int32_t mask)
{
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0)
        RaiseWinsockError(0);
    eventMask_ = mask;
    UpdateNotifiers();
}

void Winsock::UpdateNotifiers()
{
    const bool open = HasSocket();
    // Reading is off while a connect is pending, so the outcome of the connect arrives only
    // through the write notifier.
    const bool read = open && (eventMask_ & (FdRead | FdAccept | FdClose)) && readArmed_ && !connectPending_;
    // Writing is watched for a pending connect, or for queued records with FdWrite set; draining_
    // keeps it off while DrainSendQueue is itself sending, so no second drain starts inside a
    // wait.
    const bool write = open && ((connectPending_ && (eventMask_ & FdConnect))
                                || ((eventMask_ & FdWrite) && !sendQueue_.empty() && !draining_));
    // Each notifier is touched only when its wanted state differs from its current one.
    if (readNotifier_.isEnabled() != read)
        readNotifier_.setEnabled(read);
    if (writeNotifier_.isEnabled() != write)
        writeNotifier_.setEnabled(write);
}

// After the waiting data (or connection) has been taken, the next arrival may be reported again.
void Winsock::RearmRead()
{
    readArmed_ = true;
    UpdateNotifiers();
}

void Winsock::CloseConnection()
{
    // Already closed means Close was raised before, so it is not raised a second time.
    if (state_ == sckClosed)
        return;
    CloseSocket();
    RaiseSocketEvent(1, [this] { emit Close(); });
}

void Winsock::Connect(const QString& RemoteHost, int32_t RemotePort, bool Synchronous)
{
    RequireState({sckClosed});
    try {
        // An empty host falls back to the stored RemoteHost name, and a port of zero or less keeps
        // the one set through SetRemotePort.
        const QString host = RemoteHost.isEmpty() ? remoteHostName_ : RemoteHost;
        const uint16_t port = RemotePort > 0 ? PortToNetwork(RemotePort) : remote_.sin_port;
        CreateSocket();
        remote_.sin_family = AF_INET;
        remote_.sin_port = port;
        SetState(sckResolvingHost);
        remote_.sin_addr.s_addr = ResolveHost(host);
        SetState(sckHostResolved);
        // In asynchronous mode Register makes the socket nonblocking before ::connect, so the call
        // returns EINPROGRESS; in synchronous mode the connect blocks and Register follows only
        // once it succeeds.
        if (!Synchronous)
            Register(FdRead | FdConnect | FdClose);
        SetState(sckConnecting);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&remote_), sizeof(remote_)) == 0)
            SetState(sckConnected);
        else if (Synchronous || errno != EINPROGRESS)
            RaiseWinsockError(0);
        // The outcome of an asynchronous connect is reported by the write notifier, even when it was immediate.
        connectPending_ = !Synchronous;
        sendQueue_.clear();
        if (Synchronous)
            Register(FdRead | FdClose);
        else
            UpdateNotifiers();
    } catch (const platform::NumberedError& e) {
        // Any failure closes the socket, returning the state to sckClosed so Connect can be tried
        // again, and the error is rethrown with its fixed text where one exists.
        CloseSocket();
        RaiseSocketError(e.Number(), e.Description());
    }
}

void Winsock::Bind(int32_t LocalPort, const QString& LocalIP)
{
    RequireState({sckClosed});
    try {
        CreateSocket();
        sockaddr_in local {};
        local.sin_family = AF_INET;
        // The stored LocalPort property applies unless a positive LocalPort is passed; an empty
        // LocalIP leaves the zeroed address, so every local interface is bound.
        local.sin_port = localPortNet_;
        if (!LocalIP.isEmpty())
            local.sin_addr.s_addr = ::inet_addr(LocalIP.toLatin1().constData());
        if (LocalPort > 0)
            local.sin_port = PortToNetwork(LocalPort);
        // Like the original platform, a port whose old connections linger in TIME_WAIT can be bound again.
        const int reuse = 1;
        if (protocol_ == 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
            RaiseWinsockError(0);
    } catch (const platform::NumberedError& e) {
        RaiseSocketError(e.Number(), e.Description());
    }
}

void Winsock::Listen()
{
    RequireState({sckClosed, sckOpen});
    try {
        // From sckClosed the socket is first bound to the LocalPort property; after an explicit
        // Bind the state is sckOpen and that binding is used as it stands.
        if (state_ != sckOpen)
            Bind(0, {});
        if (::listen(fd_, SOMAXCONN) != 0 && errno != EAGAIN)
            RaiseWinsockError(0);
        sendQueue_.clear();
        readArmed_ = true;
        Register(FdAccept | FdClose);
        SetState(sckListening);
        // Registered only after listen succeeds, so an Accept on another object finds the listener
        // and can re-arm it.
        Listeners().insert(fd_, this);
    } catch (const platform::NumberedError& e) {
        CloseSocket();
        RaiseSocketError(e.Number(), e.Description());
    }
}

void Winsock::Accept(int32_t RequestID)
{
    // RequestID is a listening descriptor, as ConnectionRequest hands out. Either a closed object
    // or the listener itself may accept; in the latter case the listener's own socket is closed
    // and replaced by the connection.
    if ((state_ != sckClosed && state_ != sckListening) || protocol_ != 0)
        RaiseSocketError(sckBadState, {});
    try {
        sockaddr_in peer {};
        socklen_t length = sizeof(peer);
        const int accepted = ::accept4(RequestID, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        // errno is saved before RearmRead runs, because that call can change it.
        const int acceptError = errno;
        // Taking a connection (or trying to) lets the listener report the next one.
        if (Winsock* listener = Listeners().value(RequestID))
            listener->RearmRead();
        if (accepted < 0)
            RaiseWinsockError(CodeFromErrno(acceptError));
        remote_ = peer;
        // Drops whatever socket this object held; remote_ was copied before and CloseSocket leaves
        // it untouched.
        CloseSocket();
        fd_ = accepted;
        readNotifier_.setSocket(accepted);
        writeNotifier_.setSocket(accepted);
        readArmed_ = true;
        sendQueue_.clear();
        // FdWrite is registered at once, so records queued by SendData go out as soon as the
        // connection is writable.
        Register(FdRead | FdWrite | FdClose);
        SetState(sckConnected);
        RaiseSocketEvent(2, [this] { emit Connect(); });
    } catch (const platform::NumberedError& e) {
        CloseSocket();
        RaiseSocketError(e.Number(), e.Description());
    }
}

// ---- properties ----

int32_t Winsock::BytesReceived() const
{
    // FIONREAD reports the byte count waiting in the receive buffer, for a listening or a
    // connected socket.
    RequireState({sckListening, sckConnected});
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0)
        RaiseWinsockError(0);
    return waiting;
}

QString Winsock::LocalHostName() const
{
    char name[256] = {};
    // One byte is held back, so the zero-filled array always ends in a terminator even when the
    // name fills it.
    if (::gethostname(name, sizeof(name) - 1) != 0)
        RaiseWinsockError(0);
    return TrimAtNull(QString::fromLocal8Bit(name));
}

QString Winsock::LocalIP() const
{
    return GetAddrText(GetAddrFromHostName(LocalHostName()));
}

int32_t Winsock::LocalPort() const
{
    return ntohs(localPortNet_);
}

void Winsock::SetLocalPort(int32_t value)
{
    RequireState({sckClosed});
    localPortNet_ = PortToNetwork(value);
}

void Winsock::SetProtocol(int32_t value)
{
    RequireState({sckClosed});
    if (value != 0 && value != 1)
        RaiseSocketError(sckInvalidPropertyValue, {});
    protocol_ = value;
}

QString Winsock::RemoteHost() const
{
    // A stored name wins; otherwise the address, for example one taken from an accepted peer, is
    // looked up in reverse.
    return remoteHostName_.isEmpty() ? GetHostNameFromAddr(remote_.sin_addr.s_addr) : remoteHostName_;
}

void Winsock::SetRemoteHost(const QString& value)
{
    // A stream socket may be retargeted only while closed; a datagram socket at any time. The name
    // is resolved first, so a failing lookup leaves the stored name unchanged.
    if (protocol_ == 0)
        RequireState({sckClosed});
    remote_.sin_addr.s_addr = ResolveHost(value);
    remoteHostName_ = value;
}

QString Winsock::RemoteHostIP() const
{
    return GetAddrText(remote_.sin_addr.s_addr);
}

int32_t Winsock::RemotePort() const
{
    return ntohs(remote_.sin_port);
}

void Winsock::SetRemotePort(int32_t value)
{
    if (protocol_ == 0)
        RequireState({sckClosed});
    remote_.sin_port = PortToNetwork(value);
}

void Winsock::SetTextMode(int32_t value)
{
    // 0 selects Cp932 text and 1 UTF-16 little-endian, as BytesOf and TextOf apply.
    if (value != 0 && value != 1)
        RaiseSocketError(sckInvalidPropertyValue, {});
    textMode_ = value;
}

int32_t Winsock::SendTimeout() const
{
    return OptionMilliseconds(SO_SNDTIMEO);
}

void Winsock::SetSendTimeout(int32_t value)
{
    SetOptionMilliseconds(SO_SNDTIMEO, value);
}

int32_t Winsock::ReceiveTimeout() const
{
    return OptionMilliseconds(SO_RCVTIMEO);
}

void Winsock::SetReceiveTimeout(int32_t value)
{
    SetOptionMilliseconds(SO_RCVTIMEO, value);
}

int32_t Winsock::OptionMilliseconds(int option) const
{
    // Without a socket the timeout reads as 0 instead of raising.
    if (!HasSocket())
        return 0;
    timeval value {};
    socklen_t length = sizeof(value);
    if (::getsockopt(fd_, SOL_SOCKET, option, &value, &length) != 0) {
        const int32_t code = LastCode();
        RaiseSocketError(code, GetErrorText(code));
    }
    // A timeval of 2 s and 500000 us gives 2500 ms.
    return int32_t(value.tv_sec * 1000 + value.tv_usec / 1000);
}

void Winsock::SetOptionMilliseconds(int option, int32_t value)
{
    if (!HasSocket())
        RaiseSocketError(sckBadState, {});
    if (value < 0)
        RaiseSocketError(sckInvalidPropertyValue, {});
    // 2500 ms is split into 2 s and 500000 us; a negative value was refused above.
    const timeval time {value / 1000, (value % 1000) * 1000};
    if (::setsockopt(fd_, SOL_SOCKET, option, &time, sizeof(time)) != 0) {
        const int32_t code = LastCode();
        RaiseSocketError(code, GetErrorText(code));
    }
}

// ---- data ----

QByteArray Winsock::BytesOf(const QVariant& data) const
{
    // Byte arrays pass through as they are. Strings are encoded by textMode_, and in UTF-16 mode
    // each code unit takes two little-endian bytes, so "AB" becomes 41 00 42 00. Any other type
    // raises error 13.
    switch (data.typeId()) {
    case QMetaType::QByteArray:
        return data.toByteArray();
    case QMetaType::QString: {
        const QString text = data.toString();
        if (textMode_ == 0)
            return platform::Cp932Codec::Encode(text);
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
        return bytes;
    }
    default:
        RaiseSocketError(13, {});
    }
}

QString Winsock::TextOf(const QByteArray& bytes) const
{
    if (textMode_ == 0)
        return platform::Cp932Codec::Decode(bytes);
    // An odd trailing byte is dropped by the integer division, so 5 bytes give 2 characters.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.constData(), text.size(), text.data());
    return text;
}

void Winsock::GetData(QVariant& Data, int32_t DataType, int32_t MaxLen)
{
    RequireState({sckListening, sckConnected});
    DataRecv(Data, DataType, MaxLen, false);
}

void Winsock::PeekData(QVariant& Data, int32_t DataType, int32_t MaxLen)
{
    RequireState({sckListening, sckConnected});
    DataRecv(Data, DataType, MaxLen, true);
}

QString Winsock::GetDataAsString(int32_t MaxLen)
{
    QVariant text = QString();
    GetData(text, DataTypeText, MaxLen);
    return text.toString();
}

QString Winsock::PeekDataAsString(int32_t MaxLen)
{
    QVariant text = QString();
    PeekData(text, DataTypeText, MaxLen);
    return text.toString();
}

void Winsock::DataRecv(QVariant& data, int32_t dataType, int32_t maxLen, bool peek)
{
    const int32_t available = BytesReceived();
    if (maxLen < 0)
        RaiseSocketError(platform::ErrorNumber::InvalidCall, {});
    // 0, or a length above what is waiting, means everything waiting: with 100 bytes waiting,
    // MaxLen 0 reads 100 and MaxLen 30 reads 30.
    if (maxLen == 0 || maxLen > available)
        maxLen = available;
    int32_t kind = dataType;
    // An explicit text or byte type wins; otherwise the type the caller's variant already holds
    // decides.
    if (kind != DataTypeText && kind != DataTypeBytes) {
        if (data.typeId() == QMetaType::QString)
            kind = DataTypeText;
        else if (data.typeId() == QMetaType::QByteArray)
            kind = DataTypeBytes;
        else
            RaiseSocketError(platform::ErrorNumber::InvalidCall, {});
    }
    // Nothing is waiting: the caller gets an empty value of the chosen kind, and reading is
    // rearmed so the next arrival is reported.
    if (maxLen < 1) {
        data = kind == DataTypeText ? QVariant(QString()) : QVariant(QByteArray());
        RearmRead();
        return;
    }
    QByteArray textBuffer;
    if (kind == DataTypeBytes && data.typeId() != QMetaType::QByteArray)
        data = QByteArray();
    // Bytes go straight into the caller's array; only text needs a buffer of its own.
    QByteArray& target = kind == DataTypeBytes ? *static_cast<QByteArray*>(data.data()) : textBuffer;
    target.resize(maxLen);
    // The local copy keeps the flag alive for the receive even if a handler destroys this object
    // meanwhile.
    const std::shared_ptr<bool> cancel = cancel_;
    QPointer<Winsock> self(this);
    try {
        ReceiveBytes(fd_, target.data(), maxLen, peek, cancel.get());
    } catch (const platform::NumberedError& e) {
        // A peer that closed or reset the connection during the receive ends it here as well.
        if (self && e.Number() == ErrorNumberFromCode(sckConnectionReset) && state_ != sckClosed) {
            CloseSocket();
            RaiseSocketEvent(1, [this] { emit Close(); });
        }
        // Rearmed only while the object exists, so the next arrival is still reported after a
        // failed read.
        if (self)
            RearmRead();
        RaiseSocketError(e.Number(), e.Description());
    }
    if (kind == DataTypeText)
        data = TextOf(textBuffer);
    RearmRead();
}

void Winsock::SendData(const QVariant& Data, bool Synchronous)
{
    RequireState({sckConnected, sckListening});
    // A synchronous send writes at once and may wait; an asynchronous one only queues and lets the
    // write notifier start DrainSendQueue.
    if (Synchronous) {
        DataSend(BytesOf(Data));
        return;
    }
    try {
        // The queue keeps its own (shared, copy-on-write) reference, so the caller may change its array.
        sendQueue_.push_back(BytesOf(Data));
        Register(eventMask_ | FdWrite);
    } catch (const platform::NumberedError& e) {
        RaiseSocketError(e.Number(), e.Description());
    }
}

// Sends one buffer completely, raising SendProgress after every write and SendComplete at the end. Returns
// false when a handler destroyed this object.
bool Winsock::DataSend(const QByteArray& data)
{
    const std::shared_ptr<bool> cancel = cancel_;
    const int32_t length = int32_t(data.size());
    try {
        stage_ = QStringLiteral("1");
        // With no stored name the datagram goes to the address that `Connect` was given, not elsewhere.
        if (protocol_ == 1 && !remoteHostName_.isEmpty()) {
            stage_ = QStringLiteral("3");
            remote_.sin_family = AF_INET;
            remote_.sin_addr.s_addr = ResolveHost(remoteHostName_);
        }
        stage_ = QStringLiteral("4");
        int32_t sent = 0;
        // Partial writes advance sent. For 10000 bytes with a first write of 6000, progress is
        // raised as (6000, 4000), then (10000, 0), then SendComplete. Empty data still makes one
        // zero-byte write and raises (0, 0).
        do {
            const char* from = data.constData() + sent;
            const size_t count = size_t(length - sent);
            // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
            // that would end the process.
            const ssize_t n = protocol_ == 0
                ? ::send(fd_, from, count, MSG_NOSIGNAL)
                : ::sendto(fd_, from, count, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&remote_),
                           sizeof(remote_));
            stage_ = QStringLiteral("6");
            if (n >= 0) {
                stage_ = QStringLiteral("7:NO_ERROR");
                sent += int32_t(n);
            } else if (errno == EAGAIN || errno == EINTR) {
                stage_ = QStringLiteral("7.1:ERROR_IO_PENDING");
                QPointer<Winsock> self(this);
                // EINTR retries at once; EAGAIN waits up to WaitTimeoutMs for the socket to become
                // writable.
                const int ready = errno == EINTR ? 1 : WaitOnSocket(fd_, POLLOUT, WaitTimeoutMs, cancel.get());
                if (!self)
                    return false;
                if (ready < 1) {
                    stage_ = QStringLiteral("7.3:ERROR_IO_PENDING");
                    // With no readiness, a set cancel flag means the socket was closed meanwhile,
                    // and anything else counts as a timeout.
                    RaiseWinsockError(*cancel ? sckOpCanceled : sckTimedout, kSendFailure);
                }
                stage_ = QStringLiteral("7.2:ERROR_IO_PENDING");
                continue;
            } else {
                stage_ = QStringLiteral("7:ELSE");
                RaiseWinsockError(0, kSendFailure);
            }
            stage_ = QStringLiteral("8");
            if (!RaiseSocketEvent(7, [&] { emit SendProgress(sent, length - sent); }))
                return false;
        } while (sent < length);
        stage_ = QStringLiteral("9");
        return RaiseSocketEvent(6, [this] { emit SendComplete(); });
    } catch (const platform::NumberedError& e) {
        RaiseSocketError(e.Number(), QStringLiteral("Winsock.DataSend(%1):%2").arg(stage_, e.Description()));
    }
}

// ---- notifications ----

void Winsock::OnReadable()
{
    if (state_ == sckListening) {
        readArmed_ = false;
        UpdateNotifiers();
        HandleNotification(FdAccept, 0);
        return;
    }
    char probe = 0;
    // A one-byte peek separates cases: data is a read, zero on a stream means the peer closed in
    // order, and zero on a datagram socket is an empty datagram, still treated as a read.
    const ssize_t n = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0 || (n == 0 && protocol_ == 1)) {
        // Disarmed until GetData or PeekData takes the bytes, so one arrival raises DataArrival
        // only once.
        readArmed_ = false;
        UpdateNotifiers();
        HandleNotification(FdRead, 0);
    } else if (n == 0) {
        HandleNotification(FdClose, 0);
    } else if (errno != EAGAIN && errno != EINTR) {
        HandleNotification(FdClose, LastCode());
    }
}

void Winsock::OnWritable()
{
    // The first writability after an asynchronous connect carries its outcome in SO_ERROR, where 0
    // means success. Clearing FdConnect and the pending flag lets the read notifier come on.
    if (connectPending_) {
        int error = 0;
        socklen_t length = sizeof(error);
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        connectPending_ = false;
        eventMask_ &= ~FdConnect;
        UpdateNotifiers();
        HandleNotification(FdConnect, CodeFromErrno(error));
        return;
    }
    HandleNotification(FdWrite, 0);
}

void Winsock::HandleNotification(int32_t notification, int32_t error)
{
    QPointer<Winsock> self(this);
    const QString text = error == 0 ? QString() : GetErrorText(error);
    qCDebug(lcWinsock).nospace() << "ErrorCode=" << error << "; RequestID=" << fd_;
    try {
        switch (notification) {
        case FdRead: {
            qCDebug(lcWinsock) << "FD_READ";
            stage_ = QStringLiteral("FD_READ:1");
            if (error == 0) {
                const int32_t waiting = BytesReceived();
                if (waiting > 0) {
                    if (!RaiseSocketEvent(4, [&] { emit DataArrival(waiting); }))
                        return;
                } else if (protocol_ == 1) {
                    // An empty datagram would block the ones behind it.
                    ::recv(fd_, nullptr, 0, MSG_DONTWAIT);
                    readArmed_ = true;
                }
            } else if (!RaiseSocketEvent(5, [&] { emit Error(error, "Winsock.WindowProc(FD_READ):" + text); })) {
                return;
            }
            // A handler may have closed the socket, so the notifiers are updated only while it
            // remains.
            if (HasSocket()) {
                eventMask_ &= ~FdConnect;
                UpdateNotifiers();
            }
            break;
        }
        case FdWrite:
            qCDebug(lcWinsock) << "FD_WRITE";
            stage_ = QStringLiteral("FD_WRITE:1");
            DrainSendQueue();
            break;
        case FdAccept:
            qCDebug(lcWinsock) << "FD_ACCEPT";
            stage_ = QStringLiteral("FD_ACCEPT:1");
            RaiseSocketEvent(3, [this] { emit ConnectionRequest(fd_); });
            break;
        case FdConnect:
            qCDebug(lcWinsock) << "FD_CONNECT";
            stage_ = QStringLiteral("FD_CONNECT:1");
            if (error == 0) {
                SetState(sckConnected);
                RaiseSocketEvent(2, [this] { emit Connect(); });
            } else {
                CloseSocket();
                RaiseSocketEvent(5, [&] { emit Error(error, "Winsock.WindowProc(FD_CONNECT):" + text); });
            }
            break;
        case FdClose:
            qCDebug(lcWinsock).nospace() << "FD_CLOSE(" << fd_ << ")";
            stage_ = QStringLiteral("FD_CLOSE:1");
            // The error is reported before the close, and the close is skipped when a handler
            // destroyed the object.
            if (error != 0 && !RaiseSocketEvent(5, [&] { emit Error(error, "Winsock.WindowProc(FD_CLOSE):" + text); }))
                return;
            CloseSocket();
            RaiseSocketEvent(1, [this] { emit Close(); });
            break;
        default:
            break;
        }
    } catch (const platform::NumberedError& e) {
        // Failures inside handling, such as BytesReceived raising, become an Error signal only
        // while the object and its socket still exist.
        if (self && HasSocket())
            RaiseSocketEvent(5, [&] { emit Error(e.Number(), "Winsock.WindowProc(" + stage_ + "):" + e.Description()); });
    }
}

// Writes the records queued so far, oldest first. A failure raises Error and ends the connection, freeing the
// queue, so no record is lost while later ones still go out. Returns false when a handler destroyed this object.
bool Winsock::DrainSendQueue()
{
    stage_ = QStringLiteral("FD_WRITE:2");
    // FdWrite is cleared and draining_ set so the write notifier stays off during the sends;
    // SendData adds FdWrite again for records queued meanwhile.
    eventMask_ &= ~FdWrite;
    UpdateNotifiers();
    QPointer<Winsock> self(this);
    draining_ = true;
    try {
        // Only the records present at entry are sent; any queued by handlers during a send wait
        // for the next write notification.
        for (size_t count = sendQueue_.size(); count > 0 && !sendQueue_.empty() && HasSocket(); --count) {
            stage_ = QStringLiteral("FD_WRITE:3");
            // The record is moved out of the queue before sending, so a handler that queues more
            // during the send leaves it intact.
            const QByteArray record = std::move(sendQueue_.front());
            sendQueue_.pop_front();
            stage_ = QStringLiteral("FD_WRITE:4");
            if (!DataSend(record))
                return false;
            stage_ = QStringLiteral("FD_WRITE:6");
        }
        stage_ = QStringLiteral("FD_WRITE:7");
    } catch (const platform::NumberedError& e) {
        if (!self)
            return false;
        draining_ = false;
        sendQueue_.clear();
        // When a handler has already closed the socket, the queue is freed and no Error is raised.
        if (!HasSocket())
            return true;
        const QString description = "Winsock.WindowProc(" + stage_ + "):" + e.Description();
        if (!RaiseSocketEvent(5, [&] { emit Error(e.Number(), description); }))
            return false;
        CloseSocket();
        return RaiseSocketEvent(1, [this] { emit Close(); });
    }
    draining_ = false;
    // Switches the write notifier back on only if FdWrite was re-added and records are still
    // queued.
    UpdateNotifiers();
    return true;
}

} // namespace brindle
