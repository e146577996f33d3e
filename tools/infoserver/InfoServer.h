#pragma once

#include "tools/infoserver/InfoConnection.h"
#include "tools/infoserver/RequestTable.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <memory>

namespace brindle {
class StandardDataCrypter;
class StandardDataParser;
}

namespace larkspan {

// Listens on the loopback interface and serves every client that connects with the same request table
// and connection key.
class InfoServer : public QObject {
    Q_OBJECT
public:
    InfoServer(const RequestTable& table, const QByteArray& key, InfoConnection::Faults faults = {},
               QObject* parent = nullptr);
    ~InfoServer() override;

    // Port 0 picks a free port. False with ErrorString() set when it cannot listen.
    bool Listen(uint16_t port);
    uint16_t Port() const { return server_.serverPort(); }
    QString ErrorString() const { return server_.errorString(); }

private:
    void OnNewConnection();

    const RequestTable& table_;
    std::shared_ptr<brindle::StandardDataCrypter> crypter_;
    std::shared_ptr<brindle::StandardDataParser> parser_;
    InfoConnection::Faults faults_;
    QTcpServer server_;
};

} // namespace larkspan
