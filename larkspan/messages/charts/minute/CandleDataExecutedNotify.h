#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied CandleData.
class CandleDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<CandleDataExecutedNotify, 0x20506>> {};

} // namespace larkspan
