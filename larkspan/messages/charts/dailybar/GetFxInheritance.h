#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Requests the daily bars of one FX product over Range months.
class GetFxInheritance final
    : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxInheritance, 0x21303>>> {};

} // namespace larkspan
