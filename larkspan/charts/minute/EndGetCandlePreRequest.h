#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends a pre-history subscription; sent before EndGetCandleRequest.
class EndGetCandlePreRequest final : public UnitKeyMessage<ContractKeyMessage<EndGetCandlePreRequest, 0x20513>> {};

} // namespace larkspan
