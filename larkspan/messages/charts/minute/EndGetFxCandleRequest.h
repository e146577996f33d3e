#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends an FX candle subscription, named by its key and bar length.
class EndGetFxCandleRequest final : public UnitKeyMessage<ProductKeyMessage<EndGetFxCandleRequest, 0x21107>> {};

} // namespace larkspan
