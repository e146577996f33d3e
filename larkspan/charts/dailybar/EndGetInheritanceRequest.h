#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends the daily-bar request of one product.
class EndGetInheritanceRequest final
    : public UnitKeyMessage<ContractKeyMessage<EndGetInheritanceRequest, 0x20707>> {};

} // namespace larkspan
