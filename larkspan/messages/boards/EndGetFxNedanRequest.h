#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Ends the FX price-board subscription of one FX product.
class EndGetFxNedanRequest final : public ProductKeyMessage<EndGetFxNedanRequest, 0x21007> {};

} // namespace larkspan
