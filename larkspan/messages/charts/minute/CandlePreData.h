#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/minute/CandleBarsMessage.h"

namespace larkspan {

// Pre-history candles pushed for a subscribed contract: stored for the indicators, never drawn.
class CandlePreData final : public CandleBarsMessage<ContractKeyMessage<CandlePreData, 0x20511>> {};

} // namespace larkspan
