#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Acknowledges one applied InheritanceData.
class InheritanceDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<InheritanceDataExecutedNotify, 0x20706>> {};

} // namespace larkspan
