#pragma once

#include "larkspan/charts/RangeRequestMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Requests the contract-life bars of one FX product over Range months.
class GetFxOneDay final : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxOneDay, 0x21203>>> {};

} // namespace larkspan
