#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the FX intraday chart family's masters.
class GetFxDailyShnMaster final : public Message<GetFxDailyShnMaster, 0x20900> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
