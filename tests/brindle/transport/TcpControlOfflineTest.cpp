// Offline mode: frames as files in two folders instead of a socket.
#include "TcpFakes.h"
#include "TcpTestPeer.h"
#include "tests/brindle/codec/CodecTestSupport.h"

#include "brindle/transport/StatusNumber.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle::tcptest {
namespace {

// BodyA has no payload beyond its 4-byte header, and BodyB adds 120 bytes, which makes frames of 8
// and 128 bytes.
const QByteArray BodyA = Body(0x11000);
const QByteArray BodyB = Body(0x20405, QByteArray(120, 'b'));

// Runs the control with files in place of a socket: frames it sends go to output, and frames it
// reads come from input.
struct OfflineFixture : TcpFixture {
    QTemporaryDir output;
    QTemporaryDir input;

    OfflineFixture()
    {
        control.SetVirtual(true);
        control.SetOutputDir(output.path());
        control.SetInputDir(input.path());
        TcpTestPeer::SetFileSettle(control, 10);
    }

    // The ASSERT only ends this helper, not the test that calls it.
    void Put(const QString& name, const QByteArray& bytes)
    {
        QFile file(input.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Sorted by name, so comparisons show which files were renamed and which were left alone.
    QStringList InputFiles() const { return QDir(input.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(OfflineFixture, OpenConnectsAtOnceAndRunsTheFileTimerUntilClose)
{
    control.SocketOpen();
    // In offline mode SocketConnected is raised inside SocketOpen, not later from the event loop.
    EXPECT_EQ(recorder.events, QStringList{"SocketConnected"}) << "raised before SocketOpen returns";
    EXPECT_TRUE(TcpTestPeer::OfflineTimer(control).isActive());
    EXPECT_EQ(TcpTestPeer::OfflineTimer(control).interval(), 1000);
    // No socket is opened, so the state stays closed while the file timer runs.
    EXPECT_EQ(control.State(), sckClosed);
    control.SocketClose();
    EXPECT_FALSE(TcpTestPeer::OfflineTimer(control).isActive());
    // Close stops the timer, sets its interval back to 0 and raises no SocketClosed.
    EXPECT_EQ(TcpTestPeer::OfflineTimer(control).interval(), 0);
    EXPECT_EQ(recorder.events, QStringList{"SocketConnected"});
}

TEST_F(OfflineFixture, SentFramesBecomeFilesNamedAfterTheTickWithOrWithoutAFinalSlash)
{
    // The folder is given once without and once with a final slash, and both must land in the same
    // folder.
    for (const QString& dir : {output.path(), output.path() + u'/'}) {
        control.SetOutputDir(dir);
        control.SendData(std::make_shared<TcpFakeMessage>(BodyA));
        control.SendData(std::make_shared<TcpFakeMessage>(BodyB));
    }
    const QStringList files = QDir(output.path()).entryList(QDir::Files, QDir::Name);
    // Four sends in quick succession give four distinct names, so no file overwrites another.
    ASSERT_EQ(files.size(), 4) << "sends within one tick still get names of their own";
    QList<QByteArray> contents;
    for (const QString& name : files) {
        // The name is an optionally negative number followed by .dat.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.dat$")).match(name).hasMatch()) << name.toStdString();
        QFile file(output.filePath(name));
        file.open(QIODevice::ReadOnly);
        contents << file.readAll();
    }
    EXPECT_EQ(contents.count(Frame(BodyA)), 2);
    EXPECT_EQ(contents.count(Frame(BodyB)), 2);
    EXPECT_EQ(control.State(), sckClosed) << "no socket was involved";
}

TEST_F(OfflineFixture, AFrameFileThatCannotBeWrittenFailsTheSend)
{
    control.SetOutputDir(output.filePath(QStringLiteral("missing")));
    auto message = std::make_shared<TcpFakeMessage>(BodyA);
    const auto error = codectest::Caught([&] { control.SendData(message); });
    EXPECT_EQ(error.Number(), TcpControl::ErrFileAccess);
    EXPECT_EQ(error.Source(), QStringLiteral("TcpControl"));
    // The message was built before the write failed, so the failure comes from the file and not
    // the cipher.
    EXPECT_EQ(message->builds, 1);
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST_F(OfflineFixture, NoFrameFileIsWrittenWithoutACipher)
{
    TcpControl fresh;
    fresh.SetVirtual(true);
    fresh.SetOutputDir(output.path());
    control.SetDataCrypter(nullptr);
    TcpControl identity;
    identity.SetVirtual(true);
    identity.SetOutputDir(output.path());
    identity.SetDataCrypter(std::make_shared<StandardDataCrypter>());
    // A control never given a cipher, one given nullptr, and one given the identity
    // StandardDataCrypter all count as having no cipher.
    const std::pair<const char*, TcpControl*> cases[] = {
        {"never set", &fresh}, {"no object", &control}, {"the identity cipher", &identity}};
    for (const auto& [what, sender] : cases) {
        auto message = std::make_shared<TcpFakeMessage>(BodyA);
        const auto error = codectest::Caught([&] { sender->SendData(message); });
        EXPECT_EQ(error.Number(), TcpControl::ErrNoCipher) << what;
        // The check comes before the message is built, so no bytes are made and no file is
        // written.
        EXPECT_EQ(message->builds, 0) << what;
    }
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST_F(OfflineFixture, DatFilesAreReadInNameOrderAndRenamedOthersAreLeftAlone)
{
    // 6.dat and 7.dat hold one frame cut at byte 7, so the frame is only whole once both have been
    // read.
    Put(QStringLiteral("5.dat"), Frame(BodyA) + Frame(BodyB));
    Put(QStringLiteral("5.dat(1).old"), Frame(BodyB));
    Put(QStringLiteral("6.dat"), Frame(BodyA).left(7));
    Put(QStringLiteral("7.dat"), Frame(BodyA).mid(7));
    Put(QStringLiteral("x.txt"), Frame(BodyB));
    // Only names ending in lowercase ".dat" are taken, so x.DAT and x.txt stay untouched.
    Put(QStringLiteral("x.DAT"), Frame(BodyB));
    control.SocketOpen();
    recorder.events.clear();
    TcpTestPeer::OfflineTick(control);
    // The torn frame from 6.dat raises a progress event for its 7 bytes before 7.dat completes it.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB),
                                           TcpRecorder::Progress(BodyA.size(), 7), TcpRecorder::DataOf(BodyA)}));
    // A read file gets the lowest free "(n).old" suffix: 5.dat becomes 5.dat(2).old because
    // 5.dat(1).old is already there.
    EXPECT_EQ(InputFiles(), (QStringList{"5.dat(1).old", "5.dat(2).old", "6.dat(1).old", "7.dat(1).old", "x.DAT",
                                         "x.txt"}));
    recorder.events.clear();
    TcpTestPeer::OfflineTick(control);
    EXPECT_TRUE(recorder.events.isEmpty()) << "renamed files are not taken up again";
}

TEST_F(OfflineFixture, NumberedFilesAreReadInNumericOrder)
{
    // The three frames are 8, 128 and 9 bytes long, 145 bytes in all.
    const QByteArray stream = Frame(BodyA) + Frame(BodyB) + Frame(Body(0x11000, "3"));
    // One stream cut over three files: only 9, 10, 100 gives it back; name order would read 10 first.
    Put(QStringLiteral("100.dat"), stream.mid(30));
    Put(QStringLiteral("9.dat"), stream.left(6));
    Put(QStringLiteral("10.dat"), stream.mid(6, 24));
    // A name that is not a number is read after the numbered files.
    Put(QStringLiteral("a.dat"), Frame(BodyA));
    control.SocketOpen();
    recorder.events.clear();
    TcpTestPeer::OfflineTick(control);
    EXPECT_EQ(recorder.events.filter("Data "),
              (QStringList{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB),
                           TcpRecorder::DataOf(Body(0x11000, "3")), TcpRecorder::DataOf(BodyA)}));
    // No bytes are left in the control's buffer once the last file ends with a whole frame.
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
}

TEST_F(OfflineFixture, AFileTakenUpWhileAHandlerWaitsIsDeliveredInsideItInOrder)
{
    const QByteArray bodyC = Body(0x11000, "c");
    Put(QStringLiteral("1.dat"), Frame(BodyA) + Frame(BodyB));
    control.SocketOpen();
    recorder.events.clear();
    // Guards the handler so that the nested tick's own deliveries do not start a further nesting.
    bool nested = false;
    QStringList seenInsideTheHandler;
    recorder.onData = [&](const std::shared_ptr<StandardData>&) {
        if (nested)
            return;
        nested = true;
        // A new file comes and the timer fires while the handler runs its own loop.
        Put(QStringLiteral("2.dat"), Frame(bodyC));
        TcpTestPeer::OfflineTick(control);
        seenInsideTheHandler = recorder.events;
    };
    TcpTestPeer::OfflineTick(control);
    const QStringList expected{TcpRecorder::DataOf(BodyA), TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(bodyC)};
    // Inside the first handler, the nested tick delivers BodyB, still left in 1.dat, before bodyC
    // from the new file, so order is kept across files.
    EXPECT_EQ(seenInsideTheHandler, expected);
    EXPECT_EQ(recorder.events, expected);
    // Each file is renamed once, including the one taken up during the nested tick.
    EXPECT_EQ(InputFiles(), (QStringList{"1.dat(1).old", "2.dat(1).old"}));
}

TEST_F(OfflineFixture, AFileLargerThanTheBufferIsWholeBeforeTheNextOneEvenWhenAHandlerWaits)
{
    // Each frame is just over 600000 bytes, and the file holds two of them.
    const QByteArray big = Body(0x20405, QByteArray(600000, 'p'));
    const QByteArray bodyC = Body(0x11000, "c");
    Put(QStringLiteral("1.dat"), Frame(big) + Frame(big));
    control.SocketOpen();
    recorder.events.clear();
    bool nested = false;
    recorder.onData = [&](const std::shared_ptr<StandardData>&) {
        if (nested)
            return;
        nested = true;
        Put(QStringLiteral("2.dat"), Frame(bodyC));
        TcpTestPeer::OfflineTick(control);
    };
    TcpTestPeer::OfflineTick(control);
    // Both big frames are delivered before bodyC, although the new file is taken up while the
    // first frame's handler runs.
    EXPECT_EQ(recorder.events.filter("Data "),
              (QStringList{TcpRecorder::DataOf(big), TcpRecorder::DataOf(big), TcpRecorder::DataOf(bodyC)}));
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
}

TEST_F(OfflineFixture, AnEmptyFileIsLeftForTheNextTickAndTheFilesBehindItWait)
{
    // An empty file is treated as one that is not written yet.
    Put(QStringLiteral("3.dat"), {});
    Put(QStringLiteral("4.dat"), Frame(BodyA));
    control.SocketOpen();
    recorder.events.clear();
    QElapsedTimer clock;
    clock.start();
    TcpTestPeer::OfflineTick(control);
    // The tick returns well within the timer's 1000 ms interval instead of waiting for the empty
    // file.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(recorder.events.isEmpty());
    // 4.dat is complete but is not read, because files are taken strictly in order behind the
    // empty one.
    EXPECT_EQ(InputFiles(), (QStringList{"3.dat", "4.dat"}));

    Put(QStringLiteral("3.dat"), Frame(BodyB));
    TcpTestPeer::OfflineTick(control);
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyB), TcpRecorder::DataOf(BodyA)}));
    EXPECT_EQ(InputFiles(), (QStringList{"3.dat(1).old", "4.dat(1).old"}));
}

TEST_F(OfflineFixture, TheTimerTakesUpFilesWhileOpenOnly)
{
    // A missing input folder must not make the tick throw.
    control.SetInputDir(input.filePath(QStringLiteral("missing")));
    control.SocketOpen();
    EXPECT_NO_THROW(TcpTestPeer::OfflineTick(control));
    control.SetInputDir(input.path());
    Put(QStringLiteral("1.dat"), Frame(BodyA));
    // Two events are SocketConnected and the frame, which the real timer delivers within its 1000
    // ms interval.
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 2; }, 3000)) << "the timer fires by itself";
    EXPECT_EQ(recorder.events.last(), TcpRecorder::DataOf(BodyA));
    control.SocketClose();
    Put(QStringLiteral("2.dat"), Frame(BodyA));
    // 1300 ms is more than one timer interval, so any running timer would have taken up 2.dat.
    Spin(1300);
    EXPECT_EQ(recorder.events.size(), 2);
}

TEST_F(OfflineFixture, BytesThatBreakTheCutterAreReportedAndStopTheFiles)
{
    // The length field 0xFFFFFFFF follows a good frame, so BodyA is delivered before the error.
    Put(QStringLiteral("1.dat"), Frame(BodyA) + LengthField(0xFFFFFFFFu) + "zz");
    Put(QStringLiteral("2.dat"), Frame(BodyB));
    control.SocketOpen();
    recorder.events.clear();
    TcpTestPeer::OfflineTick(control);
    // The oversize length is reported as error 6 with its general description, from the direct
    // delivery path.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(BodyA),
                                           TcpRecorder::Error(6, platform::NumberedError::GeneralDescription(6),
                                                              "TcpControl.DirectDataArrival")}));
    // The timer stops and the buffer is emptied, so 2.dat is never read.
    EXPECT_FALSE(TcpTestPeer::OfflineTimer(control).isActive());
    EXPECT_EQ(TcpTestPeer::Fill(control), 0);
    EXPECT_TRUE(InputFiles().contains("2.dat")) << "nothing more is read once the stream is dropped";
}

} // namespace
} // namespace brindle::tcptest
