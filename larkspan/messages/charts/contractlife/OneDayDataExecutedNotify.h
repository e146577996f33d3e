#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied OneDayData.
class OneDayDataExecutedNotify final
    : public UnitKeyMessage<ContractKeyMessage<OneDayDataExecutedNotify, 0x20606>> {};

} // namespace larkspan
