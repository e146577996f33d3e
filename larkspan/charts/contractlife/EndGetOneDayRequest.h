#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends the contract-life request of one contract.
class EndGetOneDayRequest final : public UnitKeyMessage<ContractKeyMessage<EndGetOneDayRequest, 0x20607>> {};

} // namespace larkspan
