#include "HubTestSupport.h"

#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "platform/core/Cp932Codec.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <cstring>
#include <sys/ioctl.h>

namespace larkspan::test {

FakeInfoServer::FakeInfoServer()
{
    QString reason;
    crypter_.SetCryptKey(ConnectionKey::Parse(TestKeyText(), reason));
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = server_.nextPendingConnection();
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
    while (pending_.size() >= 4) {
        int32_t length = 0;
        std::memcpy(&length, pending_.constData(), 4);
        if (pending_.size() < 4 + length)
            break;
        QByteArray body = pending_.mid(4, length);
        pending_.remove(0, 4 + length);
        crypter_.Decrypt(body);
        int32_t type = 0;
        if (body.size() >= 4)
            std::memcpy(&type, body.constData(), 4);
        received.append(type);
        auto message = parser.Parse(body);
        messages.append(message);
        if (message)
            Answer(type);
    }
}

int FakeInfoServer::PendingBytes() const
{
    int waiting = -1;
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
    facade->SetExitFunction([] {});
    facade->SetConfigPath(config.Path());
    facade->LoadMain(QStringLiteral("CUST01"), QStringLiteral("AUTH01"));
    const bool ready = WaitFor([] {
        MainWindow* main = InfoFacade::FindLoadedMainWindow();
        return main && main->IsReady();
    }, timeoutMs);
    return ready ? std::move(facade) : nullptr;
}

SampleServerProcess::SampleServerProcess(const QStringList& extraArguments)
{
    process_.start(QStringLiteral(INFOSERVER_PATH),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key"), TestKeyText()}
                       + extraArguments);
    QByteArray listening;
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
    served_ += process_.readAllStandardError();
    return served_;
}

} // namespace larkspan::test
