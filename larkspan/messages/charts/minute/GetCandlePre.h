#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Subscribes to the pre-history candles that the indicators look back on; sent before GetCandle.
class GetCandlePre final : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetCandlePre, 0x20509>>> {};

} // namespace larkspan
