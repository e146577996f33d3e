#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The price-board family's data-applied acknowledgement; the client never sends one.
class NedanDataExecutedNotify final : public ContractKeyMessage<NedanDataExecutedNotify, 0x20406> {};

} // namespace larkspan
