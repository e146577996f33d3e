#pragma once

#include "larkspan/charts/PriceArraysMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The reply to GetFxOneDay; the client keeps its prices and uses none.
class GetFxOneDayReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxOneDayReply, 0x21204>>> {};

} // namespace larkspan
