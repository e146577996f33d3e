#pragma once

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "platform/core/Cp932Codec.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

namespace larkspan {
class GetAllMasterReply;
class InfoFacade;
}

namespace larkspan::test {

inline const QString& TestKeyText()
{
    static const QString key = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778");
    return key;
}

// The client's error log in a folder of its own for the life of the object.
class LogFile {
public:
    LogFile() { Common::SetErrorLogPath(dir_.filePath(QStringLiteral("error.log"))); }
    ~LogFile() { Common::SetErrorLogPath(QString()); }
    QString Text() const
    {
        QFile file(dir_.filePath(QStringLiteral("error.log")));
        return file.open(QIODevice::ReadOnly) ? platform::Cp932Codec::Decode(file.readAll()) : QString();
    }
    bool IsEmpty() const { return Text().isEmpty(); }

private:
    QTemporaryDir dir_;
};

// A host sink that writes down every event and answers the liveness question from a setting.
class RecordingHostSink : public HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override
    {
        events.append(event.toString());
        raised.append({event.toString(), args});
        if (onRaise)
            onRaise(event.toString());
        if (!answer || endCuts)
            return false;
        if (event == u"CheckParentAlive")
            args[0] = alive;
        return true;
    }

    Outcome Ask(QStringView event, QVariantList& args, int) override
    {
        const bool answered = Raise(event, args);
        return endCuts ? Outcome::Ended : answered ? Outcome::Answered : Outcome::NoAnswer;
    }

    int Count(const QString& name) const { return int(events.count(name)); }

    QStringList events;
    QList<std::pair<QString, QVariantList>> raised;   // each event with its arguments as raised
    bool alive = true;
    bool answer = true;   // false: as if the host had no sink or did not reply
    bool endCuts = false;   // true: every wait asked for is ended by an end of the session
    std::function<void(const QString&)> onRaise;
};

// One information-server connection on the loopback interface, speaking the client's framing and cipher.
// It records every message the client sends and answers the login, the master request and pings as told.
class FakeInfoServer : public QObject {
public:
    FakeInfoServer();
    ~FakeInfoServer() override;

    quint16 Port() const { return server_.serverPort(); }
    bool IsConnected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }
    bool HadConnection() const { return hadConnection_; }
    // Bytes the client has sent that this side has not read yet, as the kernel holds them; -1 unconnected.
    int PendingBytes() const;

    void Send(const std::shared_ptr<brindle::StandardData>& message);
    // Writes bytes as they are, outside any frame.
    void SendBytes(const QByteArray& bytes);
    void Close();

    // The classes the client sent, by DataType, in order.
    QList<int32_t> received;
    QList<std::shared_ptr<brindle::StandardData>> messages;
    bool answerLogin = true;
    bool loginResult = true;
    bool answerMasters = true;
    // Fills the master reply before it is sent; by default it lists no product.
    std::function<void(GetAllMasterReply&)> fillMasters;
    bool answerPing = true;
    uint8_t fxStartTime = 7;

private:
    void OnReadyRead();
    // Answers a parsed request of that DataType as the settings above say.
    void Answer(int32_t type);

    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray pending_;
    brindle::FastDataCrypter crypter_;
    bool hadConnection_ = false;
};

// The client as a host starts it: a facade raising its events on `sink`, with `config`'s folder, loaded and
// logged in. Null when its main window was not ready within `timeoutMs`.
std::unique_ptr<InfoFacade> StartClient(HostSink& sink, const ConfigFolder& config, int timeoutMs = 20000);

// Masters of every family: the exchange products 01:1:11 (month 202612; the SCO spread S1 202612202702) and, on the
// price boards only, 01:1:22; the FX product 99:1:USDJPY.
void FillEveryFamilysMasters(GetAllMasterReply& reply);

// A host's client, not yet loaded, of a server that lists those masters: its events recorded, its boxes answered
// OK, its settings `settings` after the connection's. Whatever the test left loaded is unloaded at its end.
class EveryFamilyClientTest : public ::testing::Test {
protected:
    explicit EveryFamilyClientTest(const QStringList& settings = {});
    void SetUp() override;
    void TearDown() override;

    FakeInfoServer server;
    ConfigFolder config;
    RecordingHostSink sink;
    InfoFacade facade{&sink};
};

// The sample information server as a process on a free port with the test key, and what it logged it served.
class SampleServerProcess {
public:
    explicit SampleServerProcess(const QStringList& extraArguments = {});
    ~SampleServerProcess();

    // 0 when the server did not say where it listens.
    quint16 Port() const { return port_; }
    // The server's log so far: a line "<- Request" per request it received.
    const QByteArray& Served();

private:
    QProcess process_;
    quint16 port_ = 0;
    QByteArray served_;
};

} // namespace larkspan::test
