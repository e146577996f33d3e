#pragma once

#include "tools/infoserver/InfoSession.h"
#include "tools/infoserver/RequestTable.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>

class QTcpSocket;

namespace brindle {
class StandardDataCrypter;
class StandardDataParser;
}

namespace larkspan {

// One client's connection. Frames travel as the client's connection control sends them: the body length
// as 4 little-endian bytes in clear, then the body enciphered. Each complete frame is deciphered, parsed and
// handed to the request table; replies go back the same way. The connection deletes itself once closed.
class InfoConnection : public QObject, public InfoSession {
    Q_OBJECT
public:
    // Faults a test asks for when a request of a named class arrives, before it is answered: the connection
    // closes, or a frame with a length word beyond any receive buffer goes out.
    struct Faults {
        QStringList CloseOn;
        QStringList BreakOn;
    };

    InfoConnection(QTcpSocket* socket, const RequestTable& table, std::shared_ptr<brindle::StandardDataCrypter> crypter,
                   std::shared_ptr<brindle::StandardDataParser> parser, const Faults& faults,
                   QObject* parent = nullptr);
    ~InfoConnection() override;

    void Send(const std::shared_ptr<brindle::StandardData>& message) override;
    void CloseAfter(int seconds) override;
    void SendAfter(int seconds, std::shared_ptr<brindle::StandardData> message) override;

private:
    void OnReadyRead();
    void CutFrames();
    void HandleBody(QByteArray body);
    // True when a fault was asked for `className`; it has then been carried out.
    bool Fault(const QString& className);
    void Log(const QString& text) const;

    QTcpSocket* socket_;
    const RequestTable& table_;
    std::shared_ptr<brindle::StandardDataCrypter> crypter_;
    std::shared_ptr<brindle::StandardDataParser> parser_;
    const Faults& faults_;
    QString peer_;
    QByteArray received_;
    QByteArray frame_;   // reused for every frame sent
};

} // namespace larkspan
