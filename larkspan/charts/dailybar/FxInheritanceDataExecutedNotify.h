#pragma once

#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxInheritanceData.
class FxInheritanceDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxInheritanceDataExecutedNotify, 0x21306>> {};

} // namespace larkspan
