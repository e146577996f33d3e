/*
 * Test doubles for exercising TcpControl without a real protocol. There is a message that keeps
 * its body whole, a one-byte XOR cipher and a parser that knows a small set of DataTypes and can
 * be told to throw. Helpers build bodies and wire frames, with the length in clear and the body
 * enciphered. A test builds bodies with Body, wraps them with Frame and hands them to the control.
 * Whatever the control reports comes back as ordered short texts in one TcpRecorder, which the
 * direct-call handler also writes into. TcpFixture sets the fake parser and cipher on a fresh
 * control and attaches the recorder to its signals.
 */
#pragma once

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/DirectEventHandler.h"
#include "brindle/contract/StandardData.h"
#include "brindle/contract/StandardDataCrypter.h"
#include "brindle/contract/StandardDataParser.h"
#include "brindle/transport/TcpControl.h"

#include "platform/core/NumberedError.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>


namespace brindle::tcptest {

using larkspan::test::Spin;
using larkspan::test::WaitFor;

// A message whose body is given whole; Build counts its calls.
class TcpFakeMessage : public StandardData {
public:
    explicit TcpFakeMessage(QByteArray body = {}) : body_(std::move(body)) {}
    // Leaves the body as it is and only counts, so a test can check how many times the control
    // asked for a build.
    void Build() override { ++builds; }
    QByteArray GetSource() const override { return body_; }
    void SetSource(const QByteArray& bytes) override { body_ = bytes; }
    // Lowercase hex of the body, the same text TcpRecorder::DataOf builds, so expected event texts
    // can be written from the raw body bytes.
    QString ToString() const override { return QString::fromLatin1(body_.toHex()); }
    int builds = 0;

private:
    QByteArray body_;
};

// XOR with one byte: enough to show that bodies are enciphered and lengths are not.
class TcpFakeCrypter : public StandardDataCrypter {
public:
    static constexpr char Mask = 0x5A;
    void Encrypt(QByteArray& bytes) override { Apply(bytes); }
    void Decrypt(QByteArray& bytes) override
    {
        // The prefix is compared before deciphering, so failDecrypt must hold enciphered bytes,
        // such as the start of a Frame's body part; with failDecrypt empty, Decrypt never throws.
        if (failDecrypt && bytes.startsWith(*failDecrypt))
            throw platform::NumberedError(9, QStringLiteral("decrypt failed"));
        Apply(bytes);
    }
    // XOR is its own inverse, so this one routine both enciphers and deciphers: a byte passed
    // through Apply twice comes back unchanged.
    static void Apply(QByteArray& bytes)
    {
        for (char& c : bytes)
            c ^= Mask;
    }
    // Enciphered prefix that makes Decrypt fail.
    std::optional<QByteArray> failDecrypt;
};

// Knows the DataTypes in `known`; throws for `poison`. Counts the bodies it was given and notes where
// their bytes lay. Its messages keep the given array, or with copyBodies a copy of its bytes.
class TcpFakeParser : public StandardDataParser {
public:
    // The call is counted and its buffer address noted before any check, so poisoned and unknown
    // bodies also show up in parsed and storage. Poison throws before the known test, and an
    // unknown type yields null, which the recorder writes as "Data null".
    std::shared_ptr<StandardData> Parse(const QByteArray& bytes) override
    {
        ++parsed;
        // Lets a test compare where the bytes of successive bodies lay, for example whether they
        // came from the same receive buffer.
        storage.push_back(bytes.constData());
        const int32_t type = GetDataType(bytes);
        if (type == poison)
            throw platform::NumberedError(0x80040202, QStringLiteral("poisoned"));
        if (!known.count(type))
            return nullptr;
        // The pointer-and-size constructor copies the bytes into a new buffer, so with copyBodies
        // the message shares no storage with the array the control passed in.
        return std::make_shared<TcpFakeMessage>(copyBodies ? QByteArray(bytes.constData(), bytes.size()) : bytes);
    }
    // Default DataTypes that parse to a message; tests may replace the set or the poison value.
    std::set<int32_t> known{0x11000, 0x20405};
    int32_t poison = 0x7777;
    int parsed = 0;
    bool copyBodies = false;
    std::vector<const char*> storage;
};

// A parseable body: the DataType bytes as ByteDataConverter lays them out, followed by an optional
// payload.
inline QByteArray Body(int32_t dataType, QByteArray payload = {})
{
    return ByteDataConverter::LongToBytes(dataType) + payload;
}

// Little-endian four bytes: a length of 5 gives 05 00 00 00, and 0x01020304 gives 04 03 02 01.
inline QByteArray LengthField(uint32_t length)
{
    QByteArray bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[k] = char((length >> (8 * k)) & 0xFF);
    return bytes;
}

// One wire frame: length in clear, body enciphered with the fake cipher.
inline QByteArray Frame(QByteArray body)
{
    // The length is taken from the plain body before Apply enciphers it; the body is a by-value
    // copy, so the caller's array stays plain.
    const auto length = LengthField(uint32_t(body.size()));
    TcpFakeCrypter::Apply(body);
    return length + body;
}

// Notifications as short texts, in the order they came, from signals or the direct handler.
class TcpRecorder {
public:
    QStringList events;
    std::function<void(const std::shared_ptr<StandardData>&)> onData;

    void Attach(TcpControl& control)
    {
        QObject::connect(&control, &TcpControl::SocketConnected, [this] { events << "SocketConnected"; });
        QObject::connect(&control, &TcpControl::SocketClosed, [this] { events << "SocketClosed"; });
        // The lambda reads through description and cancel, so the signal must pass non-null
        // pointers to both.
        QObject::connect(&control, &TcpControl::SocketError,
                         [this](int32_t number, QString* description, int32_t scode, const QString& source,
                                const QString& helpFile, int32_t helpContext, bool* cancel) {
                             events << ErrorText(number, *description, scode, source, helpFile, helpContext, *cancel);
                         });
        QObject::connect(&control, &TcpControl::SendComplete, [this] { events << "SendComplete"; });
        // Progress of sends is only counted, so recorded event lists do not depend on how many
        // steps a send takes.
        QObject::connect(&control, &TcpControl::SendProgress, [this](int32_t, int32_t) { ++sendProgress; });
        QObject::connect(&control, &TcpControl::RecieveProgress,
                         [this](int32_t request, int32_t current) { events << Progress(request, current); });
        QObject::connect(&control, &TcpControl::DataArrival,
                         [this](const std::shared_ptr<StandardData>& object) { Data(object); });
    }
    void Data(const std::shared_ptr<StandardData>& object)
    {
        // The event is written before onData runs, and onData runs for a null object too, so a
        // callback that sends or closes sees its own events recorded after this one.
        events << (object ? "Data " + object->ToString() : QStringLiteral("Data null"));
        if (onData)
            onData(object);
    }
    static QString Progress(int32_t request, int32_t current)
    {
        return QStringLiteral("Progress %1 %2").arg(request).arg(current);
    }
    static QString ErrorText(int32_t number, const QString& description, int32_t scode, const QString& source,
                             const QString& helpFile, int32_t helpContext, bool cancel)
    {
        return QStringLiteral("Error %1 %2 %3 %4 [%5] %6 %7")
            .arg(number).arg(description).arg(scode).arg(source).arg(helpFile).arg(helpContext).arg(cancel);
    }
    // Builds the expected text for an error carrying only number, description and source: scode
    // -1, no help file, help context -1, cancel false.
    static QString Error(int32_t number, const QString& description, const QString& source)
    {
        return ErrorText(number, description, -1, source, QString(), -1, false);
    }
    // Matches what Data writes for a TcpFakeMessage with this body.
    static QString DataOf(const QByteArray& body) { return "Data " + QString::fromLatin1(body.toHex()); }
    int sendProgress = 0;
};

// Records into the same texts through the direct-call contract, and the source it was called with.
class TcpRecordingHandler : public DirectEventHandler {
public:
    explicit TcpRecordingHandler(TcpRecorder& recorder) : recorder_(recorder) {}
    void SocketConnected(TcpControl& source) override { Note(source, "SocketConnected"); }
    void SocketClosed(TcpControl& source) override { Note(source, "SocketClosed"); }
    void SocketError(TcpControl& source, int32_t number, QString& description, int32_t scode,
                     const QString& src, const QString& helpFile, int32_t helpContext, bool& cancel) override
    {
        Note(source, TcpRecorder::ErrorText(number, description, scode, src, helpFile, helpContext, cancel));
    }
    void SendComplete(TcpControl& source) override { Note(source, "SendComplete"); }
    // The source goes into eventSources here, and recorder_.Data does the writing so that onData
    // also fires for direct-call arrivals.
    void DataArrival(TcpControl& source, const std::shared_ptr<StandardData>& object) override
    {
        eventSources.push_back(&source);
        recorder_.Data(object);
    }
    void RecieveProgress(TcpControl& source, int32_t request, int32_t current) override
    {
        Note(source, TcpRecorder::Progress(request, current));
    }
    std::vector<TcpControl*> eventSources;

private:
    // Each direct call adds one entry to eventSources and one text to the shared recorder, so both
    // lists stay in the same order.
    void Note(TcpControl& source, const QString& text)
    {
        eventSources.push_back(&source);
        recorder_.events << text;
    }
    TcpRecorder& recorder_;
};

// A control wired to the fake parser and cipher, its notifications recorded from its signals.
struct TcpFixture : ::testing::Test {
    TcpControl control;
    std::shared_ptr<TcpFakeParser> parser = std::make_shared<TcpFakeParser>();
    std::shared_ptr<TcpFakeCrypter> crypter = std::make_shared<TcpFakeCrypter>();
    TcpRecorder recorder;

    // The parser and cipher are set before the recorder attaches, and both are shared, so a test
    // can change their fields, such as known or failDecrypt, after construction.
    TcpFixture()
    {
        control.SetDataParser(parser);
        control.SetDataCrypter(crypter);
        recorder.Attach(control);
    }
};

} // namespace brindle::tcptest
