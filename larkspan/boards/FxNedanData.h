#pragma once

#include "larkspan/boards/NedanValueMessage.h"
#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The values the server pushes for one subscribed FX product: the exchange board's push without Gen.
class FxNedanData final : public NedanValueMessage<ProductKeyMessage<FxNedanData, 0x21005>> {};

} // namespace larkspan
