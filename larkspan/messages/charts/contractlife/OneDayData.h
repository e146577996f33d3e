#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/DatedBarsMessage.h"
#include "larkspan/messages/charts/DekiMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The contract-life bars pushed for a subscribed contract: prices, volume, slot and date of each bar.
class OneDayData final
    : public DatedBarsMessage<DekiMessage<BarPushMessage<UnitKeyMessage<ContractKeyMessage<OneDayData, 0x20605>>>>> {};

} // namespace larkspan
