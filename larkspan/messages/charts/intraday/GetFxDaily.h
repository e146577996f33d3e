#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/intraday/NissuuMessage.h"

namespace larkspan {

// Requests the intraday points of one FX product over Nissuu FX days.
class GetFxDaily final : public NissuuMessage<ProductKeyMessage<GetFxDaily, 0x20903>> {};

} // namespace larkspan
