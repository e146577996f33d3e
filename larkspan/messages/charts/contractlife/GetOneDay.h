#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Requests the contract-life bars of one contract over Range months.
class GetOneDay final : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetOneDay, 0x20603>>> {};

} // namespace larkspan
