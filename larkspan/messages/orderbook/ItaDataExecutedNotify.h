#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The order-book family's data-applied acknowledgement; order books never send one.
class ItaDataExecutedNotify final : public ContractKeyMessage<ItaDataExecutedNotify, 0x20306> {};

} // namespace larkspan
