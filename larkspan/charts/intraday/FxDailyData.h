#pragma once

#include "larkspan/charts/JikanMessage.h"
#include "larkspan/charts/intraday/NedanMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Intraday points pushed for a subscribed FX product: price and time of each point, no volume.
class FxDailyData final : public JikanMessage<NedanMessage<ProductKeyMessage<FxDailyData, 0x20905>>> {};

} // namespace larkspan
