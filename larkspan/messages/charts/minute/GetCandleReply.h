#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetCandle: one set of prices per trading day of the seven-day axis; the chart reads Owari.
class GetCandleReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetCandleReply, 0x20504>>> {};

} // namespace larkspan
