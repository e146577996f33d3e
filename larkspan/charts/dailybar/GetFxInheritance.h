#pragma once

#include "larkspan/charts/RangeRequestMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Requests the daily bars of one FX product over Range months.
class GetFxInheritance final
    : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxInheritance, 0x21303>>> {};

} // namespace larkspan
