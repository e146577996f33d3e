#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/contract/StandardData.h"
#include "brindle/transport/SocketControl.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class NumberedError;
}

namespace brindle {

class DirectEventHandler;
class StandardDataCrypter;
class Winsock;
class StandardDataParser;

// The connection to the information server. Each message travels as one frame: its body length as
// 4 little-endian bytes in clear, then the body enciphered by DataCrypter. Received bytes collect in a
// fixed receive buffer; complete frames are cut, deciphered, parsed and delivered as DataArrival in
// stream order. Notifications go out as signals, or to DirectEventHandler while one is set.
//
// With Virtual set the socket is not used: sent frames become files in OutputDir and files placed in
// InputDir are taken up once a second as received bytes. With DebugMode set every step is logged to
// a file beside the library.
class BRINDLE_EXPORT TcpControl : public QObject {
    Q_OBJECT
public:
    // Dispatch identifiers under which the members are published to automation clients.
    struct Dispid {
        static constexpr int32_t State = 0x68030000;
        static constexpr int32_t DataParser = 0x68030001;
        static constexpr int32_t DebugMode = 0x68030002;
        static constexpr int32_t Virtual = 0x68030003;
        static constexpr int32_t InputDir = 0x68030004;
        static constexpr int32_t OutputDir = 0x68030005;
        static constexpr int32_t RemotePort = 0x68030006;
        static constexpr int32_t RemoteHost = 0x68030007;
        static constexpr int32_t DataCrypter = 0x68030025;
        static constexpr int32_t DirectEventHandler = 0x68030026;
        static constexpr int32_t ID = 0x68030027;
        static constexpr int32_t SocketOpen = 0x60030008;
        static constexpr int32_t SocketClose = 0x60030009;
        static constexpr int32_t SendData = 0x60030012;
        static constexpr int32_t PrintString = 0x60030024;
        static constexpr int32_t GetMsgDesc = 0x60030042;
        static constexpr int32_t EventSocketConnected = 1;
        static constexpr int32_t EventSocketClosed = 2;
        static constexpr int32_t EventSocketError = 3;
        static constexpr int32_t EventSendComplete = 4;
        static constexpr int32_t EventSendProgress = 5;
        static constexpr int32_t EventRecieveProgress = 6;
        static constexpr int32_t EventDataArrival = 7;
    };

    static constexpr int32_t ErrNotConnected = static_cast<int32_t>(0x80040205);
    static constexpr int32_t ErrAlreadyConnected = static_cast<int32_t>(0x80040206);
    static constexpr int32_t ErrMaxSizeExceeded = static_cast<int32_t>(0x80040201);
    // SendData without a cipher that enciphers: nothing may leave in clear text.
    static constexpr int32_t ErrNoCipher = static_cast<int32_t>(0x80040207);
    // An offline frame file that could not be written: in the offline mode the file is the send.
    static constexpr int32_t ErrFileAccess = 75;
    // A handler or cipher failed with something other than a numbered error.
    static constexpr int32_t ErrInternal = 51;

    // The receive buffer: a frame body can be at most BufferSize - 4 bytes long.
    static constexpr qsizetype BufferSize = 1048577;
    static constexpr qsizetype MaxBodyLength = BufferSize - 4;

    explicit TcpControl(QObject* parent = nullptr);
    ~TcpControl() override;

    const QString& ID() const { return id_; }
    void SetID(const QString& value) { id_ = value; }
    const QString& RemoteHost() const { return remoteHost_; }
    void SetRemoteHost(const QString& value) { remoteHost_ = value; }
    int32_t RemotePort() const { return remotePort_; }
    void SetRemotePort(int32_t value) { remotePort_ = value; }
    const std::shared_ptr<brindle::DirectEventHandler>& DirectEventHandler() const { return directEventHandler_; }
    void SetDirectEventHandler(std::shared_ptr<brindle::DirectEventHandler> value);
    const QString& OutputDir() const { return outputDir_; }
    void SetOutputDir(const QString& value) { outputDir_ = value; }
    const QString& InputDir() const { return inputDir_; }
    void SetInputDir(const QString& value) { inputDir_ = value; }
    bool Virtual() const { return virtual_; }
    void SetVirtual(bool value) { virtual_ = value; }
    bool DebugMode() const { return debugMode_; }
    void SetDebugMode(bool value) { debugMode_ = value; }
    const std::shared_ptr<StandardDataParser>& DataParser() const { return dataParser_; }
    void SetDataParser(std::shared_ptr<StandardDataParser> value);
    const std::shared_ptr<StandardDataCrypter>& DataCrypter() const { return dataCrypter_; }
    void SetDataCrypter(std::shared_ptr<StandardDataCrypter> value);
    int32_t State() const;

    // A receiver of every DataArrival called directly, ahead of the signal's connections and at the same
    // point of the stream, so a program's own dispatch costs no signal activation per frame. Like the
    // signal, it is passed over while a DirectEventHandler is set. An empty function removes it.
    using DataArrivalSink = std::function<void(const std::shared_ptr<StandardData>&)>;
    void SetDataArrivalSink(DataArrivalSink sink) { dataArrivalSink_ = std::move(sink); }

    // Empties the receive buffer and starts connecting; the outcome arrives as SocketConnected or
    // SocketError. Error 0x80040206 while connected. Offline: SocketConnected before this returns.
    void SocketOpen();
    // Empties the receive buffer and closes; no notification follows.
    void SocketClose();
    // Waits at most `msecs` for what was sent to leave for the peer, raising no event meanwhile; false when
    // some is still waiting. For an end that the process may follow at once.
    bool SocketFlush(int32_t msecs);
    // Sends the message as one frame. Error 0x80040207 without a cipher (DataCrypter no object or the plain
    // identity StandardDataCrypter), 0x80040205 when not connected (not checked offline), 75 when the offline
    // frame file cannot be written.
    void SendData(const std::shared_ptr<StandardData>& objData);
    void PrintString(const QString& strPrint);
    QString GetMsgDesc(int32_t uMsg) const;

    // The connection log's file: beside the library, named after the tick count at construction.
    QString GetLogPath() const;

    // Entry points through which a stand-alone Winsock object could notify this control in place of
    // its events. The control uses its own socket, so they do nothing.
    void DirectClose(Winsock& socket) {}
    void DirectConnect(Winsock& socket) {}
    void DirectConnectionRequest(Winsock& socket, int32_t RequestID) {}
    void DirectDataArrival(Winsock& socket, int32_t BytesTotal) {}
    void DirectError(Winsock& socket, int32_t Number, const QString& Description) {}
    void DirectSendComplete(Winsock& socket) {}
    void DirectSendProgress(Winsock& socket, int32_t BytesSent, int32_t BytesRemaining) {}

signals:
    // Connect to these directly: SocketError hands out pointers to its by-reference arguments.
    void SocketConnected();
    void SocketClosed();
    // Description and CancelDisplay may be changed by a handler connected directly.
    void SocketError(int32_t Number, QString* Description, int32_t Scode, const QString& Source,
                     const QString& HelpFile, int32_t HelpContext, bool* CancelDisplay);
    void SendComplete();
    void SendProgress(int32_t BytesSent, int32_t BytesRemaining);
    void RecieveProgress(int32_t bytesRequest, int32_t bytesCurrent);
    // objData is null for a frame that could not be made into a message.
    void DataArrival(const std::shared_ptr<brindle::StandardData>& objData);

private:
    friend class TcpTestPeer;

    // One notification waiting to be delivered. The bytes of a read still to be cut (Cut), their
    // frames and trailing progress, a failure of the cutter and the socket's own notices share one
    // queue, so they reach the handler in stream order even when a handler runs a nested event loop:
    // the nested read first hands on the older entries and cuts the older bytes, then reads and cuts
    // its own. A read's frames are delivered as they are cut, so a message object lives only until
    // its handler is done and the next frame reuses it.
    struct Delivery {
        enum Kind { Data, Progress, Error, Closed, Drop, Cut } kind;
        std::shared_ptr<StandardData> object;
        int32_t first = 0;
        int32_t second = 0;
        QString description;
        const char* source = nullptr;
    };

    // Socket notifications.
    void Winsock_Connect();
    void Winsock_Close();
    void Winsock_DataArrival(qint64 bytesTotal);
    void Winsock_Error(int32_t number, const QString& description);
    void Winsock_SendComplete();
    void Winsock_SendProgress(qint64 bytesSent, qint64 bytesRemaining);
    void tmrOffline_Timer();
    // Reads, renames and receives the first input file; false when there is none to take now.
    bool TakeInputFile();

    void SendFrameFile(const std::shared_ptr<StandardData>& objData);
    bool HasCipher() const;
    QByteArray BuildBody(const std::shared_ptr<StandardData>& objData);

    // Receiving: bytes added at the fill position, then cut into frames.
    bool ReceiveFromSocket(qint64 available);
    void AppendToDataBuffer(const char* data, qsizetype count);
    // Adds received bytes in pieces the buffer can hold, cutting after each; false once the cutter failed.
    bool ReceiveBytes(const char* data, qsizetype count);
    bool ReadObject();
    // Cuts the read just added into queued entries before any is delivered.
    void CutWhole();
    // One CutStep; a failure of the cutter breaks the stream with its entries placed at breakAt in the
    // queue, and false is returned.
    bool TryCut(std::optional<Delivery>& next, bool& done, qsizetype breakAt);
    std::optional<Delivery> CutStep(bool& done);
    void Compact();
    // The rest of the stream cannot be trusted: report, then drop the connection.
    void BreakStream(const platform::NumberedError& error, qsizetype at);
    QByteArray& FrameBody(qsizetype at, int32_t length);
    Delivery CutFrame(qsizetype at, int32_t length, qsizetype held);
    void ClearDataBuffer();
    void Deliver();
    void DeliverCut();
    void DeliverTrapped(const Delivery& next);
    void DeliverOne(const Delivery& next);
    void DropAfterProtocolError();
    QString UnparsableBlock(const char* title, const QByteArray& body, qsizetype at, qsizetype held) const;

    // Raising: signal or direct call, decided afresh for each notification.
    void RaiseSocketConnected();
    void RaiseSocketClosed();
    void RaiseSocketError(int32_t number, const QString& description, const QString& source);
    void RaiseDataArrival(const std::shared_ptr<StandardData>& objData);
    void RaiseRecieveProgress(int32_t bytesRequest, int32_t bytesCurrent);
    // Runs one notification's handling; an error in it is logged and raised as SocketError (one that is
    // not a numbered error as ErrInternal). False when the handling did not complete.
    template <typename Fn>
    bool Trap(const char* handler, const char* source, Fn handling);
    void LogErrorLine(const platform::NumberedError& error, const char* handler);

    // Connection log and offline files.
    void DebugLog(const QString& text);
    void DebugLog(const char* prefix, qint64 value);
    void WriteLog(const QString& text);
    void StartOfflineTimer();
    void StopOfflineTimer();
    // The frame appears whole or not at all, so the reading side never takes up half a frame.
    static bool WriteFrameFile(const QByteArray& body, const QString& path, QString& reason);
    // The input files in the order they were written: numbered names by value, others after them by name.
    static QStringList InputFileOrder(QStringList names);
    QByteArray ReadFileBytes(const QString& path);
    static int32_t TickCount();
    static QString LibraryFolder();

    QString id_;
    QString remoteHost_;
    int32_t remotePort_ = 0;
    std::shared_ptr<brindle::DirectEventHandler> directEventHandler_;
    QString outputDir_;
    QString inputDir_;
    bool virtual_ = false;
    bool debugMode_ = false;
    std::shared_ptr<StandardDataParser> dataParser_;
    std::shared_ptr<StandardDataCrypter> dataCrypter_;
    DataArrivalSink dataArrivalSink_;

    SocketControl* WSock;
    QTimer* tmrOffline;

    std::unique_ptr<char[]> buffer_;
    qsizetype fill_ = 0;
    qsizetype head_ = 0;          // where the next frame to cut begins
    uint64_t breaks_ = 0;         // failures of the cutter so far
    // A QList reuses the room that deliveries free at its front: no allocation per frame once it has grown.
    QList<Delivery> deliveries_;
    bool holdingBack_ = false;    // an input file is being fed in pieces; the next one waits
    bool streamBroken_ = false;   // the cutter failed; nothing is taken in until the drop is done
    QByteArray frame_;   // reused for every frame sent
    QByteArray body_;    // reused for every frame received, up to KeptBodyCapacity
    static constexpr qsizetype KeptBodyCapacity = 65536;

    int32_t logTick_;
    QString logFolder_;
    bool logFailureReported_ = false;
    int fileSettleMs_ = 100;   // pause after reading an input file's length
};

} // namespace brindle
