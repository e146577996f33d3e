#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Acknowledges one applied DailyData.
class DailyDataExecutedNotify final : public ContractKeyMessage<DailyDataExecutedNotify, 0x20206> {};

} // namespace larkspan
