#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends the order-book flow of one contract when its window closes.
class EndGetItaRequest final : public ContractKeyMessage<EndGetItaRequest, 0x20307> {};

} // namespace larkspan
