#pragma once

#include "larkspan/charts/PriceArraysMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The reply to GetFxCandle; the client keeps its prices and uses none.
class GetFxCandleReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxCandleReply, 0x21104>>> {};

} // namespace larkspan
