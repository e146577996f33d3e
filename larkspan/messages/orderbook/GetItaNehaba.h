#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Asks for the price-limit range of one contract.
class GetItaNehaba final : public ContractKeyMessage<GetItaNehaba, 0x20309> {};

} // namespace larkspan
