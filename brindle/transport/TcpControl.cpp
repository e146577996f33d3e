#include "brindle/transport/TcpControl.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/DirectEventHandler.h"
#include "brindle/contract/StandardDataCrypter.h"
#include "brindle/contract/StandardDataParser.h"
#include "brindle/subclass/WindowMessageNames.h"
#include "brindle/transport/StatusNumber.h"
#include "brindle/transport/WinsockConstants.h"

#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>
#include <QtEndian>
#include <QtDebug>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <typeinfo>

namespace brindle {

namespace {

int32_t ClampLong(qint64 value)
{
    return static_cast<int32_t>(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

// What a handler or cipher threw when it was not a numbered error.
platform::NumberedError InternalError(const char* what)
{
    QString description = QStringLiteral("内部エラーです。");
    if (what && *what)
        description += u' ' + QString::fromLocal8Bit(what);
    return platform::NumberedError(TcpControl::ErrInternal, description, QStringLiteral("TcpControl"));
}

// A caught failure as the numbered error it stands for: a numbered error as it is, anything else an
// internal error carrying its text.
platform::NumberedError NumberedErrorOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const platform::NumberedError& error) {
        return error;
    } catch (const std::exception& error) {
        return InternalError(error.what());
    } catch (...) {
        return InternalError(nullptr);
    }
}

} // namespace

TcpControl::TcpControl(QObject* parent)
    : QObject(parent)
    , dataCrypter_(std::make_shared<StandardDataCrypter>())
    , WSock(new SocketControl(this))
    , tmrOffline(new QTimer(this))
    , buffer_(std::make_unique<char[]>(BufferSize))
    , logTick_(TickCount())
    , logFolder_(LibraryFolder())
{
    tmrOffline->setInterval(0);
    connect(WSock, &SocketControl::Connected, this, &TcpControl::Winsock_Connect);
    connect(WSock, &SocketControl::Closed, this, &TcpControl::Winsock_Close);
    connect(WSock, &SocketControl::DataArrival, this, &TcpControl::Winsock_DataArrival);
    connect(WSock, &SocketControl::Error, this, &TcpControl::Winsock_Error);
    connect(WSock, &SocketControl::SendComplete, this, &TcpControl::Winsock_SendComplete);
    connect(WSock, &SocketControl::SendProgress, this, &TcpControl::Winsock_SendProgress);
    connect(tmrOffline, &QTimer::timeout, this, &TcpControl::tmrOffline_Timer);
}

TcpControl::~TcpControl() = default;

void TcpControl::SetDirectEventHandler(std::shared_ptr<brindle::DirectEventHandler> value)
{
    directEventHandler_ = std::move(value);
}

void TcpControl::SetDataParser(std::shared_ptr<StandardDataParser> value)
{
    dataParser_ = std::move(value);
}

void TcpControl::SetDataCrypter(std::shared_ptr<StandardDataCrypter> value)
{
    dataCrypter_ = std::move(value);
}

int32_t TcpControl::State() const
{
    return WSock->State();
}

// ---- public operations -------------------------------------------------------------------------

void TcpControl::SocketOpen()
{
    ClearDataBuffer();
    deliveries_.clear();
    streamBroken_ = false;
    if (virtual_) {
        StartOfflineTimer();
        RaiseSocketConnected();
        return;
    }
    StopOfflineTimer();
    if (State() == sckConnected)
        throw platform::NumberedError(ErrAlreadyConnected, QStringLiteral("すでに接続されています。"),
                                      QStringLiteral("TcpControl"));
    // A port outside 0..65535 would silently connect elsewhere once narrowed.
    if (remotePort_ < 0 || remotePort_ > 65535)
        throw platform::NumberedError::InvalidCall(QStringLiteral("TcpControl"));
    WSock->Connect(remoteHost_, static_cast<quint16>(remotePort_));
}

void TcpControl::SocketClose()
{
    ClearDataBuffer();
    deliveries_.clear();
    streamBroken_ = false;
    StopOfflineTimer();
    WSock->Close();
}

bool TcpControl::SocketFlush(int32_t msecs)
{
    return virtual_ || WSock->Flush(msecs);
}

void TcpControl::SendData(const std::shared_ptr<StandardData>& objData)
{
    DebugLog(QStringLiteral("SendData Start."));
    if (!HasCipher())
        throw platform::NumberedError(ErrNoCipher, QStringLiteral("暗号化の方式が設定されていません。"),
                                      QStringLiteral("TcpControl"));
    if (virtual_) {
        SendFrameFile(objData);
        return;
    }
    if (State() != sckConnected)
        throw platform::NumberedError(ErrNotConnected, QStringLiteral("接続されていません。"),
                                      QStringLiteral("TcpControl"));
    const QByteArray body = BuildBody(objData);
    const QByteArray length = ByteDataConverter::LongToBytes(static_cast<int32_t>(body.size()));
    // Length and body leave in one write, so the peer never sees a frame split by our own calls.
    frame_.resize(4 + body.size());
    std::memcpy(frame_.data(), length.constData(), 4);
    std::memcpy(frame_.data() + 4, body.constData(), body.size());
    WSock->SendData(frame_);
    DebugLog("Send Data Length = ", body.size());
    DebugLog(QStringLiteral("SendData End."));
}

void TcpControl::PrintString(const QString&)
{
}

QString TcpControl::GetMsgDesc(int32_t uMsg) const
{
    return WindowMessageNames::Describe(uMsg);
}

// The plain contract class is the identity cipher: with it, as with none, bodies would leave in clear.
bool TcpControl::HasCipher() const
{
    return dataCrypter_ && typeid(*dataCrypter_) != typeid(StandardDataCrypter);
}

QByteArray TcpControl::BuildBody(const std::shared_ptr<StandardData>& objData)
{
    if (!objData)
        throw platform::NumberedError::InvalidCall(QStringLiteral("TcpControl"));
    objData->Build();
    QByteArray body = objData->GetSource();
    if (dataCrypter_)
        dataCrypter_->Encrypt(body);
    return body;
}

void TcpControl::SendFrameFile(const std::shared_ptr<StandardData>& objData)
{
    const QString folder = outputDir_.endsWith(u'/') ? outputDir_ : outputDir_ + u'/';
    QString path;
    do
        path = folder + QString::number(TickCount()) + QStringLiteral(".dat");
    while (QFile::exists(path));
    const QByteArray body = BuildBody(objData);
    QString reason;
    if (!WriteFrameFile(body, path, reason)) {
        qWarning("TcpControl: could not write %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
        throw platform::NumberedError(ErrFileAccess, QStringLiteral("パス/ファイル アクセス エラーです。"),
                                      QStringLiteral("TcpControl"));
    }
    DebugLog(QStringLiteral("SendData End."));
}

// ---- socket notifications ----------------------------------------------------------------------

template <typename Fn>
bool TcpControl::Trap(const char* handler, const char* source, Fn handling)
{
    // The failure is reported after its handler has ended, outside the catch.
    std::exception_ptr failure;
    try {
        handling();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        const platform::NumberedError error = NumberedErrorOf(failure);
        LogErrorLine(error, handler);
        RaiseSocketError(error.Number(), error.Description(), QLatin1String(source));
    } catch (...) {
        qWarning("TcpControl: a SocketError handler failed while reporting an error in %s", handler);
    }
    return false;
}

void TcpControl::Winsock_Connect()
{
    Trap("TcpControl.Winsock_Connect", "TcpControl.DirectConnect", [this] { RaiseSocketConnected(); });
}

void TcpControl::Winsock_Close()
{
    Trap("TcpControl.Winsock_Close", "TcpControl.DirectClose", [this] {
        WSock->Close();
        deliveries_.push_back({Delivery::Closed, {}, 0, 0, {}, nullptr});
        Deliver();
    });
}

void TcpControl::Winsock_Error(int32_t number, const QString& description)
{
    Trap("TcpControl.Winsock_Error", "TcpControl.DirectError", [&] {
        deliveries_.push_back({Delivery::Error, {}, number, 0, description, "TcpControl"});
        Deliver();
    });
}

void TcpControl::Winsock_SendComplete()
{
    Trap("TcpControl.Winsock_SendComplete", "TcpControl.DirectSendComplete", [this] {
        if (auto handler = directEventHandler_)
            handler->SendComplete(*this);
        else
            emit SendComplete();
    });
}

void TcpControl::Winsock_SendProgress(qint64 bytesSent, qint64 bytesRemaining)
{
    Trap("TcpControl.Winsock_SendProgress", "TcpControl._DirectSendProgress", [&] {
        const int32_t sent = ClampLong(bytesSent);
        const int32_t remaining = ClampLong(bytesRemaining);
        if (auto handler = directEventHandler_)
            handler->SendProgress(*this, sent, remaining);
        else
            emit SendProgress(sent, remaining);
    });
}

// Runs again, nested, when a handler of an earlier frame lets the event loop run: the newer bytes are
// read and cut at once and queue behind the older frames still to be delivered.
void TcpControl::Winsock_DataArrival(qint64 bytesTotal)
{
    for (qint64 available = bytesTotal; available > 0; available = WSock->BytesAvailable()) {
        bool goOn = false;
        if (!Trap("TcpControl.Winsock_DataArrival", "TcpControl.DirectDataArrival",
                  [&] { goOn = ReceiveFromSocket(available); })) {
            DebugLog(QStringLiteral("Winsock_DataArrival End."));
            return;
        }
        if (!goOn)
            return;
    }
}

// Reads what the socket holds straight into the receive buffer and cuts it. False when reading
// should stop: not connected, nothing read, or the stream was dropped.
bool TcpControl::ReceiveFromSocket(qint64 available)
{
    DebugLog(QStringLiteral("Winsock_DataArrival Start."));
    // Older bytes are delivered first, which also leaves the buffer holding no more than one
    // incomplete frame.
    Deliver();
    if (State() != sckConnected || streamBroken_)
        return false;
    const qint64 got = WSock->GetData(buffer_.get() + fill_, std::min(available, qint64(BufferSize - fill_)));
    DebugLog("DataArrivalSize = ", got);
    fill_ += got;
    const bool sound = ReadObject();
    DebugLog(QStringLiteral("Winsock_DataArrival End."));
    return sound && got > 0;
}

// ---- receiving -----------------------------------------------------------------------------------

void TcpControl::AppendToDataBuffer(const char* data, qsizetype count)
{
    std::memcpy(buffer_.get() + fill_, data, count);
    fill_ += count;
}

bool TcpControl::ReceiveBytes(const char* data, qsizetype count)
{
    if (streamBroken_)
        return false;
    while (count > 0) {
        // Older bytes are delivered first, which also leaves the buffer holding no more than one
        // incomplete frame.
        Deliver();
        if (streamBroken_)
            return false;
        const qsizetype piece = std::min(count, BufferSize - fill_);
        AppendToDataBuffer(data, piece);
        data += piece;
        count -= piece;
        // While the rest of these bytes waits, a nested offline tick must not add a later file before it.
        const QScopedValueRollback holding(holdingBack_, holdingBack_ || count > 0);
        if (!ReadObject())
            return false;
    }
    return true;
}

void TcpControl::ClearDataBuffer()
{
    fill_ = 0;
    head_ = 0;
}

// Cuts the bytes just added and delivers each frame as it is cut, then the read's progress. A failure of
// the cutter itself (a length that cannot be valid) comes after what was cut before it, then drops the
// connection: the rest of the stream cannot be trusted, so the buffer is emptied at once and nothing more
// is taken in. False when the stream broke meanwhile.
bool TcpControl::ReadObject()
{
    DebugLog(QStringLiteral("ReadObject Start."));
    const uint64_t breaks = breaks_;
    deliveries_.push_back({Delivery::Cut, {}, 0, 0, {}, nullptr});
    // With the log on, the read is cut whole before anything is delivered, so its steps stay together.
    if (debugMode_)
        CutWhole();
    Deliver();
    DebugLog(QStringLiteral("ReadObject End."));
    return breaks_ == breaks;
}

void TcpControl::CutWhole()
{
    deliveries_.pop_back();
    bool done = false;
    while (!done) {
        std::optional<Delivery> next;
        if (!TryCut(next, done, deliveries_.size()))
            return;
        if (next)
            deliveries_.push_back(std::move(*next));
    }
}

bool TcpControl::TryCut(std::optional<Delivery>& next, bool& done, qsizetype breakAt)
{
    try {
        next = CutStep(done);
        return true;
    } catch (const platform::NumberedError& error) {
        BreakStream(error, breakAt);
    } catch (const std::exception& error) {
        BreakStream(InternalError(error.what()), breakAt);
    }
    return false;
}

void TcpControl::BreakStream(const platform::NumberedError& error, qsizetype at)
{
    LogErrorLine(error, "TcpControl.Winsock_DataArrival");
    ClearDataBuffer();
    streamBroken_ = true;
    ++breaks_;
    deliveries_.insert(at, {Delivery::Error, {}, error.Number(), 0, error.Description(), "TcpControl.DirectDataArrival"});
    deliveries_.insert(at + 1, {Delivery::Drop, {}, 0, 0, {}, nullptr});
}

// The next notification of the held bytes from the cut position: a frame, or, once no whole frame is
// left, the progress of the incomplete one (nothing when at most its length is held). `done` tells that
// the bytes are cut; their incomplete rest then moves to the front of the buffer.
std::optional<TcpControl::Delivery> TcpControl::CutStep(bool& done)
{
    for (;;) {
        const qsizetype held = fill_ - head_;
        if (held <= 4) {
            DebugLog("Not Enough Length. TotalLength = ", held);
            done = true;
            Compact();
            return std::nullopt;
        }
        // The length word is read in place; only one above the Long range goes to the converter, which
        // raises its overflow.
        const quint32 word = qFromLittleEndian<quint32>(buffer_.get() + head_);
        const int32_t length = word <= static_cast<quint32>(INT32_MAX)
                                   ? static_cast<int32_t>(word)
                                   : ByteDataConverter::BytesToLong(QByteArrayView(buffer_.get() + head_, 4), 0);
        DebugLog("Required Data Length = ", length);
        if (length > MaxBodyLength)
            throw platform::NumberedError(ErrMaxSizeExceeded, QStringLiteral("最大サイズを超えました。"),
                                          QStringLiteral("TcpControl"));
        if (held - 4 < length) {
            if (debugMode_)
                DebugLog(QStringLiteral("Wait Next DataArrival. Request Size = ") + QString::number(length)
                         + QStringLiteral(", Current Buffer Size = ") + QString::number(held));
            done = true;
            Compact();
            return Delivery{Delivery::Progress, {}, length, ClampLong(held), {}, nullptr};
        }
        // An empty body carries no message; skipping its length keeps the stream in step.
        std::optional<Delivery> frame;
        if (length > 0)
            frame = CutFrame(head_, length, held);
        head_ += 4 + length;
        const qsizetype rest = held - 4 - length;
        DebugLog("Required Next Data Length = ", rest);
        if (rest == 0) {
            DebugLog(QStringLiteral("ClearDataBuffer Start."));
            ClearDataBuffer();
            DebugLog(QStringLiteral("ClearDataBuffer End."));
            done = true;
            return frame;
        }
        if (frame)
            return frame;
    }
}

// The incomplete rest moves to the front once per read, not once per frame.
void TcpControl::Compact()
{
    if (head_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + head_, fill_ - head_);
        fill_ -= head_;
        head_ = 0;
    }
}

// Every frame's body is cut into one array, reused while nothing else holds it, so a parser that copies
// what it keeps costs the cut no allocation; one that keeps the array itself makes the next frame take a
// new one. A large body's array is let go once the frame is done.
QByteArray& TcpControl::FrameBody(qsizetype at, int32_t length)
{
    if (!body_.isDetached())
        body_ = QByteArray();
    body_.resize(length);
    std::memcpy(body_.data(), buffer_.get() + at + 4, static_cast<size_t>(length));
    return body_;
}

TcpControl::Delivery TcpControl::CutFrame(qsizetype at, int32_t length, qsizetype held)
{
    QByteArray& body = FrameBody(at, length);
    const auto release = qScopeGuard([this] {
        if (body_.capacity() > KeptBodyCapacity)
            body_ = QByteArray();
    });
    // A cipher or parser that fails costs this frame only: it is delivered as no object. The failure is
    // kept as it was thrown and made a numbered error only for the log.
    std::exception_ptr failure;
    const auto guarded = [&failure](auto step) {
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    guarded([&] {
        if (dataCrypter_)
            dataCrypter_->Decrypt(body);
    });
    std::shared_ptr<StandardData> object;
    guarded([&] {
        if (dataParser_)
            object = dataParser_->Parse(body);
    });
    if (debugMode_) {
        if (!object)
            DebugLog(UnparsableBlock("解析できないデータを受信しました。", body, at, held));
        if (failure) {
            LogErrorLine(NumberedErrorOf(failure), "TcpControl.Winsock_DataArrival");
            DebugLog(UnparsableBlock("解析中にエラーが発生しました。", body, at, held));
        }
    }
    return Delivery{Delivery::Data, std::move(object), 0, 0, {}, nullptr};
}

QString TcpControl::UnparsableBlock(const char* title, const QByteArray& body, qsizetype at, qsizetype held) const
{
    return QString::fromUtf8(title) + QStringLiteral("\r\nData = ") + ByteDataConverter::BytesToHex(body)
        + QStringLiteral("\r\nSocket Buffer = ")
        + ByteDataConverter::BufferToHex(QByteArrayView(buffer_.get() + at, held), ClampLong(held));
}

void TcpControl::DropAfterProtocolError()
{
    ClearDataBuffer();
    StopOfflineTimer();
    WSock->Close();
    streamBroken_ = false;
}

// Each entry is handed on under its own trap: a handler that fails gets its SocketError, and the entries
// after it still follow, each exactly once. A handler that lets the event loop run may read and cut newer
// bytes meanwhile; the nested call hands on the older entries first, so the stream order holds.
void TcpControl::Deliver()
{
    while (!deliveries_.empty()) {
        if (deliveries_.front().kind == Delivery::Cut) {
            DeliverCut();
            continue;
        }
        Delivery next = std::move(deliveries_.front());
        deliveries_.pop_front();
        DeliverTrapped(next);
    }
}

// One step of the bytes being cut at the front of the queue: the entry stays there until they are cut,
// so what a handler lets in meanwhile, and anything queued behind it, comes after them.
void TcpControl::DeliverCut()
{
    std::optional<Delivery> next;
    bool done = false;
    if (!TryCut(next, done, 1)) {
        deliveries_.pop_front();
        return;
    }
    if (done)
        deliveries_.pop_front();
    if (next)
        DeliverTrapped(*next);
}

void TcpControl::DeliverTrapped(const Delivery& next)
{
    if (next.kind == Delivery::Closed)
        Trap("TcpControl.Winsock_Close", "TcpControl.DirectClose", [&] { DeliverOne(next); });
    else if (next.kind == Delivery::Error && qstrcmp(next.source, "TcpControl") == 0)
        Trap("TcpControl.Winsock_Error", "TcpControl.DirectError", [&] { DeliverOne(next); });
    else
        Trap("TcpControl.Winsock_DataArrival", "TcpControl.DirectDataArrival", [&] { DeliverOne(next); });
}

void TcpControl::DeliverOne(const Delivery& next)
{
    switch (next.kind) {
    case Delivery::Data:
        DebugLog(QStringLiteral("Raise DataArrival Start."));
        RaiseDataArrival(next.object);
        DebugLog(QStringLiteral("Raise DataArrival End."));
        break;
    case Delivery::Progress:
        RaiseRecieveProgress(next.first, next.second);
        break;
    case Delivery::Error:
        RaiseSocketError(next.first, next.description, QLatin1String(next.source));
        break;
    case Delivery::Closed:
        RaiseSocketClosed();
        break;
    case Delivery::Drop:
        DropAfterProtocolError();
        break;
    case Delivery::Cut:
        break;
    }
}

// ---- raising -------------------------------------------------------------------------------------

void TcpControl::RaiseSocketConnected()
{
    if (auto handler = directEventHandler_)
        handler->SocketConnected(*this);
    else
        emit SocketConnected();
}

void TcpControl::RaiseSocketClosed()
{
    if (auto handler = directEventHandler_)
        handler->SocketClosed(*this);
    else
        emit SocketClosed();
}

void TcpControl::RaiseSocketError(int32_t number, const QString& description, const QString& source)
{
    QString text = description;
    bool cancelDisplay = false;
    if (auto handler = directEventHandler_)
        handler->SocketError(*this, number, text, -1, source, QString(), -1, cancelDisplay);
    else
        emit SocketError(number, &text, -1, source, QString(), -1, &cancelDisplay);
}

void TcpControl::RaiseDataArrival(const std::shared_ptr<StandardData>& objData)
{
    if (auto handler = directEventHandler_) {
        handler->DataArrival(*this, objData);
        return;
    }
    if (dataArrivalSink_)
        dataArrivalSink_(objData);
    emit DataArrival(objData);
}

void TcpControl::RaiseRecieveProgress(int32_t bytesRequest, int32_t bytesCurrent)
{
    if (auto handler = directEventHandler_)
        handler->RecieveProgress(*this, bytesRequest, bytesCurrent);
    else
        emit RecieveProgress(bytesRequest, bytesCurrent);
}

void TcpControl::LogErrorLine(const platform::NumberedError& error, const char* handler)
{
    if (debugMode_)
        DebugLog(QString::number(error.Number()) + u',' + error.Description() + u',' + QString::number(State()) + u','
                 + QLatin1String(handler));
}

// ---- connection log --------------------------------------------------------------------------------

void TcpControl::DebugLog(const QString& text)
{
    if (debugMode_)
        WriteLog(text);
}

void TcpControl::DebugLog(const char* prefix, qint64 value)
{
    if (debugMode_)
        WriteLog(QLatin1String(prefix) + QString::number(value));
}

// A log that cannot be written is reported once and otherwise ignored: it never fails the send or
// receive step that logged.
void TcpControl::WriteLog(const QString& text)
{
    QFile file(GetLogPath());
    QByteArray line = platform::Cp932Codec::Encode(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + u':' + text);
    line += "\r\n";
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(line) == line.size())
        return;
    if (!logFailureReported_) {
        logFailureReported_ = true;
        qWarning("TcpControl: cannot write the connection log %s: %s", qUtf8Printable(file.fileName()),
                 qUtf8Printable(file.errorString()));
    }
}

QString TcpControl::GetLogPath() const
{
    const QString folder = logFolder_.endsWith(u'/') ? logFolder_ : logFolder_ + u'/';
    return folder + QStringLiteral("TcpControl-") + QString::number(logTick_) + QStringLiteral(".log");
}

QString TcpControl::LibraryFolder()
{
    static const QString folder = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&TcpControl::TickCount), &info) && info.dli_fname)
            return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
        return QDir::currentPath();
    }();
    return folder;
}

// The socket module's millisecond counter, read as a signed 32-bit number like the tick counter file names
// have always been taken from.
int32_t TcpControl::TickCount()
{
    return static_cast<int32_t>(WinsockConstants::TickCount());
}

// ---- offline mode ----------------------------------------------------------------------------------

void TcpControl::StartOfflineTimer()
{
    tmrOffline->setInterval(1000);
    tmrOffline->start();
}

void TcpControl::StopOfflineTimer()
{
    tmrOffline->stop();
    tmrOffline->setInterval(0);
}

bool TcpControl::WriteFrameFile(const QByteArray& body, const QString& path, QString& reason)
{
    QSaveFile file(path);
    const QByteArray length = ByteDataConverter::LongToBytes(static_cast<int32_t>(body.size()));
    const bool written = file.open(QIODevice::WriteOnly) && file.write(length) == length.size()
                         && file.write(body) == body.size() && file.commit();
    if (!written)
        reason = file.errorString();
    return written;
}

QStringList TcpControl::InputFileOrder(QStringList names)
{
    const auto number = [](const QString& name) -> std::optional<qlonglong> {
        bool ok = false;
        const qlonglong value = QFileInfo(name).completeBaseName().toLongLong(&ok);
        return ok ? std::optional<qlonglong>(value) : std::nullopt;
    };
    std::stable_sort(names.begin(), names.end(), [&number](const QString& a, const QString& b) {
        const auto x = number(a);
        const auto y = number(b);
        if (x && y)
            return *x < *y;
        if (x || y)
            return x.has_value();
        return a < b;
    });
    return names;
}

// The whole file, or nothing while it is still empty (its writer may not have started) or unreadable:
// the next tick looks again rather than holding up the user interface.
QByteArray TcpControl::ReadFileBytes(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    QThread::msleep(fileSettleMs_);
    if (size == 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("TcpControl: cannot read %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return {};
    }
    return file.readAll();
}

// The folder is listed afresh for every file: a handler that runs a nested event loop lets the timer
// fire again, and that nested tick takes the files behind the one being delivered, in order.
void TcpControl::tmrOffline_Timer()
{
    Trap("TcpControl.tmrOffline_Timer", "TcpControl", [this] {
        while (tmrOffline->isActive() && TakeInputFile()) {
        }
    });
}

bool TcpControl::TakeInputFile()
{
    if (holdingBack_ || inputDir_.isEmpty())
        return false;
    const QDir folder(inputDir_);
    if (!folder.exists())
        return false;
    // In the order written, so that a stream split over several files is read in sequence.
    const QStringList names = InputFileOrder(folder.entryList(QDir::Files));
    const auto next = std::find_if(names.begin(), names.end(),
                                   [](const QString& name) { return QFileInfo(name).suffix() == QLatin1String("dat"); });
    if (next == names.end())
        return false;
    const QString path = folder.filePath(*next);
    const auto renamed = [&path](int n) { return path + u'(' + QString::number(n) + QStringLiteral(").old"); };
    int n = 1;
    while (QFile::exists(renamed(n)))
        ++n;
    // A file not yet written, or one that cannot be read or renamed, waits for the next tick, and the
    // files after it wait behind it so that they never overtake it. A file that kept its name would be
    // read again.
    const QByteArray bytes = ReadFileBytes(path);
    if (bytes.isEmpty())
        return false;
    if (!QFile::rename(path, renamed(n))) {
        qWarning("TcpControl: cannot rename %s", qUtf8Printable(path));
        return false;
    }
    DebugLog("DataArrivalSize = ", bytes.size());
    return ReceiveBytes(bytes.constData(), bytes.size());
}

} // namespace brindle
