#pragma once

#include "larkspan/charts/PriceArraysMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The reply to GetFxInheritance; the client keeps its prices and uses none.
class GetFxInheritanceReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxInheritanceReply, 0x21304>>> {};

} // namespace larkspan
