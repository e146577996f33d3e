#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The server's answer to GetNedan; the client takes no action on it.
class GetNedanReply final : public ContractKeyMessage<GetNedanReply, 0x20404> {};

} // namespace larkspan
