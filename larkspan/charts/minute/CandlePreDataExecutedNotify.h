#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Acknowledges one applied CandlePreData.
class CandlePreDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<CandlePreDataExecutedNotify, 0x20512>> {};

} // namespace larkspan
