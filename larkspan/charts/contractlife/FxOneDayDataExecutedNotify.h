#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxOneDayData.
class FxOneDayDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxOneDayDataExecutedNotify, 0x21206>> {};

} // namespace larkspan
