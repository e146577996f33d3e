#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends the contract-life request of one contract.
class EndGetOneDayRequest final : public UnitKeyMessage<ContractKeyMessage<EndGetOneDayRequest, 0x20607>> {};

} // namespace larkspan
