#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Ends the intraday request of one FX product.
class EndGetFxDailyRequest final : public ProductKeyMessage<EndGetFxDailyRequest, 0x20907> {};

} // namespace larkspan
