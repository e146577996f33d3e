#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends the daily-bar request of one product.
class EndGetInheritanceRequest final
    : public UnitKeyMessage<ContractKeyMessage<EndGetInheritanceRequest, 0x20707>> {};

} // namespace larkspan
