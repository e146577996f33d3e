/*
 * Forwards each sink operation to the automation peer, translating the peer's outcome into
 * HostSink's one value for one.
 */
#include "larkspan/hub/PeerHostSink.h"

#include "platform/automation/AutomationPeer.h"

namespace larkspan {

bool PeerHostSink::Raise(QStringView event, QVariantList& args)
{
    return peer_.Raise(event, args);
}

HostSink::Outcome PeerHostSink::Ask(QStringView event, QVariantList& args, int timeoutMs)
{
    switch (peer_.RaiseForOutcome(event, args, timeoutMs)) {
    case platform::AutomationPeer::Outcome::Answered: return Outcome::Answered;
    case platform::AutomationPeer::Outcome::Refused: return Outcome::Refused;
    case platform::AutomationPeer::Outcome::Ended: return Outcome::Ended;
    // NoAnswer falls to the return below, as any value not listed would.
    case platform::AutomationPeer::Outcome::NoAnswer: break;
    }
    return Outcome::NoAnswer;
}

void PeerHostSink::Settle()
{
    peer_.Settle(SettleTimeout);
}

} // namespace larkspan
