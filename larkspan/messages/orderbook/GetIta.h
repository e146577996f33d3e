#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Opens the order-book flow of one contract; every order-book window sends its own.
class GetIta final : public ContractKeyMessage<GetIta, 0x20303> {};

} // namespace larkspan
