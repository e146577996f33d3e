#pragma once

#include "larkspan/charts/intraday/NissuuMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Requests the intraday points of one FX product over Nissuu FX days.
class GetFxDaily final : public NissuuMessage<ProductKeyMessage<GetFxDaily, 0x20903>> {};

} // namespace larkspan
