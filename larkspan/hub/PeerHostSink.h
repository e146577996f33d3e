#pragma once

#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/PeerDdeTransport.h"

namespace platform {
class AutomationPeer;
}

namespace larkspan {

// The host's event sink over the private peer connection: every event is a D-Bus call of the host's sink
// object, waited for in a loop that holds back user input.
class PeerHostSink : public HostSink {
public:
    explicit PeerHostSink(platform::AutomationPeer& peer) : peer_(peer), mailbox_(peer) {}

    bool Raise(QStringView event, QVariantList& args) override;
    Outcome Ask(QStringView event, QVariantList& args, int timeoutMs) override;
    DdeTransport* Mailbox() override { return &mailbox_; }
    void Settle() override;

    // How long Settle waits for each of its two round trips to the host.
    static constexpr int SettleTimeout = 2000;

private:
    platform::AutomationPeer& peer_;
    PeerDdeTransport mailbox_;
};

} // namespace larkspan
