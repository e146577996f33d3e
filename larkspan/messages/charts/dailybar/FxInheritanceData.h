#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/DatedBarsMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The daily bars pushed for a subscribed FX product: prices, slot and date of each bar, no volume.
class FxInheritanceData final
    : public DatedBarsMessage<BarPushMessage<UnitKeyMessage<ProductKeyMessage<FxInheritanceData, 0x21305>>>> {};

} // namespace larkspan
