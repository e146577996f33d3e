// The connection log: where it goes, what it says, and that it never breaks the connection.
#include "TcpFakes.h"
#include "TcpTestPeer.h"

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/StatusNumber.h"

#include "platform/core/Cp932Codec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindle::tcptest {
namespace {

// Gives each test a log of its own: the log is sent to a temporary folder that is removed with the
// fixture, and debug mode is switched on, since NothingIsWrittenOutsideDebugMode shows that no
// file is written without it.
struct LogFixture : TcpFixture {
    QTemporaryDir folder;

    LogFixture()
    {
        // The folder can only be changed through the test peer, and
        // TheLogFileLiesBesideTheLibraryAndIsNamedAfterATickCount shows that a control left alone
        // writes beside the library instead.
        TcpTestPeer::SetLogFolder(control, folder.path());
        control.SetDebugMode(true);
    }

    // Returns an empty array when the file cannot be opened, so a log that was removed or never
    // written reads as an empty list in Texts.
    QByteArray RawLog() const
    {
        QFile file(control.GetLogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The texts of the log, time stamps checked and removed; a text with line breaks spans lines.
    QStringList Texts() const
    {
        // The log is written in CP932, so it is decoded before any Japanese text can be compared.
        const QString log = platform::Cp932Codec::Decode(RawLog());
        // Every text ends in CRLF, so a log that does not end that way was cut off in the middle
        // of a line.
        EXPECT_TRUE(log.isEmpty() || log.endsWith(QStringLiteral("\r\n")));
        QStringList lines = log.split(QStringLiteral("\r\n"));
        // Splitting on CRLF leaves one empty element after the final break, and this drops it; an
        // empty log splits into one empty string and becomes an empty list here.
        lines.removeLast();
        // The stamp is 14 digits and a colon, so mid(15) keeps only the text. Lines without a
        // stamp are the later lines of a text that holds line breaks, and they stay as they are.
        static const QRegularExpression stamp(QStringLiteral("^(\\d{14}):"));
        for (QString& line : lines) {
            const auto match = stamp.match(line);
            if (!match.hasMatch())
                continue;
            const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddHHmmss"));
            // The stamp must be within a minute of the current time in either direction, which
            // also shows that it is local time in the given format.
            EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTime())), 60) << line.toStdString();
            line = line.mid(15);
        }
        return lines;
    }
};

TEST_F(LogFixture, TheLogFileLiesBesideTheLibraryAndIsNamedAfterATickCount)
{
    // A control that was never pointed at another folder, unlike the fixture's, so it shows the
    // default path.
    TcpControl fresh;
    const QFileInfo path(fresh.GetLogPath());
    // The optional second minus allows for a negative tick count, as in "TcpControl--42.log".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TcpControl--?\\d+\\.log$")).match(path.fileName()).hasMatch())
        << path.fileName().toStdString();
    // The folder that holds the log must also hold the library file, matched by its name with any
    // version suffix.
    EXPECT_FALSE(QDir(path.absolutePath()).entryList({QStringLiteral("libbrindle.so*")}).isEmpty())
        << path.absolutePath().toStdString();
    EXPECT_EQ(fresh.GetLogPath(), fresh.GetLogPath()) << "one file for the control's life";

    // The folder is given with a final slash, and startsWith checks that no second slash is added
    // before the name.
    TcpTestPeer::SetLogFolder(fresh, QStringLiteral("/var/tmp/"));
    EXPECT_TRUE(fresh.GetLogPath().startsWith(QStringLiteral("/var/tmp/TcpControl-")));
}

TEST_F(LogFixture, TheCutterLogsEveryStepAndDumpsFramesItCannotParse)
{
    // Body(0x11000) has a 4-byte body, so Frame(known) is 8 bytes and rest is its first 6 bytes:
    // the whole length field and half the body.
    const QByteArray known = Body(0x11000);
    const QByteArray unknown = Body(0x20999, "xx");
    const QByteArray poisoned = Body(parser->poison);
    const QByteArray rest = Frame(known).left(6);
    const QByteArray afterFirst = Frame(unknown) + Frame(poisoned) + rest;
    // The three complete frames and the torn start of a fourth all arrive in one receive.
    TcpTestPeer::Receive(control, Frame(known) + afterFirst);

    const auto block = [](const char* title, const QByteArray& body, const QByteArray& held) {
        return (QString::fromUtf8(title) + QStringLiteral("\r\nData = ") + ByteDataConverter::BytesToHex(body)
                + QStringLiteral("\r\nSocket Buffer = ") + ByteDataConverter::BytesToHex(held))
            .split(QStringLiteral("\r\n"));
    };
    // What the buffer holds once the unknown frame is cut off, which is the buffer the poisoned
    // frame's dumps show.
    const QByteArray afterSecond = afterFirst.mid(Frame(unknown).size());
    // Each step logs the body length it read from the field and then what remains after that
    // frame. The unknown body "xx" is 6 bytes long.
    QStringList expected{"ReadObject Start.", "Required Data Length = 4",
                         "Required Next Data Length = " + QString::number(afterFirst.size()), "Required Data Length = 6"};
    expected << block("解析できないデータを受信しました。", unknown, afterFirst);
    expected << "Required Next Data Length = " + QString::number(afterSecond.size()) << "Required Data Length = 4";
    expected << block("解析できないデータを受信しました。", poisoned, afterSecond);
    // The failure line is the number, the description, 0 and the source, separated by commas.
    expected << "-2147220990,poisoned,0,TcpControl.Winsock_DataArrival";
    expected << block("解析中にエラーが発生しました。", poisoned, afterSecond);
    // The torn frame needs 4 body bytes, but the buffer holds only its 6-byte start, so cutting
    // stops and waits.
    expected << "Required Next Data Length = 6" << "Required Data Length = 4"
             << "Wait Next DataArrival. Request Size = 4, Current Buffer Size = 6";
    // DataArrival is raised only after cutting ends, once for each of the three complete frames.
    for (int i = 0; i < 3; ++i)
        expected << "Raise DataArrival Start." << "Raise DataArrival End.";
    expected << "ReadObject End.";
    EXPECT_EQ(Texts(), expected);
    EXPECT_TRUE(RawLog().contains(platform::Cp932Codec::Encode(u"解析できないデータを受信しました。")))
        << "written in CP932";

    // The file is removed so that the next texts stand alone; the control writes again to the same
    // path.
    QFile::remove(control.GetLogPath());
    // The last 2 bytes complete the 8-byte frame held back above, and with nothing left the buffer
    // is cleared.
    TcpTestPeer::Receive(control, Frame(known).mid(6));
    EXPECT_EQ(Texts(), (QStringList{"ReadObject Start.", "Required Data Length = 4", "Required Next Data Length = 0",
                                    "ClearDataBuffer Start.", "ClearDataBuffer End.", "Raise DataArrival Start.",
                                    "Raise DataArrival End.", "ReadObject End."}));

    QFile::remove(control.GetLogPath());
    // Three bytes cannot even hold the 4-byte length field, so nothing is cut.
    TcpTestPeer::Receive(control, LengthField(5).left(3));
    EXPECT_EQ(Texts(), (QStringList{"ReadObject Start.", "Not Enough Length. TotalLength = 3", "ReadObject End."}));
}

TEST_F(LogFixture, ASessionLogsItsStepsButNeverTheKey)
{
    // The explicit length of 24 keeps all 24 bytes as the key.
    const QByteArray key("K3y-Of-The-Connection-24", 24);
    auto rc4 = std::make_shared<FastDataCrypter>();
    rc4->SetCryptKey(key);
    control.SetDataCrypter(rc4);
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    control.SetRemoteHost(QStringLiteral("127.0.0.1"));
    control.SetRemotePort(server.serverPort());
    control.SocketOpen();
    ASSERT_TRUE(WaitFor([&] { return control.State() == sckConnected && server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();

    // "Send Data Length = 8" below shows that this body is 8 bytes, so the frame with its 4-byte
    // length field is 12 bytes.
    const QByteArray body = Body(0x11000, "ping");
    control.SendData(std::make_shared<TcpFakeMessage>(body));
    QByteArray frame;
    ASSERT_TRUE(WaitFor([&] {
        frame += peer->readAll();
        return frame.size() == 12;
    }));
    // The enciphered frame is echoed back, so the delivered data proves that it was deciphered
    // with the same key.
    peer->write(frame);
    ASSERT_TRUE(WaitFor([&] { return !recorder.events.filter("Data ").isEmpty(); }));
    EXPECT_EQ(recorder.events.filter("Data "), QStringList{TcpRecorder::DataOf(body)});

    const QStringList texts = Texts();
    const QStringList expectedStart{"SendData Start.", "Send Data Length = 8", "SendData End.",
                                    "Winsock_DataArrival Start.", "DataArrivalSize = 12", "ReadObject Start."};
    EXPECT_EQ(texts.mid(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(texts.last(), QStringLiteral("Winsock_DataArrival End."));

    const QByteArray raw = RawLog();
    // The key must not appear in the log as raw bytes, as hex, or even as hex of its first 8
    // bytes.
    EXPECT_FALSE(raw.contains(key));
    EXPECT_FALSE(raw.contains(platform::Cp932Codec::Encode(ByteDataConverter::BytesToHex(key))));
    EXPECT_FALSE(raw.contains(platform::Cp932Codec::Encode(ByteDataConverter::BytesToHex(key.left(8)))));
    control.SocketClose();
}

TEST_F(LogFixture, NothingIsWrittenOutsideDebugMode)
{
    control.SetDebugMode(false);
    // The receive path and the offline send path are both tried, and neither may create the file.
    TcpTestPeer::Receive(control, Frame(Body(0x20999)));
    control.SetVirtual(true);
    control.SetOutputDir(folder.path());
    control.SendData(std::make_shared<TcpFakeMessage>(Body(0x11000)));
    EXPECT_FALSE(QFile::exists(control.GetLogPath()));
}

TEST_F(LogFixture, ALogThatCannotBeWrittenNeverFailsTheStepThatLogged)
{
    // The folder does not exist, so every write to the log fails.
    TcpTestPeer::SetLogFolder(control, folder.filePath(QStringLiteral("missing/folder")));
    TcpTestPeer::Receive(control, Frame(Body(0x11000)) + Frame(Body(0x20999)));
    // Both frames are still delivered. The unknown frame comes as "Data null", as the parser
    // cannot build it.
    EXPECT_EQ(recorder.events, (QStringList{TcpRecorder::DataOf(Body(0x11000)), "Data null"}));
    control.SetVirtual(true);
    control.SetOutputDir(folder.path());
    EXPECT_NO_THROW(control.SendData(std::make_shared<TcpFakeMessage>(Body(0x11000))));
    // The offline send still writes its one frame file although the log cannot be written.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.dat")}).size(), 1);
}

} // namespace
} // namespace brindle::tcptest
