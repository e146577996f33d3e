#pragma once

#include "larkspan/charts/BarPushMessage.h"
#include "larkspan/charts/DatedBarsMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The daily bars pushed for a subscribed FX product: prices, slot and date of each bar, no volume.
class FxInheritanceData final
    : public DatedBarsMessage<BarPushMessage<UnitKeyMessage<ProductKeyMessage<FxInheritanceData, 0x21305>>>> {};

} // namespace larkspan
