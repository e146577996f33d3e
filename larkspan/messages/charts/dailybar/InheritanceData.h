#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/DatedBarsMessage.h"
#include "larkspan/messages/charts/DekiMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The daily bars pushed for a subscribed contract: prices, volume, slot and date of each bar.
class InheritanceData final
    : public DatedBarsMessage<
          DekiMessage<BarPushMessage<UnitKeyMessage<ContractKeyMessage<InheritanceData, 0x20705>>>>> {};

} // namespace larkspan
