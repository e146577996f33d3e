#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends a candle subscription, named by its key and bar length.
class EndGetCandleRequest final : public UnitKeyMessage<ContractKeyMessage<EndGetCandleRequest, 0x20507>> {};

} // namespace larkspan
