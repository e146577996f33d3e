#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends the contract-life request of one FX product.
class EndGetFxOneDayRequest final : public UnitKeyMessage<ProductKeyMessage<EndGetFxOneDayRequest, 0x21207>> {};

} // namespace larkspan
