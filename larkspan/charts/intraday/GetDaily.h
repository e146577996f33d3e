#pragma once

#include "larkspan/charts/intraday/NissuuMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Requests the intraday points of one contract over Nissuu business days.
class GetDaily final : public NissuuMessage<ContractKeyMessage<GetDaily, 0x20203>> {};

} // namespace larkspan
