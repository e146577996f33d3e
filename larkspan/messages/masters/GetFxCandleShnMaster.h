#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the FX N-minute candle chart family's masters.
class GetFxCandleShnMaster final : public Message<GetFxCandleShnMaster, 0x21100> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
