#pragma once

#include "larkspan/charts/minute/CandleBarsMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Candles pushed for a subscribed contract and bar length.
class CandleData final : public CandleBarsMessage<ContractKeyMessage<CandleData, 0x20505>> {};

} // namespace larkspan
