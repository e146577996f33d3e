#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxCandleData.
class FxCandleDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxCandleDataExecutedNotify, 0x21106>> {};

} // namespace larkspan
