#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Subscribes to the candles of one FX product for one bar length over Range FX days.
class GetFxCandle final : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxCandle, 0x21103>>> {};

} // namespace larkspan
