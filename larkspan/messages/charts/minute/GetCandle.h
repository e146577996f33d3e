#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Subscribes to the candles of one contract for one bar length over Range trading days.
class GetCandle final : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetCandle, 0x20503>>> {};

} // namespace larkspan
