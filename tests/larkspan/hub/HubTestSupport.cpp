/*
 * Helpers for the hub tests. The fake information server listens on a free loopback port and
 * serves one client. Each frame is a 4-byte length followed by an encrypted body. The server
 * decrypts and parses each incoming frame, records it, and answers login, master and ping requests
 * as its public flags say. StartClient loads a facade and waits for its main window to be ready.
 * SampleServerProcess launches the real sample server and reads its port from its output. The
 * fixture's server fills the master reply with one product of every family, and its config is
 * built from server.Port().
 */
#include "HubTestSupport.h"

#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"
#include "platform/core/Cp932Codec.h"
#include "platform/dialogs/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <cstring>
#include <sys/ioctl.h>

namespace larkspan::test {

FakeInfoServer::FakeInfoServer()
{
    QString reason;
    // The key comes from the same text the client's config carries, so both sides use one cipher;
    // the parse reason is ignored.
    crypter_.SetCryptKey(ConnectionKey::Parse(TestKeyText(), reason));
    // Port 0 lets the system pick a free port, which Port() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = server_.nextPendingConnection();
        // Only the first connection is kept; later ones are aborted so socket_ and pending_ always
        // describe one stream.
        if (socket_) {
            socket->abort();
            return;
        }
        hadConnection_ = true;
        socket_ = socket;
        connect(socket, &QTcpSocket::readyRead, this, &FakeInfoServer::OnReadyRead);
    });
}

FakeInfoServer::~FakeInfoServer()
{
    if (socket_)
        socket_->abort();
}

void FakeInfoServer::Send(const std::shared_ptr<brindle::StandardData>& message)
{
    if (!socket_)
        return;
    message->Build();
    QByteArray body = message->GetSource();
    crypter_.Encrypt(body);
    // The prefix counts only the encrypted body and is copied in host byte order, the same layout
    // OnReadyRead reads; a 20-byte body goes out as 24 bytes.
    const int32_t length = int32_t(body.size());
    char prefix[4];
    std::memcpy(prefix, &length, 4);
    socket_->write(prefix, 4);
    socket_->write(body);
    socket_->flush();
}

void FakeInfoServer::SendBytes(const QByteArray& bytes)
{
    if (socket_) {
        socket_->write(bytes);
        socket_->flush();
    }
}

void FakeInfoServer::Close()
{
    if (socket_) {
        socket_->disconnectFromHost();
        socket_->close();
    }
}

void FakeInfoServer::OnReadyRead()
{
    pending_.append(socket_->readAll());
    InfoDataParser parser;
    // Every complete frame in the buffer is consumed; with a length of 8, 10 buffered bytes wait
    // for the next readyRead, while 12 let one frame through.
    while (pending_.size() >= 4) {
        int32_t length = 0;
        std::memcpy(&length, pending_.constData(), 4);
        if (pending_.size() < 4 + length)
            break;
        QByteArray body = pending_.mid(4, length);
        pending_.remove(0, 4 + length);
        crypter_.Decrypt(body);
        // The DataType is the body's first 4 bytes, or 0 when the body is shorter; it is recorded
        // even if parsing fails.
        int32_t type = 0;
        if (body.size() >= 4)
            std::memcpy(&type, body.constData(), 4);
        received.append(type);
        auto message = parser.Parse(body);
        messages.append(message);
        // A frame that failed to parse still leaves a null entry in messages but gets no answer.
        if (message)
            Answer(type);
    }
}

int FakeInfoServer::PendingBytes() const
{
    int waiting = -1;
    // FIONREAD on the native descriptor reports how many received bytes the kernel still holds
    // unread.
    if (!IsConnected() || ::ioctl(int(socket_->socketDescriptor()), FIONREAD, &waiting) != 0)
        return -1;
    return waiting;
}

void FakeInfoServer::Answer(int32_t type)
{
    if (type == 0x20100 && answerLogin) {
        auto reply = std::make_shared<CheckAuthInfoReply>();
        reply->SetResult(loginResult);
        Send(reply);
    } else if (type == 0x20102 && answerMasters) {
        auto reply = std::make_shared<GetAllMasterReply>();
        reply->SetFxStartTime(fxStartTime);
        if (fillMasters)
            fillMasters(*reply);
        Send(reply);
    } else if (type == 0x11000 && answerPing) {
        Send(std::make_shared<PongInfo>());
    }
}

std::unique_ptr<InfoFacade> StartClient(HostSink& sink, const ConfigFolder& config, int timeoutMs)
{
    auto facade = std::make_unique<InfoFacade>(&sink);
    // The exit action is replaced by a no-op.
    facade->SetExitFunction([] {});
    facade->SetConfigPath(config.Path());
    facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
    const bool ready = WaitFor([] {
        MainWindow* main = InfoFacade::FindLoadedMainWindow();
        return main && main->IsReady();
    }, timeoutMs);
    // On timeout the facade is destroyed here and the caller gets null.
    return ready ? std::move(facade) : nullptr;
}

SampleServerProcess::SampleServerProcess(const QStringList& extraArguments)
{
    process_.start(QStringLiteral(INFOSERVER_PATH),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), TestKeyText()}
                       + extraArguments);
    QByteArray listening;
    // Standard output is accumulated until a newline arrives; the port is the text after the first
    // space. If that text is no number or the wait times out, port_ stays 0.
    if (WaitFor([&] { return (listening += process_.readAllStandardOutput()).contains('\n'); }, 10000))
        port_ = listening.mid(listening.indexOf(' ') + 1).trimmed().toUShort();
}

SampleServerProcess::~SampleServerProcess()
{
    process_.kill();
    process_.waitForFinished();
}

const QByteArray& SampleServerProcess::Served()
{
    // Each read drains standard error, so the text is kept and extended across calls.
    served_ += process_.readAllStandardError();
    return served_;
}

namespace {

using namespace Qt::Literals::StringLiterals;

// A master record of product ShnCD: exchange "01" with month 202612, or FX "99".
template <typename Record>
std::shared_ptr<Record> Product(const QString& ToriCD, const QString& ShnCD, const QString& gen = u"202612"_s)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(ToriCD);
    record->SetShiCD(u"1"_s);
    record->SetShnCD(ShnCD);
    record->SetShnMei(u"銘柄"_s + ShnCD);
    // The requires-expression sets the price kind and month list only on the record types that
    // have those setters.
    if constexpr (requires { record->SetNedanKbn(QString()); })
        record->SetNedanKbn(u"2"_s);
    if constexpr (requires { record->SetGens(QStringList()); })
        record->SetGens({gen});
    return record;
}

} // namespace

void FillEveryFamilysMasters(GetAllMasterReply& reply)
{
    reply.SetNedanShnMasterDatas(
        {Product<NedanShnMaster>(u"01"_s, u"11"_s), Product<NedanShnMaster>(u"01"_s, u"22"_s)});
    reply.SetDailyShnMasterDatas({Product<DailyShnMaster>(u"01"_s, u"11"_s)});
    reply.SetCandleShnMasterDatas({Product<CandleShnMaster>(u"01"_s, u"11"_s)});
    reply.SetOneDayShnMasterDatas({Product<OneDayShnMaster>(u"01"_s, u"11"_s)});
    reply.SetInheritanceShnMasterDatas({Product<InheritanceShnMaster>(u"01"_s, u"11"_s)});
    reply.SetItaShnMasterDatas({Product<ItaShnMaster>(u"01"_s, u"11"_s)});
    // The calendar spread carries two months joined into one text, 202612 followed by 202702.
    auto spread = Product<ItaSCOShnMaster>(u"01"_s, u"11"_s, u"202612202702"_s);
    spread->SetSCOCD(u"S1"_s);
    reply.SetItaSCOShnMasterDatas({spread});
    reply.SetFxNedanShnMasterDatas({Product<FxNedanShnMaster>(u"99"_s, u"USDJPY"_s)});
    reply.SetFxDailyShnMasterDatas({Product<FxDailyShnMaster>(u"99"_s, u"USDJPY"_s)});
    reply.SetFxCandleShnMasterDatas({Product<FxCandleShnMaster>(u"99"_s, u"USDJPY"_s)});
    reply.SetFxOneDayShnMasterDatas({Product<FxOneDayShnMaster>(u"99"_s, u"USDJPY"_s)});
    reply.SetFxInheritanceShnMasterDatas({Product<FxInheritanceShnMaster>(u"99"_s, u"USDJPY"_s)});
}

EveryFamilyClientTest::EveryFamilyClientTest(const QStringList& settings)
    : config{server.Port(), TestKeyText(), settings}
{
}

void EveryFamilyClientTest::SetUp()
{
    // Every message box answers OK at once, so no test blocks on a dialog.
    platform::MessageBox::SetAutoAnswer(
        [](const platform::MessageBox::Request&) { return platform::MessageBox::Answer::Ok; });
    server.fillMasters = FillEveryFamilysMasters;
    facade.SetExitFunction([] {});
    facade.SetConfigPath(config.Path());
}

void EveryFamilyClientTest::TearDown()
{
    // A main window left loaded by the test is unloaded before the facade's own UnloadMain; the
    // auto-answer is cleared last.
    if (MainWindow* main = InfoFacade::FindLoadedMainWindow())
        main->Unload();
    facade.UnloadMain();
    platform::MessageBox::SetAutoAnswer({});
}

} // namespace larkspan::test
