#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetFxOneDay; the client keeps its prices and uses none.
class GetFxOneDayReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxOneDayReply, 0x21204>>> {};

} // namespace larkspan
