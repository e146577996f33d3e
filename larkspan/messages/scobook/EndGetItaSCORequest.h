#pragma once

#include "larkspan/messages/scobook/ItaSCOKeyMessage.h"

namespace larkspan {

// Ends the flow of one SCO order book when its window closes.
class EndGetItaSCORequest final : public ItaSCOKeyMessage<EndGetItaSCORequest, 0x20327> {};

} // namespace larkspan
