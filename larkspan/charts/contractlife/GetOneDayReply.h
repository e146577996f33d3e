#pragma once

#include "larkspan/charts/PriceArraysMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The reply to GetOneDay; the client keeps its prices and uses none.
class GetOneDayReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetOneDayReply, 0x20604>>> {};

} // namespace larkspan
