// Arbitrary received byte streams through the connection's frame cutter, RC4 decipher and a parser.
// Input: byte 0 holds flags (bit 0: connection log on), bytes 1..8 the sizes of the reads (1..256,
// used in turn), the rest is the stream. Whatever the read sizes, the messages delivered must be those
// of cutting the whole stream at once, a bad length must end the stream with one error, and the
// receive buffer must never hold more than it can.
// Writing a log line costs far more than cutting a frame, so fuzz_FrameCutter leaves the log off and
// fuzz_FrameCutterLog, built from this file with FRAME_CUTTER_LOG, honours the flag.
#include "fuzz/MemoryFolder.h"
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/contract/StandardData.h"
#include "brindle/contract/StandardDataParser.h"
#include "brindle/transport/TcpControl.h"

#include "platform/core/NumberedError.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using brindle::TcpControl;
using brindle::TcpTestPeer;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Message : public brindle::StandardData {
public:
    void SetSource(const QByteArray& bytes) override { source_ = bytes; }
    QByteArray GetSource() const override { return source_; }

private:
    QByteArray source_;
};

// Knows one DataType, refuses one with an error and ignores the rest.
class Parser : public brindle::StandardDataParser {
public:
    std::shared_ptr<brindle::StandardData> Parse(const QByteArray& bytes) override
    {
        const int32_t type = GetDataType(bytes);   // raises for short bodies and huge values
        if (type == 0x7777)
            throw platform::NumberedError(0x80040202, QStringLiteral("refused"));
        if ((type & 0xFF) != 0x05)
            return nullptr;
        auto message = std::make_shared<Message>();
        message->SetSource(bytes);
        return message;
    }
};

QByteArray Key()
{
    return QByteArray("fuzzing-key-24-bytes....", 24);
}

// A delivered object as its body (shared, not copied); no object at all is a null array.
QByteArray Describe(const std::shared_ptr<brindle::StandardData>& object)
{
    return object ? object->GetSource() : QByteArray();
}

// The messages of the whole stream cut at once, and whether a bad length ends it. Every Decrypt restarts
// the keystream, so one keyed crypter serves every input.
QList<QByteArray> Expected(const QByteArray& stream, bool& fails)
{
    static const auto crypter = [] {
        auto keyed = std::make_unique<brindle::FastDataCrypter>();
        keyed->SetCryptKey(Key());
        return keyed;
    }();
    static Parser parser;
    QList<QByteArray> messages;
    fails = false;
    qsizetype at = 0;
    while (stream.size() - at > 4) {
        const uint32_t length = uint8_t(stream[at]) | uint32_t(uint8_t(stream[at + 1])) << 8
            | uint32_t(uint8_t(stream[at + 2])) << 16 | uint32_t(uint8_t(stream[at + 3])) << 24;
        if (length > uint32_t(TcpControl::MaxBodyLength)) {
            fails = true;
            break;
        }
        if (uint64_t(stream.size() - at - 4) < length)
            break;
        if (length > 0) {
            QByteArray body = stream.mid(at + 4, length);
            crypter->Decrypt(body);
            std::shared_ptr<brindle::StandardData> object;
            try {
                object = parser.Parse(body);
            } catch (const platform::NumberedError&) {
            }
            messages << Describe(object);
        }
        at += 4 + qsizetype(length);
    }
    return messages;
}

struct Harness {
    MemoryFolder logFolder;
    TcpControl control;
    QList<QByteArray> delivered;
    int errors = 0;

    Harness()
    {
        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(Key());
        control.SetDataCrypter(crypter);
        control.SetDataParser(std::make_shared<Parser>());
        TcpTestPeer::SetLogFolder(control, logFolder.Path());
        QObject::connect(&control, &TcpControl::DataArrival,
                         [this](const std::shared_ptr<brindle::StandardData>& object) {
                             Check(errors == 0);
                             delivered << Describe(object);
                         });
        QObject::connect(&control, &TcpControl::SocketError, [this] { ++errors; });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    static Harness harness;
    harness.control.SocketClose();
    harness.delivered.clear();
    harness.errors = 0;
#ifdef FRAME_CUTTER_LOG
    harness.control.SetDebugMode(data[0] & 1);
#endif

    const QByteArray stream(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
    qsizetype at = 0;
    bool sound = true;
    for (size_t i = 0; at < stream.size() && sound; ++i) {
        const qsizetype read = std::min<qsizetype>(data[1 + i % 8] + 1, stream.size() - at);
        sound = TcpTestPeer::Receive(harness.control, QByteArrayView(stream).sliced(at, read));
        at += read;
        Check(TcpTestPeer::Fill(harness.control) >= 0 && TcpTestPeer::Fill(harness.control) <= TcpControl::BufferSize);
    }

    bool fails = false;
    const QList<QByteArray> expected = Expected(stream, fails);
    Check(harness.delivered == expected);
    Check(harness.errors == (fails ? 1 : 0));
    Check(!fails || TcpTestPeer::Fill(harness.control) == 0);
#ifdef FRAME_CUTTER_LOG
    // The log lives in memory; it is cleared now and then rather than created anew for every input.
    static unsigned runs = 0;
    if (++runs % 4096 == 0)
        QFile::remove(harness.control.GetLogPath());
#endif
    return 0;
}
