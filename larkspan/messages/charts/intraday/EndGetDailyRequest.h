#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends the intraday request of one contract.
class EndGetDailyRequest final : public ContractKeyMessage<EndGetDailyRequest, 0x20207> {};

} // namespace larkspan
