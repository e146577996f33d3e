/*
 * Frames, deciphers and dispatches one client's traffic, and sends replies framed the same way.
 * Bytes from the socket collect in a buffer until CutFrames finds complete frames. HandleBody then
 * deciphers and parses each body, logs it, carries out a test fault if one was asked for, and
 * otherwise hands it to the request table with this connection as the session. Handlers answer
 * through Send, CloseAfter and SendAfter. The connection owns the socket, and a disconnect
 * schedules the connection's own deletion.
 */
#include "tools/infoserver/InfoConnection.h"

#include "brindle/contract/StandardDataCrypter.h"
#include "brindle/contract/StandardDataParser.h"
#include "brindle/transport/TcpControl.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <cstdio>
#include <cstring>

namespace larkspan {

namespace {

QString ClassName(int32_t dataType)
{
    const MessageCatalogue::Entry* entry = MessageCatalogue::Find(dataType);
    // An uncatalogued type is logged as its hex value, so -1 shows as "DataType 0xffffffff".
    return entry ? QLatin1String(entry->className) : QStringLiteral("DataType 0x%1").arg(uint32_t(dataType), 0, 16);
}

// Pings and pongs come every five seconds for as long as the client runs; they would bury the rest.
bool Quiet(int32_t dataType)
{
    return dataType == PingInfo::kDataType || dataType == PongInfo::kDataType;
}

} // namespace

InfoConnection::InfoConnection(QTcpSocket* socket, const RequestTable& table,
                               std::shared_ptr<brindle::StandardDataCrypter> crypter,
                               std::shared_ptr<brindle::StandardDataParser> parser, const Faults& faults,
                               QObject* parent)
    : QObject(parent), socket_(socket), table_(table), crypter_(std::move(crypter)), parser_(std::move(parser)),
      faults_(faults), peer_(QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort()))
{
    // Reparenting makes the socket go with the connection; deleteLater lets the disconnect signal
    // finish before the object is destroyed.
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &InfoConnection::OnReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        Log(QStringLiteral("closed"));
        deleteLater();
    });
    Log(QStringLiteral("connected"));
}

InfoConnection::~InfoConnection() = default;

void InfoConnection::Log(const QString& text) const
{
    std::fprintf(stderr, "infoserver: %s %s\n", qPrintable(peer_), text.toUtf8().constData());
    std::fflush(stderr);
}

void InfoConnection::OnReadyRead()
{
    received_.append(socket_->readAll());
    CutFrames();
}

void InfoConnection::CutFrames()
{
    // head moves past each complete frame, and the consumed bytes are removed once at the end. For
    // example, 10 buffered bytes that start with length 3 yield one 7-byte frame and leave 3 bytes
    // waiting for more data.
    qsizetype head = 0;
    while (received_.size() - head >= 4) {
        // Read unsigned: a length of 2^31 or more is a broken stream to refuse, not an error to raise.
        const quint32 length = qFromLittleEndian<quint32>(received_.constData() + head);
        // The client's own limit is its receive buffer; a longer frame can only be a broken stream.
        if (length > quint32(brindle::TcpControl::MaxBodyLength)) {
            Log(QStringLiteral("sent a frame length of %1; closing").arg(length));
            received_.clear();
            socket_->abort();
            return;
        }
        if (received_.size() - head - 4 < qsizetype(length))
            break;
        // A zero-length frame carries no message and is skipped.
        if (length > 0)
            HandleBody(received_.mid(head + 4, qsizetype(length)));
        head += 4 + qsizetype(length);
    }
    received_.remove(0, head);
}

void InfoConnection::HandleBody(QByteArray body)
{
    // The body is deciphered in place, so the data type below is read from clear bytes.
    crypter_->Decrypt(body);
    const std::shared_ptr<brindle::StandardData> request = parser_->Parse(body);
    if (!request) {
        Log(QStringLiteral("sent a frame of %1 bytes that is no message").arg(body.size()));
        return;
    }
    const int32_t dataType = parser_->GetDataType(body);
    // A silenced connection still logs what arrives, but neither a fault nor a handler runs.
    if (Silent) {
        Log(QStringLiteral("<- %1 (not answered)").arg(ClassName(dataType)));
        return;
    }
    if (!Quiet(dataType))
        Log(QStringLiteral("<- ") + ClassName(dataType));
    // Test faults come before the handler, so the request that triggers one is never answered.
    if (Fault(ClassName(dataType)))
        return;
    // A handler's failure costs that one answer, never the server.
    try {
        // False means the table holds no handler for this data type.
        if (!table_.Handle(dataType, *request, *this))
            Log(QStringLiteral("no answer for ") + ClassName(dataType));
    } catch (const std::exception& error) {
        Log(QStringLiteral("failed to answer %1: %2").arg(ClassName(dataType), QString::fromUtf8(error.what())));
    }
}

bool InfoConnection::Fault(const QString& className)
{
    if (faults_.CloseOn.contains(className)) {
        Log(QStringLiteral("closing on %1 as asked").arg(className));
        socket_->disconnectFromHost();
        return true;
    }
    if (faults_.BreakOn.contains(className)) {
        Log(QStringLiteral("sending a broken frame on %1 as asked").arg(className));
        // The length word and a first byte of the body: a client reads the length once more than it holds.
        char broken[5] = {};
        qToLittleEndian<quint32>(quint32(brindle::TcpControl::MaxBodyLength) + 1, broken);
        socket_->write(broken, sizeof broken);
        return true;
    }
    return false;
}

void InfoConnection::CloseAfter(int seconds)
{
    // The connection is the timer's context, so a timer still pending when the connection is
    // deleted never fires.
    QTimer::singleShot(seconds * 1000, this, [this] {
        Log(QStringLiteral("closing as asked"));
        socket_->disconnectFromHost();
    });
}

void InfoConnection::SendAfter(int seconds, std::shared_ptr<brindle::StandardData> message)
{
    QTimer::singleShot(seconds * 1000, this, [this, message = std::move(message)] { Send(message); });
}

void InfoConnection::Send(const std::shared_ptr<brindle::StandardData>& message)
{
    message->Build();
    QByteArray body = message->GetSource();
    // The type is read before encryption, while the body is still clear.
    const int32_t dataType = parser_->GetDataType(body);
    crypter_->Encrypt(body);
    // frame_ keeps its capacity between sends; the length word is the size of the enciphered body,
    // without the 4 length bytes.
    frame_.resize(4 + body.size());
    qToLittleEndian<qint32>(qint32(body.size()), frame_.data());
    std::memcpy(frame_.data() + 4, body.constData(), size_t(body.size()));
    socket_->write(frame_);
    if (!Quiet(dataType))
        Log(QStringLiteral("-> %1 (%2 bytes)").arg(ClassName(dataType)).arg(body.size()));
}

} // namespace larkspan
