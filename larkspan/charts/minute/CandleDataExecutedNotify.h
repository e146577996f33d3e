#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Acknowledges one applied CandleData.
class CandleDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<CandleDataExecutedNotify, 0x20506>> {};

} // namespace larkspan
