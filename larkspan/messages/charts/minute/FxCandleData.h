#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/JikanMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// FX candles pushed for a subscribed product and bar length: no volume and no serial index.
class FxCandleData final
    : public JikanMessage<BarPushMessage<UnitKeyMessage<ProductKeyMessage<FxCandleData, 0x21105>>>> {};

} // namespace larkspan
