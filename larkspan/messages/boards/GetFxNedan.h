#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Subscribes to the FX price-board values of one FX product.
class GetFxNedan final : public ProductKeyMessage<GetFxNedan, 0x21003> {};

} // namespace larkspan
