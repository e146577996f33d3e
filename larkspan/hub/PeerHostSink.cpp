#include "larkspan/hub/PeerHostSink.h"

#include "platform/automation/AutomationPeer.h"

namespace larkspan {

bool PeerHostSink::Raise(QStringView event, QVariantList& args)
{
    return peer_.Raise(event, args);
}

} // namespace larkspan
