#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Ends the daily-bar request of one FX product.
class EndGetFxInheritanceRequest final
    : public UnitKeyMessage<ProductKeyMessage<EndGetFxInheritanceRequest, 0x21307>> {};

} // namespace larkspan
