#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied InheritanceData.
class InheritanceDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<InheritanceDataExecutedNotify, 0x20706>> {};

} // namespace larkspan
