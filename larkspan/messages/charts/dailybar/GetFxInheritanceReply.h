#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetFxInheritance; the client keeps its prices and uses none.
class GetFxInheritanceReply final
    : public PriceArraysMessage<UnitKeyMessage<ProductKeyMessage<GetFxInheritanceReply, 0x21304>>> {};

} // namespace larkspan
