#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the N-minute candle chart family's masters.
class GetCandleShnMaster final : public Message<GetCandleShnMaster, 0x20500> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
