#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The server's answer to GetIta; the client takes no action on it.
class GetItaReply final : public ContractKeyMessage<GetItaReply, 0x20304> {};

} // namespace larkspan
