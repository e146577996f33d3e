// The frame cutter fed through the receive entry that the socket handler and the offline timer share.
#include "TcpFakes.h"
#include "TcpTestPeer.h"

#include "brindle/contract/FastDataCrypter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace brindle::tcptest {
namespace {

// Tests the frame cutter by feeding byte streams straight into the receive entry through
// TcpTestPeer::Receive and reading back the events the recorder logs. Each case builds frames with
// Frame, Body and LengthField, cuts them into reads of chosen sizes, and checks the order of Data,
// Progress, Sink and Error events. TcpTestPeer::Fill then confirms the control's buffer is empty
// once a stream is finished or dropped. Swapping in the parser, crypter, sink or direct handler
// shows which of them receives each notification. Handlers that throw, close the socket or feed
// more bytes from inside a delivery test what a running cut does when called back into.
struct CutterFixture : TcpFixture {
    // Feeds the stream in reads of the given sizes (the last size repeats).
    void Feed(const QByteArray& stream, const std::vector<qsizetype>& sizes)
    {
        // Offset of the next unread byte; a read that runs past the end simply ends the loop.
        qsizetype at = 0;
        for (size_t i = 0; at < stream.size(); ++i) {
            // Index i picks the i-th size until the list runs out, after which its last entry
            // repeats: {3, 100, 1} gives reads of 3, 100, 1, 1, 1 and so on.
            const qsizetype size = sizes[std::min(i, sizes.size() - 1)];
            // The final read is clipped to the bytes left, so a size larger than the stream sends
            // all of it at once.
            TcpTestPeer::Receive(control, QByteArrayView(stream).sliced(at, std::min(size, stream.size() - at)));
            at += size;
        }
    }
    // The filter matches by substring, so "Data null" is kept alongside real deliveries while
    // Progress and Error entries are dropped.
    QStringList DataOnly() const { return recorder.events.filter(QStringLiteral("Data ")); }
};

// BodyA gets no payload; BodyB and BodyC share one number and differ in payload, so the stream
// mixes small and larger bodies.
const QByteArray BodyA = Body(0x11000);
const QByteArray BodyB = Body(0x20405, QByteArray("price-board update", 18));
const QByteArray BodyC = Body(0x20405, QByteArray(300, 'c'));

TEST_F(CutterFixture, SplitAndMergedFramesArriveWholeAndInOrderForEveryReadSize)
{
    const QByteArray stream = Frame(BodyA) + Frame(BodyB) + Frame(BodyC);
    const QStringList expected{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(BodyC)};
    // Sizes from one byte up to the whole stream put the split on every offset of a length field
    // and a body; the last two lists mix sizes inside one stream.
    const std::vector<std::vector<qsizetype>> readSizes{
        {1}, {2}, {3}, {4}, {5}, {7}, {8}, {9}, {13}, {64}, {stream.size()}, {3, 100, 1}, {12, 4, 4, 200}};
    for (const auto& sizes : readSizes) {
        recorder.events.clear();
        Feed(stream, sizes);
        EXPECT_EQ(DataOnly(), expected) << "first read size " << sizes.front();
        // After each pass the buffer must be empty, so the next pass starts on a frame boundary.
        EXPECT_EQ(TcpTestPeer::Fill(control), 0);
    }
}

TEST_F(CutterFixture, ProgressFollowsTheFramesOfARead)
{
    // BodyC is the third frame; its first 10 bytes hold the 4-byte length field and 6 body bytes.
    const QByteArray third = Frame(BodyC);
    // Two whole frames and the first 10 bytes of a third, the length field included.
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + third.left(10));
    // Progress names the full body size and the bytes received so far, length field included, so
    // 10 rather than 6.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB),
                                           TcpRecorder::Progress(BodyC.size(), 10)}));
    recorder.events.clear();
    TcpTestPeer::Receive(control, third.mid(10));
    EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyC)});
}

TEST_F(CutterFixture, AFrameOverThreeReadsReportsGrowingProgressThenArrives)
{
    const QByteArray frame = Frame(BodyC);
    // With only the length field in, no progress is raised; after that each read reports the
    // running total: 104, then 204.
    TcpTestPeer::Receive(control, frame.left(4));
    EXPECT_TRUE(recorder.events.isEmpty()) << "four bytes or fewer raise nothing";
    TcpTestPeer::Receive(control, frame.mid(4, 100));
    TcpTestPeer::Receive(control, frame.mid(104, 100));
    TcpTestPeer::Receive(control, frame.mid(204));
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::Progress(BodyC.size(), 104),
                                           TcpRecorder::Progress(BodyC.size(), 204), TcpRecorder::DataOf(BodyC)}));
}

TEST_F(CutterFixture, FramesNoMessageCanBeMadeOfArriveAsNullAndTheRestFollows)
{
    // Three ways a frame can fail to become a message: an unknown number, the parser's poison
    // number, and a body the fake crypter refuses to decipher.
    const QByteArray unknown = Body(0x20999, "xx");
    const QByteArray poisoned = Body(parser->poison, "yy");
    // Bytes 4 to 10 of the frame skip the length field, so failDecrypt holds the body of that
    // frame.
    crypter->failDecrypt = Frame(Body(0x11000, "bad")).mid(4, 7);
    TcpTestPeer::Receive(control, Frame(unknown) + Frame(BodyA) + Frame(poisoned) + Frame(Body(0x11000, "bad"))
                                      + Frame(BodyB));
    // Each bad frame gives one "Data null" and the frames between still arrive, so one failure
    // never shifts the cut.
    EXPECT_EQ(recorder.events, (QStringList{"Data null", TcpRecorder::DataOf(BodyA), "Data null",
                                           // a failed decipher passes the body on unchanged
                                           "Data null", TcpRecorder::DataOf(BodyB)}));

    recorder.events.clear();
    // With no parser set, even a good body arrives as null.
    control.SetDataParser(nullptr);
    TcpTestPeer::Receive(control, Frame(BodyA));
    EXPECT_EQ(recorder.events, QStringList{"Data null"}) << "no parser set";
}

TEST_F(CutterFixture, ZeroLengthFramesAreSkippedAndTheStreamStaysInStep)
{
    // A length field of zero with no body; the test needs these skipped without raising Data or
    // Error.
    const QByteArray empty = LengthField(0);
    const QByteArray stream = empty + Frame(BodyA) + empty + empty + Frame(BodyB) + empty;
    // Reads of 1 and 4 bytes split or end at each empty field, 5 reads across into the next frame,
    // and the last size sends the whole stream.
    for (qsizetype size : {qsizetype(1), qsizetype(4), qsizetype(5), stream.size()}) {
        recorder.events.clear();
        Feed(stream, {size});
        // A whole frame after each pass shows that the cut still sits on a frame boundary.
        TcpTestPeer::Receive(control, Frame(BodyC));
        EXPECT_EQ(DataOnly(),
                  (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(BodyC)}))
            << "read size " << size;
        EXPECT_TRUE(recorder.events.filter(QStringLiteral("Error")).isEmpty());
    }
}

TEST_F(CutterFixture, ALengthTheBufferCannotHoldDeliversWhatCameBeforeThenFailsAndEmptiesTheBuffer)
{
    struct Case {
        uint32_t length;
        int32_t number;
        QString description;
    };
    // One past the maximum raises the oversize error; the two lengths with the top bit set raise
    // number 6 with the general description instead.
    const Case cases[] = {
        {uint32_t(TcpControl::MaxBodyLength + 1), int32_t(0x80040201), QStringLiteral("最大サイズを超えました。")},
        {0xFFFFFFFFu, 6, platform::NumberedError::GeneralDescription(6)},
        {0x80000000u, 6, platform::NumberedError::GeneralDescription(6)},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        // The frame before the bad length is delivered, then the error is raised, and the 50 bytes
        // after it are thrown away with the buffer.
        TcpTestPeer::Receive(control, Frame(BodyA) + LengthField(c.length) + QByteArray(50, 'z'));
        EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA),
                                               TcpRecorder::Error(c.number, c.description,
                                                                  "TcpControl.DirectDataArrival")}))
            << std::hex << c.length;
        EXPECT_EQ(TcpTestPeer::Fill(control), 0) << "no poisoned bytes are left behind";
        recorder.events.clear();
        TcpTestPeer::Receive(control, Frame(BodyB));
        // The frame after the error is cut from offset zero, so the control starts a new stream.
        EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyB)});
    }
}

TEST_F(CutterFixture, TheLargestBodyTheBufferHoldsIsDelivered)
{
    // Body adds 4 bytes to the payload, so the body is exactly MaxBodyLength long, as the progress
    // total below shows.
    const QByteArray body = Body(0x20405, QByteArray(TcpControl::MaxBodyLength - 4, 'm'));
    const QByteArray frame = Frame(body);
    // It arrives behind the rest of a small frame, as it would in the middle of a stream.
    TcpTestPeer::Receive(control, Frame(BodyA) + frame.left(70000));
    TcpTestPeer::Receive(control, frame.mid(70000));
    // Three events: the small frame, one progress for the partial large frame, then the large body
    // itself.
    ASSERT_EQ(recorder.events.size(), 3);
    EXPECT_EQ(recorder.events[1], TcpRecorder::Progress(TcpControl::MaxBodyLength, 70000));
    EXPECT_EQ(recorder.events[2], TcpRecorder::DataOf(body));
}

TEST_F(CutterFixture, ABodyLargerThanOneReadIsAddedInPiecesTheBufferCanHold)
{
    // One call hands over more than the buffer holds: it is cut piecewise, nothing overruns.
    const QByteArray body = Body(0x20405, QByteArray(600000, 'p'));
    // Two 600000-byte frames in one Receive call, more than the buffer holds at once.
    const QByteArray stream = Frame(body) + Frame(body);
    TcpTestPeer::Receive(control, stream);
    EXPECT_EQ(DataOnly(), (QStringList{TcpRecorder::DataOf(body), TcpRecorder::DataOf(body)}));
}

TEST_F(CutterFixture, FramesCutDuringARunningDeliveryFollowInStreamOrder)
{
    // The first handler lets more bytes in (as a nested event loop would); they come after the rest
    // of the older read.
    bool nested = false;
    const QByteArray third = Frame(BodyC);
    // The nested flag lets only the first delivery feed bytes, so the nested calls don't recurse.
    recorder.onData = [&](const std::shared_ptr<StandardData>&) {
        if (nested)
            return;
        nested = true;
        // These calls come in while A is still being delivered; they carry the rest of BodyC and a
        // further BodyA.
        TcpTestPeer::Receive(control, third.mid(6, 20));
        TcpTestPeer::Receive(control, third.mid(26) + Frame(BodyA));
    };
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + third.left(6));
    // B and the outer read's progress of 6 come first; only then are the nested bytes cut, giving
    // progress 26, C, then the second A.
    EXPECT_EQ(recorder.events,
              (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::Progress(BodyC.size(), 6),
                           TcpRecorder::Progress(BodyC.size(), 26), TcpRecorder::DataOf(BodyC),
                           TcpRecorder::DataOf(BodyA)}));
}

TEST_F(CutterFixture, EachFrameIsDeliveredBeforeTheNextOfItsReadIsCut)
{
    // So a message lives only until its handler is done, however many frames one read brings.
    QList<int> parsedAtDelivery;
    // The parser's count at each delivery shows how many frames had been parsed by that point.
    recorder.onData = [&](const std::shared_ptr<StandardData>&) { parsedAtDelivery << parser->parsed; };
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + Frame(BodyC) + Frame(BodyA).left(7));
    // Counts 1, 2 and 3 mean each frame is parsed just before it is delivered, not all at once.
    EXPECT_EQ(parsedAtDelivery, (QList<int>{1, 2, 3}));
    // The 7-byte tail of the last frame stays buffered and is reported as progress.
    EXPECT_EQ(recorder.events.last(), TcpRecorder::Progress(BodyA.size(), 7));
}

// The cut reuses one array for the bodies it hands the parser: messages that keep the array itself, or
// a copy, keep the bytes of their own frame whatever the frames after them bring, a body larger than the
// array is kept at included.
TEST_F(CutterFixture, EveryMessageKeepsItsOwnBodyWhileTheCutReusesItsArray)
{
    // At 70000 bytes this body is larger than the reused array.
    const QByteArray large = Body(0x20405, QByteArray(70000, 'L'));
    const QList<QByteArray> bodies{BodyC, BodyB, BodyA, large, BodyB, BodyC, BodyA};
    QByteArray stream;
    for (const QByteArray& body : bodies)
        stream += Frame(body);
    std::vector<std::shared_ptr<StandardData>> kept;
    recorder.onData = [&kept](const std::shared_ptr<StandardData>& object) { kept.push_back(object); };
    // Each mode runs with the whole stream as one read, 7-byte reads and 333-byte reads, so bodies
    // are cut both from one read and from several.
    for (const bool copies : {false, true}) {
        for (const std::vector<qsizetype>& sizes : std::vector<std::vector<qsizetype>>{{stream.size()}, {7}, {333}}) {
            SCOPED_TRACE(testing::Message() << "copies " << copies << ", first read " << sizes.front());
            parser->copyBodies = copies;
            parser->storage.clear();
            kept.clear();
            Feed(stream, sizes);
            ASSERT_EQ(kept.size(), size_t(bodies.size()));
            for (qsizetype i = 0; i < bodies.size(); ++i)
                EXPECT_EQ(kept[i]->GetSource(), bodies[i]) << "frame " << i;
            // Only with copies does the test compare the storage entries for the first and third
            // bodies and expect them equal.
            if (copies) { // nothing keeps the array, so the first bodies share its storage
                EXPECT_EQ(parser->storage[0], parser->storage[2]);
            }
        }
    }
}

// The direct receiver takes each frame just before the signal's connections, a frame no message can be
// made of too; like the signal, it is passed over while a DirectEventHandler is set.
TEST_F(CutterFixture, TheDataArrivalSinkTakesEachFrameAheadOfTheSignal)
{
    // The sink records the object's ToString, or "Sink null" when no message was made.
    control.SetDataArrivalSink([this](const std::shared_ptr<StandardData>& object) {
        recorder.events << (object ? "Sink " + object->ToString() : QStringLiteral("Sink null"));
    });
    // The expected sink text for a real message is the hex of its body.
    const auto sunk = [](const QByteArray& body) { return "Sink " + QString::fromLatin1(body.toHex()); };
    const QByteArray unknown = Body(0x30303);
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(unknown) + Frame(BodyB) + Frame(BodyC).left(6));
    // For each frame the sink entry comes just before the signal entry, a null frame included, and
    // progress goes to neither sink nor signal.
    EXPECT_EQ(recorder.events,
              (QStringList{sunk(BodyA), TcpRecorder::DataOf(BodyA), "Sink null", "Data null", sunk(BodyB),
                           TcpRecorder::DataOf(BodyB), TcpRecorder::Progress(BodyC.size(), 6)}));

    auto handler = std::make_shared<TcpRecordingHandler>(recorder);
    // With a direct handler set, its DataArrival is the only receiver; no Sink entry appears.
    control.SetDirectEventHandler(handler);
    recorder.events.clear();
    TcpTestPeer::Receive(control, Frame(BodyC).mid(6));
    EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyC)});

    control.SetDirectEventHandler(nullptr);
    // Clearing both leaves only the signal.
    control.SetDataArrivalSink({});
    recorder.events.clear();
    TcpTestPeer::Receive(control, Frame(BodyA));
    EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyA)});
}

TEST_F(CutterFixture, ACloseInsideAHandlerDropsTheRestOfTheRead)
{
    // Closing from inside the first delivery drops B and the partial C still in the buffer.
    recorder.onData = [&](const std::shared_ptr<StandardData>&) { control.SocketClose(); };
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + Frame(BodyC).left(9));
    EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyA)});
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
    recorder.onData = nullptr;
    recorder.events.clear();
    TcpTestPeer::Receive(control, Frame(BodyB));
    // After the close the buffer is empty, and the next frame is cut from a fresh start.
    EXPECT_EQ(recorder.events, QStringList{TcpRecorder::DataOf(BodyB)}) << "the control takes a new stream";
}

// Throws from DataArrival for the first frame only, then from SocketError while `failReports` holds.
class ThrowingHandler : public TcpRecordingHandler {
public:
    using TcpRecordingHandler::TcpRecordingHandler;
    void DataArrival(TcpControl& source, const std::shared_ptr<StandardData>& object) override
    {
        TcpRecordingHandler::DataArrival(source, object);
        // std::exchange clears throwNext the first time through, so only the first delivery
        // throws.
        if (std::exchange(throwNext, nullptr))
            throwNow();
    }
    void SocketError(TcpControl& source, int32_t number, QString& description, int32_t scode, const QString& src,
                     const QString& helpFile, int32_t helpContext, bool& cancel) override
    {
        TcpRecordingHandler::SocketError(source, number, description, scode, src, helpFile, helpContext, cancel);
        // The throw comes after the error has been recorded, so the report still shows in the
        // events.
        if (failReports)
            throw std::runtime_error("report handler failed");
    }
    std::function<void()> throwNext;
    std::function<void()> throwNow;
    bool failReports = false;
};

TEST_F(CutterFixture, AFailingHandlerGetsItsErrorAndTheRestOfTheReadFollowsOnce)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        int32_t number;
        QString description;
    };
    // A NumberedError keeps its number and text; a standard exception becomes ErrInternal with
    // what() added to the fixed text; any other thrown value becomes ErrInternal with the fixed
    // text alone.
    const Case cases[] = {
        {"numbered error", [] { throw platform::NumberedError(int32_t(0x80040264), QStringLiteral("handler failed")); },
         int32_t(0x80040264), QStringLiteral("handler failed")},
        {"standard exception", [] { throw std::runtime_error("out of luck"); }, TcpControl::ErrInternal,
         QStringLiteral("内部エラーです。 out of luck")},
        {"anything else", [] { throw 42; }, TcpControl::ErrInternal, QStringLiteral("内部エラーです。")},
    };
    for (const Case& c : cases) {
        // A fresh recorder and handler for each case keep its events apart from the fixture's
        // recorder.
        TcpRecorder direct;
        auto handler = std::make_shared<ThrowingHandler>(direct);
        handler->throwNow = c.fail;
        handler->throwNext = c.fail;
        control.SetDirectEventHandler(handler);
        // The exception never leaves Receive; it becomes an error report to the same handler.
        EXPECT_NO_THROW(TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + Frame(BodyC).left(9))) << c.what;
        // After A's handler throws, the error comes next, then B and the progress for the rest of
        // the read.
        EXPECT_EQ(direct.events,
                  (QStringList{TcpRecorder::DataOf(BodyA),
                               TcpRecorder::Error(c.number, c.description, "TcpControl.DirectDataArrival"),
                               TcpRecorder::DataOf(BodyB), TcpRecorder::Progress(BodyC.size(), 9)}))
            << c.what;
        direct.events.clear();
        TcpTestPeer::Receive(control, Frame(BodyC).mid(9));
        // The rest of C arrives exactly once, so the failed delivery did not replay any frame.
        EXPECT_EQ(direct.events, QStringList{TcpRecorder::DataOf(BodyC)}) << c.what << ": nothing comes twice";
        EXPECT_EQ(TcpTestPeer::Fill(control), 0) << c.what;
    }
}

TEST_F(CutterFixture, AFailingErrorHandlerStillLetsTheBrokenStreamBeDropped)
{
    TcpRecorder direct;
    auto handler = std::make_shared<ThrowingHandler>(direct);
    handler->failReports = true;
    control.SetDirectEventHandler(handler);
    // The length with every bit set makes the error report, and that report's handler throws in
    // turn.
    EXPECT_NO_THROW(TcpTestPeer::Receive(control, Frame(BodyA) + LengthField(0xFFFFFFFFu) + "...."));
    // Event 0 is A's delivery and event 1 is the error report; no more is required.
    ASSERT_GE(direct.events.size(), 2);
    EXPECT_EQ(direct.events[1], TcpRecorder::Error(6, platform::NumberedError::GeneralDescription(6),
                                                   "TcpControl.DirectDataArrival"));
    handler->failReports = false;
    direct.events.clear();
    TcpTestPeer::Receive(control, Frame(BodyB));
    // The broken stream was still dropped, so B is cut as a new frame.
    EXPECT_EQ(direct.events, QStringList{TcpRecorder::DataOf(BodyB)}) << "the control takes a new stream";
}

TEST_F(CutterFixture, ACipherThatThrowsCostsOnlyItsFrame)
{
    struct ThrowingCipher : TcpFakeCrypter {
        void Decrypt(QByteArray& bytes) override
        {
            // BodyB alone has this size among the three bodies, so only its frame makes the cipher
            // throw.
            if (bytes.size() == BodyB.size())
                throw std::length_error("cipher broke");
            TcpFakeCrypter::Decrypt(bytes);
        }
    };
    control.SetDataCrypter(std::make_shared<ThrowingCipher>());
    EXPECT_NO_THROW(TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + Frame(BodyC)));
    // The frame whose decipher threw arrives as null, and the frames on both sides still arrive.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA), "Data null", TcpRecorder::DataOf(BodyC)}));
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
}

TEST_F(CutterFixture, ADirectHandlerTakesEveryNotificationDecidedForEachOne)
{
    auto handler = std::make_shared<TcpRecordingHandler>(recorder);
    int signals_ = 0;
    QObject::connect(&control, &TcpControl::DataArrival, [&] { ++signals_; });
    // Set from inside the first delivery: the next frame of the same read goes to the handler.
    recorder.onData = [&](const std::shared_ptr<StandardData>&) { control.SetDirectEventHandler(handler); };
    TcpTestPeer::Receive(control, Frame(BodyA) + Frame(BodyB) + Frame(BodyC).left(8));
    // The signal fired only for A; B and the progress went to the handler.
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB),
                                           TcpRecorder::Progress(BodyC.size(), 8)}));
    // The handler records its source for the delivery and the progress, and both are this control.
    ASSERT_EQ(handler->eventSources.size(), 2u);
    EXPECT_EQ(handler->eventSources[0], &control);
    EXPECT_EQ(handler->eventSources[1], &control);

    recorder.onData = nullptr;
    recorder.events.clear();
    TcpTestPeer::Receive(control, Frame(BodyC).mid(8) + LengthField(0xFFFFFFFFu) + "....");
    // With the handler still set, the oversize error goes to it as well, and the signal stays at
    // 1.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyC),
                                           TcpRecorder::Error(6, platform::NumberedError::GeneralDescription(6),
                                                              "TcpControl.DirectDataArrival")}));
    EXPECT_EQ(signals_, 1);

    control.SetDirectEventHandler(nullptr);
    TcpTestPeer::Receive(control, Frame(BodyA));
    // Once the handler is removed, the signal fires again.
    EXPECT_EQ(signals_, 2);
}

TEST_F(CutterFixture, Rc4BodiesAreDecipheredOneByOne)
{
    // A real FastDataCrypter with a fixed key stands in for the fake crypter.
    auto rc4 = std::make_shared<FastDataCrypter>();
    rc4->SetCryptKey(QByteArray("0123456789abcdefghijklmn"));
    control.SetDataCrypter(rc4);
    QByteArray stream;
    for (const QByteArray& body : {BodyA, BodyB, BodyB}) {
        QByteArray enciphered = body;
        rc4->Encrypt(enciphered);
        // The length field carries the plain body size in clear; only the body is enciphered, each
        // by its own Encrypt call.
        stream += LengthField(uint32_t(body.size())) + enciphered;
    }
    // 5-byte reads split every frame, so each body is deciphered only once it has fully arrived.
    Feed(stream, {5});
    EXPECT_EQ(DataOnly(),
              (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(BodyB)}));
}

} // namespace
} // namespace brindle::tcptest
