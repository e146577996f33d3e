#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxOneDayData.
class FxOneDayDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxOneDayDataExecutedNotify, 0x21206>> {};

} // namespace larkspan
