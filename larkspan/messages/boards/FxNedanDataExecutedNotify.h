#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The FX price-board family's data-applied acknowledgement; the client never sends one.
class FxNedanDataExecutedNotify final : public ProductKeyMessage<FxNedanDataExecutedNotify, 0x21006> {};

} // namespace larkspan
