#pragma once

#include "larkspan/charts/RangeRequestMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Subscribes to the candles of one FX product for one bar length over Range FX days.
class GetFxCandle final : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxCandle, 0x21103>>> {};

} // namespace larkspan
