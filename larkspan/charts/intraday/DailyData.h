#pragma once

#include "larkspan/charts/DekiMessage.h"
#include "larkspan/charts/JikanMessage.h"
#include "larkspan/charts/intraday/NedanMessage.h"
#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// Intraday points pushed for a subscribed contract: price, volume and time of each point.
class DailyData final : public JikanMessage<DekiMessage<NedanMessage<ContractKeyMessage<DailyData, 0x20205>>>> {};

} // namespace larkspan
