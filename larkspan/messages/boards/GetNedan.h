#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Subscribes to the price-board values of one contract; sent for a key's first subscriber.
class GetNedan final : public ContractKeyMessage<GetNedan, 0x20403> {};

} // namespace larkspan
