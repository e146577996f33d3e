#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/DatedBarsMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The contract-life bars pushed for a subscribed FX product: prices, slot and date of each bar, no volume.
class FxOneDayData final
    : public DatedBarsMessage<BarPushMessage<UnitKeyMessage<ProductKeyMessage<FxOneDayData, 0x21205>>>> {};

} // namespace larkspan
