#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetFxCandle; the client keeps its prices and uses none.
class GetFxCandleReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxCandleReply, 0x21104>>> {};

} // namespace larkspan
