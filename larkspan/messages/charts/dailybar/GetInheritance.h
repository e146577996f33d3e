#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Requests the daily bars of one product over Range months; Gen stays empty, as daily bars run across
// contract months.
class GetInheritance final
    : public RangeRequestMessage<UnitKeyMessage<ContractKeyMessage<GetInheritance, 0x20703>>> {};

} // namespace larkspan
