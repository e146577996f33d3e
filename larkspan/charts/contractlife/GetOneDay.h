#pragma once

#include "larkspan/charts/RangeRequestMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Requests the contract-life bars of one contract over Range months.
class GetOneDay final : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetOneDay, 0x20603>>> {};

} // namespace larkspan
