#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/DekiMessage.h"
#include "larkspan/messages/charts/JikanMessage.h"
#include "larkspan/messages/charts/intraday/NedanMessage.h"

namespace larkspan {

// Intraday points pushed for a subscribed contract: price, volume and time of each point.
class DailyData final : public JikanMessage<DekiMessage<NedanMessage<ContractKeyMessage<DailyData, 0x20205>>>> {};

} // namespace larkspan
