#pragma once

#include "larkspan/messages/scobook/ItaSCOKeyMessage.h"

namespace larkspan {

// Opens the flow of one SCO order book; every SCO order-book window sends its own.
class GetItaSCO final : public ItaSCOKeyMessage<GetItaSCO, 0x20323> {};

} // namespace larkspan
