#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/JikanMessage.h"
#include "larkspan/messages/charts/intraday/NedanMessage.h"

namespace larkspan {

// Intraday points pushed for a subscribed FX product: price and time of each point, no volume.
class FxDailyData final : public JikanMessage<NedanMessage<ProductKeyMessage<FxDailyData, 0x20905>>> {};

} // namespace larkspan
