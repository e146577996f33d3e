#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxCandleData.
class FxCandleDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxCandleDataExecutedNotify, 0x21106>> {};

} // namespace larkspan
