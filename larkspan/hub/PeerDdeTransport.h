#pragma once

#include "larkspan/hub/DdeTransport.h"

#include <QDBusMessage>
#include <QSet>
#include <QVariantList>

namespace platform {
class AutomationPeer;
}

namespace larkspan {

// The host's mailbox over the private peer connection: each step is a call of the host's object for the topic
// "DdeWindow", waited for like the facade's events. Opening asks the host whether it serves the item, so a
// host without the object fails the link at once. A call that does not answer within the platform's default
// time-out fails.
class PeerDdeTransport : public DdeTransport {
public:
    explicit PeerDdeTransport(platform::AutomationPeer& peer) : peer_(peer) {}

    bool Open(const QString& item) override;
    bool Request(const QString& item, QString& text) override;
    bool Poke(const QString& item, const QString& text) override;
    void Close(const QString& item) override;

private:
    // The reply to `method` with `args`; an error reply when the connection is gone.
    QDBusMessage Call(const QString& method, const QVariantList& args);

    platform::AutomationPeer& peer_;
    QSet<QString> open_;
};

} // namespace larkspan
