#pragma once

#include "larkspan/charts/PriceArraysMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The reply to GetInheritance; the client keeps its prices and uses none.
class GetInheritanceReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetInheritanceReply, 0x20704>>> {};

} // namespace larkspan
