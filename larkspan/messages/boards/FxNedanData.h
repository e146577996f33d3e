#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/boards/NedanValueMessage.h"

namespace larkspan {

// The values the server pushes for one subscribed FX product: the exchange board's push without Gen.
class FxNedanData final : public NedanValueMessage<ProductKeyMessage<FxNedanData, 0x21005>> {};

} // namespace larkspan
