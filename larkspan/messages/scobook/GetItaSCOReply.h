#pragma once

#include "larkspan/messages/scobook/ItaSCOKeyMessage.h"

namespace larkspan {

// The server's answer to GetItaSCO; the client takes no action on it.
class GetItaSCOReply final : public ItaSCOKeyMessage<GetItaSCOReply, 0x20324> {};

} // namespace larkspan
