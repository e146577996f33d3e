#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/minute/CandleBarsMessage.h"

namespace larkspan {

// Candles pushed for a subscribed contract and bar length.
class CandleData final : public CandleBarsMessage<ContractKeyMessage<CandleData, 0x20505>> {};

} // namespace larkspan
