/*
 * Accepts TCP clients on the local host and gives each one an InfoConnection. All connections
 * share one keyed cipher object, one parser, the request table and the fault settings.
 */
#include "tools/infoserver/InfoServer.h"

#include "brindle/contract/FastDataCrypter.h"
#include "larkspan/messages/InfoDataParser.h"
#include "tools/infoserver/InfoConnection.h"

#include <QTcpSocket>

namespace larkspan {

InfoServer::InfoServer(const RequestTable& table, const QByteArray& key, InfoConnection::Faults faults,
                       QObject* parent)
    : QObject(parent), table_(table), crypter_(std::make_shared<brindle::FastDataCrypter>()),
      parser_(std::make_shared<InfoDataParser>()), faults_(std::move(faults))
{
    // The cipher restarts its keystream for every body, so one keyed object serves every connection.
    crypter_->SetCryptKey(key);
    connect(&server_, &QTcpServer::newConnection, this, &InfoServer::OnNewConnection);
}

InfoServer::~InfoServer() = default;

bool InfoServer::Listen(uint16_t port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

void InfoServer::OnNewConnection()
{
    // Takes every pending socket on each signal. Each connection is a child of the server and
    // holds a reference to the server's faults_, so it cannot outlive them.
    while (QTcpSocket* socket = server_.nextPendingConnection())
        new InfoConnection(socket, table_, crypter_, parser_, faults_, this);
}

} // namespace larkspan
