#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/RangeRequestMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Requests the contract-life bars of one FX product over Range months.
class GetFxOneDay final : public RangeRequestMessage<UnitKeyMessage<ProductKeyMessage<GetFxOneDay, 0x21203>>> {};

} // namespace larkspan
