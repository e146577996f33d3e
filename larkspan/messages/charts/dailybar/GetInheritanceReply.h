#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetInheritance; the client keeps its prices and uses none.
class GetInheritanceReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetInheritanceReply, 0x20704>>> {};

} // namespace larkspan
