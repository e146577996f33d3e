#pragma once

#include "larkspan/charts/BarPushMessage.h"
#include "larkspan/charts/JikanMessage.h"
#include "larkspan/charts/UnitKeyMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// FX candles pushed for a subscribed product and bar length: no volume and no serial index.
class FxCandleData final
    : public JikanMessage<BarPushMessage<UnitKeyMessage<ProductKeyMessage<FxCandleData, 0x21105>>>> {};

} // namespace larkspan
