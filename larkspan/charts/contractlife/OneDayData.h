#pragma once

#include "larkspan/charts/BarPushMessage.h"
#include "larkspan/charts/DatedBarsMessage.h"
#include "larkspan/charts/DekiMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The contract-life bars pushed for a subscribed contract: prices, volume, slot and date of each bar.
class OneDayData final
    : public DatedBarsMessage<DekiMessage<BarPushMessage<UnitKeyMessage<ContractKeyMessage<OneDayData, 0x20605>>>>> {};

} // namespace larkspan
