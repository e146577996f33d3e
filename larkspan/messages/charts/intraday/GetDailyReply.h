#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"

namespace larkspan {

// The reply to GetDaily: prices per day of the seven-day frame; the chart reads Owari.
class GetDailyReply final : public PriceArraysMessage<ContractKeyMessage<GetDailyReply, 0x20204>> {};

} // namespace larkspan
