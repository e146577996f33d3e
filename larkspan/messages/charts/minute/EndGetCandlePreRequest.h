#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends a pre-history subscription; sent before EndGetCandleRequest.
class EndGetCandlePreRequest final : public UnitKeyMessage<ContractKeyMessage<EndGetCandlePreRequest, 0x20513>> {};

} // namespace larkspan
