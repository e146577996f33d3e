#pragma once

#include "larkspan/charts/RangeRequestMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Subscribes to the pre-history candles that the indicators look back on; sent before GetCandle.
class GetCandlePre final : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetCandlePre, 0x20509>>> {};

} // namespace larkspan
