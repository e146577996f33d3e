#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied CandlePreData.
class CandlePreDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<CandlePreDataExecutedNotify, 0x20512>> {};

} // namespace larkspan
