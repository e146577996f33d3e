#pragma once

#include "larkspan/messages/scobook/ItaSCOKeyMessage.h"

namespace larkspan {

// The SCO book's data-applied acknowledgement; the client never sends one.
class ItaSCODataExecutedNotify final : public ItaSCOKeyMessage<ItaSCODataExecutedNotify, 0x20326> {};

} // namespace larkspan
