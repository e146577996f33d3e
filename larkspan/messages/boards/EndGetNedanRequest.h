#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Ends the price-board subscription of one contract; sent when its last subscriber leaves.
class EndGetNedanRequest final : public ContractKeyMessage<EndGetNedanRequest, 0x20407> {};

} // namespace larkspan
