#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/intraday/NissuuMessage.h"

namespace larkspan {

// Requests the intraday points of one contract over Nissuu business days.
class GetDaily final : public NissuuMessage<ContractKeyMessage<GetDaily, 0x20203>> {};

} // namespace larkspan
