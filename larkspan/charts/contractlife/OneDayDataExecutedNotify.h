#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Acknowledges one applied OneDayData.
class OneDayDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<OneDayDataExecutedNotify, 0x20606>> {};

} // namespace larkspan
