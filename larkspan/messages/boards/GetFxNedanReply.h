#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The server's answer to GetFxNedan; the client takes no action on it.
class GetFxNedanReply final : public ProductKeyMessage<GetFxNedanReply, 0x21004> {};

} // namespace larkspan
