#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// Acknowledges one applied FxInheritanceData.
class FxInheritanceDataExecutedNotify final
    : public UnitKeyMessage<ProductKeyMessage<FxInheritanceDataExecutedNotify, 0x21306>> {};

} // namespace larkspan
