#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetOneDay; the client keeps its prices and uses none.
class GetOneDayReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetOneDayReply, 0x20604>>> {};

} // namespace larkspan
